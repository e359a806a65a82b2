// Each map opened as the game opens it: its points stand on ground, every enemy spawn point has a
// route over the navigation mesh to the player's start, and it carries what the fight needs.
#include "tests/game/level/LevelFixture.h"

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/ui/Radar.h"
#include "game/combat/CarHealth.h"
#include "game/combat/SurfaceType.h"
#include "game/combat/spawner.h"

using namespace sl;

namespace {

// The parameter is the scene name handed to openLevel, so each TEST_P below runs once for every
// map in the instantiation.
class MapScene : public sl::testing::LevelTest, public ::testing::WithParamInterface<const char*> {
protected:
    // A missing root gives an empty list, over which a loop of checks would pass without checking
    // anything. The size checks in the first test are what catch a map without its points.
    std::vector<Vector3> pointsUnder(const char* root) {
        std::vector<Vector3> out;
        GameObject* parent = engine.findObject(root);
        if (!parent) return out;
        for (int i = 0; i < parent->transform().childCount(); ++i)
            out.push_back(parent->transform().child(i)->position());
        return out;
    }
    int countTagged(const char* tag) {
        std::vector<GameObject*> found;
        engine.findAllWithTag(tag, found);
        return static_cast<int>(found.size());
    }
    // Heights of the solid boxes of the objects tagged `tag`.
    std::vector<float> heightsOf(const char* tag) {
        std::vector<GameObject*> found;
        engine.findAllWithTag(tag, found);
        std::vector<float> out;
        for (GameObject* o : found)
            if (const BoxCollider* box = o->getComponent<BoxCollider>()) out.push_back(box->size().y);
        return out;
    }
};

TEST_P(MapScene, OpensWithoutAnErrorAndItsPointsStandOnGround) {
    openLevel(1, GameLevel::Easy, GetParam());
    EXPECT_EQ(Log::errorCount(), 0u) << (Log::recentProblems().empty() ? "" : Log::recentProblems().back());
    PhysicsWorld& physics = *engine.system<PhysicsWorld>();
    const std::vector<Vector3> spawns = pointsUnder("SpawnPoints"), starts = pointsUnder("StartPoints");
    ASSERT_GE(spawns.size(), 12u);
    ASSERT_GE(starts.size(), 3u);
    for (const std::vector<Vector3>* points : {&spawns, &starts})
        for (const Vector3& p : *points) {
            SCOPED_TRACE(::testing::Message() << "point " << p.x << ", " << p.y << ", " << p.z);
            RayHit hit;
            // The ray starts half a metre above the point and runs one metre down, so it finds
            // ground up to 0.5 m above or below; a ray from the point itself could start on or
            // under the surface. Skipping triggers keeps trigger volumes from counting as ground.
            ASSERT_TRUE(physics.castRay(p + Vector3{0, 0.5f, 0}, {0, -1, 0}, 1.0f, Triggers::Skip, hit)) << "nothing under it";
            EXPECT_NEAR(hit.point.y, p.y, 0.1f) << "it floats or is sunk";
            // A normal with y above 0.9 leans less than about 26 degrees from straight up.
            EXPECT_GT(hit.normal.y, 0.9f) << "it stands on a slope or a wall's side";
        }
}

TEST_P(MapScene, EveryStartPointHasCoverWithinAFewSteps) {
    openLevel(1, GameLevel::Easy, GetParam());
    std::vector<GameObject*> cover;
    engine.findAllWithTag("Cover", cover);
    for (const Vector3& start : pointsUnder("StartPoints")) {
        SCOPED_TRACE(::testing::Message() << "start " << start.x << ", " << start.z);
        // With no cover in the map this stays huge, and the check after the loop fails.
        float nearest = 1e9f;
        for (GameObject* c : cover)
            if (const BoxCollider* box = c->getComponent<BoxCollider>()) {
                // From the start to the box's outline, across the ground.
                const ColliderBounds b = box->bounds();
                // On each axis this is the gap beyond the box's half size, or 0 when the start is
                // level with the box. A box 5 m away along x with a half width of 2 m gives 3;
                // with a gap of 4 along z the distance is 5 m. Height is left out.
                const float dx = std::max(0.0f, std::fabs(start.x - b.center.x) - b.extents.x);
                const float dz = std::max(0.0f, std::fabs(start.z - b.center.z) - b.extents.z);
                nearest = std::min(nearest, std::sqrt(dx * dx + dz * dz));
            }
        EXPECT_LT(nearest, 6.0f) << "metres to the nearest cover";
    }
}

TEST_P(MapScene, EverySpawnPointHasARouteToAStartPoint) {
    openLevel(1, GameLevel::Easy, GetParam());
    Navigation& nav = *engine.system<Navigation>();
    ASSERT_TRUE(nav.hasMesh());
    const std::vector<Vector3> starts = pointsUnder("StartPoints");
    for (const Vector3& spawn : pointsUnder("SpawnPoints")) {
        SCOPED_TRACE(::testing::Message() << "spawn " << spawn.x << ", " << spawn.y << ", " << spawn.z);
        bool reaches = false;
        // One reachable start is enough for a spawn point, since the starts are alternatives.
        for (const Vector3& start : starts) {
            NavPath path;
            // The mask allows every area except the not-walkable one. The path must be complete
            // and its last corner within a metre of the start, so that a route ending somewhere
            // short of it does not count.
            if (nav.findPath(spawn, start, ~AreaMask{0} & ~Navigation::areaMask(Navigation::kNotWalkableArea), path) &&
                path.complete && !path.corners.empty() && (path.corners.back() - start).magnitude() < 1.0f)
                reaches = true;
        }
        EXPECT_TRUE(reaches);
    }
    // Enemies crouch in the "cover" areas beside cover props.
    const AreaMask cover = Navigation::areaMask(nav.areaIndex("cover"));
    int coverNearSpawns = 0;
    for (const Vector3& spawn : pointsUnder("SpawnPoints")) {
        NavPosition hit;
        coverNearSpawns += nav.nearestPosition(spawn, 12.0f, cover, hit) ? 1 : 0;
    }
    EXPECT_GE(coverNearSpawns, 6) << "cover areas near most spawn points";
}

TEST_P(MapScene, CarriesCoverParkourSlidesLaddersLightsAndLooseCrates) {
    openLevel(1, GameLevel::Easy, GetParam());
    // Cover of both heights: below the tall-cover probe (1.5 m) and above it.
    const std::vector<float> cover = heightsOf("Cover");
    // The bands leave a gap around the 1.5 m probe, from 1.45 to 1.6 m, so cover that the probe
    // could judge either way counts as neither low nor high. any_of is false for an empty list, so
    // a map without the tag fails as well.
    EXPECT_TRUE(std::any_of(cover.begin(), cover.end(), [](float h) { return h > 0.95f && h < 1.45f; })) << "low cover";
    EXPECT_TRUE(std::any_of(cover.begin(), cover.end(), [](float h) { return h > 1.6f; })) << "high cover";
    const std::vector<float> parkour = heightsOf("Parkour");
    EXPECT_TRUE(std::any_of(parkour.begin(), parkour.end(), [](float h) { return h < 1.2f; })) << "a low obstacle to vault";
    EXPECT_TRUE(std::any_of(parkour.begin(), parkour.end(), [](float h) { return h > 1.75f && h < 2.2f; })) << "a high one to climb";
    EXPECT_GE(countTagged("Slide"), 1);

    int streetLights = 0, loose = 0, surfaces = 0, ladders = 0;
    for (const auto& object : engine.objects()) {
        const Light* light = object->getComponent<Light>();
        // A street light must be both a point light and on the StreetLight layer; other lights in
        // the scene are not counted.
        if (light && light->kind == Light::Kind::Point && object->layer() == Layers::nameToLayer("StreetLight")) ++streetLights;
        const RigidBody* body = object->getComponent<RigidBody>();
        // rfind with position 0 tests for a prefix, so numbered or suffixed names match too.
        // Kinematic bodies are left out because physics does not push them, and a loose crate has
        // to move.
        if (body && !body->isKinematic() && object->name().rfind("loose_crate", 0) == 0) ++loose;
        if (object->getComponent<SurfaceType>()) ++surfaces;
        if (object->name().rfind("Ladder", 0) == 0) ++ladders;
    }
    EXPECT_GE(ladders, 1);
    EXPECT_GE(streetLights, 4);
    // The radar reaches across the map's own scale, not one size for every map.
    const Radar& radar = *level().m_2D_Radar->getComponent<Radar>();
    EXPECT_GE(radar.range, 50.0f);
    EXPECT_GE(loose, 3);
    EXPECT_GE(surfaces, 10) << "metal, wood, brick and dirt for the impacts";
}

INSTANTIATE_TEST_SUITE_P(Maps, MapScene, ::testing::Values("Level-Factory", "Level_Factory_2", "Desert"),
                         [](const auto& info) {
                             std::string name = info.param;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "Level-Factory" becomes "Level_Factory". The results must
                             // also stay different from one another.
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace

namespace {

using DesertScene = sl::testing::LevelTest;

TEST_F(DesertScene, HasVehiclesThatBurnAndBlowUpAndTheBomberOverItsArea) {
    openLevel(1, GameLevel::Easy, "Desert");
    std::vector<CarHealth*> vehicles;
    for (const auto& object : engine.objects())
        if (CarHealth* car = object->getComponent<CarHealth>()) vehicles.push_back(car);
    ASSERT_GE(vehicles.size(), 3u);
    // Shot to pieces: it burns, then its wreck replaces it and a blast goes off.
    CarHealth& car = *vehicles.front();
    // The first hit of 60 must set the car burning, and the second brings the total to 110, which
    // must destroy it. The steps between let the engine act on each hit before the state is read.
    car.Takedamage(60);
    engine.step(kDt);
    EXPECT_TRUE(car.Fire->activeSelf());
    car.Takedamage(50);
    engine.step(kDt);
    engine.step(kDt);
    EXPECT_TRUE(car.Exploded);
    EXPECT_TRUE(car.BurntSkin->activeSelf());
    EXPECT_FALSE(car.DefaultSkin->activeSelf());
    EXPECT_NE(engine.findObject("Explosion"), nullptr);

    GameObject* bomber = engine.findObject("BombSpawner");
    ASSERT_NE(bomber, nullptr);
    const spawner& drops = *bomber->getComponent<spawner>();
    // The drop area is 330 wide along X and 400 along Z, and is not centred on the origin.
    EXPECT_EQ(drops.m_Min_X, -250);
    EXPECT_EQ(drops.m_Max_X, 80);
    EXPECT_EQ(drops.m_Min_Z, -80);
    EXPECT_EQ(drops.m_Max_Z, 320);
}

}  // namespace
