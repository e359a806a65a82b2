// The player's weapon controller: the loadout from the profile, the slots and switching, the gun
// placements for every stance, the hand IK targets and the fists.
#include "CombatFixture.h"

#include "game/profile/DataMng.h"
#include "game/profile/GameSetting.h"

#include <string>
#include <vector>

using namespace sl;
using sl::testing::CombatTest;

namespace {

// Links a profile with small upgrade tables to a player whose guns start with marked values. Each
// test sets the gun names and levels first and calls equip() after that, because the loadout is
// read while the player is being made.
struct LoadoutTest : CombatTest {
    GameSetting* profile = nullptr;

    void SetUp() override {
        CombatTest::SetUp();
        GameObject& p = engine.createObject("Profile");
        profile = &p.addComponent<GameSetting>();
        DataMng& tables = p.addComponent<DataMng>();
        profile->m_DataMng = &tables;
        // Rows by level index: capacity and damage.
        auto rows = [](int capacity, int damage) {
            std::vector<Weapon> out;
            for (int i = 0; i < 3; ++i) out.push_back({i + 1, damage + i, capacity + i, 0});
            return out;
        };
        tables.m_Dic_WeaponUp.add("Pistol", rows(12, 20));
        tables.m_Dic_WeaponUp.add("UZI", rows(30, 14));
        tables.m_Dic_WeaponUp.add("Rifle", rows(30, 28));
        tables.m_Dic_WeaponUp.add("SniperRifle", rows(5, 90));  // contains "Rifle": the later key wins
    }

    std::vector<WeaponInfo*> guns;
    // Makes the player with one gun per name, in that order, and guns[i] matches names[i]. Each
    // call empties the list, since the pointers belong to the player made before.
    Player equip(const std::vector<std::string>& names) {
        guns.clear();
        return makePlayer([&](GameObject& root, WeaponControl& control) {
            for (const std::string& name : names) {
                WeaponInfo& g = makeGun(root, name.c_str(), name.find("Pistol") != std::string::npos ? WeaponType::Pistol
                                                                                                  : WeaponType::Rifle);
                // 7 rounds and damage 1 are the guns' own values, so a test can tell whether a
                // table row replaced them. All guns start inactive, so one found active was
                // switched on by the loadout.
                g.Totalammo = g.AmmoLeft = 7;
                g.Damage = 1;
                g.gameObject().setActive(false);
                control.m_list_Guns.emplace_back(&g.gameObject());
                guns.push_back(&g);
            }
        });
    }
};

}  // namespace

TEST_F(LoadoutTest, WithThePistolInTheLoadoutTheGunsKeepTheirOwnMagazineAndDamage) {
    for (bool pistolFirst : {true, false}) {
        profile->m_Name_Gun_1 = pistolFirst ? "Pistol" : "UZI";
        profile->m_Name_Gun_2 = pistolFirst ? "UZI" : "Pistol";
        // Level 2 would give the UZI 32 rounds and the pistol 22 damage. Finding 7 and 1 below
        // shows that no row was applied, whichever of the two names comes first.
        profile->m_Dic_GunUpgrade = {{"Pistol", 2}, {"UZI", 2}};
        Player p = equip({"Gun_UZI", "Gun_Rifle", "Gun_Pistol"});
        EXPECT_EQ(p.guns->Pistol.get(), &guns[2]->gameObject());
        EXPECT_EQ(p.guns->Rifle.get(), &guns[0]->gameObject());
        EXPECT_TRUE(guns[0]->gameObject().activeSelf());
        EXPECT_FALSE(guns[1]->gameObject().activeSelf()) << "not in the loadout";
        EXPECT_TRUE(guns[2]->gameObject().activeSelf());
        EXPECT_EQ(guns[0]->Totalammo, 7);
        EXPECT_FLOAT_EQ(guns[2]->Damage, 1);
        // The next pass makes a new player in the same engine, so the old one is destroyed and a
        // frame is run first.
        engine.destroy(*p.root);
        step(0.02f);
    }
}

