#pragma once
// Small physics scenes for the combat pieces: an engine with the physics world and a silent audio
// device, stepped at 60 frames per second, and builders for the objects the pieces meet.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "game/combat/Health.h"
#include "game/combat/Hitmark.h"

#include <gtest/gtest.h>

#include <vector>

namespace sl::testing {

class CombatPiecesTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    MemoryPreferenceStore store;
    NullAudioDevice audio;
    Engine engine;

    void SetUp() override {
        engine.setService<PreferenceStore>(&store);
        engine.setService<AudioDevice>(&audio);
        engine.addSystem(std::make_unique<PhysicsWorld>());
        engine.addSystem(std::make_unique<AudioSystem>());
    }

    static std::shared_ptr<const AudioClip> clip(const char* name) {
        return AudioClip::make(name, 22050, 1, std::vector<std::int16_t>(2205, 1000));
    }
    // A character: a moving capsule with hit points and a body hit box, tagged `tag`.
    Health& character(const char* name, const char* tag, Vector3 at, float hp = 100) {
        engine.beginBatch();
        GameObject& root = engine.createObject(name);
        root.setTag(tag);
        root.transform().setPosition(at);
        root.addComponent<CharacterController>(0.35f, 1.8f, Vector3{0, 0.9f, 0});
        Health& h = root.addComponent<Health>();
        h.health = hp;
        GameObject& box = engine.createObject("HitBox_Body", &root.transform());
        box.addComponent<BoxCollider>(Vector3{0.6f, 1.0f, 0.4f}, Vector3{0, 1.1f, 0}).setTrigger(true);
        box.addComponent<Hitmark>().HealthScript = &h;
        engine.endBatch();
        return h;
    }
    int objectsNamed(const std::string& name) const {
        int n = 0;
        for (const auto& o : engine.objects()) n += !o->isDestroyed() && o->name() == name;
        return n;
    }
};

}  // namespace sl::testing
