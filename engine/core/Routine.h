#pragma once
// Waiting routines: functions that wait and resume, written as C++20 coroutines.
//
//   Routine Blink(Text* t) {
//       for (int i = 0; i < 10; ++i) { t->toggle(); co_await WaitSeconds{0.5f}; }
//   }
//   startRoutine(Blink(text));   // on a Component: runs to its first wait at once
//
// Waits: WaitFrame{} (resume next frame), WaitSeconds{s} (scaled game time, frozen at time scale 0),
// WaitSecondsUnscaled{s}, WaitUntil (a predicate checked once per frame; see below how to write
// it). Routines are resumed once per frame after the per-frame updates, in the order they were
// started; a wait of d seconds ends in the first frame whose time is at or past its start + d.
// A routine belongs to a component: it stops when stopped by id, by stopAllRoutines(), when the
// component's object is deactivated, or when the component is destroyed. A stopped routine's frame is destroyed (its
// locals' destructors run) and it is never resumed again.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace sl {

struct WaitRequest {
    enum class Kind { None, Frame, Seconds, SecondsUnscaled, Until };
    Kind kind = Kind::None;
    float seconds = 0;
    std::function<bool()> until;
};

struct WaitFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitSecondsUnscaled {
    float seconds;
};
// GCC 12 mishandles temporaries that own something in a co_await expression when a routine is
// stopped while it waits (they are destroyed twice). So the waits are trivially destructible, and a
// WaitUntil is built in a statement of its own, never as a temporary in the co_await:
//     WaitUntil ready{[this] { return loaded; }};
//     co_await ready;
// It hands its predicate over as a bare pointer, which the routine owns from the co_await on.
struct WaitUntil {
    template <typename F>
    explicit WaitUntil(F&& f) : predicate(new std::function<bool()>(std::forward<F>(f))) {}
    std::function<bool()>* predicate;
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

        // Each wait is recorded here, in the promise, and the routine suspends on a plain awaiter.
        // Nothing with a destructor lives in the co_await expression across the suspension, so a
        // routine stopped while it waits releases what its wait holds exactly once.
        std::suspend_always await_transform(WaitFrame) { return set({WaitRequest::Kind::Frame, 0, {}}); }
        std::suspend_always await_transform(WaitSeconds w) { return set({WaitRequest::Kind::Seconds, w.seconds, {}}); }
        std::suspend_always await_transform(WaitSecondsUnscaled w) {
            return set({WaitRequest::Kind::SecondsUnscaled, w.seconds, {}});
        }
        std::suspend_always await_transform(WaitUntil w) {
            std::unique_ptr<std::function<bool()>> owned(w.predicate);
            return set({WaitRequest::Kind::Until, 0, std::move(*owned)});
        }

    private:
        std::suspend_always set(WaitRequest request) {
            wait = std::move(request);
            return {};
        }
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

using RoutineId = std::uint64_t;  // 0 is never a valid id

}  // namespace sl
