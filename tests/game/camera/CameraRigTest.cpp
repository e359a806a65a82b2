/*
 * Drives the camera rig frame by frame and compares its angles, position, view width and dump with
 * numbers worked out by hand. A look-field drag runs its own frame, while buttons and states take
 * effect in the next engine step. Without a target the rig neither turns nor follows, so the tests
 * set one first, except the one about finding the player. Easing covers rate times 0.02 s of the
 * remaining way per frame: a tenth at the default rate of 5, and all of it at the aiming rate of
 * 100.
 */
#include "RigFixture.h"

#include "engine/physics/BoxCollider.h"
#include "game/camera/ButtonDrag.h"
#include "tests/support/ExpectNear.h"

using namespace sl;
using sl::testing::RigTest;
using sl::testing::stateBool;
using sl::testing::stateNumber;
using sl::testing::stateText;
using sl::testing::stateVector;

namespace {
// Comparing whole rotations avoids trouble with equal angles written differently, such as 359 and
// -1.
float angleBetween(const Quaternion& a, const Quaternion& b) { return Quaternion::angle(a, b); }
}  // namespace

// The pivot is aimed before the pitch is clamped: 65 + 10 = 75 reaches the pivot, while the stored
// pitch becomes 70. The empty drag then runs a frame that starts from 70. At the other end -25 -
// 10 = -35 is stored as -30.
TEST_F(RigTest, APitchDragPastTheLimitAimsBeyondItForOneFrameThenStartsFromTheLimit) {
    rig->target = player;
    rig->cameraSettings.rotationSpeed = 1000;  // the pivot lands on each frame's target
    rig->setLookAngles(0, 65);
    dragLookField({0, -100});  // dragging down looks down: +10 degrees of pitch
    EXPECT_LT(angleBetween(pivot->localRotation(), Quaternion::euler(75, 0, 0)), 0.05f);
    EXPECT_FLOAT_EQ(rig->pitch(), 70.0f);
    dragLookField({0, 0});
    EXPECT_LT(angleBetween(pivot->localRotation(), Quaternion::euler(70, 0, 0)), 0.05f);

    rig->setLookAngles(0, -25);
    dragLookField({0, 100});
    EXPECT_FLOAT_EQ(rig->pitch(), -30.0f) << "looking up stops at the lowest pitch";
}

// 359 + 2 = 361 is stored as 1. Easing on the plain numbers from 359 to 1 would put the pivot at
// 323.2 after this frame.
TEST_F(RigTest, YawWrapsAndThePivotTurnsTheShortWay) {
    rig->target = player;
    rig->setLookAngles(359, 0);
    pivot->setLocalRotation(Quaternion::euler(0, 359, 0));
    dragLookField({20, 0});  // with the defaults 10 pixels turn 1 degree
    EXPECT_NEAR(rig->yaw(), 1.0f, 1e-3f);
    // 0.02 s at rate 5: a tenth of the way from 359 toward 361, not back round through 180.
    EXPECT_LT(angleBetween(pivot->localRotation(), Quaternion::euler(0, 359.2f, 0)), 0.05f);
}

TEST_F(RigTest, AWallBehindPullsTheCameraInAtOnceAndItEasesBackWhenTheWallGoes) {
    rig->target = player;
    GameObject& wall = engine.createObject("Wall");
    wall.addComponent<BoxCollider>(Vector3{4, 4, 0.2f}, Vector3{0, 0, -0.4f});  // front face 0.3 behind
    engine.step(kDt);
    engine.step(kDt);
    EXPECT_NEAR(holder->position().z, -0.2f, 1e-3f) << "the 0.1 sphere stops after 0.2";
    EXPECT_NEAR(stateNumber(*rig, "distance"), 0.2f, 1e-3f);
    engine.step(kDt);
    // The wall has to be found again although the holder already stands in front of it; otherwise
    // the camera would ease back to -0.48 and jump in again.
    EXPECT_NEAR(holder->position().z, -0.2f, 1e-3f) << "it stays in while the wall is there";

    wall.setActive(false);
    engine.step(kDt);
    EXPECT_NEAR(holder->localPosition().z, -0.2f + (-3.0f + 0.2f) * 0.1f, 1e-3f) << "eased at 5 per second";
}

