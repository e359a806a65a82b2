/*
 * Checks what the physics world answers when asked for ray casts, sphere casts and sphere
 * overlaps, and what a hit reports. The plain casts are rows of a table, run once with the level
 * merged into one mesh and once with separate boxes, so both forms must agree. The other tests
 * cover what a query sees after the world changes: layer and enabled state count at once, while a
 * moved transform counts after readTransforms() or the next step. Each test builds its own
 * fixture, so no change carries over to another.
 */
#include "PhysicsFixture.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace sl;
using sl::test::PhysicsFixture;

namespace {

constexpr float kTol = 1e-4f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Clears only the enemy bit, so a cast passes through the mover and still meets whatever else the
// default mask lets it see.
const LayerMask kNoEnemies = Layers::kDefaultRayMask & ~Layers::bit(test::kEnemyLayer);

void expectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
    EXPECT_NEAR(actual.z, expected.z, kTol) << what;
}

// One cast and its expected answer. When expectObject is null, the point, normal and distance are
// not compared, so those rows leave them blank.
struct CastCase {
    const char* what;
    Vector3 origin, direction;
    float maxDistance;
    float radius;  // 0: ray cast
    Triggers triggers;
    LayerMask layers;
    const char* expectObject;  // nullptr: no hit
    Vector3 point, normal;
    float distance;
};

