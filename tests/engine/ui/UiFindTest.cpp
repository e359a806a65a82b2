/*
 * Pins down how the UI lookup helpers walk an object tree: which text comes first, how far a name
 * search reaches and what a failed search returns. The tests build small trees under the rig's
 * root and compare pointers, so a result must be the very object created. No frame is stepped, so
 * the lookups have to work on a freshly built tree.
 */
#include "UiTestSupport.h"

#include <gtest/gtest.h>

using namespace sl;
using sl::testing::UiRig;

TEST(UiFind, FirstTextAmongTheChildrenSearchesHiddenOnesDepthFirst) {
    UiRig rig;
    RectTransform& banner = createUiObject(rig.root, "Dialog_Wave");
    RectTransform& frame = createUiObject(banner.gameObject(), "Frame");
    createImage(frame.gameObject(), "Icon", RectSpec{});
    Text& first = createText(frame.gameObject(), "Title", RectSpec{}, "Wave 1");
    // A breadth-first search would return this text, a direct child of the banner, before the
    // deeper Title.
    createText(banner.gameObject(), "Later", RectSpec{}, "other");
    banner.gameObject().setActive(false);
    EXPECT_EQ(firstTextInChildren(banner.gameObject()), &first);
    Text& own = banner.gameObject().addComponent<Text>("self");
    EXPECT_EQ(firstTextInChildren(banner.gameObject()), &own) << "the object itself comes first";
    EXPECT_EQ(firstTextInChildren(*childObject(frame.gameObject(), "Icon")), nullptr);
}

TEST(UiFind, ChildrenByNameAndIndex) {
    UiRig rig;
    RectTransform& result = createUiObject(rig.root, "Result");
    createUiObject(result.gameObject(), "Revive");
    RectTransform& panel = createUiObject(result.gameObject(), "Panel");
    createText(panel.gameObject(), "Kill_Number", RectSpec{}, "4");
    EXPECT_EQ(childObject(result.gameObject(), 1), &panel.gameObject());
    EXPECT_EQ(childObject(result.gameObject(), 2), nullptr);
    // A negative index gives null rather than counting from the end.
    EXPECT_EQ(childObject(result.gameObject(), -1), nullptr);
    EXPECT_EQ(childObject(result.gameObject(), "Panel"), &panel.gameObject());
    EXPECT_EQ(childObject(result.gameObject(), "Kill_Number"), nullptr) << "direct children only";
    ASSERT_NE(textOfDescendant(result.gameObject(), "Kill_Number"), nullptr);
    EXPECT_EQ(textOfDescendant(result.gameObject(), "Kill_Number")->text, "4");
}
