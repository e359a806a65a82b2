#pragma once
// Humanoid bones, the body points a match target can move, and the inverse-kinematics goals.
//
// A humanoid rig is a hierarchy of bone objects under the animator's object. The animator finds
// them by object name (HumanoidAvatar). Every bone is expected to rest with its local axes lined up
// with the character's: +Z forward, +Y up, +X right; the head looks along its local +Z.
#include <array>
#include <string>
#include <string_view>

namespace sl {

enum class HumanBone : int {
    Pelvis,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    Count
};
constexpr int kHumanBoneCount = static_cast<int>(HumanBone::Count);

// "Pelvis", "Spine", ... "RightFoot": the standard object name of each bone.
std::string_view humanBoneName(HumanBone bone);

// Body points that a match target moves onto a world position.
enum class AvatarTarget { Root, Body, LeftFoot, RightFoot, LeftHand, RightHand };

// Ends of the limbs that the inverse-kinematics pass can pull towards a goal.
enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
constexpr int kIKGoalCount = 4;

// Where the animator finds a humanoid's parts: object names under the animator's object.
struct HumanoidAvatar {
    std::array<std::string, kHumanBoneCount> boneNames;  // empty: the rig has no such bone
    // Points on the palms and soles (children of the hand and foot bones) that match targets use;
    // empty: the hand or foot bone itself.
    std::string leftHandPoint, rightHandPoint, leftFootPoint, rightFootPoint;

    // Every bone under its standard name, no separate hand and foot points.
    static HumanoidAvatar standardNames();
    bool empty() const;
};

}  // namespace sl
