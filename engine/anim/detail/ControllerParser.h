/*
 * Builds an AnimatorController from a JSON tree, with clips looked up in a ClipLibrary. The
 * readers split the tree by level, from layers through states and motions to conditions, and hand
 * down a `where` string so that problem() can name the spot of a bad entry. The parser keeps
 * references to the controller and the library, so both must outlive it.
 */
#pragma once
// Reads a controller's JSON into an AnimatorController, reporting each bad entry.
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace sl::detail {

class ControllerParser {
public:
    ControllerParser(AnimatorController& out, const ClipLibrary& clips) : out_(out), clips_(clips) {}
    void parse(const nlohmann::json& root);

    // Logs "<source>: <where>: <what>" as an error and counts it.
    void problem(const std::string& where, const std::string& what);

private:
    using json = nlohmann::json;

    void readParameters(const json& list);
    void readMasks(const json& masks);
    void readLayer(const json& node, int index);
    void readState(const json& node, LayerDef& layer, StateDef& state, const std::string& where);
    void readMotion(const json& state, StateDef& out, const std::string& where);
    bool readChild(const json& node, MotionKind kind, MotionChild& out, const std::string& where);
    void readTransitions(const json& list, const LayerDef& layer, std::vector<TransitionDef>& out,
                         const std::string& where, bool anyState);
    bool readCondition(const json& node, ConditionDef& out, const std::string& where);
    // samplePose indexes trackOfBone by bone and curveOfSlot by slot without a bounds check, so
    // each child needs a full table, with a negative entry where its clip has no track or curve.
    void bindClips();  // bones, curve slots, track and curve tables

    void checkKeys(const json& node, std::initializer_list<std::string_view> allowed, const std::string& where);
    float number(const json& node, const char* key, float fallback, float lo, float hi, const std::string& where);
    std::string text(const json& node, const char* key, const std::string& where, bool required);
    bool flag(const json& node, const char* key, bool fallback, const std::string& where);

    AnimatorController& out_;
    const ClipLibrary& clips_;
    // A vector keeps insertion order and does not itself rule out two entries with the same first
    // string.
    std::vector<std::pair<std::string, std::vector<std::string>>> masks_;
    std::vector<std::vector<std::string>> layerMaskBones_;  // per layer; empty: every bone
    std::vector<std::uint8_t> layerHasMask_;
};

}  // namespace sl::detail
