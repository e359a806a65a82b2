#pragma once
// Physics: the manual.
//
// SETTING UP
//   engine.addSystem(std::make_unique<PhysicsWorld>());   // before any collider is enabled
//   PhysicsWorld& physics = *engine.system<PhysicsWorld>();
// The world steps in the frame's fixed physics stage, every 0.02 s of scaled game time (time scale 0
// stops it). It is an engine system; the engine owns it. Colliders, rigid bodies and character
// controllers are components: each joins the world when it becomes active and enabled and leaves it
// when it is disabled, deactivated or destroyed.
//
// COLLIDERS (BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, CharacterController)
//   Shapes placed by their object's transform (scale included) plus a local centre offset.
//   - isTrigger: a volume that reports who is inside it and never blocks.
//   - levelGeometry: static boxes that queries meet through one merged triangle mesh (hits still name
//     the box's own collider, object, tag and layer). Plain boxes measure faster; see Collider.h.
//   - navigationSource: ground and obstacles that the navigation bake reads.
//   - bounds(): world box; the parkour code reads bounds().extents.y (half the height).
//   Static colliders (no rigid body on the object or above it) and kinematic ones follow their
//   transforms: the world reads them at the start of every frame and before every step, and at
//   readTransforms().
//
// RIGID BODIES (RigidBody)
//   Dynamic bodies are simulated and write their pose to the transform after every step; kinematic
//   bodies follow their transform and push dynamic ones. Mass in kilograms, velocity in m/s, angular
//   velocity in degrees per second. applyForce with a ForceKind (continuous force, acceleration,
//   impulse, velocity change); applyExplosion (radius, upwards modifier, kind). setKinematic flips a
//   body between the two (the ragdoll does it per bone).
//
// JOINTS (BallJoint)
//   A ball joint on a body's object holds it to another body (or to the world) at an anchor (in the
//   object's space), with a swing limit away from its axis and a twist limit about it, in degrees,
//   measured from the placement when the joint first joins the world. It holds while one of the two
//   bodies is dynamic and waits while both are kinematic (a ragdoll being animated), so a bone
//   switched to dynamic with setKinematic(false) hangs from its parent at once. Jointed bodies do
//   not collide with each other.
//
// CHARACTER CONTROLLER (CharacterController)
//   An upright capsule moved by move(displacement): collides with solid colliders outside its own
//   object tree, slides along them, climbs steps up to stepHeight and slopes up to maxSlope.
//   onGround() tells whether the last move ended on walkable ground. Height, centre and radius may
//   change every frame. Disabled: no collisions at all, move() does nothing.
//
// QUERIES (PhysicsWorld::castRay, castRayAll, castSphere, collidersInSphere)
//   Each takes a layer mask (default: every layer but the ignore-ray one) and an explicit
//   Triggers choice. A hit gives point, normal, distance, collider, rigid body, and through the
//   collider its object, tag and layer. Results are exact for boxes, spheres, capsules and triangles.
//   - "nearest hit of any collider on these layers" (sight, shots):
//       physics.castRay(origin, dir, kUnlimitedDistance, Triggers::Include, hit, mask)
//   - "first non-trigger hit" (the laser): castRayAll(...) nearest first, skip hits whose collider
//     isTrigger(); or simply castRay(..., Triggers::Skip, hit).
//   Casts that start inside a collider do not report it; triangles are hit from their front only.
//   A query on an empty world, with a zero direction or with NaN input returns no hit.
//
// CONTACTS (Component::onTriggerEnter / Stay / Exit, onCollisionEnter)
//   Computed after each step by comparing its touching pairs with the last step's, delivered to every
//   active and enabled component of both objects, in a fixed order: exits, enters, stays (each step
//   while inside, the entering step included), collision enters; pairs in registration order.
//   Whether a trigger and a box, sphere or capsule touch is an overlap test (the contact points of
//   trigger pairs carry no depth); solid pairs are measured in full.
//   A trigger reports a solid collider when either of them moves (rigid body or character); collision
//   enters need a dynamic body on one side. When a collider is deactivated, disabled or destroyed
//   inside a volume, the other side gets onTriggerExit at the next step if the collider still exists
//   (deactivated or disabled); a destroyed one cannot be named, so its pairs end silently. No call
//   ever reaches an inactive, disabled or destroyed component; coming back gives a fresh enter.
//
// ROBUSTNESS
//   Positions, velocities, forces, directions and sizes that are NaN or infinite are refused where
//   they enter (logged as errors, nothing moves). Zero or negative sizes are clamped to 1 mm, masses
//   to 1 g. Degenerate mesh triangles are skipped with a warning. Bullet's own warnings go to the log.
#include "engine/physics/BallJoint.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
