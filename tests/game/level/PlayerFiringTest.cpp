// The player's guns in the real level: the loadout's guns are in hand, and holding fire at the
// nearest enemy of the first wave spends rounds on the level screen and takes the enemy's health.
// The test stands the player and the camera in line with the enemy and holds the fire button.
#include "LevelFixture.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFind.h"
#include "game/camera/CameraRig.h"
#include "game/combat/WeaponControl.h"
#include "game/combat/WeaponInfo.h"
#include "game/level/UI_Input.h"

#include <limits>

using namespace sl;
using sl::testing::LevelTest;

namespace {

struct PlayerFiringTest : LevelTest {
    GameObject* hud() { return engine.findObject("LevelScreen"); }
    int hudNumber(const char* name) { return std::stoi(text(hud(), name)); }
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
    GameObject& player = *level().m_targetPlayer;
    GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (GameObject* e : activeEnemies()) {
        const float d = (e->transform().position() - player.transform().position()).magnitude();
        if (d < best) best = d, nearest = e;
    }
    ASSERT_TRUE(nearest);
    Health& enemy = *nearest->getComponent<Health>();
    const float startHealth = enemy.health;

    // Stand 5 m in front of the enemy, facing it, the camera over the right shoulder on the chest.
    const Vector3 e = nearest->transform().position();
    Vector3 toPlayer = player.transform().position() - e;
    toPlayer.y = 0;
    const Vector3 stand = e + toPlayer.normalized() * 5.0f;
    player.transform().setPositionAndRotation(stand, Quaternion::lookRotation(e - stand));
    level().m_CameraRig->setEnabled(false);
    Transform& cam = level().m_CameraRig->transform();
    cam.setPosition(player.transform().transformPoint({0.5f, 1.6f, -2.5f}));
    cam.lookAt(e + Vector3{0, 1.3f, 0});

    const int rounds = hudNumber("Ammo");
    engine.system<InputSystem>()->registerButton("Fire1").press();
    std::vector<int> shown;
    for (int i = 0; i < 60; ++i) {
        engine.step(kDt);
        shown.push_back(hudNumber("Ammo"));
    }
    EXPECT_LT(shown.back(), rounds) << "the level screen shows rounds falling";
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_TRUE(shown[i] <= shown[i - 1] || shown[i] == player.getComponent<WeaponControl>()->CurrentGun->Totalammo);
    EXPECT_LT(enemy.health, startHealth) << "the enemy's health falls";
    EXPECT_EQ(Log::errorCount(), 0u);
}
