#include "engine/core/detail/Scheduler.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace sl::detail {

void Scheduler::schedule(Component& owner, std::string_view name, double dueTime, std::function<void()> fn) {
    std::vector<Component::PendingCalls>& names = owner.pendingCalls_;
    std::uint32_t index = 0;
    while (index < names.size() && names[index].name != name) ++index;
    if (index == names.size()) names.push_back({std::string(name), 0, 0});
    Component::PendingCalls& entry = names[index];
    ++entry.count;
    ++pending_;
    // A full heap with enough stale records in it is swept rather than grown.
    if (calls_.size() == calls_.capacity() && cancelled_ > 0 && static_cast<std::size_t>(cancelled_) >= calls_.size() / 16) sweepStale();
    calls_.push_back(Call{dueTime, nextOrder_++, Ref<Component>(&owner), index, entry.generation, std::move(fn)});
    std::push_heap(calls_.begin(), calls_.end(), later);
}

bool Scheduler::live(const Call& c, Component*& owner) {
    owner = c.owner.get();
    return owner && c.nameIndex < owner->pendingCalls_.size() &&
           owner->pendingCalls_[c.nameIndex].generation == c.generation;
}

int Scheduler::cancel(Component& owner, std::string_view name) {
    for (Component::PendingCalls& entry : owner.pendingCalls_) {
        if (entry.name != name) continue;
        const int removed = entry.count;
        if (removed == 0) return 0;
        entry.count = 0;
        ++entry.generation;
        pending_ -= removed;
        cancelled_ += removed;
        dropStaleWhenMostlyStale();
        return removed;
    }
    return 0;
}

int Scheduler::cancelAll(Component& owner) {
    int removed = 0;
    for (Component::PendingCalls& entry : owner.pendingCalls_) {
        if (entry.count == 0) continue;
        removed += entry.count;
        entry.count = 0;
        ++entry.generation;
    }
    if (removed == 0) return 0;
    pending_ -= removed;
    cancelled_ += removed;
    dropStaleWhenMostlyStale();
    return removed;
}

bool Scheduler::isPending(const Component& owner, std::string_view name) const {
    for (const Component::PendingCalls& entry : owner.pendingCalls_)
        if (entry.name == name) return entry.count > 0;
    return false;
}

void Scheduler::dropStaleWhenMostlyStale() {
    // Stale records wait for their due time; when they outnumber the live ones, sweep them so that
    // calls scheduled far ahead and cancelled again and again cannot grow the heap without bound.
    if (cancelled_ >= 256 && cancelled_ >= pending_) sweepStale();
}

void Scheduler::sweepStale() {
    Component* owner = nullptr;
    std::erase_if(calls_, [&](const Call& c) { return !live(c, owner); });
    std::make_heap(calls_.begin(), calls_.end(), later);
    cancelled_ = 0;
}

void Scheduler::runDue(double now) {
    for (;;) {
        dueScratch_.clear();
        // Every due call leaves the heap, in (due, order) order, before any of them runs: a call
        // that cancels another due in the same pass does not stop it.
        while (!calls_.empty() && calls_.front().due <= now + kWaitTolerance) {
            std::pop_heap(calls_.begin(), calls_.end(), later);
            Call c = std::move(calls_.back());
            calls_.pop_back();
            Component* owner = nullptr;
            if (live(c, owner)) {
                --owner->pendingCalls_[c.nameIndex].count;
                --pending_;
                dueScratch_.push_back(std::move(c));
            } else if (cancelled_ > 0) {
                // Cancelled, or its owner destroyed (destruction cancels every call first).
                --cancelled_;
            }
        }
        if (dueScratch_.empty()) return;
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
    for (const Call& c : calls_)
        if (Component* owner = c.owner.get()) owner->pendingCalls_.clear();
    calls_.clear();
    pending_ = cancelled_ = 0;
    for (Running& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
}

}  // namespace sl::detail
