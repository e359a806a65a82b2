/*
 * Checks which lifecycle calls a component receives and in what order, by having Recorder append
 * its id and the call's name to a vector owned by the test. A test builds its own Engine, changes
 * activation, enabling or existence, steps frames, and compares the log with an exact list.
 * Clearing the log between phases limits a comparison to the calls made since. The last two tests
 * look at object state and counters instead. The log is declared before the engine because members
 * of the engine still write to it during teardown.
 */
#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace sl;

namespace {

// Records every engine call it receives, as "name:call".
struct Recorder : Component {
    std::vector<std::string>* log;
    std::string id;
    Recorder(std::vector<std::string>* l, std::string name) : log(l), id(std::move(name)) {}
    void onCreate() override { log->push_back(id + ":create"); }
    void onEnable() override { log->push_back(id + ":enable"); }
    void onDisable() override { log->push_back(id + ":disable"); }
    void onFirstFrame() override { log->push_back(id + ":first"); }
    void onUpdate() override { log->push_back(id + ":update"); }
    void onLateUpdate() override { log->push_back(id + ":late"); }
    void onDestroy() override { log->push_back(id + ":destroy"); }
};

// Copies the log in order, leaving out entries that contain the given text. Callers pass the colon
// too, as in ":late", so that an id containing the same letters isn't dropped.
std::vector<std::string> without(const std::vector<std::string>& log, const std::string& call) {
    std::vector<std::string> out;
    for (auto& s : log)
        if (s.find(call) == std::string::npos) out.push_back(s);
    return out;
}

}  // namespace

TEST(Lifecycle, OrderOfCallsWithinAFrameAndAcrossFrames) {
    std::vector<std::string> log;  // outlives the engine, which reports to it when it closes
    Engine e;
    GameObject& o = e.createObject("o");
    o.addComponent<Recorder>(&log, "a");
    o.addComponent<Recorder>(&log, "b");
    // Creation and enabling happen inside addComponent on an active object, so a is fully enabled
    // before b exists and no frame has to run.
    EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable", "b:create", "b:enable"}));
    log.clear();
    e.step(1.0f / 60);
    // A stage finishes for both components before the next begins: b's first frame comes before
    // a's update.
    EXPECT_EQ(log, (std::vector<std::string>{"a:first", "b:first", "a:update", "b:update", "a:late", "b:late"}));
    log.clear();
    e.step(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"a:update", "b:update", "a:late", "b:late"}));
}

TEST(Lifecycle, InactiveObjectsWaitAndParentsDecideActivity) {
    std::vector<std::string> log;  // outlives the engine, which reports to it when it closes
    Engine e;
    GameObject& parent = e.createObject("parent");
    GameObject& child = e.createObject("child", &parent.transform());
    // The parent is switched off before the component is added, so even onCreate is held back.
    parent.setActive(false);
    child.addComponent<Recorder>(&log, "c");
    e.runFrames(3);
    EXPECT_TRUE(log.empty()) << "nothing runs under an inactive parent";
    // The child's own flag is untouched by its parent; activity in the hierarchy combines the two.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.setActive(true);
    // Activation delivers the held-back calls at once, inside setActive, while the first frame
    // waits for the next step.
    EXPECT_EQ(log, (std::vector<std::string>{"c:create", "c:enable"}));
    log.clear();
    e.step(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"c:first", "c:update", "c:late"}));
    log.clear();
    // Switching off and on between two steps still yields a disable and an enable; the pair isn't
    // cancelled out.
    parent.setActive(false);
    parent.setActive(true);
    e.step(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"c:disable", "c:enable", "c:update", "c:late"}))
        << "creation and the first frame happen once only";
}

TEST(Lifecycle, DisabledComponentIsCreatedButNotStartedUntilEnabled) {
    std::vector<std::string> log;  // outlives the engine, which reports to it when it closes
    Engine e;
    GameObject& o = e.createObject("o");
    o.setActive(false);
    Recorder& r = o.addComponent<Recorder>(&log, "r");
    // The component is disabled while its object is inactive and so not yet created. Activation
    // then creates it but skips enabling.
    r.setEnabled(false);
    o.setActive(true);
    e.runFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"r:create"}));
    r.setEnabled(true);
    e.step(1.0f / 60);
    // Late updates are filtered out here; the rest shows that enabling picks up the first frame
    // that was missed, ahead of the update.
    EXPECT_EQ(without(log, ":late"), (std::vector<std::string>{"r:create", "r:enable", "r:first", "r:update"}));
}

