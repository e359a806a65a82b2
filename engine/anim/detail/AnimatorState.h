#pragma once
// The animator's run-time state: parameter values, per-layer state machine progress, bone bindings
// and the pose buffers. Sized when a controller is set or the bones are bound, so that a frame in
// steady play allocates nothing.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sl::detail {

struct LayerRuntime {
    int current = -1;          // state index; -1: the layer has no states
    float time = 0;            // normalised time of the current state
    float length = 1;          // its length at the last advance (seconds)
    float speed = 1;
    int next = -1;             // cross-fade target, or -1
    float nextTime = 0;
    float nextLength = 1;
    float nextSpeed = 1;
    float fadeElapsed = 0;
    float fadeDuration = 0;
    float weight = 1;
    std::uint32_t serial = 0;  // changes whenever a new play of a state becomes current
    std::vector<float> currentChildWeights, nextChildWeights;
};

struct BoneBinding {
    Ref<GameObject> object;
    Vector3 restPosition;
    Quaternion restRotation;
};

struct IkGoalState {
    Vector3 position;
    Quaternion rotation;
    float positionWeight = 0;
    float rotationWeight = 0;
};

struct LookAtState {
    Vector3 position;
    float weight = 0, bodyWeight = 0, headWeight = 1, clampWeight = 0.5f;
};

struct MatchState {
    bool active = false;
    AvatarTarget target = AvatarTarget::Root;
    Vector3 position;
    Quaternion rotation;
    MatchTargetWeights weights;
    float start = 0, stop = 1;
    float progressTime = 0;  // normalised time up to which the gap has been closed
    std::uint32_t serial = 0;
    bool completed = false;  // for `serial`
};

struct AnimatorState {
    std::shared_ptr<const AnimatorController> controller;
    HumanoidAvatar avatar;
    bool hasAvatar = false;
    bool bound = false;

    std::vector<float> values;        // per parameter; bools and triggers 0 / 1
    std::vector<float> dampVelocity;  // per parameter, for damped floats
    std::vector<LayerRuntime> layers;

    std::vector<BoneBinding> bones;   // the controller's bones, then avatar bones no clip animates
    std::array<int, kHumanBoneCount> humanBone{};  // index into `bones`, or -1
    std::array<Ref<GameObject>, 4> points;          // hand and foot points: LeftHand, RightHand, LeftFoot, RightFoot

    // Pose buffers, one entry per bone.
    std::vector<Quaternion> layerRotation;  // weighted sums while one layer is blended
    std::vector<Vector3> layerOffset;
    std::vector<Quaternion> poseRotation;   // the blended pose, relative to rest
    std::vector<Vector3> poseOffset;
    std::vector<float> curveLayer;          // per curve slot, one layer's weighted sum
    std::vector<float> curveValue;          // per curve slot, the blended value

    Vector3 rootVelocity;  // this frame's, character space
    float rootTurnRate = 0;

    std::array<IkGoalState, kIKGoalCount> goals;
    LookAtState lookAt;
    MatchState match;

    std::vector<std::string> warned;  // names already reported
};

// State machine: advances every layer by `deltaTime` and takes transitions.
void advanceLayers(AnimatorState& s, float deltaTime, float playbackSpeed);
// Blend weights of a state's motion for the present parameter values; returns its weighted length.
float motionWeights(const MotionDef& motion, const std::vector<float>& values, std::vector<float>& weights);
// Samples every layer into poseRotation / poseOffset, curveValue and the root motion.
void samplePose(AnimatorState& s);

}  // namespace sl::detail