TEST_F(LoadoutTest, WithoutThePistolTheFirstGunMetTakesSlotZeroAndBothGetTheirUpgradeRow) {
    profile->m_Name_Gun_1 = "UZI";
    profile->m_Name_Gun_2 = "Rifle";
    profile->m_Dic_GunUpgrade = {{"UZI", 1}, {"Rifle", 2}};
    // The order of this list decides the slots, not the order of the names in the profile: the UZI
    // is named first but stands last here, so it goes to the second slot.
    Player p = equip({"Gun_Rifle", "Gun_Pistol", "Gun_UZI"});
    EXPECT_EQ(p.guns->Pistol.get(), &guns[0]->gameObject()) << "met first in the list";
    EXPECT_EQ(p.guns->Rifle.get(), &guns[2]->gameObject());
    EXPECT_FALSE(guns[1]->gameObject().activeSelf());
    // "Rifle" resolves to the later key "SniperRifle" (it contains it); level 2 is row index 2.
    EXPECT_EQ(guns[0]->Totalammo, 7);
    EXPECT_EQ(guns[0]->AmmoLeft, 7);
    // Row 2 of the sniper table holds 7 rounds and 92 damage. The rounds equal the gun's own 7, so
    // the damage is the value that proves the row was used.
    EXPECT_FLOAT_EQ(guns[0]->Damage, 92);
    // Level 1 of the UZI table: 30 + 1 rounds and 14 + 1 damage.
    EXPECT_EQ(guns[2]->Totalammo, 31);
    EXPECT_EQ(guns[2]->AmmoLeft, 31);
    EXPECT_FLOAT_EQ(guns[2]->Damage, 15);
    step(0.02f);
    EXPECT_EQ(p.guns->CurrentGun.get(), guns[0]);
    EXPECT_EQ(p.guns->HolsterGun.get(), guns[2]);
}

TEST_F(LoadoutTest, AnUpgradeLevelPastTheTableKeepsTheGunsValuesAndSaysSo) {
    profile->m_Name_Gun_1 = "UZI";
    profile->m_Name_Gun_2 = "Rifle";
    // The table has rows 0 to 2, so 9 is out of range for the UZI. The rifle has no entry at all,
    // which counts as level 0 and gives the 5 rounds of the first sniper row.
    profile->m_Dic_GunUpgrade = {{"UZI", 9}};
    Player p = equip({"Gun_UZI", "Gun_Rifle"});
    EXPECT_EQ(guns[0]->Totalammo, 7) << "row 9 does not exist";
    EXPECT_GE(Log::warningCount(), 1u);
    EXPECT_EQ(guns[1]->Totalammo, 5) << "no level stored: row 0";
    EXPECT_TRUE(p.guns->Rifle);
}

TEST_F(CombatTest, WithoutAProfileTheScenesGunsStay) {
    WeaponInfo* a = nullptr;
    WeaponInfo* b = nullptr;
    Player p = makePlayer([&](GameObject& root, WeaponControl& control) {
        a = &makeGun(root, "A", WeaponType::Pistol);
        b = &makeGun(root, "B", WeaponType::Rifle);
        control.Pistol = &a->gameObject();
        control.Rifle = &b->gameObject();
        // Only the rifle is in the list, yet the pistol keeps its slot too: without a profile the
        // slots are not filled again from the list.
        control.m_list_Guns.emplace_back(&b->gameObject());
    });
    EXPECT_EQ(p.guns->Pistol.get(), &a->gameObject());
    EXPECT_EQ(p.guns->Rifle.get(), &b->gameObject());
}

namespace {

// A player with a pistol in slot 0, a long gun in slot 1, and every placement as a pose object with
// the placement at its origin, each pose at its own spot so a test can tell where a gun went.
struct PlacementTest : CombatTest {
    Player player{};
    WeaponInfo* pistol = nullptr;
    WeaponInfo* rifle = nullptr;
    std::vector<std::pair<std::string, GameObject*>> places;

