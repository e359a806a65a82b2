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

    // Delayed calls: plain records serviced in due-time order (ties in scheduling order).
    void schedule(Component& owner, std::string_view name, double dueTime, std::function<void()> fn);
    int cancel(const Component& owner, std::string_view name);  // how many were removed
    int cancelAll(const Component& owner);
    bool isPending(const Component& owner, std::string_view name) const;
    int pendingCount() const { return static_cast<int>(calls_.size()); }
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
        const Component* ownerKey;
        std::string name;
        std::function<void()> fn;
    };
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

    std::vector<Call> calls_;
    std::vector<Call> dueScratch_;
    std::uint64_t nextOrder_ = 1;
    std::vector<Running> routines_;
    RoutineId nextRoutine_ = 1;
    Routine::Handle running_{};
};

}  // namespace detail
}  // namespace sl
