// The per-layer state machine: time advance, cross-fades and transitions.
#include "engine/anim/detail/AnimatorState.h"

#include <algorithm>
#include <cmath>

namespace sl::detail {

namespace {

// Values are floats for every parameter kind, so any nonzero value counts as true. Greater and
// Less are strict: a value equal to the threshold passes neither.
bool conditionHolds(const ConditionDef& c, const std::vector<float>& values) {
    const float v = values[c.parameter];
    switch (c.test) {
        case ConditionTest::IsTrue: return v != 0;
        case ConditionTest::IsFalse: return v == 0;
        case ConditionTest::Greater: return v > c.threshold;
        case ConditionTest::Less: return v < c.threshold;
    }
    return false;
}

bool exitTimeReached(const TransitionDef& t, const StateDef& state, float time) {
    if (!t.hasExitTime) return true;
    if (state.loop && t.exitTime < 1) return time - std::floor(time) >= t.exitTime;
    return time >= t.exitTime;
}

// Conditions are joined by "and"; with none, the exit time alone decides.
bool canFire(const TransitionDef& t, const StateDef& state, float time, const std::vector<float>& values) {
    if (!exitTimeReached(t, state, time)) return false;
    for (const auto& c : t.conditions)
        if (!conditionHolds(c, values)) return false;
    return true;
}

float stateSpeed(const StateDef& st, const std::vector<float>& values, float playback) {
    float speed = st.speed * playback;
    if (st.speedParameter >= 0) speed *= values[st.speedParameter];
    // A negative product holds the state still instead of playing it backwards: speed 1.5 with
    // parameter -1 gives 0.
    return std::max(0.0f, speed);
}

// Advances one state's normalised time; returns the state's weighted length.
float advanceState(const StateDef& st, float& time, float& speedOut, std::vector<float>& childWeights,
                   const std::vector<float>& values, float dt, float playback) {
    // The weights come first because the length depends on them. Time is in passes through the
    // motion: length 2, speed 1 and dt 0.5 add 0.25. The division needs a nonzero length.
    const float length = motionWeights(st.motion, values, childWeights);
    speedOut = stateSpeed(st, values, playback);
    time += dt * speedOut / length;
    return length;
}

// Runs only for the transition that fires, so a trigger stays set until one uses it. The values
// are shared, so layers handled later no longer see it.
void consumeTriggers(const TransitionDef& t, const AnimatorController& c, std::vector<float>& values) {
    for (const auto& cond : t.conditions)
        if (c.parameters[cond.parameter].kind == ParameterKind::Trigger) values[cond.parameter] = 0;
}

// The state being faded to becomes the one playing.
void promoteNext(LayerRuntime& lr) {
    lr.current = lr.next;
    lr.time = lr.nextTime;
    lr.length = lr.nextLength;
    lr.speed = lr.nextSpeed;
    // Swapping reuses both buffers; the old weights left in nextChildWeights are refilled when
    // another fade starts.
    std::swap(lr.currentChildWeights, lr.nextChildWeights);
    lr.next = -1;
    // Counts changes of the current state; starting a fade alone does not raise it.
    ++lr.serial;
}

void startTransition(LayerRuntime& lr, const TransitionDef& t) {
    // An interrupted cross-fade: its target becomes the source of the new one.
    if (lr.next >= 0) promoteNext(lr);
    if (t.duration <= 0) {
        lr.current = t.target;
        lr.time = t.offset;
        ++lr.serial;
        return;
    }
    // The offset is in normalised time, while the fade duration is in the units of dt.
    lr.next = t.target;
    lr.nextTime = t.offset;
    lr.fadeElapsed = 0;
    lr.fadeDuration = t.duration;
}

// The first match in list order wins, with any-state transitions ahead of the state's own.
const TransitionDef* findTransition(const LayerDef& layer, const LayerRuntime& lr, const std::vector<float>& values) {
    const StateDef& cur = layer.states[lr.current];
    for (const auto& t : layer.anyState) {
        // Without this test, a condition that stays true would restart its target every frame.
        if (!t.toSelf && (t.target == lr.current || t.target == lr.next)) continue;
        // Exit times of any-state transitions refer to the state playing now.
        if (canFire(t, cur, lr.time, values)) return &t;
    }
    if (lr.next >= 0) return nullptr;  // a state's own transitions wait for the cross-fade to end
    for (const auto& t : cur.transitions)
        if (canFire(t, cur, lr.time, values)) return &t;
    return nullptr;
}

}  // namespace

void advanceLayers(AnimatorState& s, float dt, float playback) {
    const AnimatorController& c = *s.controller;
    for (std::size_t li = 0; li < c.layers.size(); ++li) {
        const LayerDef& layer = c.layers[li];
        LayerRuntime& lr = s.layers[li];
        if (lr.current < 0) continue;

        // Time moves before transitions are tested, so exit times see this frame's position.
        lr.length = advanceState(layer.states[lr.current], lr.time, lr.speed, lr.currentChildWeights, s.values, dt, playback);
        if (lr.next >= 0) {
            lr.nextLength = advanceState(layer.states[lr.next], lr.nextTime, lr.nextSpeed, lr.nextChildWeights, s.values, dt, playback);
            lr.fadeElapsed += dt;
            // A finished fade is promoted before the search below, so the new state's own
            // transitions can fire in the same frame.
            if (lr.fadeElapsed >= lr.fadeDuration) promoteNext(lr);
        }

        if (const TransitionDef* t = findTransition(layer, lr, s.values)) {
            consumeTriggers(*t, c, s.values);
            startTransition(lr, *t);
            // Weights of the state just entered, so this frame's pose already shows it.
            if (lr.next >= 0) {
                lr.nextLength = motionWeights(layer.states[lr.next].motion, s.values, lr.nextChildWeights);
                lr.nextSpeed = stateSpeed(layer.states[lr.next], s.values, playback);
            } else {
                // After an immediate cut the buffer still holds the previous state's weights,
                // while samplePose indexes it by the new state's children.
                lr.length = motionWeights(layer.states[lr.current].motion, s.values, lr.currentChildWeights);
                lr.speed = stateSpeed(layer.states[lr.current], s.values, playback);
            }
        }
    }
}

}  // namespace sl::detail
