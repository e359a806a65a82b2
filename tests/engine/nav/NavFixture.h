#pragma once
// A small walled yard for the navigation tests (metres, Y up):
//   ground   30 x 30, top at y = 0
//   wall     x -0.5 .. 0.5, z -6 .. 6, 3 m tall: agents at x = -5 and x = 5 must walk round it
//   cover    a "cover" volume along the wall's west face, x -2 .. -0.5, z -6 .. 6
#include "engine/core/Engine.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"

#include <cmath>
#include <memory>

namespace sl::test {

struct NavFixture {
    explicit NavFixture(NavigationSettings settings = {}, bool buildScene = true) {
        settings.bakeOnSceneLoad = false;  // tests bake when they choose
        engine.addSystem(std::make_unique<PhysicsWorld>());
        engine.addSystem(std::make_unique<Navigation>(std::move(settings)));
        navigation = engine.system<Navigation>();
        if (buildScene) build(engine);
    }
    static void build(Engine& e) {
        block(e, "ground", {0, -0.5f, 0}, {30, 1, 30});
        block(e, "wall", {0, 1.5f, 0}, {1, 3, 12});
        GameObject& cover = e.createObject("cover spot");
        cover.transform().setPosition({-1.25f, 1, 0});
        cover.addComponent<NavAreaVolume>("cover", Vector3{1.5f, 2, 12});
    }
    static BoxCollider& block(Engine& e, const char* name, const Vector3& at, const Vector3& size) {
        GameObject& o = e.createObject(name);
        o.transform().setPosition(at);
        auto& b = o.addComponent<BoxCollider>(size);
        b.setNavigationSource(true);
        b.setLevelGeometry(true);
        return b;
    }
    NavAgent& agent(const Vector3& at) {
        GameObject& o = engine.createObject("soldier");
        o.transform().setPosition(at);
        return o.addComponent<NavAgent>();
    }

    Engine engine;
    Navigation* navigation = nullptr;
};

// Whether a point lies inside the wall, grown by `margin` on every side.
inline bool insideWall(const Vector3& p, float margin = 0) {
    return std::fabs(p.x) < 0.5f + margin && std::fabs(p.z) < 6.0f + margin;
}

}  // namespace sl::test