// The ramp climbs 2 over a run of 4, so its normal is (1, 2, 0) / sqrt(5) = (0.447, 0.894, 0) and
// its height at x = -8 is 1. A sphere of radius 0.5 dropped there stops with its centre 0.5 /
// 0.894 = 0.559 above the slope, having travelled 9 - 0.559; its contact point is the centre moved
// back 0.5 along the normal. At wall A's top edge the centre is 0.3 above the edge, so it touches
// when sqrt(0.25 - 0.09) = 0.4 short of x = 4.5, at 4.1.
const CastCase kCastCases[] = {
    {"down onto the floor", {0, 10, 0}, {0, -1, 0}, 100, 0, Triggers::Skip, Layers::kDefaultRayMask, "floor",
     {0, 0, 0}, {0, 1, 0}, 10},
    {"along +x into wall A", {0, 1, 0}, {1, 0, 0}, kUnlimitedDistance, 0, Triggers::Skip,
     Layers::kDefaultRayMask, "wall A", {4.5f, 1, 0}, {-1, 0, 0}, 4.5f},
    {"an unnormalised direction", {0, 1, 0}, {7, 0, 0}, 10, 0, Triggers::Skip, Layers::kDefaultRayMask,
     "wall A", {4.5f, 1, 0}, {-1, 0, 0}, 4.5f},
    {"too short to reach wall A", {0, 1, 0}, {1, 0, 0}, 4.4f, 0, Triggers::Skip, Layers::kDefaultRayMask,
     nullptr, {}, {}, 0},
    {"along -x into the kinematic sphere", {0, 1, 0}, {-1, 0, 0}, 50, 0, Triggers::Skip,
     Layers::kDefaultRayMask, "mover", {-1.5f, 1, 0}, {1, 0, 0}, 1.5f},
    {"past the masked-out sphere onto the ramp", {0, 1, 0}, {-1, 0, 0}, 50, 0, Triggers::Skip, kNoEnemies,
     "ramp", {-8, 1, 0}, {0.4472136f, 0.8944272f, 0}, 8},
    {"down onto the ramp", {-8, 10, 1}, {0, -1, 0}, 50, 0, Triggers::Skip, Layers::kDefaultRayMask, "ramp",
     {-8, 1, 1}, {0.4472136f, 0.8944272f, 0}, 9},
    {"up through the ramp's back face", {-8, -0.5f, 0}, {0, 1, 0}, 50, 0, Triggers::Skip,
     Layers::kDefaultRayMask, nullptr, {}, {}, 0},
    {"down onto the crate", {2, 5, -2}, {0, -1, 0}, 50, 0, Triggers::Skip, Layers::kDefaultRayMask, "crate",
     {2, 1, -2}, {0, 1, 0}, 4},
    {"into the volume, triggers reported", {0, 1, 0}, {0, 0, -1}, 50, 0, Triggers::Include,
     Layers::kDefaultRayMask, "volume", {0, 1, -5}, {0, 0, 1}, 5},
    {"through the volume, triggers ignored", {0, 1, 0}, {0, 0, -1}, 50, 0, Triggers::Skip,
     Layers::kDefaultRayMask, nullptr, {}, {}, 0},
    {"past the ignore-ray box by default", {0, 1, 0}, {0, 0, 1}, 50, 0, Triggers::Skip,
     Layers::kDefaultRayMask, "wall B", {0, 1, 7.5f}, {0, 0, -1}, 7.5f},
    {"onto the ignore-ray box when asked", {0, 1, 0}, {0, 0, 1}, 50, 0, Triggers::Skip, Layers::kAll, "ghost",
     {0, 1, 2.5f}, {0, 0, -1}, 2.5f},
    {"from inside wall A", {5, 1, 0}, {1, 0, 0}, 50, 0, Triggers::Skip, Layers::kDefaultRayMask, nullptr, {},
     {}, 0},
    {"out of the world", {0, 1, 0}, {0, 1, 0}, kUnlimitedDistance, 0, Triggers::Include, Layers::kAll, nullptr,
     {}, {}, 0},
    {"zero direction", {0, 1, 0}, {0, 0, 0}, 50, 0, Triggers::Include, Layers::kAll, nullptr, {}, {}, 0},
    // Sphere casts: distance is how far the centre travelled, the point is on the collider.
    {"sphere into wall A's face", {0, 1, 0}, {1, 0, 0}, 50, 0.5f, Triggers::Skip, Layers::kDefaultRayMask,
     "wall A", {4.5f, 1, 0}, {-1, 0, 0}, 4.0f},
    {"sphere onto wall A's top edge", {0, 3.3f, 0}, {1, 0, 0}, 50, 0.5f, Triggers::Skip,
     Layers::kDefaultRayMask, "wall A", {4.5f, 3, 0}, {-0.8f, 0.6f, 0}, 4.1f},
    {"sphere just over wall A", {0, 3.51f, 0}, {1, 0, 0}, 50, 0.5f, Triggers::Skip, Layers::kDefaultRayMask,
     nullptr, {}, {}, 0},
    {"sphere down onto the floor", {0, 5, 0}, {0, -1, 0}, 50, 0.5f, Triggers::Skip, Layers::kDefaultRayMask,
     "floor", {0, 0, 0}, {0, 1, 0}, 4.5f},
    {"sphere against the kinematic sphere", {0, 1, 0}, {-1, 0, 0}, 50, 0.5f, Triggers::Skip,
     Layers::kDefaultRayMask, "mover", {-1.5f, 1, 0}, {1, 0, 0}, 1.0f},
    {"sphere down onto the ramp", {-8, 10, 0}, {0, -1, 0}, 50, 0.5f, Triggers::Skip, Layers::kDefaultRayMask,
     "ramp", {-8 - 0.5f * 0.4472136f, 1 + 0.5590170f - 0.5f * 0.8944272f, 0}, {0.4472136f, 0.8944272f, 0},
     9.0f - 0.5590170f},
    {"sphere that starts touching the floor", {0, 0.3f, 0}, {0, -1, 0}, 50, 0.5f, Triggers::Skip,
     Layers::kDefaultRayMask, nullptr, {}, {}, 0},
    {"sphere of radius 0 is a ray", {0, 1, 0}, {1, 0, 0}, 50, 0, Triggers::Skip, Layers::kDefaultRayMask,
     "wall A", {4.5f, 1, 0}, {-1, 0, 0}, 4.5f},
};

