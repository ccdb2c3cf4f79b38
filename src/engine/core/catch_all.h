#pragma once
// The catch-all of game operations: the steps run in order; the first one
// that fails (a missing object, component or instance, an index out of
// range, any other error) ends the operation silently and the steps already
// done stay done. Operations without a catch-all let the error reach the
// engine's dispatcher, which writes it to the log.

#include <exception>

namespace vm {

template <class F>
void catch_all(F&& steps) noexcept {
    try {
        steps();
    } catch (...) {
        // Deliberately silent: failures of these operations are never reported.
    }
}

}  // namespace vm
