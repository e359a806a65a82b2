// Root motion through the physics layer's character controller, wired with the animator's hook as
// the game wires it: the soldier walks until a wall stops it.
#include "RigFixture.h"

#include "engine/physics/Physics.h"

using namespace rigtest;

namespace {

struct ControllerFixture : RigFixture {
    void SetUp() override {
        engine.addSystem(std::make_unique<PhysicsWorld>());
        RigFixture::SetUp();
        GameObject& floor = engine.createObject("Floor");
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<BoxCollider>(Vector3{40, 1, 40});
    }
    // A soldier whose animator moves it through its character controller.
    Animator& walker(GameObject& s) {
        CharacterController& controller = s.addComponent<CharacterController>(0.3f, 1.76f, Vector3{0, 0.9f, 0});
        Animator& a = animated(s, "player");
        a.rootMotionSink = [&controller](const Vector3& delta, const Quaternion& turn) {
            controller.move(delta);
            controller.transform().setRotation(turn * controller.transform().rotation());
        };
        return a;
    }
};

}  // namespace

TEST_F(ControllerFixture, WalkingMovesTheControllerUntilAWallStopsIt) {
    GameObject& open = soldier("Open");
    open.transform().setPosition({-5, 0, 0});
    Animator& free = walker(open);
    GameObject& blocked = soldier("Blocked");
    blocked.transform().setPosition({5, 0, 0});
    Animator& stopped = walker(blocked);
    GameObject& wall = engine.createObject("Wall");
    wall.transform().setPosition({5, 1, 3});
    wall.addComponent<BoxCollider>(Vector3{4, 2, 0.4f});
    free.setFloat("SPD", 1);
    stopped.setFloat("SPD", 1);
    seconds(3.0f);
    EXPECT_NEAR(open.transform().position().z, 4.8f, 0.25f) << "walking speed, 1.6 m/s";
    const float z = blocked.transform().position().z;
    EXPECT_LT(z, 3.0f - 0.2f - 0.3f + 0.05f) << "the capsule stops at the wall's face";
    EXPECT_GT(z, 2.0f) << "and walked up to it";
    EXPECT_NEAR(blocked.transform().position().x, 5.0f, 0.05f);
}
