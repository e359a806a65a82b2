#include "content/levels/Characters.h"

#include "content/levels/EnemyParts.h"
#include "content/rig/BodyPartShape.h"
#include "content/rig/GameAnimators.h"
#include "content/rig/HumanoidRig.h"
#include "content/sounds/SoundBank.h"
#include "content/weapons/LevelGuns.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Palette.h"
#include "content/effects/ParticleEffects.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "game/ai/RagdollManager.h"
#include "game/ai/ZarnAI_Brain.h"
#include "game/combat/FistDamage.h"
#include "game/combat/Health.h"
#include "game/combat/Hitmark.h"
#include "game/combat/Restocker.h"
#include "game/combat/WeaponControl.h"
#include "game/combat/WeaponInfo.h"
#include "game/level/AIMng.h"
#include "game/level/GameManager.h"
#include "game/level/UIControl.h"
#include "game/player/AnimStates.h"
#include "game/player/AudioControl.h"
#include "game/player/CharacterHieght.h"
#include "game/player/CompassDirectioninf.h"
#include "game/player/CoverSystemControl.h"
#include "game/player/GlobalVars.h"
#include "game/player/IKControl.h"
#include "game/player/InputControl.h"
#include "game/player/LadderControl.h"
#include "game/player/Limiter.h"
#include "game/player/ParkourDetecter.h"

#include <map>
#include <tuple>

