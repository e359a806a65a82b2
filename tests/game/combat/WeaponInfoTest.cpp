// The magazine and the reload cycle of the player's and the enemies' guns, and the aim of the gun's
// aiming transform every physics step.
#include "CombatFixture.h"

using namespace sl;
using sl::testing::CombatTest;

namespace {

// Puts a player on the field with two guns, the pistol in slot 0 and the rifle in slot 1. The
// pointers are filled inside makePlayer's callback, so they are valid only after SetUp has run.
struct ReloadTest : CombatTest {
    Player player{};
    WeaponInfo* pistol = nullptr;
    WeaponInfo* rifle = nullptr;

    void SetUp() override {
        CombatTest::SetUp();
        player = makePlayer([&](GameObject& root, WeaponControl& guns) {
            pistol = &makeGun(root, "Pistol", WeaponType::Pistol);
            rifle = &makeGun(root, "UZI", WeaponType::Rifle);
            guns.Pistol = &pistol->gameObject();
            guns.Rifle = &rifle->gameObject();
        });
        // Each gun gets 12 of 12 rounds and three spare magazines; megazine counts magazines, not
        // rounds. The counts go in before the first step because a gun may later reload itself
        // only if it has had a frame with rounds in it.
        for (WeaponInfo* g : {pistol, rifle}) {
            g->Totalammo = 12;
            g->AmmoLeft = 12;
            g->megazine = 3;
        }
        step(0.02f);  // first frame: slot 0, the pistol in hand
        ASSERT_EQ(player.guns->CurrentGun.get(), pistol);
    }
    // Seconds from now until the gun's magazine is refilled (stepping 0.01 s frames), or -1.
    float secondsUntilRefilled(WeaponInfo& gun, int before) {
        // Watches the spare count rather than the rounds, since it drops when the new magazine
        // goes in. A drop seen on the 150th step returns 1.5. The cap of 400 steps is 4 s, twice
        // the rifle's time, and the -1 after it fails the caller's comparison.
        for (int i = 1; i <= 400; ++i) {
            step(0.01f);
            if (gun.megazine < before) return static_cast<float>(i) * 0.01f;
        }
        return -1;
    }
};

}  // namespace

TEST_F(ReloadTest, AnEmptyMagazineReloadsItselfInThePistolsOrTheRiflesTime) {
    struct Case { int slot; float seconds; };
    for (const Case c : {Case{0, 1.5f}, Case{1, 2.0f}}) {
        player.guns->CurrentSlot = c.slot;
        // CurrentGun follows CurrentSlot only once a frame has run, so reading it before this step
        // would give the previous case's gun.
        step(0.01f);
        WeaponInfo& gun = *player.guns->CurrentGun;
        gun.AmmoLeft = 0;
        const int spare = gun.megazine;
        step(0.01f);
        EXPECT_TRUE(gun.reloading());
        EXPECT_TRUE(player.anim->isTriggerSet("Reload"));
        EXPECT_FALSE(player.states->allowFire);
        EXPECT_TRUE(player.states->Aggressive);
        // Clears the trigger by hand, so that in the second case the check above can only pass on
        // the trigger the rifle's own reload sets.
        player.anim->resetTrigger("Reload");
        // The tolerance of 0.015 s lets the refill land one 0.01 s frame early or late, but not
        // two.
        EXPECT_NEAR(secondsUntilRefilled(gun, spare), c.seconds, 0.015f) << "slot " << c.slot;
        EXPECT_EQ(gun.AmmoLeft, gun.Totalammo);
        EXPECT_EQ(gun.megazine, spare - 1);
        EXPECT_TRUE(player.states->allowFire) << "a completed reload lets the player fire again";
        step(0.01f);
        EXPECT_FALSE(gun.reloading());
    }
}

