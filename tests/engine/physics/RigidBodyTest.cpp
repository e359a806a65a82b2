/*
 * Steps small physics worlds by a fixed time and checks what rigid bodies do in them: fall and
 * land, take forces and explosions, follow their transform while kinematic, and refuse or clamp
 * bad input. Tests of exact velocities build a world with zero gravity, so that nothing else adds
 * to the result; the others use the fixture's scene. Changes go in through components or
 * transforms, the engine is stepped so that the simulation takes them up, and poses and velocities
 * are then read back.
 */
#include "PhysicsFixture.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace sl;
using sl::test::PhysicsFixture;

namespace {

// Fifty of these steps make one simulated second, so a run of 200 frames covers 4 s.
constexpr float kStep = 0.02f;
constexpr float kBodyNaN = std::numeric_limits<float>::quiet_NaN();

// A world without gravity and a free 2 kg ball.
struct FreeBall {
    Engine engine;
    // Borrowed from the object created in `engine`, so it must not be used after this struct is
    // gone.
    RigidBody* body = nullptr;
    FreeBall() {
        engine.addSystem(std::make_unique<PhysicsWorld>(PhysicsSettings{Vector3::zero()}));
        GameObject& o = engine.createObject("ball");
        body = &o.addComponent<RigidBody>(2.0f);
        o.addComponent<SphereCollider>(0.5f);
    }
};

}  // namespace

