#include "content/weapons/LevelGuns.h"

#include "content/menu/MenuArt.h"
#include "game/profile/GameCatalog.h"
#include "content/menu/MenuModels.h"
#include "content/rig/HumanoidRig.h"
#include "content/sounds/GameSounds.h"
#include "content/sounds/SoundBank.h"
#include "content/weapons/GunTuning.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "content/effects/ParticleEffects.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/laser.h"
#include "game/combat/WeaponControl.h"
#include "game/combat/WeaponInfo.h"

#include <cstdlib>
#include <string>

namespace sl {
namespace {

GameObject& child(GameObject& parent, std::string name, const Vector3& position,
                  const Vector3& euler = Vector3::zero()) {
    GameObject& o = parent.engine().createObject(std::move(name), &parent.transform());
    o.transform().setLocalPosition(position);
    o.transform().setLocalEulerAngles(euler);
    return o;
}

// Where the model's parts are, in the gun's frame (muzzle toward +Z): the catalogue shape is laid
// out along x, centred, stock first.
struct GunLayout {
    float muzzleZ, gripZ, gripY, supportZ, supportY, barrelY;
};

GunLayout layoutOf(const GunShape& s) {
    const float total = s.stockLength + s.bodyLength + s.barrelLength;
    const float bodyStart = -total * 0.5f + s.stockLength;
    const float bodyEnd = bodyStart + s.bodyLength;
    const bool shortGun = s.stockLength <= 0;
    return {bodyEnd + s.barrelLength,
            bodyStart + s.bodyLength * 0.2f,
            -s.bodyHeight * 0.5f - s.gripLength * 0.45f,
            shortGun ? bodyStart + s.bodyLength * 0.3f : bodyEnd + s.barrelLength * 0.25f,
            shortGun ? -s.bodyHeight * 0.5f - s.gripLength * 0.5f : -s.bodyHeight * 0.3f,
            s.bodyHeight * 0.2f};
}

const UiSprite* iconOf(Engine& engine, const std::string& gun) {
    for (const auto& [name, sprite] : menuSprites(engine, static_cast<unsigned>(MenuArtPart::Guns)).guns)
        if (name == gun) return &sprite;
    return nullptr;
}

// A laser module just under the muzzle, turned with the aiming transform: a thin flickering red
// beam to the first surface and a glowing dot where it lands.
void laserSight(GameObject& aimingTransform, const GunLayout& at) {
    GameObject& module = child(aimingTransform, "LaserSight", {0, -at.barrelY - 0.03f, 0});
    module.addComponent<LineRenderer>();
    laser& beam = module.addComponent<laser>();
    beam.laserWidth = 0.012f;
    beam.noise = 0.004f;
    beam.maxLength = 50.0f;
    beam.color = Rgba{1.0f, 0.1f, 0.1f, 0.8f};
    ParticleSettings dot = particle_effects::glowSpot();
    dot.playOnEnable = false;  // the beam starts it on a surface
    child(module, "LaserDot", Vector3::zero()).addComponent<ParticleSystem>(dot);
}

}  // namespace

WeaponInfo& buildLevelGun(GameObject& holder, const CatalogGun& gun) {
    Engine& engine = holder.engine();
    GameObject& root = engine.createObject(gun.name, &holder.transform());
    WeaponInfo& info = root.addComponent<WeaponInfo>();
    const GunTuning tuning = gunTuning(gun);
    const GunLayout at = layoutOf(gun.shape);

    // The model turned so that its muzzle (+x) points along the gun's +Z, at real size.
    GameObject& model = child(root, "Model", Vector3::zero(), {0, -90, 0});
    buildGunModel(model, gun);
    model.transform().setLocalScale(Vector3::one());

    // Aiming transform at the muzzle, the muzzle under it, the flash under that.
    GameObject& spawner = child(root, "BulletSpawner", {0, at.barrelY, at.muzzleZ});
    GameObject& muzzle = child(spawner, "bulletspawn", Vector3::zero());
    GameObject& flash = child(muzzle, "Flash", Vector3::zero());
    ParticleSettings look = particle_effects::muzzleFlash();
    look.playOnEnable = false;                // only a shot plays it
    look.stopAction = StopAction::None;       // and it stays ready for the next one
    flash.addComponent<ParticleSystem>(look);
    info.BulletSpawner = &spawner;
    info.bulletspawn = &muzzle;
    if (gun.handling.laserSight) laserSight(spawner, at);

    // Grips: over the right shoulder the right hand holds the grip and the left the fore-end; over
    // the left shoulder the other way round.
    info.RightHand_R = &child(root, "RightHand_R", {0, at.gripY, at.gripZ});
    info.LeftHand_R = &child(root, "LeftHand_R", {0, at.supportY, at.supportZ});
    info.LeftHand_L = &child(root, "LeftHand_L", {0, at.gripY, at.gripZ});
    info.RightHand_L = &child(root, "RightHand_L", {0, at.supportY, at.supportZ});

    info.weaponType = tuning.type;
    info.GunUser = &holder;
    info.Damage = static_cast<float>(std::atof(gun.damage.c_str()));
    info.Totalammo = info.AmmoLeft = std::atoi(gun.capacity.c_str());
    if (info.Totalammo <= 0) {
        Log::warn("gun catalogue: '{}' has no magazine capacity in '{}'; using 10", gun.name, gun.capacity);
        info.Totalammo = info.AmmoLeft = 10;
    }
    info.megazine = tuning.spareMagazines;
    info.fireRate = tuning.fireRate;
    info.recoilAmount = tuning.recoilAmount;
    info.recoilRecoverTime = tuning.recoilRecoverTime;
    info.MaxSpray = tuning.maxSpray;
    if (tuning.reloadTilt > 0) {
        info.m_isChange = true;
        info.m_GunObject = &model;
        info.m_ChangeTransform = {0, -0.06f, 0};
        info.m_ChangeRotation = {0, -90, -tuning.reloadTilt};  // the muzzle dips while the magazine comes out
    }
    if (const UiSprite* icon = iconOf(engine, gun.name)) info.m_Sprite_Image = *icon;
    if (const SoundBank* sounds = engine.service<SoundBank>()) {
        info.gunShot = sounds->clip(gun.shotSound);
        info.EmptyShot = sounds->clip("empty_click");
        info.m_ReloadSound = sounds->clip("reload");
    }
    return info;
}

void buildGunPlacements(HumanoidRig& rig, WeaponControl& c) {
    struct Place {
        Ref<GameObject> WeaponControl::*field;
        const char* name;
        HumanBone bone;
        Vector3 position;  // from the bone, metres (bones rest unturned: x right, y up, z forward)
        Vector3 euler;     // degrees
    };
    // Long guns at the hip and shouldered, pistols held out further; blind fire over the head; the
    // long gun slung across the back and the pistol at the right thigh; a blocked aim points up.
    const Place places[] = {
        {&WeaponControl::RiflePlaceHip, "RiflePlaceHip", HumanBone::Chest, {0.12f, -0.28f, 0.34f}, {}},
        {&WeaponControl::RiflePlaceHolster, "RiflePlaceHolster", HumanBone::Chest, {0.02f, 0.05f, -0.17f}, {-80, 0, 30}},
        {&WeaponControl::RiflePlaceAimRHS, "RiflePlaceAimRHS", HumanBone::Chest, {0.16f, 0.18f, 0.4f}, {}},
        {&WeaponControl::RiflePlaceAimLHS, "RiflePlaceAimLHS", HumanBone::Chest, {-0.16f, 0.18f, 0.4f}, {}},
        {&WeaponControl::RiflePlaceBlindFire, "RiflePlaceBlindFire", HumanBone::Chest, {0.22f, 0.56f, 0.34f}, {}},
        {&WeaponControl::RiflePlaceBlindFireLHS, "RiflePlaceBlindFireLHS", HumanBone::Chest, {-0.22f, 0.56f, 0.34f}, {}},
        {&WeaponControl::PistolPlaceHip, "PistolPlaceHip", HumanBone::Chest, {0.22f, -0.3f, 0.24f}, {}},
        {&WeaponControl::PistolPlaceHolster, "PistolPlaceHolster", HumanBone::Pelvis, {0.2f, -0.1f, 0.0f}, {90, 0, 0}},
        {&WeaponControl::PistolPlaceAimRHS, "PistolPlaceAimRHS", HumanBone::Chest, {0.12f, 0.2f, 0.5f}, {}},
        {&WeaponControl::PistolPlaceAimLHS, "PistolPlaceAimLHS", HumanBone::Chest, {-0.12f, 0.2f, 0.5f}, {}},
        {&WeaponControl::PistolPlaceCover, "PistolPlaceCover", HumanBone::Chest, {0.12f, -0.04f, 0.3f}, {-50, 0, 0}},
        {&WeaponControl::PistolPlaceBlindFire, "PistolPlaceBlindFire", HumanBone::Chest, {0.22f, 0.56f, 0.36f}, {}},
        {&WeaponControl::PistolPlaceBlindFireLHS, "PistolPlaceBlindFireLHS", HumanBone::Chest, {-0.22f, 0.56f, 0.36f}, {}},
        {&WeaponControl::BlockedPos, "BlockedPos", HumanBone::Chest, {0.16f, 0.06f, 0.3f}, {-60, 0, 0}},
        {&WeaponControl::BlockedPosLHS, "BlockedPosLHS", HumanBone::Chest, {-0.16f, 0.06f, 0.3f}, {-60, 0, 0}},
        {&WeaponControl::HandPos, "HandPos", HumanBone::RightHand, {0.0f, -0.1f, 0.06f}, {}},
    };
    for (const Place& p : places) {
        Transform* bone = rig.bone(p.bone);
        if (!bone) {
            Log::error("gun placements: the rig has no bone for '{}'; the weapon controller goes without it", p.name);
            continue;
        }
        GameObject& pose = child(bone->gameObject(), std::string(p.name) + "_Pose", p.position, p.euler);
        c.*p.field = &child(pose, p.name, Vector3::zero());
    }
}

void equipLoadoutGuns(GameObject& root, WeaponControl& control) {
    for (const CatalogGun& gun : GameCatalog::of(root.engine()).guns) {
        WeaponInfo& info = buildLevelGun(root, gun);
        info.gameObject().setActive(false);  // the loadout activates the two it picks
        control.m_list_Guns.emplace_back(&info.gameObject());
    }
    if (HumanoidRig* rig = root.getComponentInChildren<HumanoidRig>(true))
        buildGunPlacements(*rig, control);
    else
        Log::error("equip '{}': no soldier rig under it, so the guns have no placements", root.name());
    if (!control.m_AudioVfx) control.m_AudioVfx = root.getComponent<AudioSource>();
}

}  // namespace sl
