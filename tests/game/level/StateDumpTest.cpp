// What `dump scene` tells a tester about a level in play: the characters' health, the guns'
// rounds, the camera's angles, the enemies' targets and the waves; `dump scene all` also lists the
// pooled objects that wait inactive.
#include "LevelFixture.h"

#include <set>
#include <string>

#include "engine/script/detail/StateDumps.h"
#include "game/ai/ZarnAI_Brain.h"

using namespace sl;
using sl::testing::LevelTest;
using detail::Json;

namespace {

// The objects of a scene dump whose "state" has an entry for `component`.
std::vector<const Json*> withState(const Json& objects, const char* component) {
    // The returned pointers reach into `objects`, so the caller has to keep that Json alive and
    // unchanged while it uses them. The callers here store the dump in a named variable first;
    // passing `sceneDump(...)` straight in would leave the pointers dangling.
    std::vector<const Json*> out;
    // "state" is tested before it is indexed, because an object without dumped state may lack the
    // key and this const Json cannot gain one on reading.
    for (const Json& o : objects)
        if (o.contains("state") && o["state"].contains(component)) out.push_back(&o);
    return out;
}

// Returns its own copy of the "objects" array, a snapshot that does not follow the engine.
// Comparing it with live values such as `activeEnemies()` holds as long as no frame is stepped
// after the dump.
Json sceneDump(const Engine& engine, bool all) {
    Json line = detail::lineStart(engine);
    detail::fillSceneDump(engine, line, all);
    return line["objects"];
}

TEST_F(LevelTest, TheSceneDumpShowsCharactersGunsCameraAndWaves) {
    // Set before the level opens, so that the player starts with it: the dump must later show 180
    // as the maximum and 180 - 30 = 150 as the health.
    profile->m_Number_Health_Player = 180;
    openLevel(3, GameLevel::Normal);
    waitForWave();
    GameObject& player = *level().m_targetPlayer;
    // `at(0)` throws on an empty list, so a wave without enemies fails the test here instead of
    // reading past the end.
    GameObject* enemy = activeEnemies().at(0);
    enemy->getComponent<Health>()->Takedamage(5);  // a hit turns the enemy on the player
    player.getComponent<Health>()->Takedamage(30);
    // The frames run between the hits and the dump, so the struck enemy's brain can take up its
    // target before the snapshot.
    engine.runFrames(2, kDt);

    const Json objects = sceneDump(engine, false);
    const auto levels = withState(objects, "GameManager");
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ((*levels[0])["state"]["GameManager"]["level"], 3);
    EXPECT_EQ((*levels[0])["state"]["GameManager"]["difficulty"], "Normal");
    EXPECT_EQ((*levels[0])["state"]["GameManager"]["player"], player.name());

    const auto wavesDumped = withState(objects, "AIMng");
    ASSERT_EQ(wavesDumped.size(), 1u);
    const Json& w = (*wavesDumped[0])["state"]["AIMng"];
    EXPECT_EQ(w["wave"], 1);
    EXPECT_EQ(w["waves"], waves().m_number_Max_Wave);
    EXPECT_EQ(w["enemiesLeft"], static_cast<int>(activeEnemies().size()));
    EXPECT_EQ(w["enemiesTotal"], 5 + 3);
    EXPECT_EQ(w["kills"], 0);

    // The player's expectations sit inside a loop that may match nothing; this flag keeps the test
    // from passing when the player is absent from the dump.
    bool sawPlayer = false;
    for (const Json* o : withState(objects, "Health")) {
        const Json& h = (*o)["state"]["Health"];
        const std::string path = (*o)["path"];
        // A path ends in the object's own name, so the suffix picks the player from among the
        // other characters that have Health.
        if (path.size() >= player.name().size() && path.ends_with(player.name())) {
            sawPlayer = true;
            EXPECT_EQ(h["health"], 150);
            EXPECT_EQ(h["maxHealth"], 180);
            EXPECT_EQ(h["alive"], true);
            EXPECT_EQ(h["Invincible"], false);
        }
    }
    EXPECT_TRUE(sawPlayer);
    // One enemy was hit above, so one brain may name the player. A higher count would mean that
    // the others had noticed him by themselves, or that the hit had alerted more than its victim.
    int onThePlayer = 0, brains = 0;
    for (const Json* o : withState(objects, "ZarnAI_Brain")) {
        ++brains;
        if ((*o)["state"]["ZarnAI_Brain"]["target"] == player.name()) ++onThePlayer;
    }
    EXPECT_EQ(brains, static_cast<int>(activeEnemies().size()));
    EXPECT_EQ(onThePlayer, 1) << "only the enemy that was hit has the player as its target";

    const auto guns = withState(objects, "WeaponInfo");
    ASSERT_FALSE(guns.empty());
    for (const Json* g : guns) {
        // Stricter than `is_number()`: a round count written as 30.0 would fail, since rounds are
        // dumped as integers.
        EXPECT_TRUE((*g)["state"]["WeaponInfo"]["AmmoLeft"].is_number_integer()) << (*g)["path"];
        EXPECT_TRUE((*g)["state"]["WeaponInfo"]["megazine"].is_number_integer()) << (*g)["path"];
    }

    const auto cameras = withState(objects, "CameraRig");
    ASSERT_EQ(cameras.size(), 1u);
    const Json& rig = (*cameras[0])["state"]["CameraRig"];
    EXPECT_EQ(rig["target"], player.name());
    EXPECT_GT(rig["distance"].get<double>(), 1.0);
    // The rig starts level behind the shoulder; the pitch stays within its limits.
    EXPECT_GE(rig["pitch"].get<double>(), -30.0);
    EXPECT_LE(rig["pitch"].get<double>(), 70.0);
    EXPECT_TRUE(rig["yaw"].is_number());
}

TEST_F(LevelTest, DumpSceneAllListsThePooledEnemiesThatWaitInactive) {
    openLevel(1, GameLevel::Easy);
    waitForWave();
    // Both dumps are taken without a frame between them, so the `all` flag is what makes them
    // differ.
    const Json active = sceneDump(engine, false);
    const Json all = sceneDump(engine, true);
    EXPECT_GT(all.size(), active.size());
    int inactiveEnemies = 0, activeEnemiesListed = 0;
    for (const Json* o : withState(all, "ZarnAI_Brain")) {
        // The "active" key belongs to the full dump; the last loop of this test checks that the
        // short one leaves it out. Asserting it here keeps the next line from indexing a missing
        // key.
        ASSERT_TRUE(o->contains("active"));
        if ((*o)["active"] == false) {
            ++inactiveEnemies;
            EXPECT_TRUE((*o)["state"].contains("Health")) << "an inactive object still tells its state";
        } else {
            ++activeEnemiesListed;
        }
    }
    EXPECT_GT(inactiveEnemies, 0) << "the pool holds more soldiers than the first wave uses";
    EXPECT_EQ(activeEnemiesListed, static_cast<int>(activeEnemies().size()));
    for (const Json& o : active) EXPECT_FALSE(o.contains("active"));
}

// The fight's pieces on a real level: the pool's free copies by tag, every hit box naming its
// character, the surfaces that pick the impact effects, and the player's guns with their holder.
TEST_F(LevelTest, TheSceneDumpShowsThePoolHitBoxesSurfacesAndThePlayersGuns) {
    openLevel(1, GameLevel::Easy);
    waitForWave();
    GameObject& player = *level().m_targetPlayer;
    const Json all = sceneDump(engine, true);

    const auto pools = withState(all, "ObjectPolling");
    ASSERT_EQ(pools.size(), 1u);
    const Json& pool = (*pools[0])["state"]["ObjectPolling"];
    int inactiveSoldiers = 0;
    // Each comparison adds 0 or 1, which counts the soldiers waiting inactive. The pool's own
    // "free.AI" figure must agree, so a soldier switched off but not given back, or given back
    // while still active, shows up as a mismatch.
    for (const Json* o : withState(all, "ZarnAI_Brain")) inactiveSoldiers += (*o)["active"] == false;
    EXPECT_EQ(pool["free.AI"], inactiveSoldiers);
    for (const char* tag : {"free.HealthBox", "free.Blood", "free.ConcreteImpact", "free.MetalImpact"})
        EXPECT_GT(pool[tag].get<int>(), 0) << tag;
    // A lower bound: the total also takes in other tags and may include copies in use, so it can
    // exceed the sum of these two.
    EXPECT_GE(pool["pooledObjects"].get<int>(), pool["free.AI"].get<int>() + pool["free.Blood"].get<int>());

    int playerBoxes = 0, enemyBoxes = 0;
    for (const Json* o : withState(all, "Hitmark")) {
        const std::string path = (*o)["path"];
        const std::string owner = (*o)["state"]["Hitmark"]["HealthScript"];
        // This has to stop the test before the path check: with an empty owner the search below
        // would be for "/" alone, which nearly any nested path contains.
        ASSERT_FALSE(owner.empty()) << path;
        // The slash makes the owner a parent in the path and ends its name: "Enemy_1/" is not
        // found in "Enemy_10/Head", while a bare "Enemy_1" would be.
        EXPECT_NE(path.find(owner + "/"), std::string::npos) << path << " names " << owner;
        if (owner == player.name()) ++playerBoxes;
        else ++enemyBoxes;
        EXPECT_TRUE((*o)["state"]["Hitmark"]["DamageMultiplier"].is_number()) << path;
    }
    EXPECT_GT(playerBoxes, 0);
    EXPECT_GT(enemyBoxes, 0);

    const std::set<std::string> materials{"metal", "wood", "brick", "water", "glass", "dirt"};
    const auto surfaces = withState(all, "SurfaceType");
    ASSERT_FALSE(surfaces.empty());
    for (const Json* o : surfaces)
        EXPECT_TRUE(materials.count((*o)["state"]["SurfaceType"]["TypeOfSurface"].get<std::string>())) << (*o)["path"];

    // Keeps the active soldier found so far. A second active one trips the null check in the loop,
    // and none at all trips the assertion after it.
    const Json* shown = nullptr;  // the chosen soldier; the others wait inactive
    for (const Json* o : withState(all, "WeaponControl"))
        if ((*o)["active"] == true) {
            EXPECT_EQ(shown, nullptr) << "one soldier in play";
            shown = o;
        }
    ASSERT_NE(shown, nullptr);
    // The whole path equals the name here, so the player must be a root object of the scene.
    EXPECT_EQ((*shown)["path"], player.name());
    const Json& c = (*shown)["state"]["WeaponControl"];
    EXPECT_EQ(c["Pistol"], "Pistol") << "the default loadout: the pistol in slot 0";
    EXPECT_EQ(c["Rifle"], "UZI");
    EXPECT_EQ(c["m_nowSlot"], 0);
    EXPECT_EQ(c["RIFLE"], false) << "the long gun is on the holster";
    EXPECT_LE(c["FireFree"].get<double>(), 0.5) << "no trigger held";
    int playerGuns = 0;
    for (const Json* g : withState(all, "WeaponInfo")) {
        const Json& w = (*g)["state"]["WeaponInfo"];
        // Leaves out the enemies' guns by their user and the player's stowed ones by their active
        // flag, so that the count below is of the loadout.
        if (w["GunUser"] != player.name() || (*g)["active"] == false) continue;  // the guns he carries unused
        ++playerGuns;
        EXPECT_TRUE(w["crosshairPoint"].is_array()) << (*g)["path"];
        EXPECT_TRUE(w["nextFire"].is_number()) << (*g)["path"];
        EXPECT_TRUE(w["Setreload"].is_boolean()) << (*g)["path"];
    }
    EXPECT_EQ(playerGuns, 2) << "the loadout's two guns are out";

    // The pistol at the hip is held in the right hand only.
    const Json* hands = nullptr;
    for (const Json* o : withState(all, "IKControl"))
        if ((*o)["active"] == true) hands = o;
    ASSERT_NE(hands, nullptr);
    EXPECT_EQ((*hands)["state"]["IKControl"]["ikActive"], true);
    EXPECT_EQ((*hands)["state"]["IKControl"]["rightHandObj"], "RightHand_R");
    EXPECT_EQ((*hands)["state"]["IKControl"]["leftHandObj"], "");
}

// Every pooled soldier has a name of his own, so successive dumps tell them apart; the pool still
// hands them out by their shared tag.
TEST_F(LevelTest, PooledEnemiesHaveDistinctNamesAndShareTheirTag) {
    openLevel(1, GameLevel::Easy);
    waitForWave();
    // Sets drop duplicates, so a set as large as the soldier count proves that no two entries were
    // equal.
    std::set<std::string> paths, names;
    int soldiers = 0;
    const Json all = sceneDump(engine, true);
    for (const Json* o : withState(all, "ZarnAI_Brain")) {
        ++soldiers;
        const std::string path = (*o)["path"].get<std::string>();
        paths.insert(path);
        // Keeps what follows the last slash: "Pool/Enemy_0" gives "Enemy_0". Without a slash
        // `rfind` returns npos, npos + 1 wraps to 0, and the whole path is kept.
        names.insert(path.substr(path.rfind('/') + 1));
        EXPECT_EQ((*o)["tag"], "AI");
    }
    // With a single soldier the uniqueness checks below would hold trivially.
    EXPECT_GT(soldiers, 1);
    EXPECT_EQ(static_cast<int>(paths.size()), soldiers) << "no two soldiers share a path";
    // Stronger than the check on paths, where two soldiers of the same name under different
    // parents would still pass.
    EXPECT_EQ(static_cast<int>(names.size()), soldiers) << "nor a name, wherever they wait";
    EXPECT_TRUE(names.count("Enemy_0")) << "named after the template, numbered from 0";
    EXPECT_TRUE(names.count("Enemy_Pistol_0"));
}

}  // namespace
