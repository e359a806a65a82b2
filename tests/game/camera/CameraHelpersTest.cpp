/*
 * Checks two camera helpers: one rewrites the rig's offsets and shoulder from the player's states,
 * the other switches street lights by their distance. The first reaches the states through the
 * rig's target, so its tests set the target and run a frame before they change Aiming or InCover.
 * The light test needs no rig and builds its own engine.
 */
#include "RigFixture.h"

#include "engine/core/Layers.h"
#include "engine/render/Light.h"
#include "game/camera/CamLight.h"
#include "game/camera/CamReposition.h"

using namespace sl;
using sl::testing::RigTest;
using sl::testing::stateBool;
using sl::testing::stateNumber;
using sl::testing::stateText;

namespace {
// The two offsets differ only in the sign of x, and aiming has its own y and z, so a test can tell
// that x is kept while y and z are replaced. The helper sits on the rig's object, so
// RigTest::SetUp has to run first.
class CamRepositionTest : public RigTest {
protected:
    CamReposition* reposition = nullptr;
    void SetUp() override {
        RigTest::SetUp();
        rig->cameraSettings.camPositionOffsetRight = {0.5f, 0.2f, -3};
        rig->cameraSettings.camPositionOffsetLeft = {-0.5f, 0.2f, -3};
        reposition = &rig->gameObject().addComponent<CamReposition>();
        reposition->Ydefault = 0.2f;
        reposition->Zdefault = -3;
        reposition->Yaim = 0.1f;
        reposition->Zaim = -1.5f;
    }
};
}  // namespace

TEST_F(CamRepositionTest, AimingSwapsTheOffsetsOnTheSameFrameAndTheHolderGlidesAtOnce) {
    engine.step(kDt);  // the rig has no target yet: the states are looked up once it has one
    EXPECT_TRUE(stateBool(*reposition, "recall"));
    EXPECT_EQ(stateText(*reposition, "AS_script"), "");
    rig->target = player;
    engine.step(kDt);
    EXPECT_EQ(stateText(*reposition, "AS_script"), "Player");
    EXPECT_FLOAT_EQ(stateNumber(*reposition, "Zaim"), -1.5f);
    states->Aiming = true;
    engine.step(kDt);
    EXPECT_EQ(rig->cameraSettings.camPositionOffsetRight, (Vector3{0.5f, 0.1f, -1.5f}));
    EXPECT_EQ(rig->cameraSettings.camPositionOffsetLeft, (Vector3{-0.5f, 0.1f, -1.5f}));
    engine.step(kDt);  // the rig eases at 100 per second now: a factor of 2 lands on the offset
    EXPECT_NEAR(holder->localPosition().z, -1.5f, 1e-4f);
    states->Aiming = false;
    engine.step(kDt);
    EXPECT_EQ(rig->cameraSettings.camPositionOffsetRight, (Vector3{0.5f, 0.2f, -3}));
}

// A lean of zero after a left lean gives Left. The last 0.3 brings back Right, so that a left lean
// still obeyed out of cover would show.
TEST_F(CamRepositionTest, InCoverTheLeanPicksTheShoulder) {
    rig->target = player;
    engine.step(kDt);
    states->InCover = true;
    for (auto [direction, shoulder] : {std::pair{0.3f, CameraRig::Shoulder::Right}, std::pair{-0.3f, CameraRig::Shoulder::Left},
                                       std::pair{0.0f, CameraRig::Shoulder::Left}, std::pair{0.3f, CameraRig::Shoulder::Right}}) {
        states->Direction = direction;
        engine.step(kDt);
        EXPECT_EQ(rig->shoulder, shoulder) << "direction " << direction;
    }
    states->InCover = false;
    states->Direction = -1;
    engine.step(kDt);
    EXPECT_EQ(rig->shoulder, CameraRig::Shoulder::Right) << "out of cover the lean changes nothing";
}

TEST(CamLight, StreetLightsBeyondTheDistanceGoOutAndOtherLightsAreLeftAlone) {
    Engine engine;
    const int layer = 9;
    Layers::setName(layer, "StreetLight");
    GameObject& eye = engine.createObject("Camera");
    CamLight& cams = eye.addComponent<CamLight>();
    auto lamp = [&](const char* name, float x, bool street) -> Light& {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition({x, 0, 0});
        if (street) o.setLayer(layer);
        return o.addComponent<Light>();
    };
    // The limit itself still counts as near: 250 stays lit and 250.1 goes out. With the eye at x =
    // 1 the second lamp is 249.1 away and lights again.
    Light& atLimit = lamp("AtLimit", 250.0f, true);
    Light& beyond = lamp("Beyond", 250.1f, true);
    Light& far = lamp("FarButNotStreet", 900.0f, false);
    engine.step(1.0f / 60);
    EXPECT_EQ(cams.Lights.size(), 3u);
    EXPECT_TRUE(atLimit.enabled());
    EXPECT_FALSE(beyond.enabled());
    EXPECT_TRUE(far.enabled());
    EXPECT_EQ(stateNumber(cams, "streetLightsOn"), 1);
    EXPECT_EQ(stateNumber(cams, "streetLightsOff"), 1);
    EXPECT_EQ(stateNumber(cams, "Lights"), 3);
    eye.transform().setPosition({1, 0, 0});
    engine.step(1.0f / 60);
    EXPECT_TRUE(beyond.enabled()) << "back on once the camera comes near";
    // The name was set by a static call, not on this engine, so it is taken back for later tests.
    Layers::setName(layer, "");
}
