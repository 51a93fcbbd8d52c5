#pragma once
// Resumable routines that wait seconds of game time (scaled by the global time scale), or of
// real time for what must go on while the game stands still. A routine belongs to an object
// and dies with it:
//
//   engine::Routine fade(engine::ObjRef copy) {
//       co_await engine::wait_seconds(3);
//       if (copy) copy->scene().destroy(*copy);
//   }
//   scene.start_routine(owner, fade(copy));
#include <utility>

#include "engine/base/portable.h"

namespace engine {

class Routine {
public:
    struct promise_type {
        float wait_left = 0;     // seconds until the routine resumes
        bool real_time = false;  // wait_left counts real seconds, not game seconds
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
    bool real_time = false;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait_left = seconds;
        h.promise().real_time = real_time;
    }
    void await_resume() const noexcept {}
};

inline WaitSeconds wait_seconds(float seconds) { return {seconds}; }
// Real seconds: the wait runs on while the time scale is 0 (a paused game).
inline WaitSeconds wait_real_seconds(float seconds) { return {seconds, true}; }

}  // namespace engine
