/*
 * Assembles preview guns and soldiers from boxes, cylinders and spheres, as child objects under a
 * root the caller supplies. A gun is laid out from the lengths in its shape and then scaled to a
 * common size, while soldiers use fixed measurements with the feet at y = 0. Both soldier builders
 * start with the same body helper, because looks are applied by child index and body, legs and
 * arms must come first. Pieces that share a material are merged into one mesh where possible.
 */
#include "content/menu/MenuModels.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace sl {
namespace {

using MeshPtr = std::shared_ptr<const Mesh>;
using MaterialPtr = std::shared_ptr<const Material>;

// Position, rotation and scale are local to the parent, so scaling the root afterwards, as
// buildGunModel does, resizes the parts and the gaps between them together.
GameObject& part(GameObject& parent, std::string name, MeshPtr mesh, MaterialPtr material, const Vector3& position,
                 const Vector3& eulerDegrees = Vector3::zero(), const Vector3& scale = Vector3::one()) {
    GameObject& o = parent.engine().createObject(std::move(name), &parent.transform());
    o.transform().setLocalPosition(position);
    o.transform().setLocalEulerAngles(eulerDegrees);
    o.transform().setLocalScale(scale);
    o.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

// Several primitive pieces merged into one mesh (one renderer, one material).
class MeshBuilder {
public:
    // The placement is baked into the merged mesh, so objects using it can sit at the root's
    // origin.
    MeshBuilder& add(const MeshPtr& piece, const Vector3& position, const Vector3& euler = Vector3::zero(),
                     const Vector3& scale = Vector3::one()) {
        mesh_->append(*piece, position, Quaternion::euler(euler), scale);
        return *this;
    }
    // Call it last and once: it hands out the builder's own mesh, not a copy, so a later add would
    // change a mesh already in use. The bounds are computed here, after all pieces are in.
    MeshPtr build(std::string name) {
        mesh_->name = std::move(name);
        mesh_->recomputeBounds();
        return mesh_;
    }

private:
    std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
};

MaterialPtr paint(const std::string& name, Rgba color) { return Material::make(name, color); }

// The parts every soldier has, in body, legs, arms order (the shared model's looks go on these).
void buildBodyParts(GameObject& root, const MaterialPtr& cloth, float bulk) {
    // `bulk` widens the figure without making it taller. The arms move out with the torso: at 1.05
    // the torso's side is at 0.2415 and the arm's centre at 0.3255. The pieces overlap in height
    // to hide the joints: the hips span 0.80 to 0.96 and the torso starts at 0.92.
    const MeshPtr box = primitives::box();
    part(root, "Body", MeshBuilder().add(box, {0, 1.2f, 0}, {}, {0.46f * bulk, 0.56f, 0.26f * bulk}).build("Torso"), cloth,
         Vector3::zero());
    part(root, "Legs",
         MeshBuilder()
             .add(box, {-0.11f, 0.47f, 0}, {}, {0.17f * bulk, 0.8f, 0.2f})
             .add(box, {0.11f, 0.47f, 0}, {}, {0.17f * bulk, 0.8f, 0.2f})
             .add(box, {0, 0.88f, 0}, {}, {0.4f * bulk, 0.16f, 0.24f})
             .build("Legs"),
         cloth, Vector3::zero());
    part(root, "Arms",
         MeshBuilder()
             .add(box, {-0.31f * bulk, 1.16f, 0.02f}, {-8, 0, -6}, {0.13f, 0.6f, 0.15f})
             .add(box, {0.31f * bulk, 1.16f, 0.02f}, {-8, 0, 6}, {0.13f, 0.6f, 0.15f})
             .build("Arms"),
         cloth, Vector3::zero());
}

// The gloves are merged with the boots because they share a material. These parts take no `bulk`,
// so they keep their places for both soldier models.
void buildHeadAndBoots(GameObject& root, const MaterialPtr& skin, const MaterialPtr& boots) {
    part(root, "Head", primitives::sphere(0.13f, 10, 7), skin, {0, 1.62f, 0});
    const MeshPtr box = primitives::box();
    part(root, "Boots",
         MeshBuilder()
             .add(box, {-0.11f, 0.06f, 0.03f}, {}, {0.19f, 0.12f, 0.28f})
             .add(box, {0.11f, 0.06f, 0.03f}, {}, {0.19f, 0.12f, 0.28f})
             .add(box, {-0.31f, 0.84f, 0.02f}, {}, {0.12f, 0.1f, 0.13f})
             .add(box, {0.31f, 0.84f, 0.02f}, {}, {0.12f, 0.1f, 0.13f})
             .build("BootsAndGloves"),
         boots, Vector3::zero());
}

}  // namespace

void buildGunModel(GameObject& root, const CatalogGun& gun) {
    const GunShape& s = gun.shape;
    const MaterialPtr body = paint(gun.name + "_Body", gun.bodyColor);
    const MaterialPtr accent = paint(gun.name + "_Accent", gun.accentColor);
    const MeshPtr box = primitives::box();
    // Stock, body and barrel lie end to end and are centred on x = 0. With a stock of 0.28, a body
    // of 0.40 and a barrel of 0.30 the total is 0.98: the back end is at -0.49, the body runs from
    // -0.21 to 0.19 and the muzzle is at 0.49. The total must be above zero, as the final scale
    // divides by it.
    const float total = s.stockLength + s.bodyLength + s.barrelLength;
    const float start = -total * 0.5f;  // the back end
    const float bodyStart = start + s.stockLength, bodyEnd = bodyStart + s.bodyLength;
    const float h = s.bodyHeight;
    const float width = 0.05f;

    part(root, "Body", box, body, {bodyStart + s.bodyLength * 0.5f, 0, 0}, {}, {s.bodyLength, h, width});
    // The cylinder is turned 90 degrees to lie along x. The extra 0.02 of length and the shift of
    // 0.01 back sink it 0.02 into the body while the muzzle stays exactly at the end of the gun.
    part(root, "Barrel", primitives::cylinder(s.barrelRadius, s.barrelLength + 0.02f, 8), accent,
         {bodyEnd + s.barrelLength * 0.5f - 0.01f, h * 0.2f, 0}, {0, 0, 90});
    // Dropping the centre by 0.45 of the length instead of half leaves the top slightly inside the
    // body, so the tilt opens no gap. The magazine is placed the same way.
    part(root, "Grip", box, accent, {bodyStart + s.bodyLength * 0.2f, -h * 0.5f - s.gripLength * 0.45f, 0}, {0, 0, 14},
         {0.045f, s.gripLength, width * 0.8f});
    if (s.magazineLength > 0)
        part(root, "Magazine", box, body,
             {bodyStart + s.bodyLength * 0.6f, -h * 0.5f - s.magazineLength * 0.45f, 0}, {0, 0, -8},
             {0.045f, s.magazineLength, width * 0.7f});
    if (s.stockLength > 0)
        part(root, "Stock", box, accent, {start + s.stockLength * 0.5f, -h * 0.1f, 0}, {0, 0, 4},
             {s.stockLength, h * 0.75f, width * 0.8f});
    if (s.scope)
        part(root, "Scope", primitives::cylinder(0.026f, s.bodyLength * 0.6f, 10), accent,
             {bodyStart + s.bodyLength * 0.5f, h * 0.5f + 0.04f, 0}, {0, 0, 90});
    // Shop previews show every gun at about the same size.
    root.transform().setLocalScale(Vector3::one() * (0.8f / total));
}

void buildMagazines(GameObject& root, const CatalogGun& gun) {
    const MaterialPtr body = paint(gun.name + "_Magazine", gun.bodyColor);
    // A gun without a separate magazine still gets spares, sized from its grip: a grip of 0.11
    // gives 0.088.
    const float length = gun.shape.magazineLength > 0 ? gun.shape.magazineLength : gun.shape.gripLength * 0.8f;
    const float scale = 1.4f;  // the magazines lie beside the enlarged gun
    // Spaced at -0.07, 0 and 0.07 across z; each is 0.049 wide, which leaves a gap of 0.021
    // between neighbours.
    for (int i = 0; i < 3; ++i)
        part(root, "Magazine_" + std::to_string(i + 1), primitives::box(), body, {0, 0.025f, (i - 1) * 0.07f},
             {0, 0, 90}, {0.045f * scale, length * scale, 0.035f * scale});
}

// The beret and backpack are added after the common parts, so the first three children are in the
// same order as in the shared model.
void buildRecruitModel(GameObject& root) {
    const MaterialPtr cloth = paint("Recruit_Uniform", Rgba::hex(0x5E6B3A));
    buildBodyParts(root, cloth, 0.95f);
    buildHeadAndBoots(root, paint("Recruit_Skin", Rgba::hex(0xC98E68)), paint("Recruit_Boots", Rgba::hex(0x2B2620)));
    part(root, "Beret", primitives::cylinder(0.14f, 0.06f, 12), paint("Recruit_Beret", Rgba::hex(0x7A1F1F)),
         {0.02f, 1.74f, 0}, {0, 0, -10});
    part(root, "Backpack", primitives::box({0.36f, 0.42f, 0.16f}), paint("Recruit_Pack", Rgba::hex(0x4A5230)),
         {0, 1.2f, -0.2f});
}

// Body, legs and arms hold the one `look` material together. The parts added after them have their
// own paints, so changing the look on children 0 to 2 leaves skin, boots, helmet and vest alone.
void buildSharedSoliderModel(GameObject& root, std::shared_ptr<const Material> look) {
    buildBodyParts(root, look, 1.05f);
    buildHeadAndBoots(root, paint("Soldier_Skin", Rgba::hex(0xB9805C)), paint("Soldier_Boots", Rgba::hex(0x1E1E1E)));
    // Larger than the head's radius of 0.13 and set 0.06 higher, then flattened, so it covers the
    // crown and leaves the lower face showing.
    part(root, "Helmet", primitives::sphere(0.16f, 12, 6), paint("Soldier_Helmet", Rgba::hex(0x3A3F36)),
         {0, 1.68f, 0}, {}, {1, 0.72f, 1.05f});
    // Slightly larger than the torso, 0.52 by 0.32 against 0.483 by 0.273, so its faces lie
    // outside the cloth.
    part(root, "Vest", primitives::box({0.52f, 0.36f, 0.32f}), paint("Soldier_Vest", Rgba::hex(0x2C2F33)),
         {0, 1.26f, 0});
}

}  // namespace sl