    // The number of places made so far sets the spot: the third, i = 2, stands at (2, 1.2, 0.5)
    // turned by 20 degrees. No two share a spot, and none lies at the parent's origin, which
    // fractionToward needs because it divides by the distance.
    GameObject& place(GameObject& root, const char* name) {
        const float i = static_cast<float>(places.size());
        GameObject& pose = engine.createObject(std::string(name) + "_Pose", &root.transform());
        pose.transform().setLocalPosition({i, 1.0f + i * 0.1f, 0.5f});
        pose.transform().setLocalRotation(Quaternion::euler(0, 10 * i, 0));
        GameObject& p = engine.createObject(name, &pose.transform());
        places.emplace_back(name, &p);
        return p;
    }
    // Gives null for a name that was never placed. sitsOn checks for that, but fractionToward does
    // not, so a name in a test table has to match one in SetUp exactly.
    GameObject* at(const std::string& name) {
        for (auto& [n, p] : places)
            if (n == name) return p;
        return nullptr;
    }
    // Gives a gun its four grips, one pair for each shoulder. They all sit at the gun's origin,
    // because the tests compare which object the IK is aimed at and not where it is.
    void grips(WeaponInfo& gun) {
        for (const char* n : {"LeftHand_R", "RightHand_R", "LeftHand_L", "RightHand_L"}) {
            GameObject& g = engine.createObject(n, &gun.transform());
            if (std::string(n) == "LeftHand_R") gun.LeftHand_R = &g;
            if (std::string(n) == "RightHand_R") gun.RightHand_R = &g;
            if (std::string(n) == "LeftHand_L") gun.LeftHand_L = &g;
            if (std::string(n) == "RightHand_L") gun.RightHand_L = &g;
        }
    }

    void SetUp() override {
        CombatTest::SetUp();
        player = makePlayer([&](GameObject& root, WeaponControl& c) {
            pistol = &makeGun(root, "Pistol", WeaponType::Pistol);
            rifle = &makeGun(root, "UZI", WeaponType::Rifle);
            grips(*pistol);
            grips(*rifle);
            c.Pistol = &pistol->gameObject();
            c.Rifle = &rifle->gameObject();
            c.RiflePlaceHip = &place(root, "RiflePlaceHip");
            c.RiflePlaceHolster = &place(root, "RiflePlaceHolster");
            c.RiflePlaceAimLHS = &place(root, "RiflePlaceAimLHS");
            c.RiflePlaceAimRHS = &place(root, "RiflePlaceAimRHS");
            c.RiflePlaceBlindFire = &place(root, "RiflePlaceBlindFire");
            c.RiflePlaceBlindFireLHS = &place(root, "RiflePlaceBlindFireLHS");
            c.PistolPlaceHip = &place(root, "PistolPlaceHip");
            c.PistolPlaceHolster = &place(root, "PistolPlaceHolster");
            c.PistolPlaceAimLHS = &place(root, "PistolPlaceAimLHS");
            c.PistolPlaceAimRHS = &place(root, "PistolPlaceAimRHS");
            c.PistolPlaceCover = &place(root, "PistolPlaceCover");
            c.PistolPlaceBlindFire = &place(root, "PistolPlaceBlindFire");
            c.PistolPlaceBlindFireLHS = &place(root, "PistolPlaceBlindFireLHS");
            c.BlockedPos = &place(root, "BlockedPos");
            c.BlockedPosLHS = &place(root, "BlockedPosLHS");
            c.HandPos = &place(root, "HandPos");
        });
    }
    // Compares the rotation as well as the position, so a gun moved to the right spot but left
    // turned the wrong way fails.
    bool sitsOn(WeaponInfo& gun, const std::string& name) {
        GameObject* p = at(name);
        return p && (gun.transform().position() - p->transform().position()).magnitude() < 1e-4f &&
               Quaternion::angle(gun.transform().rotation(), p->transform().rotation()) < 0.01f;
    }
    // After one frame from the gun's spot at the world origin: the distance gone toward `name`
    // as a fraction of the way (1 at once).
    float fractionToward(WeaponInfo& gun, const std::string& name) {
        // Starting from the origin makes the distance from the origin equal to the distance
        // travelled. With a target 2 m away, a gun found at 0.56 m has gone 0.28 of the way.
        gun.transform().setPositionAndRotation(Vector3::zero(), Quaternion::identity());
        const Vector3 target = at(name)->transform().position();
        step(0.02f);
        return gun.transform().position().magnitude() / target.magnitude();
    }
};

}  // namespace

