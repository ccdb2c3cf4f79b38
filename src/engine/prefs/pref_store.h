#pragma once
// The preference store: the game's persistent map from a case-sensitive text
// key to a signed 32-bit integer. A missing key reads as 0; has_key tells a
// missing key from a stored 0.

#include <cstdint>
#include <string_view>

namespace vm {

class PrefStore {
public:
    virtual ~PrefStore() = default;
    virtual std::int32_t get_int(std::string_view key) const = 0;
    // Durable before it returns: a crash right after loses nothing.
    virtual void set_int(std::string_view key, std::int32_t value) = 0;
    virtual bool has_key(std::string_view key) const = 0;
    // The game never deletes a key; tests and the scenario runner do.
    virtual void delete_key(std::string_view key) = 0;
};

}  // namespace vm
