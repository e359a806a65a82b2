#include "PhysicsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace sl;
using sl::test::PhysicsFixture;

namespace {

constexpr float kContactStep = 0.02f;  // one frame = one physics step

// Writes "<tag> enter|stay|exit|hit <other object>" for every contact call it receives.
struct ContactLog : Component {
    std::vector<std::string>* out;
    std::string tag;
    ContactLog(std::vector<std::string>* o, std::string t) : out(o), tag(std::move(t)) {}
    void onTriggerEnter(Collider& other) override { out->push_back(tag + " enter " + other.gameObject().name()); }
    void onTriggerStay(Collider& other) override { out->push_back(tag + " stay " + other.gameObject().name()); }
    void onTriggerExit(Collider& other) override { out->push_back(tag + " exit " + other.gameObject().name()); }
    void onCollisionEnter(const Collision& c) override { out->push_back(tag + " hit " + c.gameObject()->name()); }
};

struct TriggerFixture : PhysicsFixture {
    std::vector<std::string> log;
    TriggerFixture() {
        volume->gameObject().addComponent<ContactLog>(&log, "V");
        mover->gameObject().addComponent<ContactLog>(&log, "M");
        crateBody->gameObject().setActive(false);  // keeps the log to the two under test
    }
    std::vector<std::string> frame() {
        log.clear();
        engine.step(kContactStep);
        return log;
    }
    void moveInside() { mover->transform().setPosition({0, 1, -6}); }
    void moveOutside() { mover->transform().setPosition({-2, 1, 0}); }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST(PhysicsContacts, EnterStayExitEachPhysicsStepOnBothSides) {
    TriggerFixture f;
    EXPECT_EQ(f.frame(), Lines{});
    f.moveInside();
    EXPECT_EQ(f.frame(), (Lines{"V enter mover", "M enter volume", "V stay mover", "M stay volume"}));
    EXPECT_EQ(f.frame(), (Lines{"V stay mover", "M stay volume"}));
    f.moveOutside();
    EXPECT_EQ(f.frame(), (Lines{"V exit mover", "M exit volume"}));
    EXPECT_EQ(f.frame(), Lines{});
}

TEST(PhysicsContacts, StaysFollowPhysicsStepsInScaledTime) {
    TriggerFixture f;
    f.moveInside();
    f.engine.step(kContactStep);
    f.log.clear();
    f.engine.step(0.05f);  // two steps (and a remainder)
    EXPECT_EQ(f.log, (Lines{"V stay mover", "M stay volume", "V stay mover", "M stay volume"}));
    f.engine.time().timeScale = 0;
    EXPECT_EQ(f.frame(), Lines{}) << "paused: no physics step";
}

TEST(PhysicsContacts, DeactivatedObjectGetsNothingAndTheOtherSideHearsTheExitNextStep) {
    TriggerFixture f;
    f.moveInside();
    f.frame();
    f.mover->gameObject().setActive(false);
    EXPECT_EQ(f.frame(), (Lines{"V exit mover"}));
    EXPECT_EQ(f.frame(), Lines{});
    f.mover->gameObject().setActive(true);
    EXPECT_EQ(f.frame(), (Lines{"V enter mover", "M enter volume", "V stay mover", "M stay volume"}))
        << "coming back is a fresh enter";
}

TEST(PhysicsContacts, DisabledColliderLeavesAndReturns) {
    TriggerFixture f;
    f.moveInside();
    f.frame();
    f.mover->setEnabled(false);
    EXPECT_EQ(f.frame(), (Lines{"V exit mover", "M exit volume"})) << "the object is active, its collider is not";
    f.mover->setEnabled(true);
    EXPECT_EQ(f.frame(), (Lines{"V enter mover", "M enter volume", "V stay mover", "M stay volume"}));
}

TEST(PhysicsContacts, DestroyedObjectIsNamedInAnExitOnlyWhileItStillExists) {
    // Destroyed during a frame's updates: gone at that frame's end, so the next step has no one to
    // name and the pair ends without a call.
    struct DestroyOnUpdate : Component {
        bool armed = false;
        void onUpdate() override {
            if (armed) engine().destroy(gameObject());
        }
    };
    TriggerFixture f;
    auto& fuse = f.mover->gameObject().addComponent<DestroyOnUpdate>();
    f.moveInside();
    f.frame();
    fuse.armed = true;
    EXPECT_EQ(f.frame(), (Lines{"V stay mover", "M stay volume"})) << "the stays come before the updates";
    EXPECT_EQ(f.frame(), Lines{});

    // Destroyed before a step of the same frame: the collider still exists at that step, so the
    // volume hears of the exit; the dying object itself is not called.
    TriggerFixture g;
    g.moveInside();
    g.frame();
    g.engine.destroy(g.mover->gameObject());
    EXPECT_EQ(g.frame(), (Lines{"V exit mover"}));
    EXPECT_EQ(g.frame(), Lines{});
}

TEST(PhysicsContacts, VolumeThatDeactivatesItsTreeOnEnterTellsTheVisitorOfTheExit) {
    // The tutorial's marked spot: on the player's enter, the spot's whole tree goes away.
    struct HideTreeOnEnter : Component {
        void onTriggerEnter(Collider&) override { transform().root().gameObject().setActive(false); }
    };
    TriggerFixture f;
    GameObject& spot = f.engine.createObject("spot");
    f.volume->transform().setParent(&spot.transform());
    f.volume->gameObject().addComponent<HideTreeOnEnter>();
    f.moveInside();
    EXPECT_EQ(f.frame(), (Lines{"V enter mover"}))
        << "the volume's later components and the mover are not called once the volume is gone";
    EXPECT_EQ(f.frame(), (Lines{"M exit volume"}));
    EXPECT_EQ(f.frame(), Lines{});
}

TEST(PhysicsContacts, ObjectDestroyedByAContactCallIsNotCalledAgain) {
    struct DestroyVisitor : Component {
        void onTriggerEnter(Collider& other) override { engine().destroy(other.gameObject()); }
    };
    TriggerFixture f;
    f.volume->gameObject().addComponent<DestroyVisitor>();
    f.moveInside();
    EXPECT_EQ(f.frame(), (Lines{"V enter mover"}));
    EXPECT_EQ(f.frame(), Lines{});
}

TEST(PhysicsContacts, StaticVolumesIgnoreStaticCollidersAndOtherVolumes) {
    PhysicsFixture f;
    std::vector<std::string> log;
    f.volume->gameObject().addComponent<ContactLog>(&log, "V");
    // A static wall and a second, static trigger inside the volume; the crate is far away.
    f.box("pillar", {0, 1, -6}, {0.5f, 2, 0.5f}, false);
    auto& other = f.box("other volume", {0.5f, 1, -6}, {1, 1, 1}, false);
    other.setTrigger(true);
    // A moving trigger (kinematic body) still does not report another trigger.
    f.mover->setTrigger(true);
    f.mover->transform().setPosition({0, 1, -6});
    f.engine.runFrames(3, kContactStep);
    EXPECT_EQ(log, Lines{});
}

TEST(PhysicsContacts, SeveralVisitorsAreReportedInRegistrationOrder) {
    TriggerFixture f;
    GameObject& second = f.engine.createObject("second");
    second.transform().setPosition({0.5f, 1, -6});
    second.addComponent<RigidBody>(1.0f, true);
    second.addComponent<SphereCollider>(0.3f);
    second.addComponent<ContactLog>(&f.log, "S");
    f.moveInside();
    EXPECT_EQ(f.frame(), (Lines{"V enter mover", "M enter volume", "V enter second", "S enter volume",
                                "V stay mover", "M stay volume", "V stay second", "S stay volume"}));
}

TEST(PhysicsContacts, FallingCrateGetsOneCollisionEnterWithTheFloor) {
    for (bool merged : {true, false}) {
        PhysicsFixture f(merged);
        std::vector<std::string> log;
        struct Impact : Component {
            Collision seen;
            int count = 0;
            void onCollisionEnter(const Collision& c) override {
                seen = c;
                ++count;
            }
        };
        auto& impact = f.crate->gameObject().addComponent<Impact>();
        f.crate->gameObject().addComponent<ContactLog>(&log, "C");
        f.floor->gameObject().addComponent<ContactLog>(&log, "F");
        f.crate->transform().setPosition({2, 3, -2});
        f.engine.runFrames(150, kContactStep);  // falls, lands, rests
        EXPECT_EQ(log, (Lines{"F hit crate", "C hit floor"})) << (merged ? "merged" : "separate");
        ASSERT_EQ(impact.count, 1);
        EXPECT_EQ(impact.seen.collider.get(), f.floor);
        EXPECT_FALSE(impact.seen.rigidBody);
        ASSERT_GT(impact.seen.contactCount, 0);
        EXPECT_NEAR(impact.seen.contacts[0].normal.y, 1.0f, 1e-3f) << "points from the floor to the crate";
        EXPECT_GT(impact.seen.relativeVelocity.y, 4.0f) << "the floor rises towards the falling crate";
        EXPECT_NEAR(f.crate->transform().position().y, 0.5f, 0.02f);
    }
}

// Trigger pairs of boxes, spheres and capsules are decided by an overlap test: a shape held deep
// inside a big volume, one just touching it and one just apart, in every pairing and both orders.
TEST(PhysicsContacts, TriggerOverlapOfBoxesSpheresAndCapsulesInsideTouchingAndApart) {
    enum class Shape { Box, Sphere, Capsule };
    auto add = [](GameObject& o, Shape s, float size) -> Collider& {
        switch (s) {
            case Shape::Box: return o.addComponent<BoxCollider>(Vector3{size, size, size});
            case Shape::Sphere: return o.addComponent<SphereCollider>(size * 0.5f);
            case Shape::Capsule: break;
        }
        return o.addComponent<CapsuleCollider>(size * 0.25f, size);
    };
    const Shape shapes[] = {Shape::Box, Shape::Sphere, Shape::Capsule};
    for (Shape volumeShape : shapes)
        for (Shape visitorShape : shapes)
            for (bool triggerMoves : {true, false}) {
                SCOPED_TRACE(::testing::Message()
                             << static_cast<int>(volumeShape) << " " << static_cast<int>(visitorShape)
                             << (triggerMoves ? " moving volume" : " moving visitor"));
                Engine e;
                e.addSystem(std::make_unique<PhysicsWorld>());
                std::vector<std::string> log;
                GameObject& v = e.createObject("volume");
                v.transform().setPosition({0, 10, 0});
                add(v, volumeShape, 20).setTrigger(true);  // 20 m across: a sight range
                v.addComponent<ContactLog>(&log, "V");
                GameObject& m = e.createObject("visitor");
                add(m, visitorShape, 1);
                (triggerMoves ? v : m).addComponent<RigidBody>(1.0f, true);
                auto stays = [&](const Vector3& at) {
                    m.transform().setPosition(at);
                    log.clear();
                    e.step(kContactStep);
                    e.step(kContactStep);
                    return std::count(log.begin(), log.end(), std::string("V stay visitor")) > 0;
                };
                EXPECT_TRUE(stays({1, 10, 2})) << "deep inside";
                EXPECT_TRUE(stays({0, 10, -1})) << "at the centre";
                // The volume's near face (box), surface (sphere) or side (capsule) on the x axis is at
                // x = 10 for the box and the sphere and 5 for the capsule; the visitor reaches 0.5 m
                // (0.25 m for a capsule) to each side.
                const float face = volumeShape == Shape::Capsule ? 5.0f : 10.0f;
                const float reach = visitorShape == Shape::Capsule ? 0.25f : 0.5f;
                EXPECT_TRUE(stays({face + reach - 0.1f, 10, 0})) << "touching";
                EXPECT_FALSE(stays({face + reach + 0.3f, 10, 0})) << "apart";
            }
}

TEST(PhysicsContacts, MoreTouchingPairsThanThePoolHoldsAllLandAndReport) {
    // A pool of 2 for 12 crates dropped on a floor: the pairs past the pool come from the heap and
    // behave the same (every crate lands, stays on the floor and is told of the hit).
    Engine engine;
    PhysicsSettings settings;
    settings.contactPoolSize = 2;
    engine.addSystem(std::make_unique<PhysicsWorld>(settings));
    GameObject& floor = engine.createObject("floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>(Vector3{40, 1, 40});
    std::vector<std::string> log;
    std::vector<GameObject*> crates;
    for (int i = 0; i < 12; ++i) {
        GameObject& c = engine.createObject("crate " + std::to_string(i));
        c.transform().setPosition({static_cast<float>(i % 4) * 3 - 4.5f, 1.0f, static_cast<float>(i / 4) * 3 - 3});
        c.addComponent<RigidBody>(5.0f);
        c.addComponent<BoxCollider>(Vector3{1, 1, 1});
        c.addComponent<ContactLog>(&log, c.name());
        crates.push_back(&c);
    }
    for (int frame = 0; frame < 100; ++frame) engine.step(kContactStep);
    for (GameObject* c : crates) {
        EXPECT_NEAR(c->transform().position().y, 0.5f, 0.05f) << c->name() << " rests on the floor";
        EXPECT_NE(std::find(log.begin(), log.end(), c->name() + " hit floor"), log.end()) << c->name();
    }
}