TEST_F(PlacementTest, WhileAimingTheGunInHandGoesToItsShouldersPlacementAtOnceOrSmoothed) {
    struct Case { int slot; bool rhs; bool blocked; const char* place; bool atOnce; bool rightGrips; };
    // One case for each mix of slot, shoulder and blocked aim. Blocked wins over the gun's own
    // placement and is smoothed for both guns; unblocked, the pistol jumps into place while the
    // long gun glides. The grips follow the shoulder throughout.
    const Case cases[] = {
        {0, true, true, "BlockedPos", false, true},          {0, true, false, "PistolPlaceAimRHS", true, true},
        {0, false, true, "BlockedPosLHS", false, false},     {0, false, false, "PistolPlaceAimLHS", true, false},
        {1, true, true, "BlockedPos", false, true},          {1, true, false, "RiflePlaceAimRHS", false, true},
        {1, false, true, "BlockedPosLHS", false, false},     {1, false, false, "RiflePlaceAimLHS", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("slot ") + std::to_string(c.slot) + " " + c.place);
        player.guns->CurrentSlot = c.slot;
        player.states->Aiming = true;
        player.states->RHS = c.rhs;
        player.guns->BlockedAim = c.blocked;
        // This frame lets the new slot become the gun in hand. Without it the line below would
        // pick up the gun of the case before; the frame that is measured runs inside
        // fractionToward.
        step(0.02f);
        WeaponInfo& gun = *player.guns->CurrentGun;
        // Smoothing covers the speed times the frame time: 14 * 0.02 = 0.28 of the way in one
        // frame.
        const float k = 14 * 0.02f;
        EXPECT_NEAR(fractionToward(gun, c.place), c.atOnce ? 1.0f : k, 1e-3f);
        EXPECT_TRUE(player.ik->ikActive);
        EXPECT_EQ(player.ik->leftHandObj, c.rightGrips ? gun.LeftHand_R : gun.LeftHand_L);
        EXPECT_EQ(player.ik->rightHandObj, c.rightGrips ? gun.RightHand_R : gun.RightHand_L);
    }
}

