// A character's Health tells whoever spawned it what happened, after its own effects, and never
// reaches into the level itself.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/combat/Health.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace sl;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Records each Health callback as text in one list, so a single comparison checks which events
// came, how often and in what order.
struct HealthEvents : ::testing::Test {
    Engine engine;
    std::vector<std::string> events;
    Health* health = nullptr;

    Health& spawn(bool player) {
        GameObject& o = engine.createObject(player ? "Player" : "Enemy");
        health = &o.addComponent<Health>();
        health->m_player = player;
        health->onHurt = [this](Health& h) { events.push_back("hurt " + std::to_string(static_cast<int>(h.health))); };
        // The text also carries the state seen inside the callback: plain "died" means alive was
        // already false, and plain "revived" that it was already true.
        health->onDied = [this](Health& h) { events.push_back(h.alive ? "died while alive" : "died"); };
        health->onRevived = [this](Health& h) { events.push_back(h.alive ? "revived" : "revived while dead"); };
        // Plain "left play" appears when the object is already inactive and its health is back at
        // the maximum; otherwise a suffix makes the comparison fail.
        health->onLeftPlay = [this](Health& h) {
            events.push_back(std::string("left play") + (h.gameObject().activeSelf() ? " active" : "") +
                             (h.health == h.maxHealth() ? "" : " hurt"));
        };
        // The first frame brings the character to life and records "revived", which is why most
        // tests clear the list after spawning.
        engine.step(kDt);
        return *health;
    }
};

TEST_F(HealthEvents, HurtDiedAndRevivedComeOnceEachInTheOrderTheyHappen) {
    Health& h = spawn(false);
    EXPECT_EQ(events, (std::vector<std::string>{"revived"})) << "a character comes into play alive";
    events.clear();

    h.Takedamage(30);
    h.Invincible = true;
    // A hit while invincible neither costs health nor reports anything, so the next one counts
    // from 70: 70 - 80 = -10.
    h.Takedamage(30);
    h.Invincible = false;
    h.Takedamage(80);
    engine.step(kDt);
    // A second frame while dead must not report the death again.
    engine.step(kDt);
    // Raising health directly is enough to revive; the change is noticed in the next step.
    h.health = 50;
    engine.step(kDt);
    EXPECT_EQ(events, (std::vector<std::string>{"hurt 70", "hurt -10", "died", "revived"}));
}

TEST_F(HealthEvents, AnEnemyLeavesPlayFullOfHealthAfterTheDelayItIsGiven) {
    Health& h = spawn(false);
    events.clear();
    h.Takedamage(500);
    engine.step(kDt);
    h.leavePlayIn(5.0f);
    // 4.9 seconds stop just short of the 5 second delay, and the further 0.2 pass it.
    engine.runSeconds(4.9f);
    EXPECT_EQ(events, (std::vector<std::string>{"hurt -400", "died"}));
    engine.runSeconds(0.2f);
    EXPECT_EQ(events, (std::vector<std::string>{"hurt -400", "died", "left play"}));
    EXPECT_FALSE(h.gameObject().activeSelf());
}

TEST_F(HealthEvents, APlayerRespawnsInPlaceWithoutLeavingPlay) {
    Health& h = spawn(true);
    events.clear();
    h.Takedamage(500);
    engine.step(kDt);
    h.Respawn();
    engine.step(kDt);
    EXPECT_EQ(events, (std::vector<std::string>{"hurt -400", "died", "revived"}));
    EXPECT_TRUE(h.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(h.health, h.maxHealth());
}

// The callbacks are left empty, so this also checks that hurt and death work with nobody
// listening.
TEST_F(HealthEvents, NoListenersIsNoLevel) {
    GameObject& o = engine.createObject("Loner");
    Health& h = o.addComponent<Health>();
    engine.step(kDt);
    h.Takedamage(500);
    engine.step(kDt);
    EXPECT_FALSE(h.alive);
    // Death by itself starts no timer: leavePlayIn was not called, so the object stays active.
    engine.runSeconds(6);
    EXPECT_TRUE(o.activeSelf()) << "nobody sent it out of play";
}

}  // namespace
