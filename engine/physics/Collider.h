#pragma once
// Colliders: the shapes that queries hit, trigger volumes report and rigid bodies simulate with.
// See engine/physics/Physics.h for the whole manual.
//
// A collider takes part in physics while it is active and enabled: it joins the scene's
// PhysicsWorld on enable and leaves it on disable or destruction. Its placement is its object's
// transform (position, rotation and scale) plus its own centre offset. Sizes are in metres before
// the object's scale; zero or negative sizes are clamped to 1 mm with a warning, non-finite ones
// are refused and the previous size stays.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

#include <string_view>
#include <vector>

namespace sl {

class PhysicsWorld;
class RigidBody;
namespace detail {
struct ColliderEntry;
struct PhysicsWorldImpl;
struct ShapeDesc;
}  // namespace detail

class Collider : public Component {
public:
    enum class Kind : std::uint8_t { Box, Sphere, Capsule, Mesh, Character };
    static constexpr float kMinimumSize = 0.001f;

    Kind kind() const { return kind_; }

    // A trigger volume reports who is inside it (enter, stay, exit) and never blocks anything.
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool on);

    // Part of the navigation mesh bake: the ground agents walk on and the obstacles standing on it.
    bool navigationSource() const { return navigationSource_; }
    void setNavigationSource(bool on) { navigationSource_ = on; }

    // Static level geometry: a box that has no rigid body and is not a trigger is merged with the
    // level's other such boxes into one triangle mesh that queries use instead of the box (hits still
    // name this collider, its object, tag and layer); the simulation keeps using the box. Our exact
    // box tests make plain boxes the faster choice (bench/physics_queries measures both), so leave
    // this off unless a measurement says otherwise. A sphere overlap wholly inside a merged box does
    // not find it (the mesh is a surface).
    bool levelGeometry() const { return levelGeometry_; }
    void setLevelGeometry(bool on);

    // World-space box around the shape (from the current transform; valid while disabled too).
    ColliderBounds bounds() const;
    // The rigid body that moves this collider: on its own object or the nearest parent, or nullptr.
    RigidBody* owningBody() const;
    // True while the collider is part of a physics world.
    bool inWorld() const { return entry_ != nullptr; }

    // The shape as world-space triangles (for the navigation bake and debug views): boxes and meshes
    // exactly, spheres, capsules and character capsules as their bounding box. Appends; indices are
    // offset by the vertices already in `vertices`.
    void appendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const;

protected:
    explicit Collider(Kind kind) : kind_(kind) {}
    ~Collider() override;
    void onEnable() override;
    void onDisable() override;
    // The shape's description for the world; sizes scaled by the object's scale.
    virtual void describe(detail::ShapeDesc& out) const = 0;
    // A size or offset changed: the world rebuilds the shape before its next step or query.
    void shapeChanged();
    PhysicsWorld* world() const { return world_; }
    // Clamps a size with a warning naming the owner ("a new collider" before it has an object) and
    // the field; returns `previous` when the value is not finite.
    static float checkedSize(float value, float previous, const char* field, std::string_view owner);
    static Vector3 checkedSize(const Vector3& value, const Vector3& previous, const char* field,
                               std::string_view owner);
    static bool checkedOffset(const Vector3& value, const char* field, std::string_view owner);
    static constexpr std::string_view kNewCollider = "a new collider";
    std::string_view ownerName() const;

private:
    friend class PhysicsWorld;
    friend struct detail::PhysicsWorldImpl;

    Kind kind_;
    bool trigger_ = false;
    bool navigationSource_ = false;
    bool levelGeometry_ = false;
    PhysicsWorld* world_ = nullptr;            // the world it joined, while in one
    detail::ColliderEntry* entry_ = nullptr;   // its record in that world
};

}  // namespace sl
