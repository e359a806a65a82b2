#pragma once
// The dumps a script or the exit of a run writes: each is one JSON object, written on one line,
// that starts with the frame number and the dump's name.
//   scene:   {"frame":N,"dump":"scene","scene":NAME,"timeScale":S,"objects":[{"path","tag","position",
//            ["active"], ["state"]}]}
//   profile: {"frame":N,"dump":"profile","profile":{KEY:{"kind":"int|float|string","value":V}}}
//   ui:      {"frame":N,"dump":"ui","widgets":[{"path","kind","text","interactable","value","colour"}]}
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace sl {
class Engine;
class PreferenceStore;
}

namespace sl::detail {

using Json = nlohmann::ordered_json;

enum class DumpKind { Ui, Profile, Scene };

std::optional<DumpKind> dumpKindNamed(std::string_view name);
std::string_view dumpKindName(DumpKind kind);

// The line's first field: {"frame": N}.
Json lineStart(const Engine& engine);
// Fills `line` (which lineStart made) with the dump; false with the reason when it cannot be made
// (no preference store, no UI system).
// `allObjects`: the scene dump lists inactive objects too, each object with "active".
bool fillDump(Engine& engine, DumpKind kind, Json& line, std::string& problem, bool allObjects = false);

void fillSceneDump(const Engine& engine, Json& line, bool allObjects = false);
bool fillProfileDump(const Engine& engine, Json& line, std::string& problem);
// Every key of the store: {KEY: {"kind": "int|float|string", "value": V}}.
Json preferencesJson(const PreferenceStore& store);
bool fillUiDump(Engine& engine, Json& line, std::string& problem);  // in UiInspection.cpp

// A float as the double that prints the way the float reads (0.1f gives 0.1, not 0.100000001...).
double readableNumber(float value);

// One line of output; text that is not UTF-8 (a stored string, an object name) is replaced, never fatal.
std::string jsonText(const Json& line);

}  // namespace sl::detail
