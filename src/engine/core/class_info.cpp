/*
 * Finds operations and fields by exact name in a class's table, and classes in one process-wide
 * registry; a miss gives nullptr.
 */
#include "engine/core/class_info.h"

namespace vm {

// Delayed calls keep the returned pointer, so the table must outlive them.
const Operation* ClassInfo::find_operation(std::string_view name) const {
    for (const auto& op : operations_)
        if (op.name == name) return &op;
    return nullptr;
}

const Field* ClassInfo::find_field(std::string_view name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

ClassRegistry& ClassRegistry::global() {
    // Built on first use, so classes can register during static initialisation in any order.
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::add(const ClassInfo& info) {
    classes_.insert_or_assign(info.name(), info);
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
}

std::vector<std::string> ClassRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, info] : classes_)
        out.push_back(name);
    return out;
}

}  // namespace vm