TEST_F(ReloadTest, TheReloadButtonRefillsAPartlyUsedMagazineOnlyWhenThereIsSomethingToDo) {
    // starts says whether the press should begin a reload. The last two rows pin the limit on
    // BZWep: 0.05 still blocks the reload and 0.049 no longer does.
    struct Case { const char* what; int ammo; int spare; float bzWep; bool starts; };
    const Case cases[] = {
        {"full magazine", 12, 3, 0, false},
        {"one round left", 1, 3, 0, true},
        {"no spare magazine", 5, 0, 0, false},
        {"a weapon action plays", 5, 3, 0.05f, false},
        {"a weapon action is ending", 5, 3, 0.049f, true},
    };
    for (const Case& c : cases) {
        pistol->AmmoLeft = c.ammo;
        pistol->megazine = c.spare;
        player.anim->setFloat("BZWep", c.bzWep);
        // A frame without the button comes first, to separate a reload the press starts from one
        // the gun would start by itself.
        step(0.01f);
        EXPECT_FALSE(pistol->reloading()) << c.what << ": a partly used magazine waits for the button";
        pressButton("Reload");
        step(0.01f);
        releaseButton("Reload");
        EXPECT_EQ(pistol->reloading(), c.starts) << c.what;
        step(0.01f, 5);
        EXPECT_EQ(pistol->reloading(), c.starts) << c.what << ": still loading with rounds in the magazine";
        // Runs past the pistol's 1.5 s, so a started reload is over before the next row overwrites
        // the counts. With 1 round and 3 spares the gun ends at 12 rounds and 2 spares, not 13
        // rounds; where nothing started, both counts must be as they were set.
        engine.runSeconds(1.6f, 0.02f);
        EXPECT_EQ(pistol->AmmoLeft, c.starts ? 12 : c.ammo) << c.what << ": the round left is discarded";
        EXPECT_EQ(pistol->megazine, c.starts ? c.spare - 1 : c.spare) << c.what;
    }
    EXPECT_FALSE(rifle->reloading()) << "the holstered gun never reloads";
}

TEST_F(ReloadTest, AReloadWaitsForTheWeaponActionThenStartsOnceAndTheHolsteredGunWaits) {
    rifle->AmmoLeft = 0;  // holstered and empty
    pistol->AmmoLeft = 0;
    // Holds BZWep high for five frames with the magazine already empty. The wish to reload is not
    // lost meanwhile: the first frame after the value falls to 0 starts it.
    player.anim->setFloat("BZWep", 1.0f);
    step(0.01f, 5);
    EXPECT_FALSE(pistol->reloading());
    player.anim->setFloat("BZWep", 0.0f);
    step(0.01f);
    EXPECT_TRUE(pistol->reloading());
    step(0.01f, 10);
    // A tenth of a second into the reload the spare count is untouched, because a magazine is
    // taken when the reload ends and not when it starts.
    EXPECT_EQ(pistol->megazine, 3);
    // The magazine stays empty through the whole reload, so the condition that started it holds in
    // each of those frames. Ending at 2 spares rather than 1 shows that a running reload is not
    // started again.
    engine.runSeconds(1.6f, 0.02f);
    EXPECT_EQ(pistol->megazine, 2) << "one reload, one magazine";
    EXPECT_EQ(rifle->AmmoLeft, 0);
    EXPECT_EQ(rifle->megazine, 3) << "the holstered gun never reloads";
}

TEST_F(ReloadTest, AGunEmptyBeforeItsFirstFrameNeverReloadsItselfAndRestockSetsSeven) {
    // Made after SetUp and emptied before any step, so this gun has never had a frame with rounds
    // in it.
    WeaponInfo& spare = makeGun(*player.root, "Spare", WeaponType::Rifle);
    spare.AmmoLeft = 0;
    spare.megazine = 20;
    player.guns->Rifle = &spare.gameObject();
    player.guns->CurrentSlot = 1;
    step(0.01f, 30);
    // The gun must really be in hand here; a holstered gun does not reload either, and the next
    // check would then pass for the wrong reason.
    ASSERT_EQ(player.guns->CurrentGun.get(), &spare);
    EXPECT_FALSE(spare.reloading()) << "the permission is raised only while rounds remain";
    EXPECT_EQ(spare.megazine, 20);
    // Restock overwrites the count instead of adding to it: 20 spares become 7, not 27.
    spare.Restock();
    EXPECT_EQ(spare.megazine, 7);
}

