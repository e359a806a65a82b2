#pragma once
// What the autoplay bot sees of the world through its view: whether a soldier stands in plain sight
// at a point the radar pointed it to, or a wall, a crate or a roof hides the point. It looks along
// a straight line from the camera, as the picture on the screen shows it: the first thing the line
// meets is what is seen there. The bot's own soldier (in front of the camera, over the shoulder) is
// looked past.
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

#include <vector>

namespace sl {

class Engine;
class GameObject;
class PhysicsWorld;

class WorldSight {
public:
    explicit WorldSight(Engine& engine) : engine_(engine) { hits_.reserve(16); }

    // The world changed (a new scene): the physics world is found again.
    void forget() { physics_ = nullptr; }
    // True when the first thing met on the line from `eye` to `point` is a living soldier other than
    // `self` (one of its hit boxes), within `slack` metres of the point.
    bool seesSoldierAt(const Vector3& eye, const Vector3& point, const GameObject* self, float slack = 2.0f);
    // How far the line from `eye` towards `point` runs clear of walls and props, up to the point.
    float clearDistance(const Vector3& eye, const Vector3& point, const GameObject* self);

private:
    // The first hit along the line that the eye does not look past (trigger volumes that are not hit
    // boxes, the bot's own hit boxes); nullptr when the line is clear.
    const RayHit* firstSeen(const Vector3& eye, const Vector3& point, const GameObject* self);
    Engine& engine_;
    PhysicsWorld* physics_ = nullptr;
    std::vector<RayHit> hits_;
};

}  // namespace sl
