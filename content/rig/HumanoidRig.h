#pragma once
// The game's humanoid: a hierarchy of bone objects under the character's root, a low-poly body part
// on each bone (BodyPartShape), points on the palms and soles for hand IK and match targets, and the
// ragdoll set-up (RagdollSetup on the root).
//
// The root stands at the feet, facing +Z. Bones rest with identity rotations (so clips are relative
// to a straight, arms-down stance); heights are for a 1.8 m soldier:
//   Pelvis 0.95 > Spine > Chest > Neck > Head;  Chest > {Left,Right}UpperArm > LowerArm > Hand > HandPoint;
//   Pelvis > {Left,Right}UpperLeg > LowerLeg > Foot > FootPoint.
// Bone objects carry the standard humanoid names (humanBoneName) so HumanoidRig::avatar() binds them.
#include "engine/anim/Humanoid.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

#include <array>
#include <string>
#include <string_view>

namespace sl {

class GameObject;
class Transform;

// Leg proportions of the rig (metres), which clips use to keep a foot on the ground.
struct HumanoidProportions {
    static constexpr float kPelvisHeight = 0.95f;  // above the soles at rest
    static constexpr float kHipSide = 0.1f;         // hip joint beside the pelvis
    static constexpr float kHipDrop = 0.05f;        // and below it
    static constexpr float kThigh = 0.42f;
    static constexpr float kShin = 0.4f;
    static constexpr Vector3 kSole{0, -0.08f, 0.06f};  // the sole point in the foot's space
};

// The material each slot starts with, e.g. an enemy's uniform.
struct HumanoidLook {
    std::string skin = "Skin";
    std::string shirt = "Shirt";
    std::string pants = "Pants";
    std::string boots = "Boots";
    std::string hair = "Hair";
};

class HumanoidRig : public Component {
public:
    static constexpr float kHeight = 1.8f;

    Transform* bone(HumanBone bone) const;
    Transform* leftHandPoint() const;
    Transform* rightHandPoint() const;
    Transform* leftFootPoint() const;
    Transform* rightFootPoint() const;

    // Replaces the material of every part in `slot`; returns how many parts changed.
    int setSlotMaterial(std::string_view slot, const std::string& material);
    // Replaces the material of the parts on one bone.
    int setPartMaterial(HumanBone bone, const std::string& material);

    // Bone and point names for an Animator on the root.
    static HumanoidAvatar avatar();

    std::array<Ref<GameObject>, kHumanBoneCount> bones;
    Ref<GameObject> handPoints[2];  // left, right
    Ref<GameObject> footPoints[2];
};

// Builds the bones, body parts, points and ragdoll set-up under `root`, and returns the rig
// component added to `root`. When the engine has a physics world the ragdoll's bone bodies are made
// too (kinematic, colliders off).
HumanoidRig& buildHumanoidRig(GameObject& root, const HumanoidLook& look = {});

}  // namespace sl
