#pragma once
// Services the game's behaviours reach through their world by type (the ad
// network, the analytics SDK...). The application provides them; the engine
// knows none of their types. A service that was not provided throws
// DeadInstance naming the type, which a caller's catch-all treats like any
// other missing piece.

#include <map>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/core/errors.h"

namespace vm {

class Services {
public:
    template <class T>
    void provide(T* service) {
        if (service)
            services_[std::type_index(typeid(T))] = service;
        else
            services_.erase(std::type_index(typeid(T)));
    }
    template <class T>
    T* find() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    T& get() const {
        if (T* t = find<T>()) return *t;
        throw DeadInstance(std::string("no ") + typeid(T).name() + " service is provided");
    }

private:
    std::map<std::type_index, void*> services_;
};

}  // namespace vm
