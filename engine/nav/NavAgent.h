#pragma once
// A navigation agent: walks its object (the root of a character) over the navigation mesh towards a
// destination, turning to face where it goes. See engine/nav/Navigation.h for the manual.
//
// It steers along the path's corners at up to `speed`, changing velocity by at most `acceleration`
// per second, and turns at up to `angularSpeed` degrees per second (when turnsToFace is on). It
// slows down to arrive `stoppingDistance` short of the end of its path and stands there. Setting the
// object's position from outside (a respawn, a pool) moves the agent there too. Values that are NaN
// or infinite are refused with an error.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/nav/NavTypes.h"

#include <memory>

namespace sl {

class Navigation;
namespace detail {
struct AgentState;
struct NavigationImpl;
}  // namespace detail

class NavAgent : public Component {
public:
    NavAgent();
    ~NavAgent() override;

    // Where to go; the path is found within a frame or a few (the point may be up to 2 m beside and
    // 4 m above or below the mesh). False when there is no mesh or the point is not finite; a point
    // with no mesh near it gives no path (hasPath stays false).
    bool setDestination(const Vector3& target);
    const Vector3& destination() const;
    // Drops the path; the agent slows to a stop.
    void clearPath();
    bool hasPath() const;
    bool waitingForPath() const;
    // False while the path ends short of the destination (it cannot be reached).
    bool pathReachesDestination() const;
    // Along the path from the agent to its end, metres; 0 without a path, the straight-line
    // distance while the path is being found.
    float remainingPathDistance() const;

    // Stop and resume: a stopped agent keeps its path and slows to a halt.
    void stop();
    void resume();
    bool stopped() const;
    // Puts the agent at the mesh point nearest to `position` at once, standing; keeps the destination.
    bool warp(const Vector3& position);
    bool onMesh() const;
    const Vector3& velocity() const;
    // The corner the agent is heading for.
    Vector3 nextCorner() const;

    float speed() const { return speed_; }
    void setSpeed(float metresPerSecond);
    float acceleration() const { return acceleration_; }
    void setAcceleration(float metresPerSecondSquared);
    float angularSpeed() const { return angularSpeed_; }
    void setAngularSpeed(float degreesPerSecond);
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float metres);
    bool turnsToFace() const { return turnsToFace_; }
    void setTurnsToFace(bool on) { turnsToFace_ = on; }
    AreaMask areaMask() const { return areaMask_; }
    void setAreaMask(AreaMask areas);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class Navigation;
    friend struct detail::NavigationImpl;
    bool finite(float value, const char* what) const;

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0.0f;
    bool turnsToFace_ = true;
    AreaMask areaMask_ = kAllAreas;
    std::unique_ptr<detail::AgentState> state_;
    Navigation* navigation_ = nullptr;
};

}  // namespace sl
