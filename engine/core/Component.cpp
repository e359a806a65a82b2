/*
 * Forwards a component's enabling, delayed calls and routines to the engine, which it reaches
 * through its owning object. A component must therefore be attached before nearly any of these
 * calls. A named call is looked up among the bound ones, then takes the same path as a function
 * passed directly.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sl {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

bool Component::isActiveAndEnabled() const {
    // A component destroyed on its own still passes until the end-of-frame flush sets
    // destroyPending_; destroying its object deactivates it at once.
    return enabled_ && !destroyPending_ && owner_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    engine().syncComponent(*this);
}

void Component::bindCall(std::string_view name, std::function<void()> fn) {
    for (auto& [n, f] : boundCalls_) {
        if (n == name) {
            // Calls already scheduled keep the function they were given; only later invokes use
            // the new one.
            f = std::move(fn);
            return;
        }
    }
    boundCalls_.emplace_back(std::string(name), std::move(fn));
    // The scheduler's count for this name is made now, with the component, not at the first invoke.
    pendingCalls_.push_back({std::string(name), 0, 0});
}

void Component::invoke(std::string_view name, float seconds) {
    for (auto& [n, f] : boundCalls_) {
        if (n == name) {
            // Passes a copy, so the binding can be invoked again.
            invoke(name, seconds, f);
            return;
        }
    }
    Log::error("object '{}': no operation named '{}' to call later", owner_ ? owner_->name() : "?", name);
}

void Component::invoke(std::string_view name, float seconds, std::function<void()> fn) {
    if (destroyPending_) return;
    Engine& e = engine();
    // A negative delay counts as zero: at time 12, 1.5 gives 13.5 and -2 gives 12.
    e.scheduler().schedule(*this, name, e.schedulerClock().time + std::max(0.0f, seconds), std::move(fn));
}

void Component::cancelInvoke(std::string_view name) { engine().scheduler().cancel(*this, name); }
void Component::cancelInvokes() { engine().scheduler().cancelAll(*this); }
bool Component::isInvoking(std::string_view name) const { return engine().scheduler().isPending(*this, name); }

RoutineId Component::startRoutine(Routine routine) {
    // Disabled components are refused too, though disabling alone does not stop routines already
    // running.
    if (!isActiveAndEnabled()) {
        Log::warn("object '{}': a routine cannot start on an inactive object", owner_ ? owner_->name() : "?");
        return 0;
    }
    Engine& e = engine();
    return e.scheduler().start(*this, std::move(routine), e.schedulerClock());
}

void Component::stopRoutine(RoutineId id) { engine().scheduler().stop(id); }
void Component::stopAllRoutines() { engine().scheduler().stopAll(*this); }

}  // namespace sl
