#pragma once
// The catch-all of game operations: the steps run in order; the first one
// that fails (a missing object, component or instance, an index out of
// range, any other error) ends the operation and the steps already done stay
// done. Operations without a catch-all let the error reach the engine's
// dispatcher, which writes it to the log.
//
// The player never hears of a swallowed failure, but a maintainer can: each
// one is written to the log at debug level ("CatchAll" tag, with the class
// and operation that swallowed it and the error), which the game shows with
// `--log-level debug`.

#include <exception>
#include <source_location>
#include <string>
#include <string_view>

namespace vm {

namespace detail {
// "GameManager.OnRestartClick" from the compiler's name of the function that
// ran the catch-all (its return type, namespaces and parameters left out).
std::string operation_name(std::string_view function_name);
void report_swallowed(const std::source_location& where, const std::exception* error) noexcept;
}  // namespace detail

template <class F>
void catch_all(F&& steps, std::source_location where = std::source_location::current()) noexcept {
    try {
        steps();
    } catch (const std::exception& e) {
        detail::report_swallowed(where, &e);
    } catch (...) {
        detail::report_swallowed(where, nullptr);
    }
}

}  // namespace vm