// Runs the whole table against one fixture, which the rows can share because casting leaves the
// world as it was. A merged level is tested as mesh triangles and a separate one as boxes, yet the
// expected values are the same for both.
void runCastCases(bool mergeLevel) {
    PhysicsFixture f(mergeLevel);
    for (const CastCase& c : kCastCases) {
        RayHit hit;
        // A radius of 0 goes through castRay. For the sphere casts the distance is the travel of
        // the centre, so it is shorter than the ray's by the radius on a head-on hit: 4.0 against
        // 4.5 for wall A.
        bool found = c.radius > 0 ? f.physics->castSphere(c.origin, c.radius, c.direction, c.maxDistance, c.triggers,
                                                          hit, c.layers)
                                  : f.physics->castRay(c.origin, c.direction, c.maxDistance, c.triggers, hit, c.layers);
        // Adds the row and the level mode to any failure below, including those raised inside
        // expectNear, which knows only the name of the quantity.
        SCOPED_TRACE(std::string(c.what) + (mergeLevel ? " (merged level)" : " (separate boxes)"));
        if (!c.expectObject) {
            EXPECT_FALSE(found) << "hit " << (hit.gameObject() ? hit.gameObject()->name() : "?");
            continue;
        }
        // A failed ASSERT returns from this function, so the remaining rows are skipped for this
        // level mode, but the caller still goes on to the other mode. It also keeps the lines
        // below from reading a hit that was not filled in.
        ASSERT_TRUE(found);
        ASSERT_NE(hit.gameObject(), nullptr);
        EXPECT_EQ(hit.gameObject()->name(), c.expectObject);
        expectNear(hit.point, c.point, "point");
        expectNear(hit.normal, c.normal, "normal");
        EXPECT_NEAR(hit.distance, c.distance, kTol);
    }
}

}  // namespace

TEST(PhysicsQueries, RayAndSphereCastsReportExactPointsNormalsAndDistances) {
    runCastCases(true);
    runCastCases(false);
}

TEST(PhysicsQueries, HitsNameColliderObjectTagLayerAndRigidBody) {
    PhysicsFixture f;
    f.wallA->gameObject().setTag("Cover");
    f.wallA->gameObject().setLayer(9);
    RayHit hit;
    // kAll is used so that the wall's new layer 9 cannot hide it from the ray. The tag and layer
    // must come from the wall's own object even though its shape is part of the merged mesh.
    ASSERT_TRUE(f.physics->castRay({0, 1, 0}, {1, 0, 0}, 50, Triggers::Skip, hit, Layers::kAll));
    EXPECT_EQ(hit.collider.get(), f.wallA) << "a merged level part is still its own collider";
    EXPECT_EQ(hit.gameObject()->tag(), "Cover");
    EXPECT_EQ(hit.gameObject()->layer(), 9);
    // The walls have no RigidBody, so the handle stays empty while the collider is still set.
    EXPECT_FALSE(hit.rigidBody);

    ASSERT_TRUE(f.physics->castRay({2, 5, -2}, {0, -1, 0}, 50, Triggers::Skip, hit));
    EXPECT_EQ(hit.collider.get(), f.crate);
    EXPECT_EQ(hit.rigidBody.get(), f.crateBody);

    // A hit box on a child object reports the body of its parent.
    GameObject& arm = f.engine.createObject("arm", &f.crate->transform());
    // The crate's centre is at y 0.5, so the arm's is at 2.5 and the top of its 0.25 sphere at
    // 2.75. The ray from y 5 therefore meets the hit box before the crate's top at y 1, and does
    // so without a step after the collider was added.
    arm.transform().setLocalPosition({0, 2, 0});
    auto& hitBox = arm.addComponent<SphereCollider>(0.25f);
    ASSERT_TRUE(f.physics->castRay({2, 5, -2}, {0, -1, 0}, 50, Triggers::Skip, hit));
    EXPECT_EQ(hit.collider.get(), &hitBox);
    EXPECT_EQ(hit.rigidBody.get(), f.crateBody);
    EXPECT_NEAR(hit.distance, 5 - 2.75f, kTol);
}

