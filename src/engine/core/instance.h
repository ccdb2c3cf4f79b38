#pragma once
// A class-wide single instance ("the live GameManager"): a weak handle that
// is "set and alive" only while its object lives. Reaching through an absent
// instance throws DeadInstance, which the callers' catch-alls expect.

#include <string>

#include "engine/core/handle.h"

namespace vm {

template <class T>
class Instance {
public:
    explicit Instance(const char* class_name) : class_name_(class_name) {}

    void set(T& object) { handle_ = Handle<T>(object.template shared_from_this_as<T>()); }
    void clear() { handle_.reset(); }
    bool exists() const { return handle_.alive(); }
    T* get() const { return handle_.get(); }

    T& operator*() const { return require(); }
    T* operator->() const { return &require(); }
    T& require() const {
        if (T* p = handle_.get()) return *p;
        throw DeadInstance(std::string("no live ") + class_name_ + " instance");
    }

private:
    const char* class_name_;
    Handle<T> handle_;
};

}  // namespace vm
