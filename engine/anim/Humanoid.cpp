/*
 * Ties the bone enumeration to the standard object names and builds a default avatar from them.
 */
#include "engine/anim/Humanoid.h"

namespace sl {

std::string_view humanBoneName(HumanBone bone) {
    // Indexed by enumerator value, so the order must follow HumanBone.
    static constexpr std::array<std::string_view, kHumanBoneCount> kNames = {
        "Pelvis",        "Spine",         "Chest",        "Neck",         "Head",         "LeftUpperArm",
        "LeftLowerArm",  "LeftHand",      "RightUpperArm", "RightLowerArm", "RightHand",    "LeftUpperLeg",
        "LeftLowerLeg",  "LeftFoot",      "RightUpperLeg", "RightLowerLeg", "RightFoot"};
    const int i = static_cast<int>(bone);
    // Count or a stray cast gives an empty view.
    return i >= 0 && i < kHumanBoneCount ? kNames[i] : std::string_view{};
}

HumanoidAvatar HumanoidAvatar::standardNames() {
    HumanoidAvatar a;
    for (int i = 0; i < kHumanBoneCount; ++i) a.boneNames[i] = std::string(humanBoneName(static_cast<HumanBone>(i)));
    return a;
}

// Looks at bone names only; hand and foot points alone still count as empty.
bool HumanoidAvatar::empty() const {
    for (const auto& n : boneNames)
        if (!n.empty()) return false;
    return true;
}

}  // namespace sl
