// Layers: weights (also changed at run time), masks, empty states, the fixed base layer.
#include "AnimFixture.h"

using namespace animtest;

namespace {
// Tests how an upper layer is mixed over the base layer by weight and mask, and that each layer
// keeps its own state. The two clips pose the chest and the left arm differently, so chest yaw and
// arm pitch tell which layer moved which bone. Tests build the controller with twoLayers, switch
// the upper layer through the Act flag, step a frame and then measure the bones.
struct LayerFixture : AnimFixture {
    void SetUp() override {
        AnimFixture::SetUp();
        addClip({"Stand", 1, true, {{"Chest", {0, 0, 0}}, {"LeftUpperArm", {-20, 0, 0}}}});
        addClip({"Twist", 1, true, {{"Chest", {0, 90, 0}}, {"LeftUpperArm", {-90, 0, 0}}}});
    }
    // Both arguments are pasted in as raw JSON, so a mask has to bring its own leading comma and
    // an empty string means no mask. Twist is listed first, so setting Act before the first frame
    // keeps the upper layer there, while leaving it false sends the layer to Rest.
    Animator& twoLayers(const char* weight, const char* mask) {
        return useController(std::string(R"({"controller": "L", "parameters": [{"name": "Act", "kind": "bool"}],
          "masks": {"ChestOnly": ["Chest"]},
          "layers": [{"name": "Base", "states": [{"name": "Stand", "clip": "Stand"}]},
                     {"name": "Upper", "weight": )") + weight + mask + R"(, "states": [
                        {"name": "Twist", "clip": "Twist", "transitions": [{"to": "Rest", "when": "!Act", "duration": 0}]},
                        {"name": "Rest", "transitions": [{"to": "Twist", "when": "Act", "duration": 0}]}]}]})");
    }
    float armPitch() {  // how far the left upper arm swings forward from its chest
        // The local rotation leaves the chest's twist out. A pitch of -20 turns down into z = 0.34
        // and y = -0.94, and atan2(0.34, 0.94) gives 20 degrees.
        const Vector3 down = find("LeftUpperArm").localRotation() * Vector3::down();
        return std::atan2(down.z, -down.y) * kRad2Deg;
    }
};
}  // namespace

TEST_F(LayerFixture, AnUpperLayerOverridesItsMaskedBonesByItsWeight) {
    Animator& a = twoLayers("0.5", R"(, "mask": "ChestOnly")");
    a.setBool("Act", true);
    frames(1);
    EXPECT_NEAR(yawOf(find("Chest")), 45.0f, 1.0f);
    EXPECT_NEAR(armPitch(), 20.0f, 0.1f) << "the arm is outside the mask and keeps the base pose";
    struct Step { float weight; float chestYaw; };
    // The weights go up and down on purpose: each result must come from the fresh base pose, as in
    // 0.25 * 90 = 22.5 right after a weight of 0. A weight of 2 is held at 1.
    for (Step s : {Step{1.0f, 90.0f}, Step{0.0f, 0.0f}, Step{0.25f, 22.5f}, Step{2.0f, 90.0f}}) {
        a.setLayerWeight(1, s.weight);
        frames(1);
        EXPECT_NEAR(yawOf(find("Chest")), s.chestYaw, 1.5f) << "weight " << s.weight;
        EXPECT_FLOAT_EQ(a.layerWeight(1), mathf::clamp01(s.weight));
    }
}

TEST_F(LayerFixture, ALayerWithoutAMaskCoversEveryBoneAndAnEmptyStateLeavesTheBaseAlone) {
    Animator& a = twoLayers("1", "");
    a.setBool("Act", true);
    frames(1);
    EXPECT_NEAR(yawOf(find("Chest")), 90.0f, 0.1f);
    a.setBool("Act", false);
    frames(1);
    EXPECT_TRUE(a.isInState(1, "Rest"));
    EXPECT_NEAR(yawOf(find("Chest")), 0.0f, 0.1f);
    EXPECT_NEAR(armPitch(), 20.0f, 0.1f);
}

TEST_F(LayerFixture, TheBaseLayerWeightCannotBeLoweredAndLayersAreFoundByName) {
    Animator& a = twoLayers("1", "");
    EXPECT_EQ(a.layerCount(), 2);
    EXPECT_EQ(a.layerIndex("Upper"), 1);
    EXPECT_EQ(a.layerIndex("Nope"), -1);
    a.setLayerWeight(0, 0.0f);
    EXPECT_FLOAT_EQ(a.layerWeight(0), 1.0f);
    a.setLayerWeight(5, 1.0f);  // no such layer: reported, ignored
    // The total of one also means that neither the failed name lookup nor the write to layer 0
    // adds a warning.
    EXPECT_EQ(Log::warningCount(), 1u);
}

TEST_F(LayerFixture, EachLayerRunsItsOwnStateMachine) {
    Animator& a = twoLayers("1", R"(, "mask": "ChestOnly")");
    frames(1);
    EXPECT_TRUE(a.isInState(0, "Stand"));
    EXPECT_TRUE(a.isInState(1, "Rest"));
    a.setBool("Act", true);
    frames(1);
    EXPECT_TRUE(a.isInState(0, "Stand"));
    EXPECT_TRUE(a.isInState(1, "Twist"));
    // An index past the last layer gives a state info marked invalid.
    EXPECT_FALSE(a.currentState(7).valid);
}
