#pragma once
// Enemy soldiers on a small baked yard, headless, stepped at 60 frames per second (metres, Y up):
//   ground  60 x 60, top at y = 0
//   wall    x -0.5 .. 0.5, z -6 .. 6, 3 m tall
//   cover   a "cover" volume along the wall's west face, x -2 .. -0.5, z -6 .. 6 (withCover only)
// Soldiers come from the level's enemy template.
#include "content/levels/Characters.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextAssets.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/render/Palette.h"
#include "game/ai/ZarnAI_Brain.h"
#include "game/combat/Health.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace sl::testing {

class AiTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    TextAssets assets{{std::filesystem::path(STORMLINE_SOURCE_DIR) / "assets"}};  // the gun catalogue
    Engine engine;
    Navigation* navigation = nullptr;
    std::shared_ptr<Palette> palette = std::make_shared<Palette>();

    void SetUp() override {
        Log::resetCounters();
        engine.random().seed(11);
        engine.setService<TextAssets>(&assets);
        engine.addSystem(std::make_unique<PhysicsWorld>());
        NavigationSettings nav;
        nav.bakeOnSceneLoad = false;
        navigation = &engine.addSystem(std::make_unique<Navigation>(nav));
        engine.addSystem(std::make_unique<AnimationSystem>());
        for (const char* swatch : {"skin", "gear", "gun", "enemy", "soldier", "health_back", "health_fill"}) palette->setSwatch(swatch, Rgba::hex(0x808080));
    }

    void buildYard(bool withCover) {
        block("ground", {0, -0.5f, 0}, {60, 1, 60});
        block("wall", {0, 1.5f, 0}, {1, 3, 12});
        if (withCover) {
            GameObject& cover = engine.createObject("cover spot");
            cover.transform().setPosition({-1.25f, 1, 0});
            cover.addComponent<NavAreaVolume>("cover", Vector3{1.5f, 2, 12});
        }
        ASSERT_TRUE(navigation->bake(engine));
    }
    BoxCollider& block(const char* name, const Vector3& at, const Vector3& size) {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        auto& b = o.addComponent<BoxCollider>(size);
        b.setNavigationSource(true);
        return b;
    }
    // An enemy soldier standing at `at`, facing +Z, after its first frame.
    ZarnAI_Brain& soldier(const Vector3& at, WeaponType gun = WeaponType::Rifle) {
        GameObject& o = enemyTemplate(palette, gun).instantiate(engine, at, Quaternion::identity());
        engine.step(kDt);
        return *o.getComponent<ZarnAI_Brain>();
    }
    GameObject& marker(const char* name, const Vector3& at) {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        return o;
    }
    template <typename Pred>
    bool runUntil(Pred done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            if (done()) return true;
            engine.step(kDt);
        }
        return done();
    }
    static Vector3 flat(Vector3 v) {
        v.y = 0;
        return v;
    }
};

}  // namespace sl::testing
