/*
 * Builds the scene and profile dumps as JSON and routes a dump request to the function that fills
 * it. A line grows in order: lineStart puts in the frame, fillDump the dump's name, then the
 * chosen filler its own fields, and the ordered JSON type keeps that order in the text. Positions,
 * the volume and float preferences pass through readableNumber on the way, and jsonText turns the
 * finished object into one line.
 */
#include "engine/script/detail/StateDumps.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/StateOut.h"
#include "engine/platform/PreferenceStore.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace sl::detail {

namespace {

Json position(const Vector3& p) {
    return Json::array({readableNumber(p.x), readableNumber(p.y), readableNumber(p.z)});
}

// The class name a state dump groups a component's values under ("Health", not "sl::Health").
std::string componentName(const Component& component) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so the pointer must release it with std::free,
    // not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status), std::free);
    // If demangling fails, the raw type name is used, so the component still gets a key.
    std::string name = status == 0 && demangled ? demangled.get() : typeid(component).name();
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

Json stateValue(const StateOut::Value& value) {
    return std::visit(
        [](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Vector3>) return position(v);
            else if constexpr (std::is_same_v<T, double>) return readableNumber(static_cast<float>(v));
            else return Json(v);
        },
        value);
}

// Each component that describes itself adds {"ClassName": {name: value, ...}} to "state".
void addState(const GameObject& object, Json& item) {
    Json state = Json::object();
    StateOut out;
    for (const auto& component : object.components()) {
        // One StateOut serves all components in turn; without the clear, a component would also
        // show the values of those before it.
        out.clear();
        component->describeState(out);
        if (out.empty()) continue;
        Json values = Json::object();
        for (const StateOut::Entry& e : out.entries()) values[e.name] = stateValue(e.value);
        // The key is the bare class name, so when two components share it, the later one's values
        // replace the earlier one's.
        state[componentName(*component)] = std::move(values);
    }
    if (!state.empty()) item["state"] = std::move(state);
}

// Active objects (or, with `all`, every object, marked "active") depth first from each root,
// children in sibling order, so a parent comes right before its subtree and the order is the same
// on every run.
void addObjects(const GameObject& object, bool all, std::string& path, Json& out) {
    // Returning here drops the whole subtree, not just this object.
    if (object.isDestroyed() || (!all && !object.activeInHierarchy())) return;
    // All levels of the recursion share one path buffer: "Menu" grows to "Menu/Shop" for the child
    // and is cut back to this length afterwards, so the next sibling starts from "Menu" again.
    const std::size_t parentLength = path.size();
    if (!path.empty()) path += '/';
    path += object.name();
    Json item;
    item["path"] = path;
    item["tag"] = object.tag();
    item["position"] = position(object.transform().position());
    if (all) item["active"] = object.activeInHierarchy();
    addState(object, item);
    out.push_back(std::move(item));
    for (const Transform* child : object.transform().children()) addObjects(child->gameObject(), all, path, out);
    path.resize(parentLength);
}

}  // namespace

// Matching is exact, so "UI" gives nullopt; the names are the ones dumpKindName returns.
std::optional<DumpKind> dumpKindNamed(std::string_view name) {
    if (name == "ui") return DumpKind::Ui;
    if (name == "profile") return DumpKind::Profile;
    if (name == "scene") return DumpKind::Scene;
    return std::nullopt;
}

std::string_view dumpKindName(DumpKind kind) {
    switch (kind) {
        case DumpKind::Ui: return "ui";
        case DumpKind::Profile: return "profile";
        case DumpKind::Scene: return "scene";
    }
    return "?";
}

Json lineStart(const Engine& engine) {
    Json line = Json::object();
    line["frame"] = engine.time().frameCount;
    return line;
}

bool fillDump(Engine& engine, DumpKind kind, Json& line, std::string& problem, bool allObjects) {
    // Written before the filler runs, so the name comes ahead of the dump's own fields; it stays
    // in `line` even when the filler fails.
    line["dump"] = std::string(dumpKindName(kind));
    switch (kind) {
        case DumpKind::Scene: fillSceneDump(engine, line, allObjects); return true;
        case DumpKind::Profile: return fillProfileDump(engine, line, problem);
        case DumpKind::Ui: return fillUiDump(engine, line, problem);
    }
    return false;
}

void fillSceneDump(const Engine& engine, Json& line, bool allObjects) {
    line["scene"] = engine.activeSceneName();
    line["timeScale"] = readableNumber(engine.time().timeScale);
    const AudioDevice* audio = engine.service<AudioDevice>();
    // Null means that there is no audio device, which keeps it apart from a volume of 0.
    line["volume"] = audio ? Json(readableNumber(audio->masterVolume())) : Json(nullptr);  // the sound setting
    Json objects = Json::array();
    std::string path;
    for (const auto& object : engine.objects())
        if (!object->transform().parent()) addObjects(*object, allObjects, path, objects);
    line["objects"] = std::move(objects);
}

Json preferencesJson(const PreferenceStore& store) {
    Json profile = Json::object();
    for (const PreferenceEntry& e : store.entries()) {
        Json item;
        item["kind"] = std::string(preferenceKindName(e.value.kind));
        switch (e.value.kind) {
            case PreferenceKind::Int: item["value"] = e.value.intValue; break;
            case PreferenceKind::Float: item["value"] = readableNumber(e.value.floatValue); break;
            case PreferenceKind::String: item["value"] = e.value.stringValue; break;
        }
        profile[e.key] = std::move(item);
    }
    return profile;
}

bool fillProfileDump(const Engine& engine, Json& line, std::string& problem) {
    const PreferenceStore* store = engine.service<PreferenceStore>();
    // Nothing but the dump's name has been added to the line at this point, so a failure leaves no
    // half-filled profile.
    if (!store) {
        problem = "there is no preference store";
        return false;
    }
    line["profile"] = preferencesJson(*store);
    return true;
}

double readableNumber(float value) {
    if (!std::isfinite(value)) return value;  // JSON has no infinities: written as null
    // fmt prints the fewest digits that read back as the same float, and strtod turns them into
    // the nearest double. A plain cast of 0.1f would carry its float error into the output.
    return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

// An indent of -1 keeps the text on one line, `false` leaves non-ASCII characters unescaped, and
// `replace` puts U+FFFD for invalid UTF-8 where the default would throw.
std::string jsonText(const Json& line) { return line.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace sl::detail
