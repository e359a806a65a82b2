#include "engine/core/detail/Scheduler.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace sl::detail {

void Scheduler::schedule(Component& owner, std::string_view name, double dueTime, std::function<void()> fn) {
    calls_.push_back(Call{dueTime, nextOrder_++, Ref<Component>(&owner), &owner, std::string(name), std::move(fn)});
}

int Scheduler::cancel(const Component& owner, std::string_view name) {
    auto before = calls_.size();
    std::erase_if(calls_, [&](const Call& c) { return c.ownerKey == &owner && c.name == name; });
    return static_cast<int>(before - calls_.size());
}

int Scheduler::cancelAll(const Component& owner) {
    auto before = calls_.size();
    std::erase_if(calls_, [&](const Call& c) { return c.ownerKey == &owner; });
    return static_cast<int>(before - calls_.size());
}

bool Scheduler::isPending(const Component& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.ownerKey == &owner && c.name == name && c.owner; });
}

void Scheduler::runDue(double now) {
    for (;;) {
        dueScratch_.clear();
        // One pass: due calls move out, the rest close up in order (no erase from the middle, which
        // costs a shift of every later call when many are pending).
        std::size_t kept = 0;
        for (std::size_t i = 0; i < calls_.size(); ++i) {
            if (calls_[i].due <= now + kWaitTolerance) {
                dueScratch_.push_back(std::move(calls_[i]));
            } else {
                if (kept != i) calls_[kept] = std::move(calls_[i]);
                ++kept;
            }
        }
        calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(kept), calls_.end());
        if (dueScratch_.empty()) return;
        std::sort(dueScratch_.begin(), dueScratch_.end(), [](const Call& a, const Call& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        // Move the batch out: a call may schedule (and so reuse the scratch on the next pass).
        std::vector<Call> batch;
        batch.swap(dueScratch_);
        for (Call& c : batch)
            if (c.owner && c.fn) c.fn();
        batch.clear();
        dueScratch_.swap(batch);  // keep the capacity
    }
}

RoutineId Scheduler::start(Component& owner, Routine routine, const SchedulerClock& clock) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    RoutineId id = nextRoutine_++;
    routines_.push_back(Running{id, Ref<Component>(&owner), &owner, h, clock.frameCount, 0, false});
    // A routine runs at once up to its first wait.
    resume(routines_.size() - 1, clock);
    return id;
}

void Scheduler::resume(std::size_t index, const SchedulerClock& clock) {
    Routine::Handle h = routines_[index].handle;
    Routine::Handle outer = running_;
    running_ = h;
    h.resume();
    running_ = outer;
    Running& r = routines_[index];  // re-read: the routine may have started others
    if (r.stopped) return;
    if (h.done()) {
        stopAt(index);
        return;
    }
    arm(r, clock);
}

void Scheduler::arm(Running& r, const SchedulerClock& clock) {
    const WaitRequest& w = r.handle.promise().wait;
    r.armedFrame = clock.frameCount;
    if (w.kind == WaitRequest::Kind::Seconds) r.wakeTime = clock.time + w.seconds;
    if (w.kind == WaitRequest::Kind::SecondsUnscaled) r.wakeTime = clock.unscaledTime + w.seconds;
}

void Scheduler::stopAt(std::size_t index) {
    Running& r = routines_[index];
    if (r.stopped) return;
    r.stopped = true;
    // A routine that stops itself is destroyed once it has suspended again.
    if (r.handle && r.handle != running_) {
        r.handle.destroy();
        r.handle = {};
    }
}

void Scheduler::stop(RoutineId id) {
    for (std::size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].id == id) stopAt(i);
}

void Scheduler::stopAll(const Component& owner) {
    for (std::size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].ownerKey == &owner) stopAt(i);
}

void Scheduler::resumeDue(const SchedulerClock& clock) {
    const std::size_t count = routines_.size();  // routines started now wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        Running& r = routines_[i];
        if (r.stopped) continue;
        if (!r.owner) {
            stopAt(i);
            continue;
        }
        if (r.armedFrame >= clock.frameCount) continue;  // armed during this frame
        const WaitRequest& w = r.handle.promise().wait;
        bool due = false;
        switch (w.kind) {
            case WaitRequest::Kind::None:
            case WaitRequest::Kind::Frame: due = true; break;
            case WaitRequest::Kind::Seconds: due = clock.time + kWaitTolerance >= r.wakeTime; break;
            case WaitRequest::Kind::SecondsUnscaled: due = clock.unscaledTime + kWaitTolerance >= r.wakeTime; break;
            case WaitRequest::Kind::Until: due = !w.until || w.until(); break;
        }
        // Only unscaled waits advance while time is stopped.
        if (due && clock.timeScale == 0.0f && w.kind != WaitRequest::Kind::SecondsUnscaled) due = false;
        if (due) resume(i, clock);
    }
    compact();
}

void Scheduler::compact() {
    for (Running& r : routines_)
        if (r.stopped && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    std::erase_if(routines_, [](const Running& r) { return r.stopped; });
}

int Scheduler::routineCount() const {
    return static_cast<int>(std::count_if(routines_.begin(), routines_.end(), [](const Running& r) { return !r.stopped; }));
}

void Scheduler::clear() {
    calls_.clear();
    for (Running& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
}

}  // namespace sl::detail
