#pragma once
// Stepwise routines as C++20 coroutines. A routine is a member coroutine of
// a behaviour returning Routine; between its steps it awaits
//   co_await wait_seconds(s);   // s seconds of game time
//   co_await next_frame();      // the next frame
//   co_await end_of_frame();    // the end of the current frame
// The world resumes it in its routine phases (see world.h). It ends when it
// returns or when its owning behaviour is destroyed, which also happens when
// the owner's scene is left. An error that escapes a step ends the routine
// and is written to the log.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/handle.h"

namespace vm {

class Behaviour;

enum class RoutineWait { None, Seconds, NextFrame, EndOfFrame };

class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double wait_seconds = 0;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    promise_type& promise() const { return handle_.promise(); }
    void resume() { handle_.resume(); }
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

private:
    Handle handle_;
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait::Seconds;
        h.promise().wait_seconds = seconds;
    }
    void await_resume() const noexcept {}
};

struct WaitFor {
    RoutineWait kind;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = kind; }
    void await_resume() const noexcept {}
};

inline WaitSeconds wait_seconds(double seconds) {
    return {seconds};
}
inline WaitFor next_frame() {
    return {RoutineWait::NextFrame};
}
inline WaitFor end_of_frame() {
    return {RoutineWait::EndOfFrame};
}

}  // namespace vm
