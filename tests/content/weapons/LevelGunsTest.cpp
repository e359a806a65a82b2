// The level guns: every catalogue gun is built with what the weapon controller and the firing need,
// and a soldier equipped with them has every placement on its rig.
#include "game/profile/GameCatalog.h"
#include "content/rig/HumanoidRig.h"
#include "content/weapons/LevelGuns.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextAssets.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/WeaponControl.h"
#include "game/combat/WeaponInfo.h"

#include <gtest/gtest.h>

using namespace sl;

// Both tests build from the project's own asset directory and inspect the resulting objects
// without running a frame, so everything checked has to be in place as soon as the builders
// return. The first puts each catalogue gun on a bare holder; the second equips a rigged soldier
// with the whole loadout. Each registers the text assets with the engine before asking for the
// catalogue, and ends by requiring that nothing was logged as an error on the way.
TEST(LevelGunsTest, EveryCatalogueGunHasItsMuzzleFlashGripsAndTableValues) {
    Log::resetCounters();
    Engine engine;
    TextAssets assets{{std::filesystem::path(STORMLINE_SOURCE_DIR) / "assets"}};
    // The engine is given a pointer to the local object, which therefore has to stay alive while
    // the catalogue and the builders are used.
    engine.setService<TextAssets>(&assets);
    GameObject& holder = engine.createObject("Holder");
    for (const CatalogGun& entry : GameCatalog::of(engine).guns) {
        // Adds the gun's name to a failure reported inside the loop.
        SCOPED_TRACE(entry.name);
        WeaponInfo& gun = buildLevelGun(holder, entry);
        EXPECT_EQ(gun.gameObject().name(), entry.name) << "the loadout finds a gun by its name";
        EXPECT_EQ(gun.GunUser.get(), &holder);
        // Every entry not called Pistol counts as a rifle, whatever kind of gun it is.
        EXPECT_EQ(gun.weaponType, entry.name == "Pistol" ? WeaponType::Pistol : WeaponType::Rifle);
        // The catalogue keeps its numbers as text. An entry that does not begin with a number
        // makes stoi or stof throw, which also fails the test.
        EXPECT_EQ(gun.Totalammo, std::stoi(entry.capacity));
        EXPECT_FLOAT_EQ(gun.Damage, std::stof(entry.damage));
        // The two rates are reciprocals: the catalogue gives shots per unit of time, the gun the
        // time between shots. An entry of 10 needs a gun value of 0.1.
        EXPECT_NEAR(1.0f / gun.fireRate, std::stof(entry.fireRate), 1e-3f);
        // Both references are dereferenced below, so the test ends here if either is empty.
        ASSERT_TRUE(gun.BulletSpawner && gun.bulletspawn);
        EXPECT_TRUE(gun.bulletspawn->transform().isChildOf(gun.BulletSpawner->transform()));
        // The muzzle is the front end of the gun and points the way the holder faces.
        EXPECT_GT(gun.bulletspawn->transform().position().z, 0.05f);
        // A dot product of 0.9999 allows the barrel to stray by about 0.8 degrees.
        EXPECT_GT(Vector3::dot(gun.bulletspawn->transform().forward(), Vector3::forward()), 0.9999f);
        // The flash is looked up by position, so it has to be the muzzle's first child.
        Transform* flash = gun.bulletspawn->transform().child(0);
        ASSERT_TRUE(flash);
        ParticleSystem* sparks = flash->gameObject().getComponent<ParticleSystem>();
        ASSERT_TRUE(sparks);
        EXPECT_FALSE(sparks->settings.playOnEnable) << "only a shot flashes";
        EXPECT_EQ(sparks->settings.stopAction, StopAction::None) << "the flash stays ready for the next shot";
        for (const Ref<GameObject>* grip : {&gun.LeftHand_R, &gun.RightHand_R, &gun.LeftHand_L, &gun.RightHand_L})
            EXPECT_TRUE(*grip);
        // Over the right shoulder the right hand is on the grip, behind the left.
        EXPECT_LT(gun.RightHand_R->transform().localPosition().z, gun.LeftHand_R->transform().localPosition().z);
        EXPECT_GT(gun.megazine, 0);
    }
    EXPECT_EQ(Log::errorCount(), 0u);
}

TEST(LevelGunsTest, AnEquippedSoldierCarriesEveryGunInactiveAndEveryPlacementOnItsRig) {
    Log::resetCounters();
    Engine engine;
    TextAssets assets{{std::filesystem::path(STORMLINE_SOURCE_DIR) / "assets"}};
    engine.setService<TextAssets>(&assets);
    GameObject& root = engine.createObject("Soldier");
    // The rig hangs under a child of the soldier, while the weapon control sits on the root. The
    // placements are later checked against this child.
    GameObject& body = engine.createObject("Body", &root.transform());
    // The rig is built before equipping, so its bones exist when the placements are attached.
    buildHumanoidRig(body);
    WeaponControl& control = root.addComponent<WeaponControl>();
    equipLoadoutGuns(root, control);
    ASSERT_EQ(control.m_list_Guns.size(), GameCatalog::of(engine).guns.size());
    // activeSelf reads the gun's own flag, so an inactive parent could not make this pass.
    for (const Ref<GameObject>& g : control.m_list_Guns) EXPECT_FALSE(g->activeSelf()) << g->name();
    // Pairs each field with the name its object must carry, so two fields wired the wrong way
    // round are caught although both are set. Addresses are kept so that the loop reads the
    // control's own fields.
    const std::pair<const char*, Ref<GameObject>*> places[] = {
        {"RiflePlaceHip", &control.RiflePlaceHip},       {"RiflePlaceHolster", &control.RiflePlaceHolster},
        {"RiflePlaceAimLHS", &control.RiflePlaceAimLHS}, {"RiflePlaceAimRHS", &control.RiflePlaceAimRHS},
        {"RiflePlaceBlindFire", &control.RiflePlaceBlindFire},
        {"RiflePlaceBlindFireLHS", &control.RiflePlaceBlindFireLHS},
        {"PistolPlaceHip", &control.PistolPlaceHip},     {"PistolPlaceHolster", &control.PistolPlaceHolster},
        {"PistolPlaceAimLHS", &control.PistolPlaceAimLHS}, {"PistolPlaceAimRHS", &control.PistolPlaceAimRHS},
        {"PistolPlaceCover", &control.PistolPlaceCover}, {"PistolPlaceBlindFire", &control.PistolPlaceBlindFire},
        {"PistolPlaceBlindFireLHS", &control.PistolPlaceBlindFireLHS},
        {"BlockedPos", &control.BlockedPos},             {"BlockedPosLHS", &control.BlockedPosLHS},
        {"HandPos", &control.HandPos},
    };
    for (const auto& [name, field] : places) {
        GameObject* p = field->get();
        // Ends the test on an empty field, since the checks after it use the object.
        ASSERT_TRUE(p) << name;
        EXPECT_EQ(p->name(), name);
        EXPECT_TRUE(p->transform().isChildOf(body.transform())) << name << " moves with the rig";
        // The offset is relative to the parent, so a placement takes its position wholly from the
        // object it hangs on.
        EXPECT_NEAR(p->transform().localPosition().magnitude(), 0.0f, 1e-6f) << name << " rests at its pose's origin";
    }
    // The shoulders mirror each other.
    EXPECT_NEAR(control.RiflePlaceAimLHS->transform().position().x, -control.RiflePlaceAimRHS->transform().position().x, 1e-4f);
    EXPECT_EQ(Log::errorCount(), 0u);
}