namespace sl {
namespace {

// The mesh of one body-part shape, shared by every soldier that has that part: a level's pool of
// soldiers holds one copy of each, on the CPU and on the graphics device, not one per soldier. The
// cache holds them weakly, so they go with the last soldier.
std::shared_ptr<const Mesh> partMesh(PartShape shape, const Vector3& size) {
    struct Key {
        PartShape shape;
        float x, y, z;
        bool operator<(const Key& o) const { return std::tie(shape, x, y, z) < std::tie(o.shape, o.x, o.y, o.z); }
    };
    static std::map<Key, std::weak_ptr<const Mesh>> made;
    std::weak_ptr<const Mesh>& slot = made[Key{shape, size.x, size.y, size.z}];
    if (std::shared_ptr<const Mesh> mesh = slot.lock()) return mesh;
    std::shared_ptr<const Mesh> mesh;
    switch (shape) {
        case PartShape::Box: mesh = primitives::box(size); break;
        case PartShape::Capsule: mesh = primitives::capsule(size.x, size.y, 8); break;
        case PartShape::Sphere: mesh = primitives::sphere(size.x, 8, 6); break;
    }
    slot = mesh;
    return mesh;
}

// The soldier's body: the humanoid rig under a "Body" object, each body part drawn as a primitive
// in the map palette's colour for its material ("skin", the uniform, "gear"), and the rig's
// animator when the engine animates. Returns the body object (the animator's object).
GameObject& soldierBody(Engine& engine, GameObject& root, Palette& palette, const char* bodySwatch,
                        const char* controller) {
    GameObject& body = engine.createObject("Body", &root.transform());
    HumanoidLook look;
    look.skin = "skin";
    look.shirt = bodySwatch;
    look.pants = bodySwatch;
    look.boots = "gear";
    look.hair = "gear";
    buildHumanoidRig(body, look);
    std::vector<BodyPartShape*> parts;
    body.getComponentsInChildren<BodyPartShape>(parts, true);
    for (BodyPartShape* part : parts) {
        std::shared_ptr<const Mesh> mesh = partMesh(part->shape, part->size);
        GameObject& piece = engine.createObject("Part_" + part->materialSlot, &part->transform());
        piece.transform().setLocalPosition(part->offset);
        piece.transform().setLocalRotation(part->rotationOffset);
        piece.addComponent<MeshRenderer>(std::move(mesh), palette.material(part->material));
    }
    if (AnimationSystem* animation = engine.system<AnimationSystem>()) addHumanoidAnimator(body, *animation, controller);
    return body;
}

// Hit boxes: the body and, with a bonus, the head. A solid body box (the player's) is what ladder
// volumes feel: two trigger volumes never touch each other.
void hitBoxes(Engine& engine, GameObject& root, Health& health, bool solidBody = false) {
    GameObject& torso = engine.createObject("HitBox_Body", &root.transform());
    auto& torsoBox = torso.addComponent<BoxCollider>(Vector3{0.6f, 1.0f, 0.4f}, Vector3{0, 1.1f, 0});
    torsoBox.setTrigger(!solidBody);
    torso.addComponent<Hitmark>().HealthScript = &health;
    GameObject& head = engine.createObject("HitBox_Head", &root.transform());
    auto& headBox = head.addComponent<SphereCollider>();
    headBox.setRadius(0.18f);
    headBox.setCenter({0, 1.68f, 0});
    headBox.setTrigger(true);
    Hitmark& headMark = head.addComponent<Hitmark>();
    headMark.HealthScript = &health;
    headMark.DamageMultiplier = 25.0f;
}

// Hurt and death sounds from the game's sound bank (none when the run has no bank).
void voice(GameObject& root, Health& health) {
    AudioSource& source = root.addComponent<AudioSource>();
    health.m_audioVfxHealth = &source;
    if (const SoundBank* sounds = root.engine().service<SoundBank>()) {
        health.hurtSFX = sounds->clip("hurt");
        health.m_audioClip_Death = sounds->clip("death");
    }
}

// The fists: a small hit volume at each palm, switched on by the weapon controller for a punch.
void fists(Engine& engine, GameObject& root, Health& health, WeaponControl& guns) {
    for (const char* palm : {"LeftHandPoint", "RightHandPoint"}) {
        Transform* at = root.transform().findDescendant(palm);
        if (!at) continue;
        GameObject& fist = engine.createObject(std::string("Fist_") + (palm[0] == 'L' ? "L" : "R"), at);
        fist.addComponent<SphereCollider>(0.12f).setTrigger(true);
        FistDamage& hit = fist.addComponent<FistDamage>();
        hit.plyahealth = &health;
        hit.damage = 25;
        hit.bloodfx = effectTemplate("Blood");
        if (const SoundBank* sounds = engine.service<SoundBank>()) hit.SFXHit = sounds->clip("punch");
        fist.setActive(false);
        guns.FistDamage.emplace_back(&fist);
    }
}

}  // namespace

namespace {

// An empty marker under the player: a probe's origin, its forward the probe's direction.
GameObject& marker(Engine& engine, GameObject& parent, const char* name, Vector3 at, Quaternion turn = {}) {
    GameObject& m = engine.createObject(name, &parent.transform());
    m.transform().setLocalPosition(at);
    m.transform().setLocalRotation(turn);
    return m;
}

// Cover: the probe at crate height, the tall-cover ray above a crate, the two end rays a shoulder's
// width apart. Parkour: knee, waist and head-high rays a little ahead of the capsule, and the
// ground probe pointing down from the shins.
void detectors(Engine& engine, GameObject& root, CoverSystemControl& cover, ParkourDetecter& parkour) {
    GameObject& probes = engine.createObject("Detectors", &root.transform());
    cover.CoverDetector = &marker(engine, probes, "CoverDetector", {0, 0.9f, 0.1f});
    cover.CoverDetectorUp = &marker(engine, probes, "CoverDetectorUp", {0, 1.5f, 0.1f});
    cover.CoverDetectorLeft = &marker(engine, probes, "CoverDetectorLeft", {-0.45f, 0.7f, 0.1f});
    cover.CoverDetectorRight = &marker(engine, probes, "CoverDetectorRight", {0.45f, 0.7f, 0.1f});
    parkour.ParkourDetector = &marker(engine, probes, "ParkourDetector", {0, 0.45f, 0.3f});
    parkour.ParkourDetectorDense = &marker(engine, probes, "ParkourDetectorDense", {0, 1.05f, 0.3f});
    parkour.ParkourDetectorTop = &marker(engine, probes, "ParkourDetectorTop", {0, 1.7f, 0.3f});
    parkour.ParkourDetectorJump = &marker(engine, probes, "ParkourDetectorJump", {0, 0.3f, 0}, Quaternion::euler(90, 0, 0));
}

// The movement loop and the one-shots from the game's sound bank; breathing has no sounds yet.
void movementSounds(Engine& engine, GameObject& root, AudioControl& audio) {
    audio.FootSteps = &engine.createObject("FootSteps", &root.transform());
    AudioSource& loop = engine.createObject("MovementSound", &root.transform()).addComponent<AudioSource>();
    loop.loop = true;
    audio.Movement = &loop;
    audio.m_AudioVfx = root.getComponent<AudioSource>();
    const SoundBank* sounds = engine.service<SoundBank>();
    if (!sounds) return;
    audio.walk = sounds->clip("footstep_walk");
    audio.sprint = sounds->clip("footstep_sprint");
    audio.TakeCoverSFX = sounds->clip("cover");
    audio.SwitchSound = sounds->clip("weapon_switch");
    audio.SlideSFX = sounds->clip("slide");
    audio.getupSFX = sounds->clip("getup");
    audio.vaultSFX = sounds->clip("vault");
    audio.climbSFX = sounds->clip("climb");
    audio.fallSFX = sounds->clip("fall");
    audio.reshaftSFX = sounds->clip("reload_reshaft");
    audio.unloadSFX = sounds->clip("reload_unload");
    audio.reloadSFX = sounds->clip("reload");
    audio.swishSFX = sounds->clip("swish");
    audio.swashSFX = sounds->clip("swash");
}

}  // namespace

GameObject& createPlayerCharacter(Engine& engine, const char* name, Palette& palette, const char* bodySwatch,
                                  const PlayerSceneLinks& links) {
    engine.beginBatch();
    GameObject& root = engine.createObject(name);
    root.setTag("Player");
    root.setLayer(Layers::kIgnoreRay);  // rays pass the capsule and meet the hit boxes inside it
    CharacterController& controller = root.addComponent<CharacterController>(0.35f, 1.76f, Vector3{0, 0.88f, 0});
    // Kinematic: the controller and the clips move the soldier, the body only carries the hit boxes.
    RigidBody& body = root.addComponent<RigidBody>(80.0f, true);
    body.setLockRotation(true);
    Health& health = root.addComponent<Health>();
    health.m_player = true;
    GameManager::Listen_To_Player(health);
    voice(root, health);
    GlobalVars& vars = root.addComponent<GlobalVars>();
    vars.cam = links.cameraRig;
    vars.Mcamera = links.mainCamera;
    root.addComponent<InputControl>();
    AnimStates& states = root.addComponent<AnimStates>();
    CoverSystemControl& cover = root.addComponent<CoverSystemControl>();
    ParkourDetecter& parkour = root.addComponent<ParkourDetecter>();
    root.addComponent<LadderControl>();
    CharacterHieght& capsule = root.addComponent<CharacterHieght>();
    root.addComponent<Limiter>();
    CompassDirectioninf& aimBlock = root.addComponent<CompassDirectioninf>();
    AudioControl& audio = root.addComponent<AudioControl>();
    GameObject& model = soldierBody(engine, root, palette, bodySwatch, "player");
    IKControl& ik = model.addComponent<IKControl>();
    capsule.anim = model.getComponent<Animator>();
    capsule.ControllerC = &controller;
    detectors(engine, root, cover, parkour);
    movementSounds(engine, root, audio);
    hitBoxes(engine, root, health, true);
    WeaponControl& guns = root.addComponent<WeaponControl>();
    guns.AS_Script = &states;
    guns.IK_Script = &ik;
    guns.anim = model.getComponent<Animator>();
    equipLoadoutGuns(root, guns);
    fists(engine, root, health, guns);
    aimBlock.AS_S = &states;
    aimBlock.Weap_Script = &guns;
    aimBlock.AimBlockracker = &marker(engine, root, "AimBlockracker", {0.25f, 1.4f, 0.3f});
    aimBlock.AimBlockrackerLHS = &marker(engine, root, "AimBlockrackerLHS", {-0.25f, 1.4f, 0.3f});
    UIControl& readouts = root.addComponent<UIControl>();
    readouts.AudioSFX = root.getComponent<AudioSource>();
    if (const SoundBank* sounds = engine.service<SoundBank>()) readouts.GotKill = sounds->clip("kill_confirm");
    root.setActive(false);
    engine.endBatch();
    return root;
}

ObjectTemplate enemyTemplate(std::shared_ptr<Palette> palette, WeaponType gunKind) {
    return ObjectTemplate(gunKind == WeaponType::Pistol ? "Enemy_Pistol" : "Enemy", [palette, gunKind](GameObject& root) {
        Engine& engine = root.engine();
        root.setTag("AI");
        Health& health = root.addComponent<Health>();
        AIMng::Listen_To_Enemy(health);
        voice(root, health);
        ZarnAI_Brain& brain = root.addComponent<ZarnAI_Brain>();
        brain.health = &health;
        brain.Player = &soldierBody(engine, root, *palette, "enemy", "enemy");
        enemyRoot(root, brain);
        hitBoxes(engine, root, health);
        enemyGun(root, brain, gunKind);
        enemySight(root, brain);
        enemyBodyParts(root, brain, health, *palette);
        health._ragdollMng = &root.addComponent<RagdollManager>();
    });
}

ObjectTemplate healthBoxTemplate(std::shared_ptr<Palette> palette) {
    return ObjectTemplate("HealthBox", [palette](GameObject& root) {
        Engine& engine = root.engine();
        root.setTag("HealthBox");
        auto& volume = root.addComponent<SphereCollider>();
        volume.setRadius(0.8f);
        volume.setCenter({0, 0.4f, 0});
        volume.setTrigger(true);
        Restocker& pickup = root.addComponent<Restocker>();
        if (const SoundBank* sounds = engine.service<SoundBank>()) pickup.m_Sound_Pickup = sounds->clip("pickup");
        GameManager::Listen_To_Health_Box(pickup);
        GameObject& look = engine.createObject("Box", &root.transform());
        look.transform().setLocalPosition({0, 0.25f, 0});
        look.addComponent<MeshRenderer>(primitives::box({0.5f, 0.5f, 0.5f}), palette->material("medkit"));
        GameObject& cross = engine.createObject("Cross", &root.transform());
        cross.transform().setLocalPosition({0, 0.51f, 0});
        cross.addComponent<MeshRenderer>(primitives::box({0.34f, 0.02f, 0.1f}), palette->material("stripe"));
    });
}

ObjectTemplate effectTemplate(const char* tag) {
    std::string name = tag;
    return ObjectTemplate(name, [name](GameObject& root) {
        root.addComponent<ParticleSystem>(particle_effects::forPoolTag(name));
    });
}

}  // namespace sl
