// The level's pool: copies made up front, handed out oldest free first, free whenever inactive in
// the hierarchy, grown on demand only where the item allows it.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StateOut.h"
#include "game/combat/ObjectPolling.h"

#include <gtest/gtest.h>

namespace sl {
namespace {

constexpr float kPoolFrameDt = 1.0f / 60.0f;

// The items are added before the first frame because the copies are made during it. The setup
// gives two Blood that may not grow and one HealthBox that may, so every test starts with three
// copies, all free.
struct ObjectPollingTest : ::testing::Test {
    Engine engine;
    ObjectPolling* pool = nullptr;

    void SetUp() override {
        GameObject& o = engine.createObject("ObjectPolling");
        pool = &o.addComponent<ObjectPolling>();
        pool->itemsToPool.push_back({2, ObjectTemplate("Blood", [](GameObject&) {}), "Blood", false});
        pool->itemsToPool.push_back({1, ObjectTemplate("HealthBox", [](GameObject&) {}), "HealthBox", true});
        engine.step(kPoolFrameDt);
    }
};

TEST_F(ObjectPollingTest, CopiesAreMadeOnTheFirstFrameInactiveUnderThePoolAndSharedInstanceIsTheNewest) {
    EXPECT_EQ(ObjectPolling::SharedInstance.get(), pool);
    ASSERT_EQ(pool->pooledObjects.size(), 3u);
    const char* tags[] = {"Blood", "Blood", "HealthBox"};
    // The copies stand in the order of the items, with all copies of one item together. The search
    // for the oldest free copy relies on this order.
    for (std::size_t i = 0; i < 3; ++i) {
        GameObject* copy = pool->pooledObjects[i].get();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->tag(), tags[i]);
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform().parent(), &pool->transform());
    }

    // No frame runs here: adding the component is enough to take over SharedInstance. The first
    // pool keeps its copies but can no longer be reached through it.
    GameObject& later = engine.createObject("ObjectPolling 2");
    ObjectPolling& second = later.addComponent<ObjectPolling>();
    EXPECT_EQ(ObjectPolling::SharedInstance.get(), &second) << "a later pool replaces an earlier one";
}

TEST_F(ObjectPollingTest, TheOldestFreeCopyComesFirstAndStaysFreeUntilTheCallerActivatesIt) {
    GameObject* first = pool->GetPooledObject("Blood");
    ASSERT_EQ(first, pool->pooledObjects[0].get());
    EXPECT_FALSE(first->activeSelf()) << "the caller activates it";
    // Asking does not reserve. Two callers that ask before either activates its copy are given the
    // same object, so a caller has to activate it before the next request.
    EXPECT_EQ(pool->GetPooledObject("Blood"), first) << "not taken until active";
    first->setActive(true);
    GameObject* second = pool->GetPooledObject("Blood");
    EXPECT_EQ(second, pool->pooledObjects[1].get());
    second->setActive(true);

    Log::resetCounters();
    // Callers must expect null, both for a tag whose copies are all in use and for a tag that no
    // item has. Neither request adds a copy.
    EXPECT_EQ(pool->GetPooledObject("Blood"), nullptr) << "all in use and the item may not grow";
    EXPECT_EQ(pool->GetPooledObject("NoSuchTag"), nullptr);
    EXPECT_EQ(pool->pooledObjects.size(), 3u);

    first->setActive(false);
    EXPECT_EQ(pool->GetPooledObject("Blood"), first) << "inactive again is free again";
}

// Freedom is judged by the state in the hierarchy, not by the copy's own flag. Whoever parents a
// copy under something that is later switched off gives it back to the pool without meaning to.
TEST_F(ObjectPollingTest, ACopyUnderAnInactiveParentCountsAsFree) {
    GameObject* blood = pool->GetPooledObject("Blood");
    blood->setActive(true);
    GameObject& shelf = engine.createObject("Shelf");
    blood->transform().setParent(&shelf.transform(), true);
    shelf.setActive(false);
    EXPECT_TRUE(blood->activeSelf());
    EXPECT_EQ(pool->GetPooledObject("Blood"), blood);
}

TEST_F(ObjectPollingTest, AnExpandableItemGrowsByOneCopyPerRequestWhenAllAreInUse) {
    // The first request finds the copy made up front, so the size stays 3. The next two find every
    // box active and add one each, giving 4 and then 5.
    for (std::size_t i = 0; i < 3; ++i) {
        GameObject* box = pool->GetPooledObject("HealthBox");
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->activeSelf());
        EXPECT_EQ(box->tag(), "HealthBox");
        EXPECT_EQ(box->transform().parent(), &pool->transform());
        box->setActive(true);
        EXPECT_EQ(pool->pooledObjects.size(), 3u + i) << "request " << i;
    }
    // The copies are numbered from 0, so the third box ends in 2.
    EXPECT_EQ(pool->pooledObjects.back()->name(), "HealthBox_2");
}

TEST_F(ObjectPollingTest, TheDumpCountsTheCopiesAndTheFreeOnesByTag) {
    pool->GetPooledObject("Blood")->setActive(true);
    StateOut out;
    pool->describeState(out);
    // Looks an entry up by name, so the order of the dump does not matter here. A missing name
    // fails the test and returns -1, which no count can equal; std::get throws if the entry is not
    // a 64-bit integer.
    auto value = [&](const std::string& name) -> std::int64_t {
        for (const StateOut::Entry& e : out.entries())
            if (e.name == name) return std::get<std::int64_t>(e.value);
        ADD_FAILURE() << "no " << name;
        return -1;
    };
    EXPECT_EQ(value("pooledObjects"), 3);
    EXPECT_EQ(value("itemsToPool"), 2);
    // One of the two Blood copies is active, which leaves one free; the only HealthBox was never
    // asked for.
    EXPECT_EQ(value("free.Blood"), 1);
    EXPECT_EQ(value("free.HealthBox"), 1);
}

}  // namespace
}  // namespace sl
