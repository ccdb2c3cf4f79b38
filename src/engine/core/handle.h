#pragma once
// Checked handles to things that can be destroyed while others still refer
// to them: scene objects, components, behaviours. A handle never dangles: once
// its target is destroyed (or before it is set) it reads as absent, and the
// accessors that need a target throw a typed error instead of dereferencing.

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/errors.h"

namespace vm {

// Anything a Handle can point to: it knows whether it has been destroyed.
class Destroyable {
public:
    virtual ~Destroyable() = default;
    bool destroyed() const { return destroyed_; }

protected:
    void mark_destroyed() { destroyed_ = true; }

private:
    friend class SceneObject;
    friend class Scene;
    bool destroyed_ = false;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const std::shared_ptr<T>& p) : ptr_(p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : ptr_(other.weak()) {}

    // The target, or nullptr when unset or destroyed.
    T* get() const {
        auto p = ptr_.lock();
        if (!p || p->destroyed()) return nullptr;
        return p.get();
    }
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    // Set at some point, whether or not still alive (tells "never wired" from "destroyed").
    bool was_set() const {
        std::weak_ptr<T> empty;
        return ptr_.owner_before(empty) || empty.owner_before(ptr_);
    }

    T& operator*() const { return require(); }
    T* operator->() const { return &require(); }

    T& require() const {
        if (T* p = get()) return *p;
        if (was_set()) throw DeadInstance("the referenced object has been destroyed");
        throw MissingObject("the reference is not set");
    }

    void reset() { ptr_.reset(); }
    const std::weak_ptr<T>& weak() const { return ptr_; }

    // Same target (both unset counts as equal).
    template <class U>
    bool same_as(const Handle<U>& other) const {
        return !ptr_.owner_before(other.weak()) && !other.weak().owner_before(ptr_);
    }

private:
    std::weak_ptr<T> ptr_;
};

}  // namespace vm
