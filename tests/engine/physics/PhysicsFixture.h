#pragma once
// The small test world shared by the physics tests (metres; Y up, the floor's top at y = 0):
//   floor      40 x 1 x 40 box, top face at y = 0
//   wall A     x 4.5 .. 5.5, y 0 .. 3, z -5 .. 5
//   wall B     x -5 .. 5, y 0 .. 3, z 7.5 .. 8.5
//   ramp       mesh, x -10 .. -6, z -2 .. 2, rising from y 0 at x = -6 to y 2 at x = -10
//   volume     trigger box x -1 .. 1, y 0 .. 2, z -7 .. -5
//   crate      dynamic 1 m box (10 kg) resting at (2, 0.5, -2)
//   mover      kinematic sphere, radius 0.5, at (-2, 1, 0), on layer 8 ("Enemy")
//   ghost      1 m box at (0, 1, 3) on the ignore-ray layer
// The floor and walls are level geometry when `mergeLevel` is true (merged into one mesh).
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"

#include <memory>
#include <string>
#include <vector>

namespace sl::test {

inline constexpr int kEnemyLayer = 8;

struct PhysicsFixture {
    explicit PhysicsFixture(bool mergeLevel = true) {
        engine.addSystem(std::make_unique<PhysicsWorld>());
        physics = engine.system<PhysicsWorld>();
        floor = &box("floor", {0, -0.5f, 0}, {40, 1, 40}, mergeLevel);
        wallA = &box("wall A", {5, 1.5f, 0}, {1, 3, 10}, mergeLevel);
        wallB = &box("wall B", {0, 1.5f, 8}, {10, 3, 1}, mergeLevel);

        GameObject& r = engine.createObject("ramp");
        ramp = &r.addComponent<MeshCollider>(std::vector<Vector3>{{-6, 0, -2}, {-6, 0, 2}, {-10, 2, -2}, {-10, 2, 2}},
                                             std::vector<int>{0, 2, 1, 2, 3, 1});

        volume = &box("volume", {0, 1, -6}, {2, 2, 2}, false);
        volume->setTrigger(true);

        GameObject& c = engine.createObject("crate");
        c.transform().setPosition({2, 0.5f, -2});
        crateBody = &c.addComponent<RigidBody>(10.0f);
        crate = &c.addComponent<BoxCollider>(Vector3{1, 1, 1});

        GameObject& m = engine.createObject("mover");
        m.setLayer(kEnemyLayer);
        m.transform().setPosition({-2, 1, 0});
        moverBody = &m.addComponent<RigidBody>(1.0f, true);
        mover = &m.addComponent<SphereCollider>(0.5f);

        ghost = &box("ghost", {0, 1, 3}, {1, 1, 1}, false);
        ghost->gameObject().setLayer(Layers::kIgnoreRay);
    }

    BoxCollider& box(const std::string& name, const Vector3& position, const Vector3& size, bool level) {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition(position);
        auto& b = o.addComponent<BoxCollider>(size);
        b.setLevelGeometry(level);
        return b;
    }

    Engine engine;
    PhysicsWorld* physics = nullptr;
    BoxCollider *floor = nullptr, *wallA = nullptr, *wallB = nullptr, *volume = nullptr, *crate = nullptr,
                *ghost = nullptr;
    MeshCollider* ramp = nullptr;
    SphereCollider* mover = nullptr;
    RigidBody *crateBody = nullptr, *moverBody = nullptr;
};

}  // namespace sl::test