TEST_F(PlacementTest, OutOfAimTheStanceChoosesHipCoverOrBlindFire) {
    struct Case { int slot; bool cover; bool firing; bool rhs; bool allowFire; const char* place; float factor; bool rightGrips; };
    // Out of aim the speed is 15, so a smoothed gun covers 0.3 of the way in a frame, against 0.28
    // while aiming.
    const float once = 1.0f, smooth = 15 * 0.02f;
    // Blind fire needs cover, firing and allowFire together; without allowFire the gun glides to
    // its cover placement. The grips depend on less: once firing in cover they follow the shoulder
    // even when allowFire is off, while in the rows without firing they stay on the right-hand
    // pair whatever RHS says.
    const Case cases[] = {
        {0, false, false, true, true, "PistolPlaceHip", once, true},
        {1, false, false, false, true, "RiflePlaceHip", once, true},
        {0, true, false, false, true, "PistolPlaceCover", smooth, true},
        {1, true, false, true, true, "RiflePlaceHip", smooth, true},
        {0, true, true, true, true, "PistolPlaceBlindFire", once, true},
        {0, true, true, true, false, "PistolPlaceCover", smooth, true},
        {1, true, true, true, true, "RiflePlaceBlindFire", once, true},
        {1, true, true, true, false, "RiflePlaceHip", smooth, true},
        {0, true, true, false, true, "PistolPlaceBlindFireLHS", once, false},
        {0, true, true, false, false, "PistolPlaceCover", smooth, false},
        {1, true, true, false, true, "RiflePlaceBlindFireLHS", once, false},
        {1, true, true, false, false, "RiflePlaceHip", smooth, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("slot ") + std::to_string(c.slot) + " " + c.place + (c.allowFire ? "" : " no fire"));
        // The player is shared by all cases, so each one sets every state it depends on; a value
        // left over from the row before would select another stance.
        player.guns->CurrentSlot = c.slot;
        player.states->InCover = c.cover;
        player.states->Firing = c.firing;
        player.states->RHS = c.rhs;
        player.states->allowFire = c.allowFire;
        step(0.02f);
        WeaponInfo& gun = *player.guns->CurrentGun;
        EXPECT_NEAR(fractionToward(gun, c.place), c.factor, 1e-3f);
        const bool rightHandOnly = &gun == pistol && !c.cover;  // the pistol at the hip
        // An empty reference is expected for the pistol at the hip, since a target left from an
        // earlier stance would still pull the left hand to the gun.
        EXPECT_EQ(player.ik->leftHandObj, rightHandOnly ? Ref<GameObject>() : c.rightGrips ? gun.LeftHand_R : gun.LeftHand_L);
        EXPECT_EQ(player.ik->rightHandObj, c.rightGrips ? gun.RightHand_R : gun.RightHand_L);
    }
}

TEST_F(PlacementTest, ThePistolAtTheHipIsHeldInTheRightHandOnly) {
    step(0.02f);
    EXPECT_TRUE(sitsOn(*pistol, "PistolPlaceHip"));
    EXPECT_EQ(player.ik->rightHandObj, pistol->RightHand_R);
    EXPECT_FALSE(player.ik->leftHandObj) << "left hand target cleared";
}

TEST_F(PlacementTest, FiringInTheOpenWithoutAimingLeavesTheGunWhereItIs) {
    player.states->Firing = true;
    step(0.02f);
    // Moved far from every placement after the stance has settled. Any rule that still placed the
    // gun would pull it back within the next frame, at once or by a part of the way.
    pistol->transform().setPosition({5, 5, 5});
    step(0.02f);
    EXPECT_NEAR((pistol->transform().position() - Vector3{5, 5, 5}).magnitude(), 0.0f, 1e-5f);
}

TEST_F(PlacementTest, TheHolsterTakesTheOtherGunAndRifleTellsTheAnimatorAboutAHolsteredPistol) {
    step(0.02f);
    EXPECT_TRUE(sitsOn(*rifle, "RiflePlaceHolster"));
    // The flag stays false while the long gun is the one in the holster and turns true below, once
    // the pistol hangs there.
    EXPECT_FALSE(player.anim->getBool("RIFLE"));
    player.guns->SwitchWeapon(-1);  // slot 0 with -1 goes to slot 1
    EXPECT_EQ(player.guns->CurrentSlot, 1);
    EXPECT_TRUE(player.anim->isTriggerSet("SwitchWeapon"));
    step(0.02f);
    EXPECT_EQ(player.guns->CurrentGun.get(), rifle);
    EXPECT_TRUE(sitsOn(*pistol, "PistolPlaceHolster"));
    EXPECT_TRUE(player.anim->getBool("RIFLE"));
    EXPECT_TRUE(sitsOn(*rifle, "RiflePlaceHip"));

    // Slot 1 + 1 = 2 wraps to 0 during the frame; the guns trade places the frame after.
    player.guns->SwitchWeapon(+1);
    step(0.02f);
    EXPECT_EQ(player.guns->CurrentSlot, 0);
    EXPECT_EQ(player.guns->CurrentGun.get(), rifle);
    step(0.02f);
    EXPECT_EQ(player.guns->CurrentGun.get(), pistol);
    EXPECT_TRUE(sitsOn(*rifle, "RiflePlaceHolster"));

    // A long gun in slot 0 holsters a pistol on the rifle's holster.
    player.guns->Pistol = &rifle->gameObject();
    player.guns->Rifle = &pistol->gameObject();
    // A frame in slot 1 first puts the pistol in hand, so that going back to slot 0 is a real
    // change of guns and not a leftover from before the swap.
    player.guns->CurrentSlot = 1;
    step(0.02f);
    player.guns->CurrentSlot = 0;
    step(0.02f);
    EXPECT_EQ(player.guns->CurrentGun.get(), rifle);
    EXPECT_TRUE(sitsOn(*pistol, "RiflePlaceHolster"));
    EXPECT_TRUE(sitsOn(*rifle, "RiflePlaceHip")) << "a long gun in slot 0 takes the long gun's hip";
}

