#pragma once
// Probes the ground under the player every frame (falling, slide surfaces) and, when the climb
// button is pressed, the obstacle in front at three heights. AnimStates turns the results into
// vault, climb and get-up requests: low only vaults, low and high climbs, dense gets up.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"

namespace sl {

class Animator;
class AnimStates;
class GameObject;
class InputSystem;
class PhysicsWorld;

class ParkourDetecter : public Component {
public:
    Ref<AnimStates> AS_S;
    Ref<Animator> anim;
    bool PHigh = false;   // the high ray hit a "Parkour" obstacle (this frame's climb press)
    bool PLow = false;
    bool PDense = false;
    bool PJump = false;   // the ground probe hit something
    bool Sliding = false; // the ground probe hit a "Slide" surface
    float prkrdtector = 0.4f;  // length of the three obstacle rays
    Ref<GameObject> ParkourDetector;       // low ray
    Ref<GameObject> ParkourDetectorTop;    // high ray
    Ref<GameObject> ParkourDetectorDense;  // dense ray
    Ref<GameObject> ParkourDetectorJump;   // ground probe, its forward pointing down
    RayHit VaultHit, ClimbHit, DenseHit;

    // Casts the three obstacle rays; each flag is true when its ray meets a "Parkour" obstacle.
    void Parkour();

    void onFirstFrame() override;
    void onUpdate() override;
    void describeState(StateOut& out) const override;

private:
    bool obstacleRay(const GameObject* detector, RayHit& hit);
    PhysicsWorld* physics_ = nullptr;
    InputSystem* input_ = nullptr;
};

}  // namespace sl
