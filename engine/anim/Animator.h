#pragma once
// The animator: plays an animator controller on a character's (or a prop's) bones.
//
// Set-up. Add an AnimationSystem to the engine (it runs every enabled animator once per frame, in the
// animate stage, after the updates, routines and delayed calls), give the animator a controller and,
// for a humanoid, an avatar naming its bones. Bones are the objects under the animator's object whose
// names the controller's clips use; they are found when the animator first runs after a set-up call
// (rebind() finds them again) and their pose at that moment is the rest pose that clips are relative to.
//
// Each frame, in this order:
//   1. every layer advances its state's time and takes the first transition whose conditions hold
//      (the triggers it tests are consumed);
//   2. the states' clips are sampled and blended: cross-fades by their progress, blend trees by
//      their parameters, layers above the base by weight x mask; clip curves write their float
//      parameters, blended the same way (a state whose clip lacks a curve contributes the
//      parameter's default);
//   3. root motion: the base layer's clip velocities (character space, scaled by state speed) times
//      the frame time are handed to `rootMotionSink` as a world-space displacement and a turn about
//      up; without a sink the object's transform moves. Nothing happens with applyRootMotion false;
//   4. the pose is written to the bones;
//   5. an active match target moves the character (through the same sink) so that the body point
//      reaches its goal by the target normalised time;
//   6. the inverse-kinematics pass: for each layer marked "ikPass", onInverseKinematics(layer) of
//      every active and enabled component of this object; then the look-at and the limb goals they
//      set are applied to the bones (look-at turns chest and head; hands and feet by two-bone IK).
// IK goals and weights keep their values from one pass to the next until changed.
// Time is the frame's scaled delta: a time scale of 0 freezes the animator. A disabled animator (or
// one on an inactive object) is skipped and its bones keep their last pose; its state is kept.
//
// Parameters are addressed by name (or by index from parameterIndex, for hot paths). An unknown
// name or a kind mismatch is reported once per animator and name, and then ignored.
// Units: seconds, degrees, world units.
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Humanoid.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <functional>
#include <memory>
#include <string_view>

namespace sl {

namespace detail {
struct AnimatorState;
}

struct AnimatorStateInfo {
    std::string_view name;     // valid while the controller stays set
    float normalizedTime = 0;  // 0 at the start, 1 after one play; keeps growing (the whole part counts loops)
    float length = 0;          // seconds of one play at speed 1 (a blend tree's weighted length)
    float speed = 1;           // state speed x speed parameter x playback speed
    bool loop = false;
    bool valid = false;        // false when the layer has no state
    bool isName(std::string_view n) const { return valid && name == n; }
};

// Which parts of a match target count: per-axis weights of the position, and of the rotation.
struct MatchTargetWeights {
    Vector3 position{1, 1, 1};
    float rotation = 0;
};

class Animator : public Component {
public:
    // delta: world-space displacement of the character this frame; deltaRotation: its turn, applied
    // about the character's own origin (rotation' = deltaRotation * rotation).
    using RootMotionSink = std::function<void(const Vector3& delta, const Quaternion& deltaRotation)>;

    Animator();
    ~Animator() override;

    // --- Set-up ----------------------------------------------------------------------------------
    // Starts every layer in its default state with default parameters and weights.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const;
    void setAvatar(const HumanoidAvatar& avatar);
    void rebind();  // find the bones again and take their present pose as the rest pose

    bool applyRootMotion = true;
    RootMotionSink rootMotionSink;  // empty: move this object's transform
    float playbackSpeed = 1;        // multiplies every state's speed (>= 0)

