#pragma once
// Pending delayed calls and running routines of the engine, serviced at one point of the frame.
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sl {
class Component;

namespace detail {

// The clocks waits are measured against. They are the frame deltas summed in double, so a long
// session does not drift the way a float sum does.
struct SchedulerClock {
    double time = 0;          // scaled
    double unscaledTime = 0;
    int frameCount = 0;
    float timeScale = 1;
};

class Scheduler {
public:
    // A wait of d seconds started at time t ends in the first frame whose clock is at or past t + d.
    // Frame times such as 0.02 s are not exact in float, so a frame this close short of the end
    // counts as reaching it.
    static constexpr double kWaitTolerance = 1e-5;

    // Delayed calls, serviced in due-time order (ties in scheduling order). They wait in a heap on
    // (due, order), so a frame costs only the calls that come due; a cancel marks the owner's calls
    // of that name stale (each component counts its pending calls per name, see Component) and the
    // stale records are dropped when they surface, so neither cancelling nor asking is a scan.
    void schedule(Component& owner, std::string_view name, double dueTime, std::function<void()> fn);
    int cancel(Component& owner, std::string_view name);  // how many were removed
    int cancelAll(Component& owner);
    bool isPending(const Component& owner, std::string_view name) const;
    int pendingCount() const { return pending_; }
    // Runs every call due at or before `now` (scaled time), including calls scheduled while running
    // whose due time has already come. Calls whose owner is gone are dropped unrun.
    void runDue(double now);

    RoutineId start(Component& owner, Routine routine, const SchedulerClock& clock);
    void stop(RoutineId id);
    void stopAll(const Component& owner);
    void resumeDue(const SchedulerClock& clock);
    int routineCount() const;

    void clear();  // drops everything (engine shutdown)

private:
    struct Call {
        double due;
        std::uint64_t order;
        Ref<Component> owner;
        std::uint32_t nameIndex;   // into the owner's per-name counts
        std::uint32_t generation;  // of that name when scheduled; a cancel moves it on
        std::function<void()> fn;
    };
    static bool later(const Call& a, const Call& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; }
    // True when the call still counts: its owner lives and its name was not cancelled since.
    static bool live(const Call& c, Component*& owner);
    void dropStaleWhenMostlyStale();
    void sweepStale();
    struct Running {
        RoutineId id;
        Ref<Component> owner;
        const Component* ownerKey;
        Routine::Handle handle;
        int armedFrame;
        double wakeTime;
        bool stopped;
    };
    void resume(std::size_t index, const SchedulerClock& clock);
    void arm(Running& r, const SchedulerClock& clock);
    void stopAt(std::size_t index);
    void compact();

    std::vector<Call> calls_;  // a heap, earliest (due, order) on top
    std::vector<Call> dueScratch_;
    int pending_ = 0;     // live calls (a destroyed owner's count until they surface)
    int cancelled_ = 0;   // records in calls_ known to be stale
    std::uint64_t nextOrder_ = 1;
    std::vector<Running> routines_;
    RoutineId nextRoutine_ = 1;
    Routine::Handle running_{};
};

}  // namespace detail
}  // namespace sl