TEST(RigidBodies, DynamicBodyFallsLandsAndWritesItsTransform) {
    PhysicsFixture f;
    f.crate->transform().setPosition({2, 5, -2});
    f.engine.step(kStep);
    EXPECT_LT(f.crate->transform().position().y, 5.0f) << "the pose is written back after the step";
    // Under earth-like gravity the fall from 5 to 0.5 takes about 1 s; the rest of the 4 s lets
    // the crate come to rest before its height and speed are checked.
    f.engine.runFrames(200, kStep);
    EXPECT_NEAR(f.crate->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(f.crate->transform().position().x, 2.0f, 0.02f);
    EXPECT_LT(f.crateBody->velocity().magnitude(), 0.05f);
}

TEST(RigidBodies, ForceKindsChangeTheVelocityAsDocumented) {
    struct Case {
        ForceKind mode;
        float expectedSpeed;  // after one step, for (10, 0, 0) on a 2 kg body
    };
    // Mass divides only the first and third kinds, and the step length scales only the first two:
    // 10 / 2 * 0.02 = 0.1, 10 * 0.02 = 0.2, 10 / 2 = 5, and 10 unchanged.
    const Case cases[] = {
        {ForceKind::Continuous, 10.0f / 2 * kStep},
        {ForceKind::Acceleration, 10.0f * kStep},
        {ForceKind::Impulse, 10.0f / 2},
        {ForceKind::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        FreeBall b;
        b.engine.step(kStep);  // built and settled
        b.body->applyForce({10, 0, 0}, c.mode);
        b.engine.step(kStep);
        EXPECT_NEAR(b.body->velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
        // No force is applied before this step. One that was not cleared would act again and take
        // the Continuous case from 0.1 to 0.2.
        b.engine.step(kStep);
        EXPECT_NEAR(b.body->velocity().x, c.expectedSpeed, 1e-4f) << "a force lasts one step only";
    }
}

TEST(RigidBodies, ExplosionPushesBodiesAwayFromItsCentreWeakerWithDistance) {
    Engine engine;
    engine.addSystem(std::make_unique<PhysicsWorld>(PhysicsSettings{Vector3::zero()}));
    const Vector3 centre{0, 0, 0};
    // The distances from the centre are 2, 4, about 1.73 and 9. With the radius of 8 used below,
    // the first three are in reach and the last is not.
    const Vector3 places[] = {{2, 0, 0}, {0, 0, -4}, {-1, 1, 1}, {9, 0, 0}};
    std::vector<RigidBody*> bodies;
    for (const Vector3& p : places) {
        GameObject& o = engine.createObject("body");
        o.transform().setPosition(p);
        bodies.push_back(&o.addComponent<RigidBody>(1.0f));
        o.addComponent<BoxCollider>(Vector3{0.5f, 0.5f, 0.5f});
    }
    engine.step(kStep);
    // The velocities are read without another step, so an impulse has to show in velocity() as
    // soon as the call returns.
    for (RigidBody* b : bodies) b->applyExplosion(100, centre, 8, 0, ForceKind::Impulse);
    for (int i = 0; i < 3; ++i) {
        Vector3 away = (places[i] - centre).normalized();
        Vector3 v = bodies[static_cast<std::size_t>(i)]->velocity();
        EXPECT_NEAR(Vector3::angle(v, away), 0.0f, 0.5f) << "body " << i << " goes straight away";
        // With a mass of 1 the impulse equals the speed: 100 * (1 - 2/8) = 75 for the first body,
        // 50 for the second and about 78.3 for the third.
        EXPECT_NEAR(v.magnitude(), 100 * (1 - places[i].magnitude() / 8), 1e-3f) << "linear fall-off";
    }
    EXPECT_EQ(bodies[3]->velocity(), Vector3::zero()) << "beyond the radius";

    // The upwards modifier lifts a body that is level with the explosion.
    FreeBall b;
    b.engine.step(kStep);
    // The expected direction is the one from a centre lowered by the modifier: from (-3, -3, 0) to
    // the ball at the origin is (3, 3, 0), which is 45 degrees upwards.
    b.body->applyExplosion(10, {-3, 0, 0}, 0, 3, ForceKind::VelocityChange);
    EXPECT_NEAR(Vector3::angle(b.body->velocity(), {1, 1, 0}), 0.0f, 0.5f);
    EXPECT_NEAR(b.body->velocity().magnitude(), 10.0f, 1e-4f) << "no radius: no fall-off";
}

TEST(RigidBodies, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    PhysicsFixture f;
    f.engine.runFrames(5, kStep);
    // The mover sweeps through the crate's place: the crate is shoved, the mover is not.
    f.mover->transform().setPosition({2, 0.5f, -3.2f});
    for (int i = 0; i < 20; ++i) {
        // The next place is worked out from the transform itself, so the sum comes out right only
        // if the simulation leaves a kinematic body's transform as it was set. Twenty moves of
        // 0.05 take z from -3.2 to -2.2.
        Vector3 p = f.mover->transform().position();
        f.mover->transform().setPosition(p + Vector3{0, 0, 0.05f});
        f.engine.step(kStep);
    }
    EXPECT_NEAR(f.mover->transform().position().z, -2.2f, 1e-4f);
    EXPECT_GT(f.crate->transform().position().z, -1.9f) << "pushed along +z";
    // Nobody sets this velocity; it has to come from the change of place per step, 0.05 / 0.02 =
    // 2.5.
    EXPECT_NEAR(f.moverBody->velocity().z, 0.05f / kStep, 0.05f) << "a kinematic body reports its motion";
}

TEST(RigidBodies, KinematicSwitchTurnsAnAnimatedBoneLimpWithItsMotion) {
    PhysicsFixture f;
    GameObject& bone = f.engine.createObject("bone");
    bone.transform().setPosition({-3, 2, 3});
    auto& body = bone.addComponent<RigidBody>(1.0f, true);
    bone.addComponent<CapsuleCollider>(0.1f, 0.6f, Vector3::zero(), 0);
    f.engine.runFrames(10, kStep);
    EXPECT_NEAR(bone.transform().position().y, 2.0f, 1e-5f) << "kinematic: gravity does not move it";
    // Moving 0.02 in each 0.02 s step amounts to a speed of 1 along x, which the body should still
    // have after the switch below.
    for (int i = 0; i < 5; ++i) {
        bone.transform().setPosition(bone.transform().position() + Vector3{0.02f, 0, 0});
        f.engine.step(kStep);
    }
    body.setKinematic(false);
    f.engine.step(kStep);
    EXPECT_NEAR(body.velocity().x, 1.0f, 0.05f) << "keeps the swing it had while animated";
    f.engine.runFrames(100, kStep);
    EXPECT_LT(bone.transform().position().y, 0.3f) << "limp: it fell to the floor";
    // The switch comes before the move, so the bone is placed as a kinematic body and must then
    // hang at y = 2 instead of falling again.
    body.setKinematic(true);
    bone.transform().setPosition({-3, 2, 3});
    f.engine.runFrames(5, kStep);
    EXPECT_NEAR(bone.transform().position().y, 2.0f, 1e-5f);
}

TEST(RigidBodies, SettingTheTransformOfADynamicBodyTeleportsIt) {
    PhysicsFixture f;
    f.engine.runFrames(5, kStep);
    f.crate->transform().setPosition({-3, 0.5f, 3});
    f.engine.runFrames(5, kStep);
    EXPECT_NEAR(f.crate->transform().position().x, -3.0f, 1e-3f);
    RayHit hit;
    // The ray starts above the new place and points down. Hitting the crate there shows that its
    // collision shape moved too, not just the transform.
    ASSERT_TRUE(f.physics->castRay({-3, 5, 3}, {0, -1, 0}, 10, Triggers::Skip, hit));
    EXPECT_EQ(hit.collider.get(), f.crate);
}

TEST(RigidBodies, NonFiniteInputIsRefusedBeforeItReachesTheSimulation) {
    PhysicsFixture f;
    f.engine.step(kStep);
    f.crateBody->setVelocity({3, 0, 0});
    // Reset after the valid call, so that the count below covers just the seven refused ones, with
    // one error for each.
    Log::resetCounters();
    f.crateBody->setVelocity({kBodyNaN, 0, 0});
    f.crateBody->applyForce({INFINITY, 0, 0});
    f.crateBody->applyForce({0, kBodyNaN, 0}, ForceKind::Impulse);
    f.crateBody->applyExplosion(kBodyNaN, {0, 0, 0}, 5);
    f.crateBody->applyExplosion(10, {kBodyNaN, 0, 0}, 5);
    f.crateBody->setAngularVelocity({0, INFINITY, 0});
    f.crateBody->setMass(kBodyNaN);
    EXPECT_EQ(Log::errorCount(), 7u);
    EXPECT_EQ(f.crateBody->velocity(), Vector3(3, 0, 0)) << "the refused calls changed nothing";
    f.engine.runFrames(10, kStep);
    EXPECT_TRUE(f.crate->transform().position().isFinite());
    // Ten steps at speed 3 would cover 0.6 without friction, so the bound leaves room for the
    // floor to slow the crate.
    EXPECT_GT(f.crate->transform().position().x, 2.2f) << "still simulated: it keeps sliding";
}

TEST(RigidBodies, BadSizesAndMassesAreClampedWithAWarning) {
    PhysicsFixture f;
    Log::resetCounters();
    // The zero and the negative component are clamped separately and warn once each; the mass
    // below adds the third warning.
    f.crate->setSize({0, -1, 1});
    f.crateBody->setMass(-5);
    EXPECT_EQ(Log::warningCount(), 3u);
    EXPECT_FLOAT_EQ(f.crate->size().x, Collider::kMinimumSize);
    EXPECT_FLOAT_EQ(f.crate->size().y, Collider::kMinimumSize);
    EXPECT_FLOAT_EQ(f.crateBody->mass(), 0.001f);
    // NaN is handled differently from a size that is too small: it is not clamped but ignored, so
    // x stays at the minimum set by the call above.
    f.crate->setSize({kBodyNaN, 1, 1});
    EXPECT_FLOAT_EQ(f.crate->size().x, Collider::kMinimumSize) << "a NaN size keeps the old one";
    f.engine.runFrames(10, kStep);
    EXPECT_TRUE(f.crate->transform().position().isFinite());
}

TEST(RigidBodies, BodyWithoutColliderWaitsForOne) {
    PhysicsFixture f;
    GameObject& o = f.engine.createObject("late");
    o.transform().setPosition({-3, 4, -3});
    auto& body = o.addComponent<RigidBody>(1.0f);
    f.engine.runFrames(5, kStep);
    EXPECT_NEAR(o.transform().position().y, 4.0f, 1e-5f) << "no shape: not simulated";
    // Adding the collider is enough to start the simulation, with no further call on the body. The
    // ball then rests with its centre one radius, 0.25, above the floor.
    o.addComponent<SphereCollider>(0.25f);
    f.engine.runFrames(100, kStep);
    EXPECT_NEAR(o.transform().position().y, 0.25f, 0.02f);
    EXPECT_FALSE(body.isKinematic());
}