TEST(PhysicsQueries, LayerChangesAndDisabledCollidersAreSeenAtOnce) {
    PhysicsFixture f;
    RayHit hit;
    f.wallA->gameObject().setLayer(Layers::kIgnoreRay);
    // Nothing else stands along +x at this height, so a plain miss is enough to show that the wall
    // was passed over. The same holds for the disabled case below.
    EXPECT_FALSE(f.physics->castRay({0, 1, 0}, {1, 0, 0}, 50, Triggers::Skip, hit)) << "layer read per query";
    f.wallA->gameObject().setLayer(0);
    // The wall's triangles belong to the merged mesh, so switching off one part has to hide just
    // that part from queries.
    f.wallA->setEnabled(false);
    EXPECT_FALSE(f.physics->castRay({0, 1, 0}, {1, 0, 0}, 50, Triggers::Skip, hit)) << "disabled part";
    f.wallA->setEnabled(true);
    ASSERT_TRUE(f.physics->castRay({0, 1, 0}, {1, 0, 0}, 50, Triggers::Skip, hit));
    EXPECT_EQ(hit.collider.get(), f.wallA);
    // With the mover gone, the next thing along -x is the ramp, whose surface is at height 1 where
    // x = -8.
    f.mover->gameObject().setActive(false);
    ASSERT_TRUE(f.physics->castRay({0, 1, 0}, {-1, 0, 0}, 50, Triggers::Skip, hit));
    EXPECT_EQ(hit.collider.get(), f.ramp) << "an inactive object is not hit";
}

TEST(PhysicsQueries, MovedObjectsAreSeenAfterTheNextFrameOrAnExplicitSync) {
    PhysicsFixture f;
    f.wallA->transform().setPosition({7, 1.5f, 0});  // a merged part moves: the level mesh is rebuilt
    f.mover->transform().setPosition({-3, 1, 0});
    RayHit hit;
    // Makes the new positions count without running a frame. Wall A's near face is now at 7 - 0.5
    // = 6.5, and the mover's surface is at -3 + 0.5 = -2.5.
    f.physics->readTransforms();
    ASSERT_TRUE(f.physics->castRay({0, 1, 0}, {1, 0, 0}, 50, Triggers::Skip, hit));
    EXPECT_NEAR(hit.distance, 6.5f, kTol);
    ASSERT_TRUE(f.physics->castRay({0, 1, 0}, {-1, 0, 0}, 50, Triggers::Skip, hit));
    EXPECT_NEAR(hit.distance, 2.5f, kTol);
    f.mover->transform().setPosition({-4, 1, 0});
    f.engine.step(1.0f / 60);  // the frame's start reads the transforms
    ASSERT_TRUE(f.physics->castRay({0, 1, 0}, {-1, 0, 0}, 50, Triggers::Skip, hit));
    EXPECT_NEAR(hit.distance, 3.5f, kTol);
}

