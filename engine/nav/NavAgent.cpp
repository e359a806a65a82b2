/*
 * Records an agent's orders and limits and reports its progress, with the changing part held in
 * one AgentState. Enabling adds the agent to the navigation system's list and disabling removes
 * it; setDestination and warp return false outside that span. Orders mostly set flags:
 * waitingForPath asks for a search, hasPath says the corners can be used, and both can be set at
 * once after the area mask changes. Non-finite input is logged and changes nothing.
 */
#include "engine/nav/NavAgent.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/detail/NavigationImpl.h"

#include <algorithm>
#include <cmath>

namespace sl {

NavAgent::NavAgent() : state_(std::make_unique<detail::AgentState>()) {}

NavAgent::~NavAgent() {
    // The list holds raw pointers, so an agent destroyed while registered must leave it; after an
    // earlier onDisable navigation_ is null and this is skipped.
    if (navigation_) onDisable();
}

void NavAgent::onEnable() {
    navigation_ = engine().system<Navigation>();
    if (!navigation_) {
        Log::error("navigation: object '{}' has an agent but the engine has no navigation", gameObject().name());
        return;
    }
    navigation_->impl_->agents.push_back(this);
    state_->onMesh = false;  // placed on the mesh at its next update, wherever the object is then
    state_->velocity = Vector3::zero();
}

void NavAgent::onDisable() {
    if (!navigation_) return;
    auto& list = navigation_->impl_->agents;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    navigation_ = nullptr;
}

// The setters need this before they clamp: fmax returns its other argument for NaN, so a bad speed
// would silently become 0.
bool NavAgent::finite(float value, const char* what) const {
    if (std::isfinite(value)) return true;
    Log::error("navigation: object '{}' agent: {} {} is not finite; ignored", gameObject().name(), what, value);
    return false;
}

bool NavAgent::setDestination(const Vector3& target) {
    if (!target.isFinite()) {
        Log::error("navigation: object '{}' agent: destination ({}, {}, {}) is not finite; ignored",
                   gameObject().name(), target.x, target.y, target.z);
        return false;
    }
    if (!navigation_ || !navigation_->hasMesh()) return false;
    detail::AgentState& s = *state_;
    // Repeating the same target every frame costs nothing, but one whose search ended without a
    // path is requested again.
    if (s.hasDestination && s.destination == target && (s.hasPath || s.waitingForPath)) return true;
    s.destination = target;
    s.hasDestination = true;
    if (s.hasPath) navigation_->impl_->retargetEnd(*this);  // a small move of the end needs no new search
    else s.waitingForPath = true;
    return true;
}

const Vector3& NavAgent::destination() const { return state_->destination; }

void NavAgent::clearPath() {
    // hasDestination goes too, or a later warp or mask change would start a new search.
    state_->hasPath = state_->waitingForPath = state_->hasDestination = false;
    state_->cornerCount = 0;
}

bool NavAgent::hasPath() const { return state_->hasPath; }
bool NavAgent::waitingForPath() const { return state_->waitingForPath; }
bool NavAgent::pathReachesDestination() const { return state_->hasPath && state_->pathReachesDestination; }

float NavAgent::remainingPathDistance() const {
    const detail::AgentState& s = *state_;
    if (s.hasPath && s.cornerCount > 0) {
        // The corner index may run past the end: with 3 corners and corner at 3, the last one (2)
        // is used. An agent 2 m from that corner with 5 m in lengthAfter has 7 m left.
        const int i = std::min(s.corner, s.cornerCount - 1);
        return Vector3::distance(s.position, s.corners[static_cast<std::size_t>(i)]) +
               s.lengthAfter[static_cast<std::size_t>(i)];
    }
    if (s.waitingForPath) return Vector3::distance(transform().position(), s.destination);
    return 0;
}

void NavAgent::stop() { state_->stopped = true; }
void NavAgent::resume() { state_->stopped = false; }
bool NavAgent::stopped() const { return state_->stopped; }

bool NavAgent::warp(const Vector3& position) {
    if (!position.isFinite()) {
        Log::error("navigation: object '{}' agent: warp to ({}, {}, {}) is not finite; ignored", gameObject().name(),
                   position.x, position.y, position.z);
        return false;
    }
    // Attaching comes first, so a failure returns before velocity, transform or path flags are
    // touched here.
    if (!navigation_ || !navigation_->impl_->attach(*this, position)) return false;
    state_->velocity = Vector3::zero();
    transform().setPosition(state_->position);
    state_->lastWritten = transform().position();
    state_->wroteOnce = true;
    // The old corners lead from the place the agent has left, so the path is dropped and a kept
    // destination is searched for again.
    if (state_->hasDestination) state_->waitingForPath = true;
    state_->hasPath = false;
    return true;
}

bool NavAgent::onMesh() const { return state_->onMesh; }
const Vector3& NavAgent::velocity() const { return state_->velocity; }

Vector3 NavAgent::nextCorner() const {
    const detail::AgentState& s = *state_;
    if (!s.hasPath || s.cornerCount == 0) return s.position;
    return s.corners[static_cast<std::size_t>(std::min(s.corner, s.cornerCount - 1))];
}

void NavAgent::setSpeed(float v) {
    if (finite(v, "speed")) speed_ = std::fmax(0.0f, v);
}
void NavAgent::setAcceleration(float v) {
    // The floor is above zero because an agent with no acceleration could never start or stop.
    if (finite(v, "acceleration")) acceleration_ = std::fmax(0.01f, v);
}
void NavAgent::setAngularSpeed(float v) {
    if (finite(v, "angular speed")) angularSpeed_ = std::fmax(0.0f, v);
}
void NavAgent::setStoppingDistance(float v) {
    if (finite(v, "stopping distance")) stoppingDistance_ = std::fmax(0.0f, v);
}
void NavAgent::setAreaMask(AreaMask areas) {
    if (areas == areaMask_) return;
    areaMask_ = areas;
    // The current path was found under the old mask; hasPath stays set while a new one is
    // requested.
    if (state_->hasDestination) state_->waitingForPath = true;
}

}  // namespace sl
