// The tutorial scene as the game builds it, driven through its own controls.
#include "LevelFixture.h"

#include "engine/anim/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/camera/CameraRig.h"
#include "game/level/CombatLevelOpen.h"
#include "game/level/GuideGameScene.h"

namespace sl::testing {
namespace {

// Starts each test in a freshly loaded Tutorial scene with the guide at its first panel. The
// helpers go through `GuideGameScene::Instance`, so they are valid only while that scene is
// loaded.
class TutorialTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        ASSERT_TRUE(engine.loadScene("Tutorial"));
        engine.runFrames(2);
        ASSERT_EQ(engine.activeSceneName(), "Tutorial");
        ASSERT_TRUE(GuideGameScene::Instance);
    }
    GuideGameScene& guide() { return *GuideGameScene::Instance; }
    GameObject& player() { return *guide().m_Player; }
    // Returns the first living object of that name, so a duplicate name later in the list is not
    // reached. A missing object throws, which fails the test with the name instead of handing back
    // null.
    GameObject& find(const std::string& name) {
        for (const auto& o : engine.objects())
            if (!o->isDestroyed() && o->name() == name) return *o;
        throw std::runtime_error("no object " + name);
    }
    // Clicks the button of the panel now showing, then steps a frame. With no panel showing it
    // just steps. A failed ASSERT leaves this helper but not the calling test.
    void pressNext() {
        for (const Ref<GameObject>& panel : guide().m_List_UiGuide)
            if (panel && panel->activeSelf()) {
                ASSERT_TRUE(panel->transform().findChild("Button_Next")->gameObject().getComponent<Button>()->click());
                // The click brings out the next panel, which the loop would reach next. Without
                // the break, one call would click through the remaining panels.
                break;
            }
        engine.step(kDt);
    }
    // Walks the player (its capsule) by `by` metres over a few frames.
    void walk(GameObject& who, Vector3 by) {
        // A 3 m walk becomes ten moves of 0.3 m with a frame after each, so triggers along the way
        // see the capsule pass. The moves go through the controller, so an obstacle can leave
        // `who` short of the target.
        for (int i = 0; i < 10; ++i) {
            who.getComponent<CharacterController>()->move(by * 0.1f);
            engine.step(kDt);
        }
    }
};

TEST_F(TutorialTest, ThreePanelsThenTheMarkedSpot) {
    auto& panels = guide().m_List_UiGuide;
    ASSERT_EQ(panels.size(), 3u);
    EXPECT_TRUE(panels[0]->activeSelf());
    EXPECT_FALSE(guide().m_Object_PointMove->activeSelf());
    pressNext();
    EXPECT_FALSE(panels[0]->activeSelf());
    EXPECT_TRUE(panels[1]->activeSelf());
    pressNext();
    pressNext();
    EXPECT_FALSE(panels[2]->activeSelf());
    EXPECT_TRUE(guide().m_Object_PointMove->activeSelf());
    EXPECT_EQ(guide().nowMission(), 3);
    // Three presses brought the mission from 0 to 3; a further call must neither count on to 4 nor
    // hide the spot.
    guide().Func_Click_Next();  // a stray call once the spot is out
    EXPECT_EQ(guide().nowMission(), 3);
    EXPECT_TRUE(guide().m_Object_PointMove->activeSelf());
}

TEST_F(TutorialTest, ReachingTheSpotBringsOutTheEnemyAndThePromptAndTheSpotGoes) {
    // Calls the guide directly instead of pressing the panels' buttons; three calls put out the
    // spot just as the presses do.
    for (int i = 0; i < 3; ++i) guide().Func_Click_Next();
    engine.step(kDt);
    GameObject& spot = *guide().m_Object_PointMove;
    walk(player(), spot.transform().position() - player().transform().position());
    EXPECT_TRUE(guide().m_UI_Drag->activeSelf()) << "the enemy stands off to the side: the view must turn";
    EXPECT_TRUE(guide().m_Object_Ai->activeSelf());
    EXPECT_FALSE(spot.activeSelf()) << "the whole spot tree goes";
}

