// The player's guns in the real level: the loadout's guns are in hand, and holding fire at the
// nearest enemy of the first wave spends rounds on the level screen and takes the enemy's health.
// The test stands the player and the camera in line with the enemy and holds the fire button.
#include "LevelFixture.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFind.h"
#include "game/ai/AIGUI.h"
#include "game/camera/CameraRig.h"
#include "game/combat/WeaponControl.h"
#include "game/combat/WeaponInfo.h"
#include "game/combat/laser.h"
#include "game/level/UI_Input.h"

#include <limits>

using namespace sl;
using sl::testing::LevelTest;

namespace {

struct PlayerFiringTest : LevelTest {
    GameObject* hud() { return engine.findObject("LevelScreen"); }
    int hudNumber(const char* name) { return std::stoi(text(hud(), name)); }

    GameObject* nearestEnemy() {
        const Vector3 at = level().m_targetPlayer->transform().position();
        GameObject* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (GameObject* e : activeEnemies()) {
            const float d = (e->transform().position() - at).magnitude();
            if (d < best) best = d, nearest = e;
        }
        return nearest;
    }

    // Stands the player 5 m in front of the enemy, facing it, and holds the camera over his right
    // shoulder on the enemy's chest (the rig is switched off so that the view stays put).
    Transform& standBefore(GameObject& enemy) {
        GameObject& player = *level().m_targetPlayer;
        const Vector3 e = enemy.transform().position();
        Vector3 toPlayer = player.transform().position() - e;
        toPlayer.y = 0;
        const Vector3 stand = e + toPlayer.normalized() * 5.0f;
        player.transform().setPositionAndRotation(stand, Quaternion::lookRotation(e - stand));
        level().m_CameraRig->setEnabled(false);
        Transform& cam = level().m_CameraRig->transform();
        cam.setPosition(player.transform().transformPoint({0.5f, 1.6f, -2.5f}));
        cam.lookAt(e + Vector3{0, 1.3f, 0});
        return cam;
    }
};

}  // namespace

TEST_F(PlayerFiringTest, TheLoadoutsGunsAreInHandWithTheirTableValues) {
    profile->m_Name_Gun_1 = "UZI";
    profile->m_Name_Gun_2 = "Shotgun";
    profile->m_Dic_GunUpgrade["Shotgun"] = 2;
    openLevel(1, GameLevel::Easy);
    waitForWave();
    WeaponControl& guns = *level().m_targetPlayer->getComponent<WeaponControl>();
    ASSERT_TRUE(guns.CurrentGun && guns.HolsterGun);
    EXPECT_TRUE(guns.GotAKill && guns.SetImage) << "the level screen hears of kills and shows the gun";
    // Neither is the pistol: the first in the character's list (the catalogue's order) takes slot 0.
    EXPECT_EQ(guns.CurrentGun->gameObject().name(), "UZI");
    EXPECT_EQ(guns.HolsterGun->gameObject().name(), "Shotgun");
    EXPECT_EQ(guns.HolsterGun->Totalammo, 8) << "the shotgun's upgrade row 2";
    EXPECT_FLOAT_EQ(guns.HolsterGun->Damage, 82);
    EXPECT_TRUE(guns.CurrentGun->m_Sprite_Image.pixelSize.x > 0) << "the gun's picture";
    EXPECT_EQ(text(hud(), "Ammo"), std::to_string(guns.CurrentGun->AmmoLeft));
    EXPECT_EQ(text(hud(), "Magazine"), std::to_string(guns.CurrentGun->megazine));
    // The level screen shows the picture of the gun in hand, and the other one after a switch.
    Image* picture = hud()->transform().findDescendant("Gun_Image")->gameObject().getComponent<Image>();
    EXPECT_EQ(picture->sprite, guns.CurrentGun->m_Sprite_Image);
    guns.SwitchWeapon(1);
    engine.step(kDt);
    engine.step(kDt);
    EXPECT_EQ(guns.CurrentGun->gameObject().name(), "Shotgun");
    EXPECT_EQ(picture->sprite, guns.CurrentGun->m_Sprite_Image);
    EXPECT_FALSE(picture->sprite == guns.HolsterGun->m_Sprite_Image);
    EXPECT_EQ(text(hud(), "Ammo"), "8");
    int others = 0;
    for (const Ref<GameObject>& g : guns.m_list_Guns) others += g->activeSelf() ? 0 : 1;
    EXPECT_EQ(others, static_cast<int>(guns.m_list_Guns.size()) - 2) << "only the loadout's two are out";
    EXPECT_EQ(Log::errorCount(), 0u);
}

