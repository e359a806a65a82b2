#pragma once
// The physics world: an engine system that owns the simulation of the open scenes' colliders and
// bodies, answers queries and delivers contacts. See engine/physics/Physics.h for the manual.
#include "engine/core/EngineSystem.h"
#include "engine/core/Layers.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

#include <memory>
#include <vector>

namespace sl {

class BallJoint;
class Collider;
class CharacterController;
class RigidBody;
namespace detail {
struct PhysicsWorldImpl;
}

struct PhysicsSettings {
    Vector3 gravity{0, -9.81f, 0};  // metres per second squared
    // Touching pairs kept in a ready-made pool; more come from the heap one by one, so this is a
    // memory figure, not a limit. A level fight peaks near 400 pairs; a pool of 4096 would take
    // about 4 MB up front.
    int contactPoolSize = 1024;
};

class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // ---- Queries --------------------------------------------------------------------------------
    // Every query takes a layer mask (the default leaves out the ignore-ray layer) and says whether
    // trigger volumes count. Origins inside a collider do not hit that collider. A direction is
    // normalised first; a zero direction, or an origin, direction or distance that is NaN, gives no
    // hit (non-finite values with an error). kUnlimitedDistance reaches to the edge of the world.

    // Nearest hit along the ray.
    bool castRay(const Vector3& origin, const Vector3& direction, float maxDistance, Triggers triggers,
                 RayHit& hit, LayerMask layers = Layers::kDefaultRayMask);
    // Every collider along the ray, once each (its nearest point), nearest first; ties in
    // registration order. Clears `hits` first and returns the count.
    int castRayAll(const Vector3& origin, const Vector3& direction, float maxDistance, Triggers triggers,
                   std::vector<RayHit>& hits, LayerMask layers = Layers::kDefaultRayMask);
    // Nearest collider met by a sphere of `radius` moved from `origin` along `direction`. Colliders
    // the sphere already touches at its start are not reported (collidersInSphere finds those).
    // hit.distance is how far the centre travelled; hit.point is on the collider's surface.
    bool castSphere(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                    Triggers triggers, RayHit& hit, LayerMask layers = Layers::kDefaultRayMask);
    // Every collider touching the sphere, once each, in registration order. Clears `out` first.
    int collidersInSphere(const Vector3& center, float radius, Triggers triggers,
                          std::vector<Collider*>& out, LayerMask layers = Layers::kDefaultRayMask);

    // ---- Transforms -----------------------------------------------------------------------------
    // Static and kinematic colliders follow their objects' transforms. The world reads the
    // transforms at the start of every frame and before every physics step; a query made after
    // moving an object in the same frame sees the old place unless readTransforms() is called.
    void readTransforms();

    // ---- World ----------------------------------------------------------------------------------
    const Vector3& gravity() const;
    void setGravity(const Vector3& metresPerSecondSquared);
    // Colliders in the world, in registration order (the navigation bake reads them).
    const std::vector<Collider*>& colliders() const;
    int rigidBodyCount() const;
    int jointCount() const;  // ball joints in the world, holding or waiting
    int levelGeometryPartCount() const;
    // Steps taken since the world was made.
    long long stepCount() const;

    // Engine stages.
    void onFrameStart(Engine& engine) override;
    void onFixedStep(Engine& engine, float dt) override;
    void onSceneUnloaded(Engine& engine) override;

private:
    friend class Collider;
    friend class RigidBody;
    friend class CharacterController;
    friend class BallJoint;
    void add(Collider& collider);
    void remove(Collider& collider);
    void changed(Collider& collider);
    void add(RigidBody& body);
    void remove(RigidBody& body);
    void changed(RigidBody& body);
    void add(BallJoint& joint);
    void remove(BallJoint& joint);
    void changed(BallJoint& joint);
    MoveContacts moveCharacter(CharacterController& controller, const Vector3& displacement, bool& grounded,
                                 float& groundHeight);

    std::unique_ptr<detail::PhysicsWorldImpl> impl_;
};

}  // namespace sl
