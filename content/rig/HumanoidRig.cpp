/*
 * Builds a character's bone objects from a table and gives later access to them. buildHumanoidRig
 * walks the table from the pelvis outwards, creating an object and a visible part for each row,
 * then adds the hair, the hand and foot points and finally the ragdoll. The rig component keeps
 * handles to the bones and points, and the lookups and material setters work through those
 * handles. Names tie the objects to avatar(), so both sides have to change together.
 */
#include "content/rig/HumanoidRig.h"

#include "content/rig/BodyPartShape.h"
#include "content/rig/RagdollSetup.h"
#include "engine/core/Engine.h"

namespace sl {

namespace {

struct BoneSpec {
    HumanBone bone;
    HumanBone parent;  // Count: the root
    Vector3 local;     // position in the parent's space at rest
    PartShape shape;
    Vector3 size;
    Vector3 offset;
    const char* slot;
};

// Left side at -X. Limbs hang straight down from their joints; parts are centred along them.
constexpr HumanBone kRoot = HumanBone::Count;
using P = HumanoidProportions;
// A row's parent has to stand above it, because the builder looks the parent up among the bones
// already made. The joint offsets add up to the stance: pelvis, hip, knee, ankle and sole give
// 0.95 - 0.05 - 0.42 - 0.4 - 0.08 = 0, so the soles rest at the root's height.
const BoneSpec kSkeleton[] = {
    {HumanBone::Pelvis, kRoot, {0, P::kPelvisHeight, 0}, PartShape::Box, {0.32f, 0.18f, 0.2f}, {0, 0.02f, 0}, "Pants"},
    {HumanBone::Spine, HumanBone::Pelvis, {0, 0.12f, 0}, PartShape::Box, {0.3f, 0.22f, 0.18f}, {0, 0.09f, 0}, "Shirt"},
    {HumanBone::Chest, HumanBone::Spine, {0, 0.2f, 0}, PartShape::Box, {0.4f, 0.26f, 0.22f}, {0, 0.11f, 0}, "Shirt"},
    {HumanBone::Neck, HumanBone::Chest, {0, 0.22f, 0}, PartShape::Capsule, {0.05f, 0.12f, 0}, {0, 0.05f, 0}, "Skin"},
    {HumanBone::Head, HumanBone::Neck, {0, 0.1f, 0}, PartShape::Box, {0.2f, 0.24f, 0.22f}, {0, 0.1f, 0.01f}, "Skin"},
    {HumanBone::LeftUpperArm, HumanBone::Chest, {-0.21f, 0.19f, 0}, PartShape::Capsule, {0.055f, 0.3f, 0}, {0, -0.14f, 0}, "Shirt"},
    {HumanBone::LeftLowerArm, HumanBone::LeftUpperArm, {0, -0.28f, 0}, PartShape::Capsule, {0.045f, 0.28f, 0}, {0, -0.13f, 0}, "Skin"},
    {HumanBone::LeftHand, HumanBone::LeftLowerArm, {0, -0.26f, 0}, PartShape::Box, {0.07f, 0.1f, 0.04f}, {0, -0.05f, 0}, "Skin"},
    {HumanBone::RightUpperArm, HumanBone::Chest, {0.21f, 0.19f, 0}, PartShape::Capsule, {0.055f, 0.3f, 0}, {0, -0.14f, 0}, "Shirt"},
    {HumanBone::RightLowerArm, HumanBone::RightUpperArm, {0, -0.28f, 0}, PartShape::Capsule, {0.045f, 0.28f, 0}, {0, -0.13f, 0}, "Skin"},
    {HumanBone::RightHand, HumanBone::RightLowerArm, {0, -0.26f, 0}, PartShape::Box, {0.07f, 0.1f, 0.04f}, {0, -0.05f, 0}, "Skin"},
    {HumanBone::LeftUpperLeg, HumanBone::Pelvis, {-P::kHipSide, -P::kHipDrop, 0}, PartShape::Capsule, {0.075f, 0.44f, 0}, {0, -0.21f, 0}, "Pants"},
    {HumanBone::LeftLowerLeg, HumanBone::LeftUpperLeg, {0, -P::kThigh, 0}, PartShape::Capsule, {0.06f, 0.42f, 0}, {0, -0.2f, 0}, "Pants"},
    {HumanBone::LeftFoot, HumanBone::LeftLowerLeg, {0, -P::kShin, 0}, PartShape::Box, {0.1f, 0.08f, 0.25f}, {0, -0.04f, 0.05f}, "Boots"},
    {HumanBone::RightUpperLeg, HumanBone::Pelvis, {P::kHipSide, -P::kHipDrop, 0}, PartShape::Capsule, {0.075f, 0.44f, 0}, {0, -0.21f, 0}, "Pants"},
    {HumanBone::RightLowerLeg, HumanBone::RightUpperLeg, {0, -P::kThigh, 0}, PartShape::Capsule, {0.06f, 0.42f, 0}, {0, -0.2f, 0}, "Pants"},
    {HumanBone::RightFoot, HumanBone::RightLowerLeg, {0, -P::kShin, 0}, PartShape::Box, {0.1f, 0.08f, 0.25f}, {0, -0.04f, 0.05f}, "Boots"},
};

// A slot without a field of its own, such as Gear, falls through to the skin material. The result
// refers into `look`, so copy it if it must outlive the look.
const std::string& materialFor(const HumanoidLook& look, std::string_view slot) {
    if (slot == "Shirt") return look.shirt;
    if (slot == "Pants") return look.pants;
    if (slot == "Boots") return look.boots;
    if (slot == "Hair") return look.hair;
    return look.skin;
}

GameObject& child(GameObject& parent, std::string name, Vector3 local) {
    GameObject& o = parent.engine().createObject(std::move(name), &parent.transform());
    o.transform().setLocalPosition(local);
    return o;
}

}  // namespace

// Gives null both for a value outside the array and for a bone whose handle yields no object, so
// callers have one result to test.
Transform* HumanoidRig::bone(HumanBone b) const {
    const int i = static_cast<int>(b);
    if (i < 0 || i >= kHumanBoneCount) return nullptr;
    GameObject* o = bones[i].get();
    return o ? &o->transform() : nullptr;
}

static Transform* pointOf(const Ref<GameObject>& r) {
    GameObject* o = r.get();
    return o ? &o->transform() : nullptr;
}
Transform* HumanoidRig::leftHandPoint() const { return pointOf(handPoints[0]); }
Transform* HumanoidRig::rightHandPoint() const { return pointOf(handPoints[1]); }
Transform* HumanoidRig::leftFootPoint() const { return pointOf(footPoints[0]); }
Transform* HumanoidRig::rightFootPoint() const { return pointOf(footPoints[1]); }

// Counts matching parts even if they already had this material. On a freshly built rig Boots gives
// 2 and Hair gives 1, the hair being a second part on the head bone.
int HumanoidRig::setSlotMaterial(std::string_view slot, const std::string& material) {
    int changed = 0;
    for (const auto& ref : bones) {
        GameObject* o = ref.get();
        if (!o) continue;
        std::vector<BodyPartShape*> parts;
        o->getComponents(parts);
        for (BodyPartShape* p : parts)
            if (p->materialSlot == slot) {
                p->material = material;
                ++changed;
            }
    }
    return changed;
}

// Ignores slots: on the head this replaces both the skin box and the hair, and returns 2.
int HumanoidRig::setPartMaterial(HumanBone b, const std::string& material) {
    Transform* t = bone(b);
    if (!t) return 0;
    std::vector<BodyPartShape*> parts;
    t->gameObject().getComponents(parts);
    for (BodyPartShape* p : parts) p->material = material;
    return static_cast<int>(parts.size());
}

HumanoidAvatar HumanoidRig::avatar() {
    HumanoidAvatar a = HumanoidAvatar::standardNames();
    a.leftHandPoint = "LeftHandPoint";
    a.rightHandPoint = "RightHandPoint";
    a.leftFootPoint = "LeftFootPoint";
    a.rightFootPoint = "RightFootPoint";
    return a;
}

HumanoidRig& buildHumanoidRig(GameObject& root, const HumanoidLook& look) {
    Engine& engine = root.engine();
    // No return may come between this and endBatch, or the batch would stay open.
    engine.beginBatch();
    HumanoidRig& rig = root.addComponent<HumanoidRig>();
    for (const BoneSpec& place : kSkeleton) {
        GameObject& parent = place.parent == kRoot ? root : *rig.bones[static_cast<int>(place.parent)].get();
        GameObject& b = child(parent, std::string(humanBoneName(place.bone)), place.local);
        BodyPartShape& part = b.addComponent<BodyPartShape>(place.shape, place.size, place.offset, place.slot);
        part.material = materialFor(look, place.slot);
        rig.bones[static_cast<int>(place.bone)] = &b;
    }
    // A cap of hair on the head, in its own slot so a helmet or a haircut can replace it.
    GameObject& head = *rig.bones[static_cast<int>(HumanBone::Head)].get();
    // The head box ends 0.22 above the bone; this one spans 0.175 to 0.245, so it sinks into the
    // head and rises 0.025 above it.
    BodyPartShape& hair = head.addComponent<BodyPartShape>(PartShape::Box, Vector3{0.21f, 0.07f, 0.23f},
                                                           Vector3{0, 0.21f, 0.0f}, "Hair");
    hair.material = look.hair;
    rig.handPoints[0] = &child(*rig.bones[static_cast<int>(HumanBone::LeftHand)].get(), "LeftHandPoint", {0, -0.08f, 0});
    rig.handPoints[1] = &child(*rig.bones[static_cast<int>(HumanBone::RightHand)].get(), "RightHandPoint", {0, -0.08f, 0});
    // kSole is 0.08 down, the underside of the foot box (centre -0.04, half height 0.04), and
    // groundFeet measures to the same point.
    rig.footPoints[0] = &child(*rig.bones[static_cast<int>(HumanBone::LeftFoot)].get(), "LeftFootPoint", P::kSole);
    rig.footPoints[1] = &child(*rig.bones[static_cast<int>(HumanBone::RightFoot)].get(), "RightFootPoint", P::kSole);
    // Comes last because createBodies finds the rig component on this root and looks its bones up
    // there; any earlier and bones would be missing.
    root.addComponent<RagdollSetup>().createBodies();  // only where the scene has physics
    engine.endBatch();
    return rig;
}

}  // namespace sl