TEST_F(ReloadTest, TheReloadPoseIsTakenAfterAFifthOfASecondAndLeftWhenTheMagazineIsIn) {
    GameObject& model = engine.createObject("Model", &pistol->transform());
    model.transform().setLocalPosition({0, 0, 0.1f});
    pistol->m_isChange = true;
    pistol->m_GunObject = &model;
    // The reload pose differs from the normal one in y, z and pitch, so the checks below can tell
    // which of the two the model is in.
    pistol->m_ChangeTransform = {0, -0.2f, 0};
    pistol->m_ChangeRotation = {30, 0, 0};
    // The normal pose is read on the gun's first frame; this gun has had it, so record it again.
    pistol->onFirstFrame();
    pistol->AmmoLeft = 0;
    step(0.01f);
    // The times add up from the step that starts the reload: about 0.15 s is short of the 0.2 s
    // delay, 0.25 s is past it, and 1.55 s is past the pistol's 1.5 s, when the normal pose must
    // be back.
    engine.runSeconds(0.15f, 0.01f);
    EXPECT_NEAR(model.transform().localPosition().z, 0.1f, 1e-5f);
    engine.runSeconds(0.1f, 0.01f);
    EXPECT_NEAR(model.transform().localPosition().y, -0.2f, 1e-5f);
    EXPECT_NEAR(model.transform().localEulerAngles().x, 30.0f, 1e-3f);
    engine.runSeconds(1.3f, 0.01f);
    EXPECT_NEAR(model.transform().localPosition().y, 0.0f, 1e-5f);
    EXPECT_NEAR(model.transform().localPosition().z, 0.1f, 1e-5f);
}

TEST_F(CombatTest, AnEnemysGunReloadsOnlyWhenEmptyInTwoSecondsAndRaisesItsUpperLayer) {
    Enemy enemy = makeEnemy({0, 0, 10});
    WeaponInfo& gun = makeGun(*enemy.root, "Gun", WeaponType::Pistol);
    // GunUser is the enemy's model, and that model's animator is the one that must receive the
    // trigger and the layer weight below.
    gun.GunUser = enemy.model;
    gun.Totalammo = 30;
    gun.AmmoLeft = 5;
    gun.megazine = 2;
    step(0.02f, 3);
    EXPECT_FALSE(gun.reloading()) << "enemies never reload a partly used magazine";
    gun.AmmoLeft = 0;
    step(0.02f);
    ASSERT_TRUE(gun.reloading());
    Animator& anim = *enemy.model->getComponent<Animator>();
    EXPECT_FLOAT_EQ(anim.layerWeight(1), 1.0f);
    EXPECT_TRUE(anim.isTriggerSet("Reload"));
    // At 1.9 s a pistol on the player's 1.5 s would already be full, while the enemies' 2 s is not
    // yet up. The further 0.15 s carries the clock past it.
    engine.runSeconds(1.9f, 0.02f);
    EXPECT_EQ(gun.AmmoLeft, 0) << "a pistol in an enemy's hands takes the enemies' 2 s";
    engine.runSeconds(0.15f, 0.02f);
    EXPECT_EQ(gun.AmmoLeft, 30);
    EXPECT_EQ(gun.megazine, 1);
}

TEST_F(CombatTest, AnEnemysSprayIsFiveTimesThePlayersForTheSameDraws) {
    Player player = makePlayer([&](GameObject& root, WeaponControl&) { makeGun(root, "UZI", WeaponType::Rifle); });
    Enemy enemy = makeEnemy({0, 0, 10});
    WeaponInfo& mine = *player.root->transform().findChild("UZI")->gameObject().getComponent<WeaponInfo>();
    WeaponInfo& theirs = makeGun(*enemy.root, "Gun", WeaponType::Rifle);
    theirs.GunUser = enemy.model;
    mine.MaxSpray = theirs.MaxSpray = 2.0f;
    // Both guns start from the same seed, so their two calls use the same random draws and the
    // results differ only by the factor of 5.
    engine.random().seed(11);
    mine.BulletSpray();
    mine.BulletSpray();
    engine.random().seed(11);
    theirs.BulletSpray();
    theirs.BulletSpray();
    // Without this the ratio checks would prove nothing, as 5 times 0 is still 0.
    EXPECT_NE(mine.XRotation, 0.0f);
    EXPECT_NEAR(theirs.XRotation, 5 * mine.XRotation, 1e-5f);
    EXPECT_NEAR(theirs.YRotation, 5 * mine.YRotation, 1e-5f);
    // The spray adds up over calls: with MaxSpray at 2 a step is at most 1, so two steps stay
    // within 2.
    EXPECT_LE(std::abs(mine.XRotation), 2.0f) << "each step adds at most half the amplitude";
}