TEST_F(PlayerFiringTest, HoldingFireAtTheNearestEnemySpendsRoundsAndTakesItsHealth) {
    openLevel(1, GameLevel::Easy);
    waitForWave();
    GameObject* nearest = nearestEnemy();
    ASSERT_TRUE(nearest);
    Health& enemy = *nearest->getComponent<Health>();
    const float startHealth = enemy.health;
    standBefore(*nearest);

    const int rounds = hudNumber("Ammo");
    engine.system<InputSystem>()->registerButton("Fire1").press();
    std::vector<int> shown;
    for (int i = 0; i < 60; ++i) {
        engine.step(kDt);
        shown.push_back(hudNumber("Ammo"));
    }
    EXPECT_LT(shown.back(), rounds) << "the level screen shows rounds falling";
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_TRUE(shown[i] <= shown[i - 1] || shown[i] == level().m_targetPlayer->getComponent<WeaponControl>()->CurrentGun->Totalammo);
    EXPECT_LT(enemy.health, startHealth) << "the enemy's health falls";
    EXPECT_EQ(Log::errorCount(), 0u);
}

// The gun's aim lights the bar of the soldier under the screen centre: it is drawn over his head,
// inside the view, turned to the camera and full; it stays for 2 s after the aim leaves and is gone
// after 3 s.
TEST_F(PlayerFiringTest, TheAimedEnemysBarIsDrawnOverHisHeadAndHidesThreeSecondsAfterTheAimLeaves) {
    openLevel(1, GameLevel::Easy);
    waitForWave();
    GameObject* enemy = nearestEnemy();
    ASSERT_TRUE(enemy);
    AIGUI& bar = *enemy->getComponent<AIGUI>();
    ASSERT_TRUE(bar.HeadGUI);
    GameObject& holder = *bar.HeadGUI;
    EXPECT_FALSE(holder.activeInHierarchy()) << "no bar before the aim";
    standBefore(*enemy);
    // The main camera itself on his chest, each frame, so that the screen centre is on him.
    Transform& cam = Camera::findMain(engine)->transform();
    const Vector3 eye = cam.position();
    const Vector3 chest = enemy->transform().position() + Vector3{0, 1.3f, 0};
    for (int i = 0; i < 5; ++i) {
        cam.setPosition(eye);
        cam.lookAt(chest);
        engine.step(kDt);
    }

    EXPECT_TRUE(bar.TurnONGUI) << "the gun's aim rests on the soldier";
    ASSERT_TRUE(holder.activeInHierarchy());
    std::vector<MeshRenderer*> parts;
    holder.getComponentsInChildren<MeshRenderer>(parts, false);
    ASSERT_EQ(parts.size(), 2u) << "the back and the fill";
    for (MeshRenderer* r : parts) EXPECT_TRUE(r->enabled() && r->gameObject().activeInHierarchy());
    const Camera& camera = *Camera::findMain(engine);
    const Vector3 onScreen = camera.worldToScreenPoint(holder.transform().position());
    const Vector3 head = camera.worldToScreenPoint(enemy->transform().position() + Vector3{0, 1.8f, 0});
    EXPECT_GT(onScreen.z, 0.0f) << "in front of the camera";
    EXPECT_GT(onScreen.x, 0.0f);
    EXPECT_LT(onScreen.x, camera.pixelWidth());
    EXPECT_GT(onScreen.y, head.y) << "over the head";
    EXPECT_LT(onScreen.y, camera.pixelHeight());
    const Vector3 toCamera = (cam.position() - holder.transform().position()).normalized();
    EXPECT_GT(Vector3::dot(holder.transform().forward(), toCamera), 0.99f) << "its face turned to the camera";
    EXPECT_FLOAT_EQ(bar.healthbar.value, enemy->getComponent<Health>()->health);
    EXPECT_NEAR(bar.healthbar.fill->transform().localScale().x, 1.0f, 1e-4f) << "full";

    cam.setPosition(eye);
    cam.lookAt(eye + Vector3{0, 1, 0});  // the sky: the aim leaves him
    engine.step(kDt);
    EXPECT_FALSE(bar.TurnONGUI);
    for (int i = 0; i < static_cast<int>(2.0f / kDt); ++i) engine.step(kDt);
    EXPECT_TRUE(holder.activeInHierarchy()) << "still shown 2 s after the aim left";
    runUntil([&] { return !holder.activeInHierarchy(); }, 1.1f);
    EXPECT_FALSE(holder.activeInHierarchy()) << "hidden 3 s after the aim left";
    EXPECT_EQ(Log::errorCount(), 0u);
}

