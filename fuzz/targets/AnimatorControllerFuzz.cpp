// Animator controller files, read against the game's clips. Whatever the file, the controller that
// comes out only points at things it has: states, parameters, clips.
#include "fuzz/FuzzTargets.h"

#include "content/rig/clips/GameClips.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipLibrary.h"

#include <string>

namespace sl::fuzz {
namespace {

const ClipLibrary& gameClips() {
    // Built on the first input and shared by the later ones, which then pay only for parsing and
    // checking.
    static const ClipLibrary library = [] {
        ClipLibrary l;
        clips::addGameClips(l);
        return l;
    }();
    return library;
}

// An index of -1 means no parameter and passes only where that is optional. With three parameters,
// 0 to 2 pass, while 3 and -2 fail either way.
bool parameterOk(const AnimatorController& c, int index, bool optional) {
    if (index == -1) return optional;
    return index >= 0 && index < static_cast<int>(c.parameters.size());
}

// The target counts within the states of the layer passed in, so that must be the layer owning the
// transition; conditions index the parameters of the whole controller.
void checkTransition(const AnimatorController& c, const LayerDef& layer, const TransitionDef& t) {
    require(t.target >= 0 && t.target < static_cast<int>(layer.states.size()), "a transition leads to a state of its layer");
    for (const ConditionDef& condition : t.conditions)
        require(parameterOk(c, condition.parameter, false), "a condition tests a parameter of the controller");
}

}  // namespace

void animatorController(const std::uint8_t* data, std::size_t size) {
    auto controller = AnimatorController::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", gameClips());
    require(controller != nullptr, "parsing always gives a controller");
    const AnimatorController& c = *controller;
    for (const LayerDef& layer : c.layers) {
        // A layer without states has no index that could be valid, so its default state is left
        // unchecked.
        if (!layer.states.empty())
            require(layer.defaultState >= 0 && layer.defaultState < static_cast<int>(layer.states.size()),
                    "a layer's default state is one of its states");
        for (const StateDef& state : layer.states) {
            require(parameterOk(c, state.speedParameter, true), "a state's speed parameter is a parameter");
            const MotionDef& m = state.motion;
            // The kind decides which parameter slots must be filled: X for a 1D blend, X and Y for
            // a 2D one. Children are checked below whatever the kind.
            if (m.kind == MotionKind::Blend1D) require(parameterOk(c, m.parameterX, false), "a 1D blend reads a parameter");
            if (m.kind == MotionKind::Blend2D)
                require(parameterOk(c, m.parameterX, false) && parameterOk(c, m.parameterY, false), "a 2D blend reads two parameters");
            for (const MotionChild& child : m.children) require(child.clip != nullptr, "a motion plays a clip");
            for (const TransitionDef& t : state.transitions) checkTransition(c, layer, t);
        }
        // These transitions hang on the layer instead of a state, but their targets index the same
        // state list.
        for (const TransitionDef& t : layer.anyState) checkTransition(c, layer, t);
    }
}

}  // namespace sl::fuzz
