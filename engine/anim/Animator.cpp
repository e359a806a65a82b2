/*
 * Plays an animator controller on the bones under one object, with all run-time data kept in a
 * single AnimatorState. Set-up calls mark the bones as unbound, and the next evaluate or
 * body-point query finds them again and takes their pose as rest. Parameters of all three kinds
 * live in one float array. Calls by name first look up an index, and the -1 of a failed lookup is
 * then ignored. A frame advances the layers, samples the pose, moves the character, writes the
 * bones and ends with match target and inverse kinematics. Enabling registers the animator with
 * the AnimationSystem, which then drives it.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/detail/AnimatorState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace sl {

using detail::AnimatorState;

// Index 0 is a real bone, so unmapped entries must hold -1 rather than zero.
Animator::Animator() : s_(std::make_unique<AnimatorState>()) { s_->humanBone.fill(-1); }
// Defined here because the header only forward-declares AnimatorState, and unique_ptr needs the
// complete type to delete it.
Animator::~Animator() = default;

// --- Set-up -----------------------------------------------------------------------------------------

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    s_->controller = std::move(controller);
    s_->bound = false;
    // Cleared here as well, since resetToDefaults returns before it reaches the match when the
    // controller is null.
    s_->match = {};
    resetToDefaults();
}

const AnimatorController* Animator::controller() const { return s_->controller.get(); }

void Animator::setAvatar(const HumanoidAvatar& avatar) {
    s_->avatar = avatar;
    s_->hasAvatar = !avatar.empty();
    s_->bound = false;
}

void Animator::rebind() { s_->bound = false; }

// Binds lazily, so that set-up calls can come in any order before the first use. It is const
// because queries such as boneTransform need it too; the state it changes sits behind s_.
void Animator::ensureBound() const {
    AnimatorState& s = *s_;
    if (s.bound) return;
    s.bound = true;
    s.bones.clear();
    s.humanBone.fill(-1);
    Transform& root = gameObject().transform();
    auto bind = [&](const std::string& name) {
        detail::BoneBinding b;
        if (Transform* t = root.findDescendant(name)) {
            b.object = &t->gameObject();
            b.restPosition = t->localPosition();
            b.restRotation = t->localRotation();
        } else if (warnOnce(name, "bone")) {
            Log::warn("animator on '{}': bone '{}' is not under the object (its animation is ignored)",
                      gameObject().name(), name);
        }
        // Pushed even when the object was not found: positions in s.bones must stay equal to
        // positions in the controller's bone list, so a missing bone keeps an empty slot that
        // evaluate skips.
        s.bones.push_back(b);
    };
    // A named empty list lets the choice below yield a reference in both cases, without copying
    // the controller's list.
    const std::vector<std::string> noBones;
    const auto& controllerBones = s.controller ? s.controller->bones : noBones;
    for (const auto& name : controllerBones) bind(name);
    if (s.hasAvatar) {
        for (int h = 0; h < kHumanBoneCount; ++h) {
            const std::string& name = s.avatar.boneNames[h];
            if (name.empty()) continue;
            // An avatar bone that clips also animate shares the controller's slot; others are
            // appended after the controller's bones. With 20 controller bones, a hand found at
            // position 3 maps to 3, while the first bone no clip uses maps to 20 and the next to
            // 21.
            auto it = std::find(controllerBones.begin(), controllerBones.end(), name);
            if (it != controllerBones.end()) {
                s.humanBone[h] = static_cast<int>(it - controllerBones.begin());
            } else {
                // The index is taken before bind() pushes, so it is the slot about to be filled.
                s.humanBone[h] = static_cast<int>(s.bones.size());
                bind(name);
            }
        }
        // This order fixes the meaning of s.points: choiceFor refers to the entries by the numbers
        // 0 to 3.
        const std::array<const std::string*, 4> points = {&s.avatar.leftHandPoint, &s.avatar.rightHandPoint,
                                                          &s.avatar.leftFootPoint, &s.avatar.rightFootPoint};
        for (int i = 0; i < 4; ++i) {
            s.points[i] = nullptr;
            if (points[i]->empty()) continue;
            if (Transform* t = root.findDescendant(*points[i])) s.points[i] = &t->gameObject();
            else if (warnOnce(*points[i], "point"))
                Log::warn("animator on '{}': body point '{}' is not under the object (the bone is used)",
                          gameObject().name(), *points[i]);
        }
    }
    // Measured after the avatar's extra bones are added, so the pose arrays cover them too and
    // evaluate can index them with the same b as s.bones.
    const std::size_t n = s.bones.size();
    s.layerRotation.assign(n, Quaternion{0, 0, 0, 0});
    s.layerOffset.assign(n, Vector3::zero());
    s.poseRotation.assign(n, Quaternion::identity());
    s.poseOffset.assign(n, Vector3::zero());
    const std::size_t slots = s.controller ? s.controller->curveSlots.size() : 0;
    s.curveLayer.assign(slots, 0.0f);
    s.curveValue.assign(slots, 0.0f);
}

// Returns true the first time a pair of `what` and `name` is seen. The category is part of the
// key, so "bone:Hand" and "point:Hand" are reported separately. The list outlives a rebind or a
// change of controller, so a known problem is not logged again.
bool Animator::warnOnce(std::string_view name, const char* what) const {
    std::string key = std::string(what) + ":" + std::string(name);
    if (std::find(s_->warned.begin(), s_->warned.end(), key) != s_->warned.end()) return false;
    s_->warned.push_back(std::move(key));
    return true;
}

// --- Parameters -------------------------------------------------------------------------------------

int Animator::parameterIndex(std::string_view name) const {
    return s_->controller ? s_->controller->parameterIndex(name) : -1;
}

// Resolves a name to an index only if the kind matches, else gives -1, which the index-based calls
// ignore or answer with 0. An unknown name and a wrong kind share one warning key, so a name is
// reported once whichever comes first.
int Animator::findParameter(std::string_view name, ParameterKind kind, const char* use) const {
    const int i = parameterIndex(name);
    if (i >= 0 && s_->controller->parameters[i].kind == kind) return i;
    if (warnOnce(name, "parameter")) {
        const char* source = s_->controller ? s_->controller->source.c_str() : "(no controller)";
        if (i < 0)
            Log::warn("animator on '{}': controller {} has no parameter '{}' ({} ignored)", gameObject().name(), source,
                      name, use);
        else
            Log::warn("animator on '{}': parameter '{}' of controller {} is of another kind ({} ignored)",
                      gameObject().name(), name, source, use);
    }
    return -1;
}

void Animator::setFloat(int index, float value) {
    // `values` has one entry per controller parameter and is empty without a controller, so
    // passing this check also means that the controller below is not null. The parameter's kind is
    // not checked here.
    if (index < 0 || index >= static_cast<int>(s_->values.size())) return;
    if (!std::isfinite(value)) {
        if (warnOnce(s_->controller->parameters[index].name, "not finite"))
            Log::error("animator on '{}': refused a value that is not finite for '{}'", gameObject().name(),
                       s_->controller->parameters[index].name);
        // The previous value stays in force.
        return;
    }
    s_->values[index] = value;
}

float Animator::getFloat(int index) const {
    return index >= 0 && index < static_cast<int>(s_->values.size()) ? s_->values[index] : 0.0f;
}

void Animator::setBool(int index, bool value) {
    // Bools and triggers are stored as 1 or 0 in the same array as floats.
    if (index >= 0 && index < static_cast<int>(s_->values.size())) s_->values[index] = value ? 1.0f : 0.0f;
}

bool Animator::getBool(int index) const { return getFloat(index) != 0; }

void Animator::setTrigger(int index) { setBool(index, true); }

void Animator::setFloat(std::string_view name, float value) { setFloat(findParameter(name, ParameterKind::Float, "setFloat"), value); }

void Animator::setFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    const int i = findParameter(name, ParameterKind::Float, "setFloat");
    if (i < 0) return;
    if (!std::isfinite(value) || !std::isfinite(dampTime) || !std::isfinite(deltaTime)) {
        // NAN takes the call into the refusal path of the index version, whichever of the three
        // arguments was bad.
        setFloat(i, NAN);  // reports it
        return;
    }
    if (dampTime <= 0) {
        s_->values[i] = value;
        // Drops the speed left from earlier damped calls, so that a later one starts from rest at
        // the new value.
        s_->dampVelocity[i] = 0;
        return;
    }
    // A frozen frame keeps both the value and its velocity, so the motion resumes where it
    // stopped.
    if (deltaTime <= 0) return;
    s_->values[i] = mathf::smoothDamp(s_->values[i], value, s_->dampVelocity[i], dampTime, deltaTime);
}

float Animator::getFloat(std::string_view name) const { return getFloat(findParameter(name, ParameterKind::Float, "getFloat")); }
void Animator::setBool(std::string_view name, bool v) { setBool(findParameter(name, ParameterKind::Bool, "setBool"), v); }
bool Animator::getBool(std::string_view name) const { return getBool(findParameter(name, ParameterKind::Bool, "getBool")); }
void Animator::setTrigger(std::string_view name) { setTrigger(findParameter(name, ParameterKind::Trigger, "setTrigger")); }
void Animator::resetTrigger(std::string_view name) {
    setBool(findParameter(name, ParameterKind::Trigger, "resetTrigger"), false);
}
bool Animator::isTriggerSet(std::string_view name) const {
    return getBool(findParameter(name, ParameterKind::Trigger, "isTriggerSet"));
}

// --- Layers and states ------------------------------------------------------------------------------

int Animator::layerCount() const { return static_cast<int>(s_->layers.size()); }
int Animator::layerIndex(std::string_view name) const { return s_->controller ? s_->controller->layerIndex(name) : -1; }

float Animator::layerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? s_->layers[layer].weight : 0.0f;
}

void Animator::setLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) {
        // The index is the key, so each wrong layer number is reported once.
        if (warnOnce(std::to_string(layer), "layer"))
            Log::warn("animator on '{}': there is no layer {} (weight ignored)", gameObject().name(), layer);
        return;
    }
    if (layer == 0) return;  // the base layer always plays fully
    if (!std::isfinite(weight)) return;
    // 1.5 becomes 1 and -0.2 becomes 0.
    s_->layers[layer].weight = mathf::clamp01(weight);
}

namespace {
// Shared by currentState and nextState. A negative state, meaning an empty layer or no cross-fade,
// gives the default info with `valid` false. The name is a view into the controller's own string,
// not a copy.
AnimatorStateInfo infoOf(const AnimatorController& c, int layer, int state, float time, float length, float speed) {
    AnimatorStateInfo info;
    if (state < 0) return info;
    const StateDef& st = c.layers[layer].states[state];
    info.name = st.name;
    info.normalizedTime = time;
    info.length = length;
    info.speed = speed;
    info.loop = st.loop;
    info.valid = true;
    return info;
}
}  // namespace

AnimatorStateInfo Animator::currentState(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const auto& lr = s_->layers[layer];
    return infoOf(*s_->controller, layer, lr.current, lr.time, lr.length, lr.speed);
}

AnimatorStateInfo Animator::nextState(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const auto& lr = s_->layers[layer];
    return infoOf(*s_->controller, layer, lr.next, lr.nextTime, lr.nextLength, lr.nextSpeed);
}

bool Animator::isInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && s_->layers[layer].next >= 0;
}

bool Animator::play(std::string_view state, int layer, float normalizedTime) {
    // stateIndex also checks the layer number, so a result of 0 or more makes the layer accesses
    // below valid.
    const int index = s_->controller ? s_->controller->stateIndex(layer, state) : -1;
    if (index < 0) {
        Log::error("animator on '{}': no state '{}' in layer {}", gameObject().name(), state, layer);
        return false;
    }
    auto& lr = s_->layers[layer];
    lr.current = index;
    // Whole loops are kept: 2.5 starts halfway through the third play.
    lr.time = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
    // Cancels a cross-fade under way, as the jump replaces both of its ends.
    lr.next = -1;
    // Tells this play from the previous one, even when the same state is restarted.
    ++lr.serial;
    detail::motionWeights(s_->controller->layers[layer].states[index].motion, s_->values, lr.currentChildWeights);
    return true;
}

void Animator::resetToDefaults() {
    AnimatorState& s = *s_;
    // Emptied before the null check, so without a controller there are no parameters or layers and
    // the range checks elsewhere reject every index.
    s.values.clear();
    s.dampVelocity.clear();
    s.layers.clear();
    if (!s.controller) return;
    const AnimatorController& c = *s.controller;
    // Parameters come before layers because motionWeights reads them to weigh each default state's
    // blend.
    for (const auto& p : c.parameters) s.values.push_back(p.defaultValue);
    s.dampVelocity.assign(c.parameters.size(), 0.0f);
    s.layers.resize(c.layers.size());
    for (std::size_t i = 0; i < c.layers.size(); ++i) {
        auto& lr = s.layers[i];
        const LayerDef& def = c.layers[i];
        lr.weight = def.defaultWeight;
        // A layer without states holds -1, which infoOf reports as not valid.
        lr.current = def.states.empty() ? -1 : def.defaultState;
        // Sized for the controller's widest blend, so one buffer serves whichever state the layer
        // enters.
        lr.currentChildWeights.assign(static_cast<std::size_t>(c.maxBlendChildren), 0.0f);
        lr.nextChildWeights.assign(static_cast<std::size_t>(c.maxBlendChildren), 0.0f);
        if (lr.current >= 0) lr.length = detail::motionWeights(def.states[lr.current].motion, s.values, lr.currentChildWeights);
    }
    s.match.active = false;
}

// --- Rig --------------------------------------------------------------------------------------------

Transform* Animator::boneTransform(HumanBone bone) const {
    ensureBound();
    const int h = static_cast<int>(bone);
    if (h < 0 || h >= kHumanBoneCount) return nullptr;
    const int i = s_->humanBone[h];
    if (i < 0) return nullptr;
    GameObject* o = s_->bones[i].object.get();
    return o ? &o->transform() : nullptr;
}

namespace {
struct PointChoice {
    int point;  // index into AnimatorState::points, or -1
    HumanBone bone;
};
// Pairs a target with its avatar point and the bone to use when that point is missing. Body has
// only a bone; Root has neither, so callers fall through to the animator's own transform.
PointChoice choiceFor(AvatarTarget t) {
    switch (t) {
        case AvatarTarget::LeftHand: return {0, HumanBone::LeftHand};
        case AvatarTarget::RightHand: return {1, HumanBone::RightHand};
        case AvatarTarget::LeftFoot: return {2, HumanBone::LeftFoot};
        case AvatarTarget::RightFoot: return {3, HumanBone::RightFoot};
        case AvatarTarget::Body: return {-1, HumanBone::Pelvis};
        case AvatarTarget::Root: break;
    }
    return {-1, HumanBone::Count};
}
}  // namespace

// Tries the avatar's point, then the bone, then this object. The result is the live world
// position, so it depends on whether the frame's pose has been written yet.
Vector3 Animator::bodyPointPosition(AvatarTarget target) const {
    ensureBound();
    const PointChoice c = choiceFor(target);
    if (c.point >= 0)
        if (GameObject* p = s_->points[c.point].get()) return p->transform().position();
    if (c.bone != HumanBone::Count)
        if (Transform* t = boneTransform(c.bone)) return t->position();
    return transform().position();
}

Quaternion Animator::bodyPointRotation(AvatarTarget target) const {
    ensureBound();
    const PointChoice c = choiceFor(target);
    if (c.point >= 0)
        if (GameObject* p = s_->points[c.point].get()) return p->transform().rotation();
    if (c.bone != HumanBone::Count)
        if (Transform* t = boneTransform(c.bone)) return t->rotation();
    return transform().rotation();
}

// --- Frame ------------------------------------------------------------------------------------------

void Animator::moveCharacter(const Vector3& delta, const Quaternion& deltaRotation) {
    // A sink takes over completely: the transform is left alone, and applying the motion is up to
    // the sink.
    if (rootMotionSink) {
        rootMotionSink(delta, deltaRotation);
        return;
    }
    Transform& t = transform();
    t.setPosition(t.position() + delta);
    // Multiplying from the left applies the turn in world space.
    t.setRotation(deltaRotation * t.rotation());
}

void Animator::evaluate(float dt) {
    AnimatorState& s = *s_;
    if (!s.controller || s.layers.empty()) return;
    // A bad or negative step counts as zero: the pose is still sampled and written, but time does
    // not advance.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    ensureBound();

    // A playback speed that is not finite counts as 1, and a negative one as 0.
    detail::advanceLayers(s, dt, std::max(0.0f, std::isfinite(playbackSpeed) ? playbackSpeed : 1.0f));
    detail::samplePose(s);

    if (applyRootMotion && dt > 0) {
        // The velocity is in character space, so it is rotated by the facing from before this
        // frame's turn. At 2 units per second and a step of 0.02 s the character moves 0.04 units;
        // a turn rate of 90 degrees per second adds 1.8 degrees.
        const Vector3 delta = transform().rotation() * (s.rootVelocity * dt);
        const float turn = s.rootTurnRate * dt;
        // Skips the sink when there is nothing to move.
        if (delta.sqrMagnitude() > 0 || turn != 0)
            moveCharacter(delta, turn != 0 ? Quaternion::angleAxis(turn, Vector3::up()) : Quaternion::identity());
    }

    for (std::size_t b = 0; b < s.bones.size(); ++b) {
        GameObject* o = s.bones[b].object.get();
        if (!o) continue;
        Transform& t = o->transform();
        // Sampled poses are offsets from rest, so identity and zero put a bone back in its rest
        // pose. Starting from rest rather than from the current transform keeps offsets from
        // piling up over frames.
        t.setLocalRotation(s.bones[b].restRotation * s.poseRotation[b]);
        t.setLocalPosition(s.bones[b].restPosition + s.poseOffset[b]);
    }

    // Both passes need the bones just written. Inverse kinematics goes last because its goals are
    // world positions, and moving the character afterwards would carry the limbs off them.
    runMatchTarget();
    runInverseKinematics();
}

void Animator::onEnable() {
    if (AnimationSystem* system = engine().system<AnimationSystem>()) {
        system->add(*this);
    } else if (warnOnce("system", "setup")) {
        Log::warn("animator on '{}': the engine has no animation system, so it will not play", gameObject().name());
    }
}

void Animator::onDisable() {
    if (AnimationSystem* system = engine().system<AnimationSystem>()) system->remove(*this);
}

// Repeats the removal, so that the system does not keep a reference to a destroyed animator.
void Animator::onDestroy() { onDisable(); }

}  // namespace sl