TEST_F(CombatTest, ThePlayersAimFollowsTheScreenCentreAndLightsTheAimedEnemysBar) {
    WeaponInfo* gun = nullptr;
    Player player = makePlayer([&](GameObject& root, WeaponControl&) { gun = &makeGun(root, "UZI", WeaponType::Rifle); });
    Enemy enemy = makeEnemy({0.5f, 0, 20});
    // The camera behind the player's shoulder, looking down +Z at the enemy's chest.
    Camera& cam = camera({0.5f, 1.2f, -4}, {0.5f, 1.2f, 20});
    step(0.02f);
    // The enemy stands at z 20 and the near face of its hit box is 0.3 in front of that.
    EXPECT_NEAR(gun->aimPoint().z, 19.7f, 1e-3f) << "on the enemy's hit box";
    EXPECT_TRUE(enemy.bar->TurnONGUI);
    Vector3 toAim = (gun->aimPoint() - gun->BulletSpawner->transform().position()).normalized();
    // A dot product above 0.9999 allows less than one degree between the barrel and the aim.
    EXPECT_GT(Vector3::dot(gun->BulletSpawner->transform().forward(), toAim), 0.9999f);

    // Turned away into the open: the point 100 units out from the ray's start; the bar goes off.
    cam.transform().lookAt({50, 1.2f, -4});
    step(0.02f);
    // The ray starts 3 units in front of the camera, which is at x 0.5, and now runs along +X.
    // With nothing hit, the point is 0.5 + 3 + 100 = 103.5.
    EXPECT_NEAR(gun->aimPoint().x, 0.5f + 3 + 100, 1e-2f);
    EXPECT_FALSE(enemy.bar->TurnONGUI);

    // A wall: the hit point.
    wall({0.5f, 1, 10}, {4, 4, 1});
    cam.transform().lookAt({0.5f, 1.2f, 20});
    step(0.02f);
    // The wall is centred on z 10 and 1 thick, so its near face is at 9.5, well before the enemy
    // at 20.
    EXPECT_NEAR(gun->aimPoint().z, 9.5f, 1e-3f);

    // The player's own hit box in front of the camera ray: the aim point stays where it was.
    const Vector3 before = gun->aimPoint();
    // Puts the player on the ray, which starts at z -1, so the player's own box is met before the
    // wall.
    player.root->transform().setPosition({0.5f, 0, 0});
    cam.transform().setPosition({0.5f, 1.2f, -4});
    step(0.02f);
    EXPECT_NEAR((gun->aimPoint() - before).magnitude(), 0.0f, 1e-5f);
}

TEST_F(CombatTest, AnEnemysGunAimsOneUnitAboveItsTarget) {
    Enemy enemy = makeEnemy({0, 0, 0});
    WeaponInfo& gun = makeGun(*enemy.root, "Gun", WeaponType::Rifle);
    gun.GunUser = enemy.model;
    GameObject& target = engine.createObject("Target");
    target.transform().setPosition({10, 0, 10});
    step(0.02f);
    const Vector3 before = gun.BulletSpawner->transform().forward();
    EXPECT_NEAR(Vector3::dot(before, Vector3::forward()), 1.0f, 1e-5f) << "no target: no turn";
    enemy.brain->Target = &target;
    step(0.02f);
    // The target stands at y 0 and the expected point at y 1. The direction is taken from the
    // spawner's position after the step, because that is where the barrel turns.
    const Vector3 aim = (Vector3{10, 1, 10} - gun.BulletSpawner->transform().position()).normalized();
    EXPECT_GT(Vector3::dot(gun.BulletSpawner->transform().forward(), aim), 0.9999f);
}