TEST_F(TutorialTest, AnotherSoldierCrossingTheSpotDoesNothing) {
    for (int i = 0; i < 3; ++i) guide().Func_Click_Next();
    engine.step(kDt);
    GameObject& spot = *guide().m_Object_PointMove;
    GameObject& stranger = engine.createObject("Stranger");
    stranger.setTag("AI");
    // Starts 3 m short of the spot on z, so the walk of {0, 0, 3} ends on it.
    stranger.transform().setPosition(spot.transform().position() + Vector3{0, 0, -3});
    stranger.addComponent<CharacterController>(0.35f, 1.8f, Vector3{0, 0.9f, 0});
    engine.step(kDt);
    walk(stranger, {0, 0, 3});
    EXPECT_TRUE(spot.activeSelf());
    EXPECT_FALSE(guide().m_UI_Drag->activeSelf());
    EXPECT_FALSE(guide().m_Object_Ai->activeSelf());
    CombatLevelOpen& gate = *find("Gate").getComponent<CombatLevelOpen>();
    EXPECT_FALSE(gate.GateOpen) << "nor opens the gate";
}

TEST_F(TutorialTest, TheViewIsOnTheEnemyBelowFiveDegreesMeasuredFromThePlayer) {
    Camera& camera = *Camera::findMain(engine);
    camera.gameObject().getComponentInParent<CameraRig>()->setEnabled(false);  // the test holds the camera
    GameObject& enemy = *guide().m_Object_Ai;
    enemy.setActive(true);
    // The measured line starts at the player, not at the camera, so moving the camera between
    // cases does not change it.
    const Vector3 line = enemy.transform().position() - player().transform().position();
    struct Case {
        float degreesOff;
        Vector3 cameraOffset;  // from the player
        bool onEnemy;
    };
    const Case cases[] = {
        {4.9f, {0, 2, -4}, true},
        {5.01f, {0, 2, -4}, false},  // 5 itself sits on the float rounding of the angle
        {6.0f, {0, 2, -4}, false},
        // Far to the side the enemy is well off the camera's own line of sight, yet the camera looks
        // along the player's line to it: that counts.
        {0.0f, {8, 2, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degreesOff);
        // Each case starts again from the "turn the view" state, because a case that finds the
        // enemy swaps the two prompts.
        guide().m_UI_Drag->setActive(true);
        guide().m_UI_KillHim->setActive(false);
        camera.transform().setPosition(player().transform().position() + c.cameraOffset);
        // Turns the player's line to the enemy about the vertical axis, so the view is off by
        // exactly `degreesOff` while that line is level. On a slope the angle between the two
        // would be smaller, and the 4.9 and 5.01 cases would no longer bracket the limit.
        camera.transform().setRotation(Quaternion::lookRotation(Quaternion::euler(0, c.degreesOff, 0) * line));
        engine.step(kDt);
        EXPECT_EQ(guide().m_UI_KillHim->activeSelf(), c.onEnemy);
        EXPECT_EQ(guide().m_UI_Drag->activeSelf(), !c.onEnemy);
    }
}

TEST_F(TutorialTest, TheGateOpensWhileThePlayerStandsInItAndClosesWhenTheyLeave) {
    CombatLevelOpen& gate = *find("Gate").getComponent<CombatLevelOpen>();
    Animator& anim = *gate.GateAnim;
    Transform& door = *gate.transform().findChild("Door");
    const Vector3 inGate{0, 0, -1};
    walk(player(), inGate - player().transform().position());
    EXPECT_TRUE(gate.GateOpen);
    // The trigger sets `GateOpen` during the walk; the extra frame lets the animator's "Open"
    // follow it.
    engine.step(kDt);
    EXPECT_TRUE(anim.getBool("Open"));
    engine.runSeconds(1.5f);
    // Euler angles are read here in the 0 to 360 range, so 260 is a swing of -100 degrees.
    EXPECT_NEAR(door.localRotation().eulerAngles().y, 260, 2) << "swung open";
    walk(player(), {0, 0, -8});
    EXPECT_FALSE(gate.GateOpen);
    engine.step(kDt);
    EXPECT_FALSE(anim.getBool("Open"));
    engine.runSeconds(1.5f);
    // Compares by the angle between rotations because a shut door may read as a yaw of 359.9,
    // which is far from 0 as a number though only 0.1 degrees away.
    EXPECT_NEAR(Quaternion::angle(door.localRotation(), Quaternion::identity()), 0, 2) << "swung shut";
}

TEST_F(TutorialTest, EachPromptFlashHidesItselfASecondAfterEachShowing) {
    GameObject& drag = *guide().m_UI_Drag;
    GameObject& flash = drag.transform().findChild("Flash")->gameObject();
    // Two rounds, since a timer that ran only on the first showing would pass a single one.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        drag.setActive(true);
        engine.runSeconds(0.9f);
        EXPECT_TRUE(flash.activeSelf());
        // 0.9 s and 0.2 s put the checks at about 0.9 and 1.1 s, on either side of the one-second
        // mark.
        engine.runSeconds(0.2f);
        EXPECT_FALSE(flash.activeSelf());
        drag.setActive(false);
        // The flash switched itself off, so it must be switched on again by hand. Its parent is
        // inactive now, so it does not appear until the prompt is next shown.
        flash.setActive(true);  // ready for the next showing, as the scene left it
        engine.step(kDt);
    }
}