TEST_F(RigTest, TheBodyHidesWithinHalfAUnitOfTheHead) {
    rig->target = player;
    struct Case {
        float back;
        bool shown;
    } cases[] = {{-0.4f, false}, {-0.6f, true}, {-0.45f, false}, {-3.0f, true}};
    pivot->setLocalPosition({0, 1, 0});  // level with the point one unit above the feet
    for (const Case& c : cases) {
        // Offset and holder get the same place, so easing has nothing to do and the distance under
        // test stays as set. The cases alternate so that the body must come back as well as hide.
        rig->cameraSettings.camPositionOffsetRight = {0, 0, c.back};
        holder->setLocalPosition({0, 0, c.back});
        engine.step(kDt);
        EXPECT_EQ(bodyShown(), c.shown) << "holder " << -c.back << " from the head";
    }
}

// The follow covers 0.1 * 5 = 0.5 at the default rate. Aiming raises the rate to 100, and a factor
// of 2 counts as the whole way, not as an overshoot.
TEST_F(RigTest, AimingFollowsAtOnceAndTheDefaultEasesTheFollow) {
    rig->target = player;
    player->transform().setPosition({5, 0, 0});
    engine.step(kDt);
    EXPECT_NEAR(rig->transform().position().x, 0.5f, 1e-3f) << "5 per second over 0.02 s: a tenth";
    EXPECT_FLOAT_EQ(rig->movement.movementLerpSpeed, 5.0f);
    states->Aiming = true;
    player->transform().setPosition({-3, 0, 2});
    engine.step(kDt);
    sl::testing::expectNear(rig->transform().position(), {-3, 0, 2});
    EXPECT_FLOAT_EQ(rig->movement.movementLerpSpeed, 100.0f);
}

TEST_F(RigTest, TheZoomButtonEasesTheViewAndTheShoulderButtonSwaps) {
    rig->target = player;
    input->injectMouseButton(1, true);  // the devices' zoom button
    engine.step(kDt);
    // The view covers 0.06 of the remaining way per frame, so the first frame gives 68.02, and
    // after 200 frames practically nothing is left.
    EXPECT_NEAR(camera->fieldOfView, 70.0f + (37.0f - 70.0f) * 0.06f, 1e-3f);
    for (int i = 0; i < 200; ++i) engine.step(kDt);
    EXPECT_NEAR(camera->fieldOfView, 37.0f, 0.01f);
    rig->m_aimLookGain = 0.5f;
    const float yawBefore = rig->yaw();
    dragLookField({20, 0});
    // The same 20 pixels turn 2 degrees when the view is not zoomed.
    EXPECT_NEAR(rig->yaw() - yawBefore, 1.0f, 1e-3f) << "zoomed in, a drag turns at the aim speed";
    input->injectMouseButton(1, false);
    engine.step(kDt);
    EXPECT_GT(camera->fieldOfView, 37.5f) << "let go, the view widens again";
    // The view must be back at 70 before the next check; 30 zoomed frames would bring it down to
    // about 42.
    for (int i = 0; i < 200; ++i) engine.step(kDt);
    // The virtual button of the zoom button's name never zooms: only the devices' button does.
    VirtualButton& virtualFire2 = input->registerButton("Fire2");
    virtualFire2.press();
    for (int i = 0; i < 30; ++i) engine.step(kDt);
    EXPECT_NEAR(camera->fieldOfView, 70.0f, 0.01f) << "the virtual Fire2 does not zoom";
    virtualFire2.release();
    // The touch screen's AIM button presses "Zoom", which does.
    VirtualButton& onScreenAim = input->registerButton(CameraRig::kOnScreenZoomButton);
    onScreenAim.press();
    engine.step(kDt);
    EXPECT_NEAR(camera->fieldOfView, 70.0f + (37.0f - 70.0f) * 0.06f, 1e-3f) << "the on-screen AIM zooms";
    onScreenAim.release();

    VirtualButton& shoulder = input->registerButton("Fire4");
    shoulder.press();
    engine.step(kDt);
    EXPECT_EQ(rig->shoulder, CameraRig::Shoulder::Left);
    engine.step(kDt);
    EXPECT_EQ(rig->shoulder, CameraRig::Shoulder::Left) << "held, not pressed again";
    shoulder.release();
    // Let go and pressed again with no frame between, the button still counts as a new press.
    shoulder.press();
    engine.step(kDt);
    EXPECT_EQ(rig->shoulder, CameraRig::Shoulder::Right);
}

