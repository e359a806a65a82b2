#pragma once
// Taking cover against a wall in front of the player. A probe ray along the facing finds a wall in
// reach; the cover button toggles cover there. In cover three short rays tell whether the wall is
// tall enough to stand behind and whether its left or right end is reached (the input stops
// sideways movement past an open end), the animator gets the cover parameters, and the character
// keeps turning to face the wall. During a slide into cover the right foot is pinned to the wall
// point.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsTypes.h"

namespace sl {

class AnimStates;
class GameObject;
class Health;
class InputSystem;
class PhysicsWorld;

class CoverSystemControl : public Component {
public:
    Ref<Animator> anim;
    Ref<AnimStates> AS_Script;
    AnimatorStateInfo stateInfo;
    bool CoverDhukse = false;  // "StartCover" was sent and no exit has answered it yet
    LayerMask CastLayer = Layers::kDefaultRayMask;  // what the cover probe hits
    RayHit Coverhit;
    bool CloseCall = false;    // cover was entered from within cvrdCloseDist
    bool Cover = false;
    bool CoverFull = false;    // the upper ray hits: tall cover
    bool CoverOutLeft = false;   // in cover and the left end is reached
    bool CoverOutRight = false;  // in cover and the right end is reached
    bool BlindFire = false;
    float cvrdtector = 4;           // current probe length
    float cvrddetectordefault = 0;  // probe length when not sprinting (cvrdtector on the first frame)
    float cvrdtectorSprint = 5;     // probe length while sprinting forward
    float cvrdCloseDist = 2;        // close-call distance and length of the three cover rays
    Ref<GameObject> CoverDetector;
    Ref<GameObject> CoverDetectorLeft, CoverDetectorRight, CoverDetectorUp;
    bool doneSlidin = false;  // the slide into this cover is over: no longer sprint probe

    static constexpr float m_CoverMatchTargetStart = 0.05f, m_CoverMatchTargetStop = 0.5f;

    void TakeCover() { Cover = !Cover; }
    void DonePSlidin() { doneSlidin = true; }
    void SlideToCover();
    void GetOutOfCover();

    // How many facing turns ran (one a frame in cover), for tests of the turn toward the wall.
    int facingTurns() const { return facingTurns_; }

    void onFirstFrame() override;
    void onUpdate() override;
    void describeState(StateOut& out) const override;

private:
    void coverInput();
    void edgeRays();
    void exitStep();
    void slideMatchTarget();
    void faceWall(const Vector3& direction);
    bool ray(const GameObject* from, float length, LayerMask layers, RayHit& hit) const;
    float parkourState() const;

    Ref<Health> health_;
    PhysicsWorld* physics_ = nullptr;
    InputSystem* input_ = nullptr;
    int facingTurns_ = 0;
};

}  // namespace sl
