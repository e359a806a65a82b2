#include "game/player/InputControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StateOut.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/combat/Health.h"
#include "game/combat/WeaponControl.h"
#include "game/combat/WeaponInfo.h"
#include "game/player/AnimStates.h"
#include "game/player/CoverSystemControl.h"
#include "game/player/DefaultBindings.h"
#include "game/player/GlobalVars.h"
#include "game/player/LadderControl.h"
#include "game/player/TurnToCameraLook.h"

namespace sl {

InputControl::InputControl() { bindCall("UnAgresive", [this] { UnAgresive(); }); }

void InputControl::UnAgresive() {
    if (AnimStates* as = AS_Script.get()) as->Aggressive = false;
}

void InputControl::onFirstFrame() {
    AS_Script = getComponent<AnimStates>();
    Weap_Script = getComponent<WeaponControl>();
    anim = gameObject().getComponentInChildren<Animator>();
    Cover_Script = getComponent<CoverSystemControl>();
    Health_Script = getComponent<Health>();
    if (GlobalVars* vars = getComponent<GlobalVars>()) {
        cam = vars->cam;
        Mcamera = vars->Mcamera;
    }
    input_ = engine().system<InputSystem>();
    body_ = getComponent<RigidBody>();
    ladder_ = getComponent<LadderControl>();
    controller_ = getComponent<CharacterController>();
}

float InputControl::parkourState() const {
    const Animator* a = anim.get();
    return a ? a->getFloat("ParkourState") : 0.0f;
}

void InputControl::onUpdate() {
    AnimStates* as = AS_Script.get();
    if (!as) return;
    if (const Health* health = Health_Script.get(); health && !health->alive) {
        as->Speed = 0;
        as->Direction = 0;
        as->Sprint = false;
        as->Turn = 0;
        as->Aiming = false;
        as->Firing = false;
        as->Fighting = false;
        return;
    }
    // While the pause dialog holds time at 0 nothing the player presses may act: a jump would queue
    // its push, a held trigger would pile up a stance timer every frame that all run out together
    // after the pause, and a gun switch or taunt would start behind the dialog.
    if (engine().time().timeScale <= 0.0f) return;
    readInput();
    if (!AssignInput) return;
    if ((v != 0 || H != 0) && !as->InCover && parkourState() == 0.0f) lookStep();
    if (aim) lookStep();
    as->Speed = v;
    as->Direction = H;
    as->Sprint = Sprint;
    as->Turn = turn;
    as->Aiming = aim;
    as->Firing = fire;
    as->Fighting = melee;
    if (const CoverSystemControl* cover = Cover_Script.get()) {
        leftfree = cover->CoverOutLeft;
        Rightfree = cover->CoverOutRight;
    }
}

void InputControl::readInput() {
    AnimStates& as = *AS_Script;
    InputSystem* in = input_;
    if (!in) return;
    const CoverSystemControl* cover = Cover_Script.get();

    // R1: movement, doubled by the run toggle; in cover the sideways value follows the open edges.
    const float k = as.ToggleRun ? 2.0f : 1.0f;
    v = k * in->axis("Vertical");
    if (!cover || !cover->Cover) {
        H = k * in->axis("Horizontal");
    } else if (!leftfree && !Rightfree) {
        H = k * in->axis("Horizontal");
    } else if (leftfree && !Rightfree) {
        H = k * in->axis("CoverRight");
    } else if (!leftfree && Rightfree) {
        H = k * in->axis("CoverLeft");
    }  // both edges open: H keeps last frame's value

    // R2.
    Sprint = in->buttonHeld("Sprint");

    // R3: jump. The ground probe rewrites Falling every frame, so this lasts until it runs.
    // Keys S, A and T of the arrow layout are read from the keyboard only, through the direct
    // buttons the layout binds them to.
    if ((in->buttonPressed("Jump") || in->directButtonPressed(kJumpKey)) && !as.Falling) {
        Log::debug("ahihi");
        as.Falling = true;
        RigidBody* body = body_.get();
        const Vector3 velocity = body ? body->velocity() : Vector3{};
        Log::debug("({}, {}, {})", velocity.x, velocity.y + 100.0f, velocity.z);
        if (body && !body->isKinematic()) {
            body->applyForce({0, 1000, 0}, ForceKind::Impulse);
        } else {
            takeOff(as);
        }
    }

    // R4: the stance timer. Every frame of the stance adds one more pending call, so the stance
    // ends 15 s after it was first seen however long the trigger stays down.
    if (as.Aggressive) {
        invoke("UnAgresive", 15.0f);
    } else {
        cancelInvokes();
    }

    // R5: taunt; `aim` is still last frame's.
    if (!in->directButtonHeld(kTauntKey) || aim) {
        as.Taunting = false;
    } else {
        const LadderControl* ladder = ladder_.get();
        if (!(ladder && ladder->isClimbing) && !as.InCover) {
            as.Taunting = true;
            if (WeaponControl* guns = Weap_Script.get(); guns && guns->CurrentSlot == 1) switchWeapon(-1);
        }
    }

    // R6: the scope view puts the camera at the muzzle.
    if (Camera* camera = Mcamera.get()) {
        Transform& view = camera->transform();
        WeaponControl* guns = Weap_Script.get();
        WeaponInfo* gun = guns ? guns->CurrentGun.get() : nullptr;
        GameObject* muzzle = gun ? gun->bulletspawn.get() : nullptr;
        if (as.Scoped) {
            if (muzzle) view.setPosition(muzzle->transform().position());
        } else if (view.parent()) {
            // Back on its holder. A camera with no holder is placed by its rig alone: zeroing it
            // would throw it to the world's origin.
            view.setLocalPosition({0, 0, 0});
        }
    }

    // R7: fire, unless a parkour move or cover transition is playing.
    if ((in->buttonHeld("Fire1") || in->directButtonHeld(kFireKey)) && parkourState() == 0.0f) {
        as.Aggressive = true;
        aim = true;
        fire = true;
        return;
    }
    aim = false;
    fire = false;

    // R8: gun switch, unless a gun action is playing.
    const Animator* a = anim.get();
    if (a && a->getFloat("BZWep") != 0.0f) return;
    WeaponControl* guns = Weap_Script.get();
    if (!guns) return;
    const float wheel = in->axis("Mouse ScrollWheel");
    if (in->buttonPressed("NextWeapon") || wheel > 0) switchWeapon(+1);
    if (wheel < 0) switchWeapon(-1);
}

// The player's body is kinematic beside the character controller, so the impulse cannot lift it:
// the controller leaves the ground at the stance's jump speed instead and gravity brings it back.
void InputControl::takeOff(AnimStates& as) {
    CharacterController* controller = controller_.get();
    if (!controller || !controller->isActiveAndEnabled() || !controller->onGround()) return;
    as.verticalVelocity = Sprint ? as.jumpForceDouble : as.jumpForceNormal;
    controller->move({0, as.verticalVelocity * engine().time().deltaTime, 0});
}

void InputControl::switchWeapon(int changeValue) {
    if (WeaponControl* guns = Weap_Script.get()) guns->SwitchWeapon(changeValue);
}

void InputControl::lookStep() {
    if (const Animator* a = anim.get(); a && a->getBool("Slide")) return;
    other.lookSpeed = aim ? 30.0f : 10.0f;
    if (const Camera* camera = Mcamera.get())
        turnToCameraLook(transform(), *camera, other.lookDistance, other.lookSpeed, engine().time().deltaTime);
}

void InputControl::describeState(StateOut& out) const {
    out.add("AssignInput", AssignInput);
    out.add("v", v);
    out.add("H", H);
    out.add("leftfree", leftfree);
    out.add("Rightfree", Rightfree);
    out.add("Sprint", Sprint);
    out.add("turn", turn);
    out.add("aim", aim);
    out.add("fire", fire);
    out.add("melee", melee);
    out.add("lookSpeed", other.lookSpeed);
    out.add("lookDistance", other.lookDistance);
    out.add("UnAgresivePending", isInvoking("UnAgresive"));  // the stance timer runs
}

}  // namespace sl