TEST(Lifecycle, DestructionIsDeferredAndTakesChildrenAndHandlesGoEmpty) {
    std::vector<std::string> log;  // outlives the engine, which reports to it when it closes
    Engine e;
    GameObject& parent = e.createObject("parent");
    GameObject& child = e.createObject("child", &parent.transform());
    Recorder& pr = parent.addComponent<Recorder>(&log, "p");
    child.addComponent<Recorder>(&log, "c");
    // Handles to the parent, its child and a component are taken up front, to see that destroying
    // the parent alone empties them all.
    Ref<GameObject> parentRef(&parent), childRef(&child);
    Ref<Recorder> recRef(&pr);
    e.step(1.0f / 60);
    log.clear();
    e.destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    e.step(1.0f / 60);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recRef);
    // Both components are disabled before either is destroyed, parent first, so a disable handler
    // runs while the other component still exists. Updates are filtered out, which leaves open
    // whether doomed components still run in their last frame.
    EXPECT_EQ(without(without(log, ":update"), ":late"),
              (std::vector<std::string>{"p:disable", "c:disable", "p:destroy", "c:destroy"}));
    EXPECT_TRUE(e.objects().empty());
    // A new object reusing the slot does not revive old handles.
    GameObject& fresh = e.createObject("fresh");
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(Ref<GameObject>(&fresh).get(), &fresh);
}

TEST(Lifecycle, DestroyingOneComponentLeavesTheObject) {
    std::vector<std::string> log;  // outlives the engine, which reports to it when it closes
    Engine e;
    GameObject& o = e.createObject("o");
    Recorder& a = o.addComponent<Recorder>(&log, "a");
    o.addComponent<Recorder>(&log, "b");
    e.step(1.0f / 60);
    e.destroy(a);
    // This step carries out the removal; the log is cleared afterwards so a's closing calls stay
    // out of the comparison.
    e.step(1.0f / 60);
    log.clear();
    e.step(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"b:update", "b:late"}));
    EXPECT_EQ(o.components().size(), 1u);
}

TEST(Lifecycle, TemplateCopiesAreCompleteBeforeCreation) {
    std::vector<std::string> log;  // outlives the engine, which reports to it when it closes
    Engine e;
    // Looks for its sibling at creation and keeps the answer for the test to read.
    struct NeedsSibling : Component {
        bool sawSibling = false;
        void onCreate() override { sawSibling = gameObject().getComponent<Recorder>() != nullptr; }
    };
    ObjectTemplate tmpl("Enemy", [&](GameObject& root) {
        root.setTag("AI");
        // NeedsSibling is added before the Recorder it looks for. Were it created as soon as it
        // was added, as on a plain active object, it would find nothing.
        root.addComponent<NeedsSibling>();
        root.addComponent<Recorder>(&log, "r");
        e.createObject("Head", &root.transform());
    });
    GameObject& a = tmpl.instantiate(e, {1, 0, 0}, Quaternion::identity());
    GameObject& b = tmpl.instantiate(e);
    EXPECT_NE(&a, &b);
    EXPECT_TRUE(a.getComponent<NeedsSibling>()->sawSibling);
    EXPECT_EQ(a.tag(), "AI");
    EXPECT_NE(a.transform().findChild("Head"), nullptr);
    // The copies have separate children, so changing one enemy's head can't reach the other's.
    EXPECT_NE(a.transform().findChild("Head"), b.transform().findChild("Head"));
    EXPECT_FLOAT_EQ(a.transform().position().x, 1);
}

TEST(Lifecycle, ComponentsThatSkipAStageAreDroppedFromIt) {
    Engine e;
    struct Counter : Component {
        int updates = 0;
        void onUpdate() override { ++updates; }
    };
    struct Quiet : Component {};
    GameObject& o = e.createObject("o");
    Counter& c = o.addComponent<Counter>();
    // Fifty components without an update surround one that has it, so dropping them from the stage
    // must not drop or repeat the counter.
    for (int i = 0; i < 50; ++i) e.createObject("q").addComponent<Quiet>();
    e.runFrames(10);
    EXPECT_EQ(c.updates, 10);
    // Leaving a stage doesn't unregister a component: 1 counter and 50 quiet ones still count as
    // 51.
    EXPECT_EQ(e.componentCount(), 51);
}