// The drag would turn 30 degrees if it counted. The player is looked up after the follow has had
// its turn in the frame, so the rig first moves one step later, by 0.4.
TEST_F(RigTest, WithoutATargetNothingMovesUntilThePlayerIsFound) {
    player->transform().setPosition({4, 0, 0});
    dragLookField({300, 0});
    EXPECT_FLOAT_EQ(rig->yaw(), 0.0f);
    sl::testing::expectNear(rig->transform().position(), {0, 0, 0});
    rig->autoTargetPlayer = true;
    engine.step(kDt);
    EXPECT_EQ(rig->target.get(), player);
    sl::testing::expectNear(rig->transform().position(), {0, 0, 0});  // the follow starts next frame
    engine.step(kDt);
    EXPECT_GT(rig->transform().position().x, 0.1f);
}

TEST_F(RigTest, TheDumpShowsTheRigsAnglesOffsetsShoulderAndFollowUnderTheirOwnNames) {
    rig->target = player;
    rig->cameraSettings.rotationSpeed = 1000;
    rig->setLookAngles(10, 65);
    dragLookField({0, -100});
    EXPECT_FLOAT_EQ(stateNumber(*rig, "newY"), 70.0f) << "the clamped pitch the next frame adds to";
    EXPECT_FLOAT_EQ(stateNumber(*rig, "newX"), 10.0f);
    EXPECT_NEAR(stateVector(*rig, "pivotAngles").x, 75.0f, 0.05f) << "this frame aimed past the limit";
    EXPECT_FLOAT_EQ(stateNumber(*rig, "movementLerpSpeed"), 5.0f);
    EXPECT_FALSE(stateBool(*rig, "bodyHidden"));

    states->Aiming = true;
    pivot->setLocalPosition({0, 1, 0});  // level with the point one unit above the feet
    rig->cameraSettings.camPositionOffsetLeft = {-0.2f, 0.1f, -0.3f};
    input->registerButton("Fire4").press();
    engine.step(kDt);
    EXPECT_EQ(stateText(*rig, "shoulder"), "Left");
    EXPECT_FLOAT_EQ(stateNumber(*rig, "movementLerpSpeed"), 100.0f);
    engine.step(kDt);  // the holder settles at once at the aiming rate
    sl::testing::expectNear(stateVector(*rig, "holderPosition"), {-0.2f, 0.1f, -0.3f});
    sl::testing::expectNear(stateVector(*rig, "camPositionOffsetLeft"), {-0.2f, 0.1f, -0.3f});
    // The pivot sits at the head point, so its pitch does not change this distance: the root of
    // 0.04 + 0.01 + 0.09 is 0.37, under the limit of 0.5.
    EXPECT_TRUE(stateBool(*rig, "bodyHidden")) << "the holder is 0.37 from the head";

    ButtonDrag& fire = engine.createObject("Fire").addComponent<ButtonDrag>();
    fire.m_cameraRig = rig;
    rig->m_buttonDrag = &fire;
    // No frame runs between the pointer events and the checks: the flag changes in the event
    // itself.
    fire.onPointerDown(PointerEvent{0, {900, 100}, {}, {900, 100}});
    EXPECT_TRUE(stateBool(*rig, "m_shootAndDrag"));
    fire.onPointerUp(PointerEvent{0, {900, 100}, {}, {900, 100}});
    EXPECT_FALSE(stateBool(*rig, "m_shootAndDrag"));
}
