// The animator's inverse-kinematics pass and match target.
#include "engine/anim/Animator.h"

#include "engine/anim/detail/AnimatorState.h"
#include "engine/anim/detail/TwoBoneIk.h"
#include "engine/core/Log.h"

#include <cmath>

namespace sl {

namespace {

// One NaN or infinity among the four components makes the sum non-finite, so a single test covers
// the whole quaternion.
bool finite(const Quaternion& q) { return std::isfinite(q.x + q.y + q.z + q.w); }

struct Limb {
    HumanBone upper, middle, end;
    bool leg;
};
// Rows are indexed by the integer value of AvatarIKGoal, so they must stay in its order: left
// foot, right foot, left hand, right hand. The flag picks the direction in which the middle joint
// bends.
constexpr Limb kLimbs[kIKGoalCount] = {
    {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot, true},
    {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot, true},
    {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand, false},
    {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand, false},
};

}  // namespace

// --- Inverse kinematics -----------------------------------------------------------------------------

void Animator::setLookAtWeight(float weight, float bodyWeight, float headWeight, float clampWeight) {
    auto& l = s_->lookAt;
    // The four weights are taken together or not at all: one non-finite argument leaves all the
    // stored ones as they were.
    if (!std::isfinite(weight + bodyWeight + headWeight + clampWeight)) return;
    l.weight = mathf::clamp01(weight);
    l.bodyWeight = mathf::clamp01(bodyWeight);
    l.headWeight = mathf::clamp01(headWeight);
    l.clampWeight = mathf::clamp01(clampWeight);
}

void Animator::setLookAtPosition(const Vector3& p) {
    if (p.isFinite()) s_->lookAt.position = p;
}

void Animator::setIKPosition(AvatarIKGoal g, const Vector3& p) {
    if (p.isFinite()) s_->goals[static_cast<int>(g)].position = p;
}

void Animator::setIKRotation(AvatarIKGoal g, const Quaternion& q) {
    // Kept at unit length, because the inverse-kinematics pass slerps the end bone towards it.
    if (finite(q)) s_->goals[static_cast<int>(g)].rotation = q.normalized();
}

void Animator::setIKPositionWeight(AvatarIKGoal g, float w) {
    if (std::isfinite(w)) s_->goals[static_cast<int>(g)].positionWeight = mathf::clamp01(w);
}

void Animator::setIKRotationWeight(AvatarIKGoal g, float w) {
    if (std::isfinite(w)) s_->goals[static_cast<int>(g)].rotationWeight = mathf::clamp01(w);
}

float Animator::lookAtWeight() const { return s_->lookAt.weight; }
Vector3 Animator::lookAtPosition() const { return s_->lookAt.position; }
Vector3 Animator::ikPosition(AvatarIKGoal g) const { return s_->goals[static_cast<int>(g)].position; }
Quaternion Animator::ikRotation(AvatarIKGoal g) const { return s_->goals[static_cast<int>(g)].rotation; }
float Animator::ikPositionWeight(AvatarIKGoal g) const { return s_->goals[static_cast<int>(g)].positionWeight; }
float Animator::ikRotationWeight(AvatarIKGoal g) const { return s_->goals[static_cast<int>(g)].rotationWeight; }

// Runs in two stages: the components' callbacks for each layer with an IK pass, which can set
// goals and weights through the setters above, then one solve of the bones with whatever was set
// last. Goals and weights are not reset here, so they stay in force until a setter changes them.
void Animator::runInverseKinematics() {
    const AnimatorController& c = *s_->controller;
    bool any = false;
    for (std::size_t li = 0; li < c.layers.size(); ++li) {
        if (!c.layers[li].ikPass) continue;
        any = true;
        // Index loop over the count at the start: a component added during the pass waits for the next.
        const auto& components = gameObject().components();
        const std::size_t count = components.size();
        // The second bound covers a callback that removes components, after which the list can be
        // shorter than the count taken at the start.
        for (std::size_t i = 0; i < count && i < components.size(); ++i) {
            Component* comp = components[i].get();
            if (comp->isActiveAndEnabled()) comp->onInverseKinematics(static_cast<int>(li));
        }
    }
    // The callbacks run even without an avatar; only the bone work below depends on one.
    if (!any || !s_->hasAvatar) return;

    // Look-at: the chest takes its share first, then the head turns the rest of the way.
    const auto& look = s_->lookAt;
    if (look.weight > 0) {
        // The largest turn allowed to the head, in degrees: a clamp weight of 0 gives 180, the
        // default 0.5 gives 90, and 1 gives 0.
        const float limit = 180.0f * (1.0f - look.clampWeight);
        if (Transform* chest = boneTransform(HumanBone::Chest); chest && look.bodyWeight > 0) {
            // The chest has no eyes: it turns as the head would, by its share.
            if (Transform* head = boneTransform(HumanBone::Head)) {
                const Vector3 facing = head->rotation() * Vector3::forward();
                // This is the whole world-space turn that would bring the head's facing onto the
                // target. The chest gets at most half of it: weight 1 with body weight 0.5 applies
                // a quarter. Being a world-space turn, it multiplies the chest's rotation from the
                // left.
                Quaternion full = Quaternion::fromToRotation(facing, look.position - head->position());
                chest->setRotation(Quaternion::slerp(Quaternion::identity(), full, look.weight * look.bodyWeight * 0.5f) *
                                   chest->rotation());
            }
        }
        if (Transform* head = boneTransform(HumanBone::Head))
            detail::turnTowards(*head, look.position, look.weight * look.headWeight, limit);
    }

    // Limbs: the position goal by two-bone IK, then the end's rotation.
    const Vector3 forward = transform().forward();
    for (int g = 0; g < kIKGoalCount; ++g) {
        const auto& goal = s_->goals[g];
        if (goal.positionWeight <= 0 && goal.rotationWeight <= 0) continue;
        Transform* upper = boneTransform(kLimbs[g].upper);
        Transform* middle = boneTransform(kLimbs[g].middle);
        Transform* end = boneTransform(kLimbs[g].end);
        // A limb needs all three bones, even when only the rotation of its end is wanted.
        if (!upper || !middle || !end) continue;
        if (goal.positionWeight > 0) {
            // A partial weight shortens the reach instead of blending joint angles: at 0.25 the
            // limb is solved for a point a quarter of the way from its animated end to the goal.
            const Vector3 target = Vector3::lerp(end->position(), goal.position, goal.positionWeight);
            // Knees bend forwards, elbows backwards and out.
            const Vector3 hint = kLimbs[g].leg ? forward : forward * -1.0f;
            detail::solveTwoBone(*upper, *middle, *end, target, hint);
        }
        // This comes after the position solve, which turns the bones that the end hangs from and
        // would carry a rotation set earlier along with them.
        if (goal.rotationWeight > 0)
            end->setRotation(Quaternion::slerp(end->rotation(), goal.rotation, goal.rotationWeight));
    }
}

// --- Match target -----------------------------------------------------------------------------------

void Animator::matchTarget(const Vector3& position, const Quaternion& rotation, AvatarTarget target,
                           const MatchTargetWeights& weights, float start, float stop) {
    auto& m = s_->match;
    // The base layer's current state supplies the clock for a match, so without one the request is
    // dropped silently.
    if (!s_->controller || s_->layers.empty() || s_->layers[0].current < 0) return;
    if (!position.isFinite() || !finite(rotation) || !weights.position.isFinite() || !std::isfinite(start + stop + weights.rotation)) {
        if (warnOnce("matchTarget", "not finite"))
            Log::error("animator on '{}': refused a match target with values that are not finite", gameObject().name());
        return;
    }
    if (stop <= start) {
        if (warnOnce("matchTarget", "times"))
            Log::error("animator on '{}': a match target's stop time ({}) must be after its start ({})",
                       gameObject().name(), stop, start);
        return;
    }
    const auto& lr = s_->layers[0];
    if (m.completed && m.serial == lr.serial) return;  // done for this play of the state
    // A repeated call during the same play updates only the goal and the weights. Target, window
    // and progress stay, so calling this every frame does not restart the match.
    if (m.active && m.serial == lr.serial) {
        m.position = position;
        m.rotation = rotation.normalized();
        m.weights = weights;
        return;
    }
    // The window has already passed in this play. A time exactly at the stop is still accepted,
    // and the next run then closes the whole gap at once.
    if (lr.time > stop) return;
    m.active = true;
    m.completed = false;
    m.target = target;
    m.position = position;
    m.rotation = rotation.normalized();
    m.weights = weights;
    m.start = start;
    m.stop = stop;
    m.progressTime = start;
    m.serial = lr.serial;
}

bool Animator::isMatchingTarget() const { return s_->match.active; }

void Animator::interruptMatchTarget(bool complete) {
    auto& m = s_->match;
    if (!m.active) return;
    if (complete) {
        // Collapsing the window forces a full step. With start and stop both 0.2 and the time
        // still at 0.1, the early return in runMatchTarget no longer applies, and the remaining
        // span of 0 makes alpha 1.
        m.progressTime = m.start;
        const float saved = m.stop;
        m.stop = m.start;  // runMatchTarget then closes the whole gap
        m.active = true;
        runMatchTarget();
        m.stop = saved;
    }
    // After an interrupt without completion, the completed flag stays false, so a later call in
    // the same play can begin a new match.
    m.active = false;
}

void Animator::runMatchTarget() {
    auto& m = s_->match;
    if (!m.active) return;
    const auto& lr = s_->layers[0];
    if (lr.serial != m.serial) {
        m.active = false;  // the state changed before the match ended
        return;
    }
    const float t = lr.time;
    if (t < m.start && m.stop > m.start) return;
    const float from = std::max(m.progressTime, m.start);
    // The share of the remaining gap to close now, not of the original one. In a window of 0.2 to
    // 0.6, going from 0.2 to 0.3 closes 0.1 / 0.4, a quarter; going on to 0.4 closes 0.1 / 0.3 of
    // the three quarters left, again a quarter of the whole. Measuring afresh also absorbs
    // movement from elsewhere.
    const float alpha = (t >= m.stop || m.stop - from <= 1e-6f) ? 1.0f : mathf::clamp01((t - from) / (m.stop - from));

    const Vector3 origin = transform().position();
    Vector3 point = bodyPointPosition(m.target);
    Quaternion turn = Quaternion::identity();
    if (m.weights.rotation > 0) {
        const Quaternion gap = m.rotation * bodyPointRotation(m.target).inverse();
        turn = Quaternion::slerp(Quaternion::identity(), gap, alpha * mathf::clamp01(m.weights.rotation));
        // Turning the character about its origin swings the body point too, so the gap is measured
        // from where the point will be after the turn.
        point = origin + turn * (point - origin);
    }
    // The position weights act per axis: (1, 0, 1) closes the horizontal gap and leaves the height
    // alone.
    const Vector3 gap = Vector3::scale(m.position - point, m.weights.position) * alpha;
    if (gap.sqrMagnitude() > 0 || !(turn == Quaternion::identity())) moveCharacter(gap, turn);

    m.progressTime = t;
    if (t >= m.stop || alpha >= 1) {
        m.active = false;
        m.completed = true;
    }
}

}  // namespace sl
