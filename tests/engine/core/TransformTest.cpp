/*
 * Checks how a transform derives its world placement from its parent, how world values convert
 * back to local ones, and how the hierarchy is changed and searched. Each test builds its own
 * Engine and objects and reads results back without stepping a frame, so a setter's effect has to
 * be visible at once, also on children.
 */
#include "engine/core/Engine.h"

#include "tests/support/ExpectNear.h"

#include <gtest/gtest.h>

using namespace sl;

using sl::testing::expectNear;

TEST(Transform, ChildPlacementFollowsParentRotationScaleAndPosition) {
    Engine e;
    GameObject& parent = e.createObject("parent");
    GameObject& child = e.createObject("child", &parent.transform());
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setRotation(Quaternion::euler(0, 90, 0));
    parent.transform().setLocalScale({2, 2, 2});
    child.transform().setLocalPosition({0, 0, 1});
    // Local forward 1 under a parent turned right and scaled 2: two metres to the right.
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().forward(), Vector3::right());
    expectNear(child.transform().lossyScale(), {2, 2, 2});
    // Moving the parent moves the child (cached world placement is refreshed).
    parent.transform().setPosition({0, 5, 0});
    expectNear(child.transform().position(), {2, 5, 0});
    // The inverse takes away position, then rotation, then scale: {2, 5, 0} less {0, 5, 0} is {2,
    // 0, 0}, which turns back to {0, 0, 2} and halves to {0, 0, 1}.
    expectNear(parent.transform().inverseTransformPoint({2, 5, 0}), {0, 0, 1});
    expectNear(parent.transform().transformPoint({0, 0, 1}), {2, 5, 0});
    // Setting the child's world position writes the right local position.
    child.transform().setPosition({0, 5, 4});
    // The world offset from the parent is {0, 0, 4}; undoing the 90 degree yaw gives {-4, 0, 0},
    // and dividing by the scale of 2 gives {-2, 0, 0}.
    expectNear(child.transform().localPosition(), {-2, 0, 0});
}

TEST(Transform, SetParentKeepsOrResetsWorldPlacement) {
    Engine e;
    GameObject& a = e.createObject("a");
    GameObject& b = e.createObject("b");
    a.transform().setPosition({1, 2, 3});
    a.transform().setRotation(Quaternion::euler(0, 45, 0));
    b.transform().setPosition({5, 0, 0});
    // With true the world position survives the attach and the detach, so the local position has
    // to be recomputed each time.
    b.transform().setParent(&a.transform(), true);
    expectNear(b.transform().position(), {5, 0, 0});
    b.transform().setParent(nullptr, true);
    expectNear(b.transform().position(), {5, 0, 0});
    b.transform().setParent(&a.transform(), false);  // local placement kept, so it moves
    // While b had no parent its local position equalled its world position, {5, 0, 0}; kept under
    // a, it lands where a maps that point.
    expectNear(b.transform().position(), a.transform().transformPoint({5, 0, 0}));
    EXPECT_EQ(&b.transform().root(), &a.transform());
    EXPECT_TRUE(b.transform().isChildOf(a.transform()));
    // A parent cannot go under its own child.
    a.transform().setParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST(Transform, ChildrenByNameAndIndexAndLookAt) {
    Engine e;
    GameObject& root = e.createObject("root");
    e.createObject("first", &root.transform());
    GameObject& second = e.createObject("second", &root.transform());
    e.createObject("deep", &second.transform());
    EXPECT_EQ(root.transform().childCount(), 2);
    EXPECT_EQ(root.transform().child(1), &second.transform());
    // An index past the last child gives null; "deep" is a grandchild and does not count.
    EXPECT_EQ(root.transform().child(2), nullptr);
    EXPECT_EQ(root.transform().findChild("second"), &second.transform());
    // findChild looks at direct children only, while findDescendant also searches below them.
    EXPECT_EQ(root.transform().findChild("deep"), nullptr);
    ASSERT_NE(root.transform().findDescendant("deep"), nullptr);
    root.transform().lookAt({0, 0, -5});
    expectNear(root.transform().forward(), Vector3::back());
    root.transform().setPosition({0, 0, 0});
    root.transform().lookAt({3, 0, 0});
    expectNear(root.transform().eulerAngles(), {0, 90, 0}, 1e-2f);
}
