#pragma once
// Resumable routines that wait seconds of game time (scaled by the global time scale).
// A routine belongs to an object and dies with it:
//
//   engine::Routine fade(engine::ObjRef copy) {
//       co_await engine::wait_seconds(3);
//       if (copy) copy->scene().destroy(*copy);
//   }
//   scene.start_routine(owner, fade(copy));
#include "engine/portable.h"
#include <utility>

namespace engine {

class Routine {
public:
    struct promise_type {
        float wait_left = 0;  // game seconds until the routine resumes
        Routine get_return_object() { return Routine(portable::coroutine_handle<promise_type>::from_promise(*this)); }
        portable::suspend_always initial_suspend() noexcept { return {}; }
        portable::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = portable::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait_left = seconds; }
    void await_resume() const noexcept {}
};

inline WaitSeconds wait_seconds(float seconds) { return {seconds}; }

}  // namespace engine
