/*
 * Builds controllers from JSON text or a file and finds their parameters, layers and states by
 * name. Both load and parse return a controller even on failure, with the problem logged or
 * counted, so callers need no null check. load reads the file and hands its bytes to parse, which
 * lets ControllerParser fill the object in place. The lookups are linear, case-sensitive scans
 * that return the first match or -1.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/detail/ControllerParser.h"
#include "engine/core/DataFile.h"
#include "engine/core/Log.h"

namespace sl {
namespace {
// Upper limit handed to readDataFile for one controller file.
constexpr std::size_t kMaxControllerBytes = 4 * kMiB;
}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::parse(std::string_view jsonText, std::string sourceName,
                                                                    const ClipLibrary& clips) {
    auto out = std::make_shared<AnimatorController>();
    out->source = std::move(sourceName);
    // The parser writes straight into *out, so whatever it has read survives an exception thrown
    // later.
    detail::ControllerParser parser(*out, clips);
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(jsonText.begin(), jsonText.end());
    } catch (const nlohmann::json::exception& e) {  // malformed text, or a number out of range
        parser.problem("JSON", std::string(e.what()) + "; the controller has no layers");
        return out;
    }
    // Kept apart from the syntax check above: here the text is valid JSON but a value has an
    // unexpected type, and the entries read so far are kept.
    try {
        parser.parse(root);
    } catch (const nlohmann::json::exception& e) {  // a value the checks let through by mistake
        parser.problem("JSON", std::string(e.what()) + "; the rest of the controller is not read");
    }
    // Gives messages something to show when the file names no controller.
    if (out->name.empty()) out->name = out->source;
    return out;
}

std::shared_ptr<const AnimatorController> AnimatorController::load(const std::filesystem::path& file,
                                                                   const ClipLibrary& clips) {
    DataFileRead read = readDataFile(file, kMaxControllerBytes);
    if (!read.ok()) {
        Log::error("animator controller {}: cannot be read ({}); the controller has no layers", file.string(),
                   read.problem);
        auto out = std::make_shared<AnimatorController>();
        out->source = file.string();
        out->name = file.stem().string();
        // Set by hand, as no parser runs on this path to count the failure.
        out->problemCount = 1;
        return out;
    }
    return parse(read.bytes, file.string(), clips);
}

int AnimatorController::parameterIndex(std::string_view n) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::layerIndex(std::string_view n) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::stateIndex(int layer, std::string_view n) const {
    // The layer is checked here, so Animator::play can pass its caller's number unchecked.
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[layer].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

}  // namespace sl
