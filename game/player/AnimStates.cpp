#include "game/player/AnimStates.h"

#include "engine/core/Engine.h"
#include "engine/core/StateOut.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "game/camera/CameraRig.h"
#include "game/player/GlobalVars.h"
#include "game/player/ParkourDetecter.h"

namespace sl {

void AnimStates::onFirstFrame() {
    anim = gameObject().getComponentInChildren<Animator>();
    PD_S = getComponent<ParkourDetecter>();
    controller = getComponent<CharacterController>();
    if (const GlobalVars* vars = getComponent<GlobalVars>())
        if (GameObject* rig = vars->cam.get()) CamRig = rig->getComponent<CameraRig>();
    if (Animator* a = anim.get())
        a->rootMotionSink = [this](const Vector3& delta, const Quaternion& turn) { moveCharacter(delta, turn); };
}

void AnimStates::moveCharacter(const Vector3& delta, const Quaternion& turn) {
    CharacterController* c = controller.get();
    if (c && c->isActiveAndEnabled()) {
        c->move(delta);
    } else {
        transform().translate(delta);
    }
    transform().setRotation(turn * transform().rotation());
}

float AnimStates::parkourState() const {
    const Animator* a = anim.get();
    return a ? a->getFloat("ParkourState") : 0.0f;
}

void AnimStates::onUpdate() {
    ProcessMatchTarget();
    JumpManager();
    if (const CameraRig* rig = CamRig.get()) RHS = rig->shoulder != CameraRig::Shoulder::Left;
    Animator* a = anim.get();
    const CharacterController* c = controller.get();
    if (a) a->setBool("Fall", c && c->onGround() ? false : Falling);
    ParkourStates();
    AssignStates();
}

void AnimStates::ProcessMatchTarget() {
    Animator* a = anim.get();
    if (!a || a->isInTransition(0)) return;
    stateInfo = a->currentState(0);
    struct Window {
        const char* state;
        float start, stop;
    };
    for (const Window& w : {Window{"Vault1", m_VaultMatchTargetStart, m_VaultMatchTargetStop},
                            Window{"GetUp", m_VaultMatchTargetStart, m_VaultMatchTargetStop},
                            Window{"Climb", m_ClimbMatchTargetStart, m_ClimbMatchTargetStop}}) {
        if (!stateInfo.isName(w.state)) continue;
        a->matchTarget(m_Target, Quaternion::identity(), AvatarTarget::LeftHand, MatchTargetWeights{{1, 1, 1}, 0},
                       w.start, w.stop);
    }
}

void AnimStates::JumpManager() {
    jumpForce = Sprint ? jumpForceDouble : jumpForceNormal;
    const float dt = engine().time().deltaTime;
    CharacterController* c = controller.get();
    if (c && c->onGround()) {
        verticalVelocity = -gravity * dt;
    } else {
        verticalVelocity -= gravity * dt;
    }
    // During parkour moves the clips carry the body; the velocity still builds up.
    if (c && parkourState() == 0.0f) c->move({0, verticalVelocity * dt, 0});
}

namespace {
// The hit point raised to just above the obstacle's top: half the box's height over its middle,
// plus 0.1. The middle is the collider's, not the object's position: the maps' props stand on
// their foot with the box raised above it, and half the height over the foot would put the hand
// halfway up a wall and pull the climber into the ground. (For an object whose position is its
// box's middle the two agree.)
Vector3 topOf(const RayHit& hit) {
    Vector3 target = hit.point;
    if (const Collider* collider = hit.collider.get()) {
        const ColliderBounds box = collider->bounds();
        target.y = box.extents.y + box.center.y + 0.1f;
    }
    return target;
}
}  // namespace

void AnimStates::ParkourStates() {
    const ParkourDetecter* pd = PD_S.get();
    if (!pd) return;
    GetUp = pd->PDense;
    if (parkourState() >= 0.05f) {
        Vaulting = false;
        Climbing = false;
        return;
    }
    if (pd->PLow && !pd->PHigh) {
        m_Target = topOf(pd->VaultHit);
        Vaulting = true;
        Climbing = false;
    } else if (pd->PLow && pd->PHigh) {
        m_Target = topOf(pd->ClimbHit);
        Vaulting = false;
        Climbing = true;
    } else if (!pd->PLow && !pd->PHigh) {
        Vaulting = false;
        Climbing = false;
    }
}

void AnimStates::AssignStates() {
    Animator* a = anim.get();
    if (!a) return;
    const float dt = engine().time().deltaTime;
    a->setFloat("SPD", Speed, 0.1f, dt);
    a->setFloat("DIR", Direction, 0.1f, dt);
    a->setFloat("Turn", Turn, 0.5f, dt);
    a->setBool("Sprint", Sprint);
    a->setBool("RHS", RHS);
    a->setBool("Aim", Aiming);
    a->setBool("Fire", allowFire && Firing);
    a->setBool("Vault", Vaulting);
    a->setBool("Climb", Climbing);
    a->setBool("GetUp", GetUp);
    a->setBool("InCover", InCover);
    a->setBool("Melee", Fighting);
    a->setBool("Taunt", Taunting);
}

void AnimStates::describeState(StateOut& out) const {
    out.add("allowFire", allowFire);
    out.add("RHS", RHS);
    out.add("Speed", Speed);
    out.add("Direction", Direction);
    out.add("Sprint", Sprint);
    out.add("ToggleRun", ToggleRun);
    out.add("Turn", Turn);
    out.add("Aiming", Aiming);
    out.add("Firing", Firing);
    out.add("Fighting", Fighting);
    out.add("Aggressive", Aggressive);
    out.add("Falling", Falling);
    out.add("Vaulting", Vaulting);
    out.add("Climbing", Climbing);
    out.add("GetUp", GetUp);
    out.add("InCover", InCover);
    out.add("Scoped", Scoped);
    out.add("Taunting", Taunting);
    out.add("verticalVelocity", verticalVelocity);
    out.add("gravity", gravity);
    out.add("jumpForce", jumpForce);
    out.add("jumpForceDouble", jumpForceDouble);
    out.add("jumpForceNormal", jumpForceNormal);
    out.add("m_Target", m_Target);
    if (const Animator* a = anim.get()) {
        // What the clips are doing: the state of layer 0 and the value the parkour clips carry.
        out.add("state", a->currentState(0).name);
        out.add("ParkourState", a->getFloat("ParkourState"));
    }
}

}  // namespace sl