TEST_F(TutorialTest, KillingTheEnemyCompletesTheTutorialAndReturnsToTheMenuFiveSecondsLater) {
    GameObject& enemy = *guide().m_Object_Ai;
    enemy.setActive(true);
    guide().m_UI_KillHim->setActive(true);
    engine.step(kDt);
    Health& h = *enemy.getComponent<Health>();
    ASSERT_TRUE(h.alive);
    h.Takedamage(1000);
    engine.step(kDt);
    EXPECT_FALSE(guide().m_UI_KillHim->activeSelf());
    EXPECT_TRUE(guide().m_UI_Complete->activeSelf());
    // Together with the frame after the kill this stays just under five seconds, so the tutorial
    // must still be loaded. The 3 s allowed below cover the rest of the delay and the loading
    // screen.
    engine.runSeconds(4.8f);
    EXPECT_EQ(engine.activeSceneName(), "Tutorial");
    EXPECT_TRUE(runUntil([&] { return engine.activeSceneName() == "Start"; }, 3)) << "through the loading screen";
}

TEST_F(TutorialTest, APlayerWhoDiesInTheTutorialStandsAgainAtTheStartWithFullHealth) {
    Health& h = *player().getComponent<Health>();
    // Taken before the walk, so the final distance check proves that the player was moved back and
    // not merely revived where he fell.
    const Vector3 start = player().transform().position();
    walk(player(), {2, 0, 3});
    h.Takedamage(1000);
    engine.step(kDt);
    EXPECT_FALSE(h.alive);
    // The checks bracket a three-second delay: still dead at about 2.9 s, alive shortly after 3.1
    // s.
    engine.runSeconds(2.9f);
    EXPECT_FALSE(h.alive);
    engine.runSeconds(0.2f);
    engine.step(kDt);
    EXPECT_TRUE(h.alive);
    EXPECT_FLOAT_EQ(h.health, h.maxHealth());
    EXPECT_NEAR(Vector3::distance(player().transform().position(), start), 0, 0.05f);
    EXPECT_EQ(guide().nowMission(), 0) << "the tutorial goes on where it was";
    EXPECT_EQ(engine.activeSceneName(), "Tutorial");
}

}  // namespace
}  // namespace sl::testing