TEST(PhysicsQueries, RayCastAllIsNearestFirstAndTheFirstSolidHitIsTheLasersStop) {
    PhysicsFixture f;
    std::vector<RayHit> hits;
    struct Expect {
        Triggers triggers;
        LayerMask layers;
        std::vector<std::pair<std::string, float>> names;
    };
    // The ray starts at z = -10, so the distances are the near faces shifted by 10: volume at -7
    // gives 3, ghost at 2.5 gives 12.5, wall B at 7.5 gives 17.5. The default mask leaves the
    // ghost out.
    const Expect cases[] = {
        {Triggers::Include, Layers::kDefaultRayMask, {{"volume", 3}, {"wall B", 17.5f}}},
        {Triggers::Skip, Layers::kDefaultRayMask, {{"wall B", 17.5f}}},
        {Triggers::Include, Layers::kAll, {{"volume", 3}, {"ghost", 12.5f}, {"wall B", 17.5f}}},
    };
    for (const Expect& c : cases) {
        int n = f.physics->castRayAll({0, 1, -10}, {0, 0, 1}, 50, c.triggers, hits, c.layers);
        // Stops the test on a wrong count, because the loop below indexes hits by the expected
        // length.
        ASSERT_EQ(n, static_cast<int>(c.names.size()));
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            EXPECT_EQ(hits[i].gameObject()->name(), c.names[i].first);
            EXPECT_NEAR(hits[i].distance, c.names[i].second, kTol);
        }
    }
    f.physics->castRayAll({0, 1, -10}, {0, 0, 1}, 50, Triggers::Include, hits);
    const RayHit* firstSolid = nullptr;
    // The hits are sorted nearest first, so the first one that is not a trigger is also the
    // nearest solid one. Here the volume at 3 is skipped and wall B is taken; without that order
    // the loop could stop at a farther wall.
    for (const RayHit& h : hits)
        if (!h.collider->isTrigger()) {
            firstSolid = &h;
            break;
        }
    ASSERT_NE(firstSolid, nullptr);
    EXPECT_EQ(firstSolid->collider.get(), f.wallB);
    RayHit nearest;
    ASSERT_TRUE(f.physics->castRay({0, 1, -10}, {0, 0, 1}, 50, Triggers::Include, nearest));
    EXPECT_EQ(nearest.collider.get(), f.volume) << "sight takes the nearest collider, trigger or not";

    // A ray down through wall A reaches the floor under it: both merged parts, once each.
    ASSERT_EQ(f.physics->castRayAll({4.8f, 5, 0}, {0, -1, 0}, 100, Triggers::Skip, hits), 2);
    // The wall's top is at y 3, so the ray from y 5 meets it after 2 and the floor after 5. The
    // ray also leaves the wall through its underside, but that does not add a third hit.
    EXPECT_EQ(hits[0].collider.get(), f.wallA);
    EXPECT_NEAR(hits[0].distance, 2, kTol);
    EXPECT_EQ(hits[1].collider.get(), f.floor);
    EXPECT_NEAR(hits[1].distance, 5, kTol);
}

TEST(PhysicsQueries, SphereOverlapFindsTouchingCollidersInRegistrationOrder) {
    PhysicsFixture f;
    std::vector<Collider*> out;
    struct Expect {
        Vector3 center;
        float radius;
        Triggers triggers;
        LayerMask layers;
        std::vector<Collider*> found;
    };
    // Unlike a cast, an overlap also finds a shape that wholly contains the sphere, as with the
    // 0.2 sphere at the crate's centre. The pair near wall A sits on either side of its face at
    // 4.5: 4.2 + 0.35 = 4.55 touches, 4.1 + 0.3 = 4.4 does not. Above the ramp, 1.2 is 0.2 over
    // the surface measured upwards but only 0.179 along the normal, so a 0.2 sphere reaches it.
    const Expect cases[] = {
        {{2, 0.5f, -2}, 0.2f, Triggers::Skip, Layers::kDefaultRayMask, {f.crate}},
        {{2, 0.1f, -2}, 0.2f, Triggers::Skip, Layers::kDefaultRayMask, {f.floor, f.crate}},
        {{4.2f, 1, 0}, 0.35f, Triggers::Skip, Layers::kDefaultRayMask, {f.wallA}},
        {{4.1f, 1, 0}, 0.3f, Triggers::Skip, Layers::kDefaultRayMask, {}},
        {{0, 1, -6}, 0.5f, Triggers::Include, Layers::kDefaultRayMask, {f.volume}},
        {{0, 1, -6}, 0.5f, Triggers::Skip, Layers::kDefaultRayMask, {}},
        {{0, 1, 3}, 0.2f, Triggers::Skip, Layers::kDefaultRayMask, {}},
        {{0, 1, 3}, 0.2f, Triggers::Skip, Layers::kAll, {f.ghost}},
        {{-8, 1.2f, 0}, 0.2f, Triggers::Skip, Layers::kAll, {f.ramp}},
        {{-2, 1, 0.4f}, 0.2f, Triggers::Skip, Layers::kAll, {f.mover}},
        {{4.8f, 0.2f, 4.8f}, 0.5f, Triggers::Include, Layers::kAll, {f.floor, f.wallA}},
    };
    for (const Expect& c : cases) {
        f.physics->collidersInSphere(c.center, c.radius, c.triggers, out, c.layers);
        // Comparing whole vectors makes the order count: the floor was created before the crate
        // and wall A, so it comes first. As out is reused for each case, it also shows that a call
        // replaces the earlier contents instead of adding to them.
        EXPECT_EQ(out, c.found) << "sphere at (" << c.center.x << ", " << c.center.y << ", " << c.center.z << ")";
    }
}

