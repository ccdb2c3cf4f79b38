#pragma once
// A preference store that lives in memory, for tests that do not need a file.

#include <map>
#include <string>

#include "engine/prefs/pref_store.h"

namespace vm::test {

class MemoryPrefStore : public PrefStore {
public:
    std::int32_t get_int(std::string_view key) const override {
        auto it = values_.find(key);
        return it == values_.end() ? 0 : it->second;
    }
    void set_int(std::string_view key, std::int32_t value) override {
        values_.insert_or_assign(std::string(key), value);
    }
    bool has_key(std::string_view key) const override { return values_.find(key) != values_.end(); }
    void delete_key(std::string_view key) override {
        auto it = values_.find(key);
        if (it != values_.end()) values_.erase(it);
    }

private:
    std::map<std::string, std::int32_t, std::less<>> values_;
};

}  // namespace vm::test
