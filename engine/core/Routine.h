#pragma once
// Waiting routines: functions that wait and resume, written as C++20 coroutines.
//
//   Routine Blink(Text* t) {
//       for (int i = 0; i < 10; ++i) { t->toggle(); co_await WaitSeconds{0.5f}; }
//   }
//   startRoutine(Blink(text));   // on a Component: runs to its first wait at once
//
// Waits: WaitFrame{} (resume next frame), WaitSeconds{s} (scaled game time, frozen at time scale 0),
// WaitSecondsUnscaled{s}, WaitUntil{predicate} (checked once per frame). Routines are resumed once
// per frame after the per-frame updates, in the order they were started. A routine belongs to a
// component: it stops when stopped by id, by stopAllRoutines(), when the component's object is
// deactivated, or when the component is destroyed. A stopped routine's frame is destroyed (its
// locals' destructors run) and it is never resumed again.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace sl {

struct WaitRequest {
    enum class Kind { None, Frame, Seconds, SecondsUnscaled, Until };
    Kind kind = Kind::None;
    float seconds = 0;
    std::function<bool()> until;
};

class Routine {
public:
    struct promise_type {
        WaitRequest wait;
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitFrame {
    detail::WaitAwaiter operator co_await() const { return {{WaitRequest::Kind::Frame, 0, {}}}; }
};
struct WaitSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const { return {{WaitRequest::Kind::Seconds, seconds, {}}}; }
};
struct WaitSecondsUnscaled {
    float seconds;
    detail::WaitAwaiter operator co_await() const { return {{WaitRequest::Kind::SecondsUnscaled, seconds, {}}}; }
};
struct WaitUntil {
    std::function<bool()> predicate;
    detail::WaitAwaiter operator co_await() const { return {{WaitRequest::Kind::Until, 0, predicate}}; }
};

using RoutineId = std::uint64_t;  // 0 is never a valid id

}  // namespace sl