TEST(PhysicsQueries, EmptyWorldAndBadInputGiveNoHitAndNoCrash) {
    Engine engine;
    engine.addSystem(std::make_unique<PhysicsWorld>());
    PhysicsWorld& physics = *engine.system<PhysicsWorld>();
    RayHit hit;
    std::vector<RayHit> hits;
    std::vector<Collider*> out;
    // With no collider in the world each kind of query must still answer, with false or a count of
    // 0.
    EXPECT_FALSE(physics.castRay({0, 0, 0}, {0, -1, 0}, kUnlimitedDistance, Triggers::Include, hit));
    EXPECT_EQ(physics.castRayAll({0, 0, 0}, {0, -1, 0}, 10, Triggers::Include, hits), 0);
    EXPECT_FALSE(physics.castSphere({0, 0, 0}, 1, {0, -1, 0}, 10, Triggers::Include, hit));
    EXPECT_EQ(physics.collidersInSphere({0, 0, 0}, 10, Triggers::Include, out), 0);

    PhysicsFixture f;
    // Starts the count from zero, so that the 5 below stands for exactly the five queries with a
    // NaN or an infinite value.
    Log::resetCounters();
    EXPECT_FALSE(f.physics->castRay({kNaN, 1, 0}, {1, 0, 0}, 50, Triggers::Skip, hit));
    EXPECT_FALSE(f.physics->castRay({0, 1, 0}, {1, kNaN, 0}, 50, Triggers::Skip, hit));
    EXPECT_FALSE(f.physics->castRay({0, 1, 0}, {1, 0, 0}, kNaN, Triggers::Skip, hit));
    EXPECT_FALSE(f.physics->castSphere({0, 1, 0}, INFINITY, {1, 0, 0}, 10, Triggers::Skip, hit));
    EXPECT_EQ(f.physics->collidersInSphere({0, kNaN, 0}, 1, Triggers::Skip, out), 0);
    EXPECT_EQ(Log::errorCount(), 5u) << "each refused query is logged";
    // A negative length simply finds nothing, even though wall A lies straight ahead. It comes
    // after the error count is checked, so the test makes no claim on whether it is logged.
    EXPECT_FALSE(f.physics->castRay({0, 1, 0}, {1, 0, 0}, -1, Triggers::Skip, hit)) << "negative length";
    // A negative radius is clamped to 0: the sphere cast becomes a ray.
    ASSERT_TRUE(f.physics->castSphere({0, 1, 0}, -3, {1, 0, 0}, 10, Triggers::Skip, hit));
    EXPECT_NEAR(hit.distance, 4.5f, kTol);
}

TEST(PhysicsQueries, HitHandlesEmptyOnceTheColliderIsDestroyed) {
    PhysicsFixture f;
    RayHit hit;
    ASSERT_TRUE(f.physics->castRay({2, 5, -2}, {0, -1, 0}, 50, Triggers::Skip, hit));
    f.engine.destroy(f.crate->gameObject());
    f.engine.step(1.0f / 60);
    // The hit was filled in before the crate was destroyed, and its handles must turn empty by
    // themselves. A raw pointer kept in the hit would still look valid here. gameObject() then
    // gives null, so callers that hold a hit across frames must check it.
    EXPECT_FALSE(hit.collider);
    EXPECT_FALSE(hit.rigidBody);
    EXPECT_EQ(hit.gameObject(), nullptr);
    // Reuses the same hit: the crate no longer blocks the ray, which goes on to the floor below
    // it.
    ASSERT_TRUE(f.physics->castRay({2, 5, -2}, {0, -1, 0}, 50, Triggers::Skip, hit));
    EXPECT_EQ(hit.gameObject()->name(), "floor");
}

