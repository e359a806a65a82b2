#pragma once
// An enemy soldier's perception. A trigger sphere around the soldier finds the player; a view cone
// and a line-of-sight ray decide whether the soldier sees it, and a shot fired anywhere inside the
// sphere alerts it too. It does not steer: it puts the marker (`TrackerHelper`) where the player was
// last seen, hands the marker to the brain as waypoint and target, and grants or withdraws the
// permission to shoot. Delayed calls forget the player again, first the target ("LoseSight"), then
// the whole pursuit ("LosePlayer"); one more is scheduled every frame out of sight, so they pile up.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/math/Math.h"

namespace sl {

class Animator;
class GameObject;
class NavAgent;
class SphereCollider;
class StateOut;
class ZarnAI_Brain;

class AISight : public Component {
public:
    float fieldOfView = 110;     // full opening of the view cone, degrees
    bool playerInSight = false;  // seen, or just heard, in this frame
    float waitingTime = 10;      // seconds before "LoseSight" / "LosePlayer" run
    bool Alerted = false;        // the soldier knows about the player
    Vector3 personalLastSighting;
    Ref<NavAgent> nav;           // not read by the sight
    Ref<GameObject> Actor;       // the body whose forward is the view direction
    Ref<ZarnAI_Brain> Zarn_BMain;
    Ref<SphereCollider> col;     // the trigger sphere on this object (first frame); its radius is the range
    Ref<GameObject> player;      // the player being followed
    bool AllowShoot = false;     // the brain may fire; copied to it every frame
    Ref<GameObject> TrackerHelper;  // marker of the player's last seen position
    LayerMask sightLayers = Layers::kDefaultRayMask;  // what the line-of-sight ray meets

    AISight();

    void FollowPlayer(Collider& other);
    void LoseSight();
    void LosePlayer();

    void onFirstFrame() override;
    void onUpdate() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void describeState(StateOut& out) const override;

private:
    void cancelPending();
    Animator* playerAnimator(GameObject& playerObject);

    // Pending delayed calls of each name, so that frames with none to cancel skip the search.
    int pendingLoseSight_ = 0, pendingLosePlayer_ = 0;
    Ref<GameObject> heardFrom_;  // whose animator playerAnim_ is
    Ref<Animator> playerAnim_;
    int fireParam_ = -1;
};

}  // namespace sl
