#pragma once
// Reads the fields of one data file's JSON, naming the file and the path of
// the field in every error: "assets/levels.json: levels[3].start.yaw:
// expected a number, found a text". Numbers are checked as the game keeps
// them (32-bit floats, after narrowing) and against the bounds the caller
// gives, so a value that passes here cannot turn into infinity or NaN later.

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/math.h"

namespace vm::content {

class DataFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Inclusive bounds of a number.
struct Range {
    double lo;
    double hi;
};

class JsonReader {
public:
    using Json = nlohmann::json;

    explicit JsonReader(std::string file) : file_(std::move(file)) {}
    const std::string& file() const { return file_; }

    // Throws DataFileError "<file>: <field>: <what>".
    [[noreturn]] void fail(const std::string& field, const std::string& what) const;

    // An object holding only the given keys.
    const Json& object(const Json& j, const std::string& field,
                       std::initializer_list<std::string_view> keys) const;
    const Json& member(const Json& j, const std::string& field, std::string_view key) const;
    // nullptr when the object has no such key.
    const Json* optional(const Json& j, std::string_view key) const;
    // An array of min_size entries or more.
    const Json& array(const Json& j, const std::string& field, std::size_t min_size = 0) const;

    float number(const Json& j, const std::string& field, Range range) const;
    // A number above 0 and at most `max`.
    float positive(const Json& j, const std::string& field, double max) const;
    std::int64_t integer(const Json& j, const std::string& field, Range range) const;
    bool boolean(const Json& j, const std::string& field) const;
    std::string text(const Json& j, const std::string& field) const;
    // Three numbers, each within its own range.
    Vec3 vec3(const Json& j, const std::string& field, const Range (&ranges)[3]) const;
    // One of `names` (exact text); returns its index.
    std::size_t choice(const Json& j, const std::string& field,
                       const std::vector<std::string_view>& names) const;

    // What kind of value j is, for messages ("a text", "an array").
    static std::string kind(const Json& j);
    static std::string index(const std::string& field, std::size_t i) {
        return field + "[" + std::to_string(i) + "]";
    }

private:
    std::string file_;
};

// Parses a whole file's text; bad JSON is a DataFileError naming the file.
nlohmann::json parse_json(std::string_view text, const std::string& file);

}  // namespace vm::content
