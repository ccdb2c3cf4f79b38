/*
 * Turns parsed JSON into checked game values. The typed readers test the kind of a value first and
 * its bounds second, then return it or throw through fail, so a caller never goes on with a bad
 * value. object, member and array hand back nodes of the same document, which lets calls nest, and
 * the caller passes the field path along for the messages. parse_json comes before all this and
 * reports broken syntax with the same exception type.
 */
#include "content/json_reader.h"

#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

namespace vm::content {

namespace {

// Nine significant digits are enough to tell any two floats apart, and whole bounds stay short: 50
// prints as "50", where std::to_string would give "50.000000".
std::string show(double v) {
    std::ostringstream out;
    out.precision(9);
    out << v;
    return out.str();
}

std::string show(Range r) {
    return show(r.lo) + " to " + show(r.hi);
}

}  // namespace

// It never returns, so the code after a failed test in the other methods can count on the test
// having passed.
void JsonReader::fail(const std::string& field, const std::string& what) const {
    throw DataFileError(file_ + ": " + field + ": " + what);
}

std::string JsonReader::kind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        // Signed, unsigned and floating numbers are three separate types in the library; all of
        // them end up here.
        default:
            return "a number";
    }
}

// Refusing unknown keys catches a misspelt optional field, which would otherwise just look absent.
// It does not ask for the listed keys to be present: an empty object passes, and member makes that
// check.
const JsonReader::Json& JsonReader::object(const Json& j, const std::string& field,
                                           std::initializer_list<std::string_view> keys) const {
    if (!j.is_object()) fail(field, "expected an object, found " + kind(j));
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (std::string_view k : keys)
            known = known || key == k;
        if (!known) fail(field, "unknown field '" + key + "'");
    }
    return j;
}

const JsonReader::Json& JsonReader::member(const Json& j, const std::string& field,
                                           std::string_view key) const {
    // On a value that is not an object, find also gives end(), and the message would speak of a
    // missing field. Call object first to get the right one.
    auto it = j.find(key);
    if (it == j.end()) fail(field, "missing field '" + std::string(key) + "'");
    return *it;
}

// Only an absent key gives nullptr. A key written with null gives a pointer to that null, which
// the typed readers then refuse.
const JsonReader::Json* JsonReader::optional(const Json& j, std::string_view key) const {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

const JsonReader::Json& JsonReader::array(const Json& j, const std::string& field,
                                          std::size_t min_size) const {
    if (!j.is_array()) fail(field, "expected an array, found " + kind(j));
    if (j.size() < min_size)
        fail(field, "expected at least " + std::to_string(min_size) + " entries, found " +
                        std::to_string(j.size()));
    return j;
}

// The bounds apply to the narrowed value. With a range of 0 to 1, 1.00000001 becomes exactly 1 as
// a float and passes. Whole numbers in the file are accepted too.
float JsonReader::number(const Json& j, const std::string& field, Range range) const {
    if (!j.is_number()) fail(field, "expected a number, found " + kind(j));
    const double v = j.get<double>();
    // Out of a float's range the narrowing itself would be undefined: refuse
    // first, then check what the game will really hold.
    if (!std::isfinite(v) || std::fabs(v) > double(FLT_MAX))
        fail(field, "expected a number within " + show(range) + ", found " + j.dump());
    const float narrowed = static_cast<float>(v);
    if (!std::isfinite(narrowed) || narrowed < range.lo || narrowed > range.hi)
        fail(field, "expected a number within " + show(range) + ", found " + j.dump());
    return narrowed;
}

float JsonReader::positive(const Json& j, const std::string& field, double max) const {
    // The widest float range leaves only the kind and overflow checks to number, so the message
    // below can state the real rule. The sign is tested after narrowing: 1e-50 becomes 0 and is
    // refused.
    const float v = number(j, field, {-double(FLT_MAX), double(FLT_MAX)});
    if (!(v > 0) || v > max)
        fail(field, "expected a number above 0 and at most " + show(max) + ", found " + j.dump());
    return v;
}

std::int64_t JsonReader::integer(const Json& j, const std::string& field, Range range) const {
    // Goes by how the number is written: 3 passes, 3.0 is a floating number and does not.
    if (!j.is_number_integer()) fail(field, "expected a whole number, found " + j.dump());
    // Unsigned values above the signed range are out of every range we use.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > std::uint64_t(INT64_MAX))
        fail(field, "expected a whole number within " + show(range) + ", found " + j.dump());
    // The check above must come first: 18446744073709551615 would turn into -1 here and could then
    // fit the range.
    const std::int64_t v = j.get<std::int64_t>();
    if (double(v) < range.lo || double(v) > range.hi)
        fail(field, "expected a whole number within " + show(range) + ", found " + j.dump());
    return v;
}

bool JsonReader::boolean(const Json& j, const std::string& field) const {
    if (!j.is_boolean()) fail(field, "expected true or false, found " + kind(j));
    return j.get<bool>();
}

std::string JsonReader::text(const Json& j, const std::string& field) const {
    if (!j.is_string()) fail(field, "expected a text, found " + kind(j));
    return j.get<std::string>();
}

// Exactly three entries, neither more nor fewer. A bad entry is named by its position, so the
// second number of "start.position" is reported as "start.position[1]".
Vec3 JsonReader::vec3(const Json& j, const std::string& field, const Range (&ranges)[3]) const {
    if (!j.is_array() || j.size() != 3)
        fail(field, "expected an array of 3 numbers, found " +
                        (j.is_array() ? std::to_string(j.size()) + " entries" : kind(j)));
    return {number(j[0], index(field, 0), ranges[0]), number(j[1], index(field, 1), ranges[1]),
            number(j[2], index(field, 2), ranges[2])};
}

// The index follows the order of names, so reordering that list changes what callers get. Case
// matters, and of two equal names the first wins.
std::size_t JsonReader::choice(const Json& j, const std::string& field,
                               const std::vector<std::string_view>& names) const {
    const std::string value = text(j, field);
    std::string known;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (value == names[i]) return i;
        // Collected along the way: when no name matches, the loop has passed them all and the
        // message lists the full set, as in "day", "night".
        known += (i ? ", \"" : "\"") + std::string(names[i]) + "\"";
    }
    fail(field, "expected one of " + known + ", found \"" + value + "\"");
}

nlohmann::json parse_json(std::string_view text, const std::string& file) {
    try {
        // The whole text must be one JSON value; anything but white space after it is an error as
        // well.
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        throw DataFileError(file + ": not valid JSON: " + e.what());
    }
}

}  // namespace vm::content