    // --- Parameters ------------------------------------------------------------------------------
    int parameterIndex(std::string_view name) const;  // -1 when unknown
    void setFloat(std::string_view name, float value);
    // Moves towards `value` like a critically damped spring that takes about `dampTime` seconds,
    // by this frame's `deltaTime` (call once per frame).
    void setFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float getFloat(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    // A trigger stays set until a transition that tests it fires, or resetTrigger.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    void setFloat(int index, float value);
    float getFloat(int index) const;
    void setBool(int index, bool value);
    bool getBool(int index) const;
    void setTrigger(int index);

    // --- Layers ----------------------------------------------------------------------------------
    int layerCount() const;
    int layerIndex(std::string_view name) const;  // -1 when unknown
    float layerWeight(int layer) const;
    void setLayerWeight(int layer, float weight);  // 0..1; the base layer stays at 1

    // --- States ----------------------------------------------------------------------------------
    AnimatorStateInfo currentState(int layer) const;
    AnimatorStateInfo nextState(int layer) const;  // the target of a cross-fade under way, else not valid
    bool isInTransition(int layer) const;
    bool isInState(int layer, std::string_view name) const { return currentState(layer).isName(name); }
    // Jumps straight to a state (no cross-fade). Returns false (and logs) for an unknown state.
    bool play(std::string_view state, int layer = 0, float normalizedTime = 0);
    // Every layer back to its default state, every parameter to its default, weights to the file's.
    void resetToDefaults();

    // --- Match target ----------------------------------------------------------------------------
    // Between normalised times `start` and `stop` of the base layer's current state, moves the
    // character so that `target` reaches `position` (per-axis weights) and, by weights.rotation, turns
    // it so that the body point's rotation reaches `rotation`; the remaining gap is spread over the
    // frames left, so the point is there at `stop`. Calling again for the same state play updates the
    // goal; a call after `stop` of the play, or once it has completed, does nothing. It ends when
    // the state changes.
    void matchTarget(const Vector3& position, const Quaternion& rotation, AvatarTarget target,
                     const MatchTargetWeights& weights, float start, float stop);
    bool isMatchingTarget() const;
    // Stops the match; with `complete`, the character first jumps the rest of the way.
    void interruptMatchTarget(bool complete = true);

    // --- Inverse kinematics (set them during onInverseKinematics) ---------------------------------
    // weight: overall 0..1; bodyWeight: share of the turn taken by the chest; headWeight: by the
    // head; clampWeight: 0 lets the head turn up to 180 degrees, 1 not at all (limit 180 x (1 - c)).
    void setLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float clampWeight = 0.5f);
    void setLookAtPosition(const Vector3& worldPosition);
    void setIKPosition(AvatarIKGoal goal, const Vector3& worldPosition);
    void setIKRotation(AvatarIKGoal goal, const Quaternion& worldRotation);
    void setIKPositionWeight(AvatarIKGoal goal, float weight);
    void setIKRotationWeight(AvatarIKGoal goal, float weight);
    float lookAtWeight() const;
    Vector3 lookAtPosition() const;
    Vector3 ikPosition(AvatarIKGoal goal) const;
    Quaternion ikRotation(AvatarIKGoal goal) const;
    float ikPositionWeight(AvatarIKGoal goal) const;
    float ikRotationWeight(AvatarIKGoal goal) const;

    // --- Rig ---------------------------------------------------------------------------------------
    Transform* boneTransform(HumanBone bone) const;  // nullptr when the avatar lacks it
    Vector3 bodyPointPosition(AvatarTarget target) const;
    Quaternion bodyPointRotation(AvatarTarget target) const;

    // --- Frame -------------------------------------------------------------------------------------
    // One frame of animation (steps 1-6 above); the AnimationSystem calls it.
    void evaluate(float deltaTime);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void ensureBound() const;
    void moveCharacter(const Vector3& delta, const Quaternion& deltaRotation);
    void runMatchTarget();
    void runInverseKinematics();
    bool warnOnce(std::string_view name, const char* what) const;
    int findParameter(std::string_view name, ParameterKind kind, const char* use) const;

    std::unique_ptr<detail::AnimatorState> s_;
};

}  // namespace sl
