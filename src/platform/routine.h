// Resumable routines: a component's member function that returns Routine and suspends with
//   co_await WaitSeconds{2};   // seconds of game time
//   co_await NextFrame{};      // until the next frame
// The engine resumes them after each frame's updates, stops them when their object is deactivated or destroyed.
#pragma once

#include <exception>
#if __has_include(<coroutine>)
#include <coroutine>
namespace mg::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace mg::coro
#else
// The browser build's standard library still has coroutines only under their experimental name.
#include <experimental/coroutine>
namespace mg::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace mg::coro
#endif
#include <utility>

#include "platform/reflect.h"

namespace mg {

class Routine {
public:
    struct promise_type {
        double waitSeconds = 0;  // > 0: resume after that much game time; 0: resume next frame
        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_never initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle Release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitSeconds = seconds > 0 ? seconds : 0; }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitSeconds = 0; }
    void await_resume() const noexcept {}
};

template <class T> TypeBuilder<T>& TypeBuilder<T>::routine(std::string name, Routine (T::*fn)()) {
    info_.routines.push_back({std::move(name), [fn](Behaviour* b) { return (static_cast<T*>(b)->*fn)(); }});
    return *this;
}

}  // namespace mg
