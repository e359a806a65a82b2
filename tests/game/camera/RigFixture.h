#pragma once
// A camera rig on its own: rig, pivot, holder and main camera as the levels build them, a target
// character with a body of two pieces, the input system (with the zoom button bound) and physics.
// Steps at 0.02 s, one physics step a frame.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Ui.h"
#include "game/camera/CameraRig.h"
#include "game/camera/FixedTouchField.h"
#include "game/player/AnimStates.h"
#include "tests/support/StateOf.h"

#include <gtest/gtest.h>

namespace sl::testing {

class RigTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;
    Engine engine;
    InputSystem* input = nullptr;
    CameraRig* rig = nullptr;
    Transform* pivot = nullptr;
    Transform* holder = nullptr;
    Camera* camera = nullptr;
    GameObject* player = nullptr;
    AnimStates* states = nullptr;
    FixedTouchField* field = nullptr;
    std::vector<MeshRenderer*> body;

    void SetUp() override {
        InputBindings bindings;
        bindings.buttons["Fire2"] = {"mouse 1"};
        input = &engine.addSystem(std::make_unique<InputSystem>(bindings));
        engine.addSystem(std::make_unique<UiSystem>());
        engine.addSystem(std::make_unique<PhysicsWorld>());

        GameObject& rigObject = engine.createObject("CameraRig");
        GameObject& p = engine.createObject("Pivot", &rigObject.transform());
        GameObject& h = engine.createObject("CameraHolder", &p.transform());
        h.transform().setLocalPosition({0, 0, -3});
        GameObject& c = engine.createObject("Main Camera", &h.transform());
        camera = &c.addComponent<Camera>();
        camera->isMain = true;
        camera->fieldOfView = 70;
        rig = &rigObject.addComponent<CameraRig>();
        rig->cameraSettings.camPositionOffsetRight = {0, 0, -3};
        rig->cameraSettings.camPositionOffsetLeft = {0, 0, -3};
        field = &engine.createObject("LookField").addComponent<FixedTouchField>();
        rig->m_fixedTouchField = field;
        pivot = &p.transform();
        holder = &h.transform();

        player = &engine.createObject("Player");
        player->setTag("Player");
        states = &player->addComponent<AnimStates>();
        GameObject& bodyObject = engine.createObject("Body", &player->transform());
        for (const char* part : {"Head", "Chest"})
            body.push_back(&engine.createObject(part, &bodyObject.transform()).addComponent<MeshRenderer>());
        input->injectMouseMove({600, 300});
        engine.step(kDt);
    }

    // Holds the look field with the mouse (no finger down) and moves it by `d` pixels this frame.
    void dragLookField(Vector2 d) {
        if (!field->Pressed) {
            field->onPointerDown(PointerEvent{kMousePointerId, input->mousePosition(), {}, input->mousePosition()});
        }
        input->injectMouseMove(input->mousePosition() + d);
        engine.step(kDt);
    }
    bool bodyShown() const {
        for (MeshRenderer* r : body)
            if (!r->enabled()) return false;
        return true;
    }
};

}  // namespace sl::testing