// The sniper carries a laser sight under its muzzle: aimed at a soldier 5 m away, the beam passes
// his hit boxes (trigger volumes) and ends on the solid surface behind him, where the glowing dot
// burns; the other guns carry none.
TEST_F(PlayerFiringTest, TheSnipersLaserSightRunsFromItsMuzzleToWhatItPointsAt) {
    profile->m_Name_Gun_1 = "Sniper";
    profile->m_Name_Gun_2 = "Pistol";
    openLevel(1, GameLevel::Easy);
    waitForWave();
    WeaponControl& guns = *level().m_targetPlayer->getComponent<WeaponControl>();
    ASSERT_EQ(guns.Rifle->name(), "Sniper");
    EXPECT_EQ(guns.Pistol->getComponentInChildren<laser>(true), nullptr) << "the pistol has no laser";
    laser* beam = guns.Rifle->getComponentInChildren<laser>(true);
    ASSERT_NE(beam, nullptr);
    GameObject* enemy = nearestEnemy();
    ASSERT_TRUE(enemy);
    guns.SwitchWeapon(1);
    standBefore(*enemy);
    engine.runFrames(10, kDt);

    const LineRenderer& line = *beam->getComponent<LineRenderer>();
    ASSERT_EQ(line.positionCount(), beam->pointCount());
    EXPECT_GE(beam->pointCount(), 2);
    EXPECT_LE(beam->pointCount(), 50 + 2);
    const Vector3 from = beam->transform().position();
    EXPECT_LT((line.position(0) - from).magnitude(), 1e-5f) << "the beam starts at the module";
    EXPECT_LT((from - guns.CurrentGun->bulletspawn->transform().position()).magnitude(), 0.1f) << "under the muzzle";
    for (int i = 1; i < line.positionCount(); ++i)
        EXPECT_NEAR((line.position(i) - line.position(i - 1)).magnitude(), 1.0f, 0.02f) << "point " << i;
    const float toEnemy = (enemy->transform().position() - from).magnitude();
    EXPECT_GT(beam->pointCount(), static_cast<int>(toEnemy) + 2)
        << "his hit boxes are trigger volumes: the beam goes on to the wall behind him";
    ParticleSystem* dot = beam->endEffect.get();
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(dot->isPlaying());
    EXPECT_LT((dot->transform().position() - line.position(line.positionCount() - 1)).magnitude(), 2.5f);
    EXPECT_EQ(Log::errorCount(), 0u);
}
