#pragma once
// The character controller: an upright capsule moved by explicit displacements (move) that collides
// with solid colliders and slides along them, climbs steps up to `stepHeight` and slopes up to
// `maxSlope`, and knows whether its last move ended on the ground. It is a collider itself: rays
// hit it, trigger volumes report it. See engine/physics/Physics.h for the manual.
//
// The capsule stands on the object's position: its centre is `center` in the object's local space
// (rotated with the object, the capsule itself stays upright), `height` from end to end. Height,
// centre and radius may change every frame (the parkour code does). While the controller is disabled
// it takes no part in physics at all and move() does nothing, so animation may move the object
// through anything.
#include "engine/physics/Collider.h"

namespace sl {

class CharacterController : public Collider {
public:
    CharacterController() : Collider(Kind::Character) {}
    CharacterController(float radius, float height, const Vector3& center);

    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);  // never less than twice the radius
    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& center);
    float stepHeight() const { return stepHeight_; }
    void setStepHeight(float metres);  // clamped to 0 .. height
    float maxSlope() const { return maxSlope_; }
    void setMaxSlope(float degrees);   // clamped to 0 .. 90
    // Gap kept between the capsule and what it touches (metres).
    float contactGap() const { return contactGap_; }
    void setContactGap(float metres);

    // Moves by `displacement` (world metres) with collisions and sliding; returns what it touched:
    // Sides for walls (and slopes steeper than the limit), Above for a ceiling met going up, Below
    // for walkable ground under it at the end. Walking on the ground, it steps up onto what is at most
    // stepHeight high and follows the ground down as far. A displacement that is not finite is
    // refused with an error and nothing moves. A capsule left overlapping something (teleported, or
    // grown) is pushed out first.
    MoveContacts move(const Vector3& displacement);
    // Whether the last move ended on walkable ground (Below). A game moves the controller down a
    // little every frame (gravity) to keep this true while standing.
    bool onGround() const { return grounded_; }
    MoveContacts lastContacts() const { return lastFlags_; }
    // Velocity of the last move: its actual displacement over the frame's delta time.
    const Vector3& velocity() const { return velocity_; }

protected:
    void describe(detail::ShapeDesc& out) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Vector3 center_{0, 1, 0};
    float stepHeight_ = 0.3f;
    float maxSlope_ = 45.0f;
    float contactGap_ = 0.02f;
    bool grounded_ = false;
    float groundHeight_ = 0;  // height of what it stood on after the last grounded move
    MoveContacts lastFlags_ = kTouchedNothing;
    Vector3 velocity_;
};

}  // namespace sl
