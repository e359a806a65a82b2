#pragma once
// Components: the behaviour attached to scene objects.
//
// Lifecycle, all on the main thread, components in creation order:
// - onCreate: once, the first time the object is active in the hierarchy (also when the component
//   itself is disabled). Components added together (a scene being built, a template copied) are all
//   attached before any of them gets onCreate.
// - onEnable / onDisable: each time the component becomes active-and-enabled or stops being so
//   (its own enabled flag, or its object's activity in the hierarchy).
// - onFirstFrame: once, at the first-frame stage of the first frame in which the component is
//   active-and-enabled, always before its first onUpdate (also for objects activated later).
// - onUpdate / onLateUpdate / onFixedStep: every frame / after the animator / every physics step,
//   while active-and-enabled and after onFirstFrame. A component that does not override one is
//   dropped from that stage's list after the first call, so empty stages cost nothing.
// - onTrigger*/onCollisionEnter: physics contacts; onInverseKinematics: the animator's IK pass.
// - onDestroy: when the component or its object is destroyed (end of frame), if it had onCreate.
//
// Delayed calls (invoke): every invoke adds one more pending call, so calls pile up. They run in
// scaled time (frozen at time scale 0), also while the component is disabled or its object is
// inactive (a pooled object's pending call still happens); they are dropped, never run, once the
// component is destroyed. cancelInvoke removes every pending call of that name.
// Routines: see engine/core/Routine.h; they stop when the object is deactivated.
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sl {

class Engine;
class GameObject;
class Transform;
class Collider;
class StateOut;
struct Collision;
namespace detail {
class Scheduler;
}

class Component : public Trackable {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyPending_; }

    // Delayed calls by name. bindCall gives a name to an operation once; invoke(name, s) then
    // schedules it. invoke with a function schedules that function under the name.
    void bindCall(std::string_view name, std::function<void()> fn);
    void invoke(std::string_view name, float seconds);
    void invoke(std::string_view name, float seconds, std::function<void()> fn);
    void cancelInvoke(std::string_view name);
    void cancelInvokes();
    bool isInvoking(std::string_view name) const;

    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    template <typename T>
    T* getComponent() const;

    // Engine calls. Override the ones the component needs.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onFirstFrame() {}
    virtual void onUpdate() { stageFlags_ &= ~kWantsUpdate; }
    virtual void onLateUpdate() { stageFlags_ &= ~kWantsLateUpdate; }
    virtual void onFixedStep() { stageFlags_ &= ~kWantsFixedStep; }
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onInverseKinematics(int /*layer*/) {}

    // For state dumps (tests, bug reports): write what a tester needs to read (hit points, rounds,
    // camera angles ...). Most components have nothing to say.
    virtual void describeState(StateOut& /*out*/) const {}

private:
    friend class Engine;
    friend class GameObject;
    friend class detail::Scheduler;
    static constexpr std::uint8_t kWantsUpdate = 1, kWantsLateUpdate = 2, kWantsFixedStep = 4;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;       // onCreate has run
    bool enableNotified_ = false;  // onEnable has run and onDisable has not since
    bool started_ = false;       // onFirstFrame has run
    bool startQueued_ = false;
    bool destroyPending_ = false;
    std::uint8_t stageFlags_ = kWantsUpdate | kWantsLateUpdate | kWantsFixedStep;
    std::vector<std::pair<std::string, std::function<void()>>> boundCalls_;
    // Kept by the scheduler: for each name this component has invoked, how many of its calls are
    // pending and the generation a cancel of that name moves on (calls of an older one are stale).
    struct PendingCalls {
        std::string name;
        std::uint32_t generation = 0;
        int count = 0;
    };
    std::vector<PendingCalls> pendingCalls_;
};

}  // namespace sl

