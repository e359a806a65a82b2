#pragma once
// Animator controllers: the parameters, layers, states and transitions that an animator runs,
// read from a JSON data file and checked when it loads.
//
// File format (every "about" is free documentation, kept for readers and tests):
//   {
//     "controller": "Name", "about": "...",
//     "parameters": [ {"name": "SPD", "kind": "float" | "bool" | "trigger", "default": 0, "about": "..."} ],
//     "masks": { "UpperBody": ["Spine", "Chest", ...] },            // named bone lists
//     "layers": [ {
//        "name": "Base", "weight": 1, "mask": "UpperBody", "ikPass": true, "defaultState": "Idle",
//        "about": "...",
//        "states": [ {
//           "name": "Idle", "about": "...", "speed": 1, "speedParameter": "SomeFloat",
//           one of: "clip": "ClipName"
//                   "blend1d": {"parameter": "P", "children": [{"clip": "C", "threshold": 0}, ...]}
//                   "blend2d": {"x": "P1", "y": "P2", "children": [{"clip": "C", "at": [0, 1]}, ...]}
//                   nothing: an empty state that leaves the layers below as they are;
//           "transitions": [ {"to": "Walk", "when": ["Sprint", "!Aim", "SPD > 0.5", "Jump"],
//                             "exitTime": 0.9, "duration": 0.1, "offset": 0, "about": "..."} ] } ],
//        "anyState": [ {"to": "Dead", "when": ["Dead"], "toSelf": false, ...} ] } ]
//   }
// Conditions: "B" (bool true, or trigger set), "!B" (bool false), "F > x" / "F < x" (float strictly
// above / below x). A transition fires when all its conditions hold and, if it has an exit time,
// once the state's normalised time has reached it (for a looping state with an exit time below 1,
// once the time within the current loop has). Triggers it tests are consumed when it fires.
// "duration" is the cross-fade in seconds (default 0.1); "offset" the normalised time at which the
// target state starts (default 0). Any-state transitions are tested before the state's own, may
// interrupt a cross-fade, and do not re-enter the state already playing unless "toSelf" is true.
// The base layer (index 0) always has weight 1; the others start at "weight" (default 1) and the
// game may change it. A layer without a mask covers every bone.
//
// Loading never fails outright: each bad entry is reported with an error naming the file and the
// entry (layer, state, transition, field) and is skipped or replaced by a safe default; a missing
// or unreadable file gives a controller with no layers. problemCount() says how many were found.
#include "engine/anim/ClipLibrary.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

enum class ParameterKind { Float, Bool, Trigger };

struct ParameterDef {
    std::string name;
    ParameterKind kind = ParameterKind::Float;
    float defaultValue = 0;  // bools and triggers: 0 or 1
    bool drivenByCurve = false;  // some clip of this controller writes it
    std::string about;
};

enum class ConditionTest { IsTrue, IsFalse, Greater, Less };

struct ConditionDef {
    int parameter = -1;
    ConditionTest test = ConditionTest::IsTrue;  // IsTrue on a trigger: the trigger is set
    float threshold = 0;
};

struct TransitionDef {
    int target = -1;  // state index in the same layer
    std::vector<ConditionDef> conditions;
    bool hasExitTime = false;
    float exitTime = 0;      // normalised state time
    float duration = 0.1f;   // seconds of cross-fade
    float offset = 0;        // normalised start time of the target
    bool toSelf = false;     // any-state transitions only
    std::string about;
};

enum class MotionKind { None, Clip, Blend1D, Blend2D };

struct MotionChild {
    std::shared_ptr<const AnimationClip> clip;
    Vector2 position;               // 2D blend position; a 1D blend's threshold is x
    std::vector<int> trackOfBone;   // per controller bone: index of the clip's track, or -1
    std::vector<int> curveOfSlot;   // per curve slot: index of the clip's curve, or -1
};

struct MotionDef {
    MotionKind kind = MotionKind::None;
    int parameterX = -1, parameterY = -1;
    std::vector<MotionChild> children;  // 1D: ascending thresholds
    Vector2 axisScale{1, 1};            // 2D: 1 / extent of the positions on each axis
};

struct StateDef {
    std::string name;
    std::string about;
    MotionDef motion;
    float speed = 1;
    int speedParameter = -1;  // a float multiplying `speed`, or -1
    bool loop = false;        // the first clip's
    std::vector<TransitionDef> transitions;
};

struct LayerDef {
    std::string name;
    std::string about;
    float defaultWeight = 1;
    bool ikPass = false;  // the inverse-kinematics pass runs for this layer
    int defaultState = 0;
    std::vector<std::uint8_t> boneInMask;    // per controller bone
    std::vector<std::uint8_t> ownsCurveSlot;  // per curve slot: some clip of this layer has it
    std::vector<StateDef> states;
    std::vector<TransitionDef> anyState;
};

class AnimatorController {
public:
    static std::shared_ptr<const AnimatorController> load(const std::filesystem::path& file, const ClipLibrary& clips);
    // The same from text; `sourceName` names it in messages.
    static std::shared_ptr<const AnimatorController> parse(std::string_view jsonText, std::string sourceName,
                                                            const ClipLibrary& clips);

    std::string name;
    std::string source;  // file path or the name given to parse
    std::string about;
    std::vector<ParameterDef> parameters;
    std::vector<LayerDef> layers;
    std::vector<std::string> bones;  // every bone a clip of this controller animates
    std::vector<int> curveSlots;     // parameter index written by each curve slot
    int problemCount = 0;
    int maxBlendChildren = 1;

    int parameterIndex(std::string_view name) const;  // -1 when unknown
    int layerIndex(std::string_view name) const;
    int stateIndex(int layer, std::string_view name) const;
};

}  // namespace sl
