/*
 * Turns trigger callbacks into what a soldier knows of the player and passes that to its brain.
 * onTriggerStay judges sight and hearing and calls FollowPlayer on success, which raises the flags
 * and moves the marker; onUpdate copies the shooting permission to the brain and schedules or
 * cancels forgetting. Leaving the sphere skips the delays and goes straight to LosePlayer.
 */
#include "game/ai/AISight.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateOut.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "game/ai/ZarnAI_Brain.h"
#include "game/combat/Health.h"
#include "game/combat/Hitmark.h"

namespace sl {

AISight::AISight() {
    bindCall("LoseSight", [this] {
        if (pendingLoseSight_ > 0) --pendingLoseSight_;
        LoseSight();
    });
    bindCall("LosePlayer", [this] {
        if (pendingLosePlayer_ > 0) --pendingLosePlayer_;
        LosePlayer();
    });
}

void AISight::onFirstFrame() {
    col = getComponent<SphereCollider>();
    // The marker stays where it is put in the world, whatever the soldier does.
    if (GameObject* marker = TrackerHelper.get()) marker->transform().setParent(nullptr, true);
}

void AISight::onUpdate() {
    ZarnAI_Brain* brain = Zarn_BMain.get();
    if (brain) brain->hasTarget = AllowShoot;
    if (Alerted && playerInSight) {
        cancelPending();
    } else if (Alerted) {
        // LosePlayer is scheduled only once the brain has no Target, which makes forgetting a
        // two-step affair. With waitingTime 10 and no other source of targets, the target goes
        // about 10 s after contact is lost and the waypoint about 20 s after.
        if (!brain || !brain->Target) {
            ++pendingLosePlayer_;
            invoke("LosePlayer", waitingTime);
        } else {
            ++pendingLoseSight_;
            invoke("LoseSight", waitingTime);
        }
    } else {
        cancelPending();
    }
}

void AISight::cancelPending() {
    // A call left over from an earlier loss of sight would otherwise run while the player is in
    // view again.
    if (pendingLosePlayer_ > 0) cancelInvoke("LosePlayer");
    if (pendingLoseSight_ > 0) cancelInvoke("LoseSight");
    pendingLosePlayer_ = pendingLoseSight_ = 0;
}

Animator* AISight::playerAnimator(GameObject& playerObject) {
    // The lookup is repeated only when a different object is checked. Without an animator or a
    // "Fire" parameter fireParam_ stays negative and no shot is heard.
    if (heardFrom_.get() != &playerObject) {
        heardFrom_ = &playerObject;
        // The player's animator: the one its Health drives, else the one on its body model.
        Health* h = playerObject.getComponent<Health>();
        playerAnim_ = h && h->animator() ? h->animator() : playerObject.getComponentInChildren<Animator>(true);
        fireParam_ = playerAnim_ ? playerAnim_->parameterIndex("Fire") : -1;
    }
    return fireParam_ >= 0 ? playerAnim_.get() : nullptr;
}

void AISight::onTriggerStay(Collider& other) {
    GameObject& target = other.gameObject();
    if (target.tag() != "Player") return;
    const Vector3 d = target.transform().position() - transform().position();
    GameObject* actor = Actor.get();
    const Vector3 facing = actor ? actor->transform().forward() : transform().forward();
    // Half the opening lies on either side: 110 allows up to 55 degrees off the facing.
    if (Vector3::angle(d, facing) < fieldOfView * 0.5f) {
        SphereCollider* sphere = col.get();
        PhysicsWorld* physics = engine().system<PhysicsWorld>();
        RayHit hit;
        // The ray starts one unit above this object, runs parallel to the line between the two
        // positions and reaches as far as the sphere's radius. If it meets nothing, or somebody
        // else's Hitmark, playerInSight keeps its value.
        if (sphere && physics &&
            physics->castRay(transform().position() + transform().up(), d.normalized(), sphere->radius(),
                             Triggers::Include, hit, sightLayers)) {
            GameObject* struck = hit.gameObject();
            Hitmark* mark = struck ? struck->getComponent<Hitmark>() : nullptr;
            if (!mark) {
                playerInSight = false;  // a wall in between
            } else if (Health* owner = mark->HealthScript.get(); owner && &owner->gameObject() == &target) {
                playerInSight = true;
                FollowPlayer(other);
            }
        }
    } else {
        // Not final: the hearing test below can set it back to true through FollowPlayer, so it
        // has to come after the sight test.
        playerInSight = false;
    }
    // A shot is heard anywhere in the sphere, through walls and from behind.
    if (Animator* a = playerAnimator(target); a && a->getBool(fireParam_)) FollowPlayer(other);
}

void AISight::onTriggerExit(Collider& other) {
    if (player && player.get() == &other.gameObject()) LosePlayer();
}

void AISight::FollowPlayer(Collider& other) {
    player = &other.gameObject();
    Alerted = true;
    AllowShoot = true;
    playerInSight = true;
    personalLastSighting = player->transform().position();
    GameObject* marker = TrackerHelper.get();
    if (marker) marker->transform().setPosition(personalLastSighting);
    if (ZarnAI_Brain* brain = Zarn_BMain.get()) {
        // Only empty slots are filled, so a target set elsewhere survives. When both become the
        // marker, the brain sees one object as waypoint and Target and stops at DistanceToTarget.
        if (!brain->waypoint) brain->waypoint = marker;
        if (!brain->Target) brain->Target = marker;
    }
}

void AISight::LoseSight() {
    // Alerted and the waypoint stay, so the soldier still walks to the marker.
    if (ZarnAI_Brain* brain = Zarn_BMain.get()) brain->Target.reset();
    AllowShoot = false;
}

void AISight::LosePlayer() {
    playerInSight = false;
    AllowShoot = false;
    // With this false, the next onUpdate cancels the forgetting calls still queued.
    Alerted = false;
    if (ZarnAI_Brain* brain = Zarn_BMain.get()) {
        brain->waypoint.reset();
        brain->Target.reset();
    }
    player.reset();
}

void AISight::describeState(StateOut& out) const {
    out.add("Alerted", Alerted);
    out.add("playerInSight", playerInSight);
    out.add("AllowShoot", AllowShoot);
    out.add("personalLastSighting", personalLastSighting);
    out.add("player", player ? std::string_view(player->name()) : std::string_view());
    out.add("fieldOfView", fieldOfView);
    out.add("waitingTime", waitingTime);
    const SphereCollider* sphere = col.get();
    out.add("range", sphere ? sphere->radius() : 0.0f);
    // The forgetting calls scheduled and not yet run or cancelled.
    out.add("pendingLoseSight", pendingLoseSight_);
    out.add("pendingLosePlayer", pendingLosePlayer_);
}

}  // namespace sl