TEST(PhysicsQueries, BoundsFollowShapeScaleAndRotation) {
    PhysicsFixture f;
    struct Case {
        const Collider* collider;
        Vector3 center, extents;
    };
    GameObject& turned = f.engine.createObject("turned");
    turned.transform().setPosition({10, 2, 10});
    turned.transform().setEulerAngles({0, 90, 0});
    // The size (1, 2, 4) scaled by (2, 1, 1) is 2 x 2 x 4, with half sizes (1, 1, 2). The quarter
    // turn about Y swaps x and z, giving (2, 1, 1). The centre offset of 1 runs along the turning
    // axis, so it just lifts the centre from y 2 to 3.
    turned.transform().setLocalScale({2, 1, 1});
    auto& box = turned.addComponent<BoxCollider>(Vector3{1, 2, 4}, Vector3{0, 1, 0});
    GameObject& ball = f.engine.createObject("ball");
    // A sphere cannot stretch into an ellipsoid, so the largest scale factor wins: 0.5 * 3 = 1.5
    // on every axis.
    ball.transform().setLocalScale({1, 3, 2});
    auto& sphere = ball.addComponent<SphereCollider>(0.5f);
    const Case cases[] = {
        {f.wallA, {5, 1.5f, 0}, {0.5f, 1.5f, 5}},
        {f.ramp, {-8, 1, 0}, {2, 1, 2}},
        {&box, {10, 3, 10}, {2, 1, 1}},  // 2 x 2 x 4 after scale, turned a quarter about Y
        {&sphere, {0, 0, 0}, {1.5f, 1.5f, 1.5f}},
    };
    for (const Case& c : cases) {
        // Bounds are a world-space box given as centre and half sizes, so wall A's 1 x 3 x 10 is
        // expected as (0.5, 1.5, 5).
        ColliderBounds b = c.collider->bounds();
        expectNear(b.center, c.center, c.collider->gameObject().name() + " centre");
        expectNear(b.extents, c.extents, c.collider->gameObject().name() + " extents");
    }
}

TEST(PhysicsQueries, AnObjectMovedToNaNKeepsItsColliderWhereItWasAndLogsOnce) {
    PhysicsFixture f;
    Log::resetCounters();
    f.ghost->transform().setPosition({kNaN, 1, 3});
    // The bad position stays in place for all five frames, yet only one error may be logged, not
    // one per frame.
    f.engine.runFrames(5);
    EXPECT_EQ(Log::errorCount(), 1u);
    RayHit hit;
    // The ghost is on the ignore-ray layer, so the cast needs kAll to see it. A distance of 2.5 is
    // its near face at the old place, z = 3 - 0.5.
    ASSERT_TRUE(f.physics->castRay({0, 1, 0}, {0, 0, 1}, 50, Triggers::Skip, hit, Layers::kAll));
    EXPECT_EQ(hit.collider.get(), f.ghost);
    EXPECT_NEAR(hit.distance, 2.5f, kTol);
    // A finite position ends the frozen state: the near face moves to 4 - 0.5 = 3.5 after the next
    // step.
    f.ghost->transform().setPosition({0, 1, 4});
    f.engine.step(1.0f / 60);
    ASSERT_TRUE(f.physics->castRay({0, 1, 0}, {0, 0, 1}, 50, Triggers::Skip, hit, Layers::kAll));
    EXPECT_NEAR(hit.distance, 3.5f, kTol) << "follows again once the placement is good";
}