// No frame is needed: the refusal happens inside the call, which leaves both the slot and the
// animator trigger untouched.
TEST_F(PlacementTest, SwitchingIsRefusedWhileAiming) {
    player.states->Aiming = true;
    player.guns->SwitchWeapon(1);
    EXPECT_EQ(player.guns->CurrentSlot, 0);
    EXPECT_FALSE(player.anim->isTriggerSet("SwitchWeapon"));
}

TEST_F(PlacementTest, AWeaponActionOrAParkourMoveHoldsTheGunInTheHandWithoutIk) {
    // Either parameter alone is enough. The limit lies at 0.1 and is exclusive: 0.11 puts the gun
    // in the hand and turns the IK off, and 0.1 gives it back to the stance. Aiming is set so that
    // the return has a clear place to go, the right shoulder's.
    for (const char* param : {"BZWep", "ParkourState"}) {
        player.anim->setFloat(param, 0.11f);
        player.states->Aiming = true;
        step(0.02f);
        EXPECT_TRUE(sitsOn(*pistol, "HandPos")) << param;
        EXPECT_FALSE(player.ik->ikActive) << param;
        // Left at 0.1 for the next pass, so ParkourState is tried while BZWep still stands on the
        // limit without holding the gun.
        player.anim->setFloat(param, 0.1f);
        step(0.02f);
        EXPECT_TRUE(sitsOn(*pistol, "PistolPlaceAimRHS")) << param << " at 0.1: the stance's placement";
        EXPECT_TRUE(player.ik->ikActive);
    }
}

TEST_F(PlacementTest, TheGunPictureGoesToTheLevelScreenEveryFrame) {
    pistol->m_Sprite_Image.texture = 7;
    rifle->m_Sprite_Image.texture = 9;
    std::vector<std::uint32_t> shown;
    // Records each call, so the list shows both how often the picture is sent and which gun it
    // belongs to.
    player.guns->SetImage = [&](const UiSprite& s) { shown.push_back(s.texture); };
    step(0.02f, 2);
    // From slot 0 this leads to slot 1 with no wrap, so the rifle is in hand in the very next
    // frame. That gives two frames of 7 and one of 9, and nothing extra for the switch itself.
    player.guns->SwitchWeapon(1);
    step(0.02f);
    EXPECT_EQ(shown, (std::vector<std::uint32_t>{7, 7, 9}));
}

TEST_F(CombatTest, FistsGoOnAndOffTogether) {
    std::vector<GameObject*> fists;
    Player p = makePlayer([&](GameObject& root, WeaponControl& c) {
        // Both fists start inactive, so the first check cannot pass unless FistOn switches each of
        // them on. No frame runs between the calls: the change is immediate.
        for (const char* n : {"FistL", "FistR"}) {
            GameObject& f = engine.createObject(n, &root.transform());
            f.setActive(false);
            c.FistDamage.emplace_back(&f);
            fists.push_back(&f);
        }
    });
    p.guns->FistOn();
    for (GameObject* f : fists) EXPECT_TRUE(f->activeSelf());
    p.guns->FistOff();
    for (GameObject* f : fists) EXPECT_FALSE(f->activeSelf());
}
