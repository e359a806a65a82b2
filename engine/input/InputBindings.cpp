/*
 * Overlays a set of bindings with entries from JSON. loadBindingsOverrides reads the file with a
 * size limit and hands its bytes to applyBindingsJson, which walks the sections and builds each
 * entry in a temporary through readAxis or readControlList. An entry reaches the caller's bindings
 * once it has been read whole, so a bad control name costs that entry and leaves its neighbours
 * alone. Problems go to the log, and the result carries flags and counts.
 */
#include "engine/input/InputBindings.h"

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/input/detail/DeviceControl.h"

#include <nlohmann/json.hpp>

namespace sl {

bool isValidControlName(std::string_view name) {
    // Validity is whatever the device control parser accepts, so there is no second list of names
    // to keep in step.
    return detail::parseDeviceControl(name).kind != detail::DeviceControl::Kind::None;
}

namespace {

using nlohmann::json;

// A hand-written bindings file is a few KiB; anything near this is not one.
constexpr std::size_t kMaxBindingsBytes = 1 * kMiB;

// Reads a list of control names at `where`; false (after logging) when any entry is not one.
bool readControlList(const json& value, std::string_view source, const std::string& where,
                     std::vector<std::string>& out) {
    if (value.is_string()) {  // a single control may be written without the list
        const auto name = value.get<std::string>();
        if (!isValidControlName(name)) {
            Log::error("{}: {}: unknown control '{}'", source, where, name);
            return false;
        }
        out.push_back(name);
        return true;
    }
    if (!value.is_array()) {
        Log::error("{}: {}: expected a list of control names, found {}", source, where, value.type_name());
        return false;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        const json& item = value[i];
        if (!item.is_string()) {
            Log::error("{}: {}[{}]: expected a control name, found {}", source, where, i, item.type_name());
            return false;
        }
        const auto name = item.get<std::string>();
        if (!isValidControlName(name)) {
            Log::error("{}: {}[{}]: unknown control '{}'", source, where, i, name);
            return false;
        }
        // Names are appended as they pass, so a failure at a later item leaves `out` partly
        // filled. Callers must discard it when this returns false.
        out.push_back(name);
    }
    // An empty list gets here with nothing added and counts as valid: "Jump": [] replaces the
    // default controls with none.
    return true;
}

bool readAxis(const json& value, std::string_view source, const std::string& entry, AxisBinding& out) {
    if (!value.is_object()) {
        Log::error("{}: {}: expected an object with \"positive\" and \"negative\" lists, found {}", source, entry,
                   value.type_name());
        return false;
    }
    // Both fields are optional. {"positive": ["right"]} gives an axis with an empty negative list,
    // and as the whole entry is replaced, the default's negative controls go too.
    for (const auto& [field, list] : value.items()) {
        if (field == "positive") {
            if (!readControlList(list, source, entry + ".positive", out.positive)) return false;
        } else if (field == "negative") {
            if (!readControlList(list, source, entry + ".negative", out.negative)) return false;
        } else {
            // An unknown field fails the entry, so a misspelt "negative" cannot quietly produce an
            // axis that moves one way.
            Log::error("{}: {}: unknown field \"{}\" (expected \"positive\" or \"negative\")", source, entry, field);
            return false;
        }
    }
    return true;
}

}  // namespace

BindingsLoadResult applyBindingsJson(std::string_view text, std::string_view source, InputBindings& bindings) {
    BindingsLoadResult result;
    result.fileFound = true;
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {  // malformed text, or a number out of range
        Log::error("{}: not valid JSON ({}); every binding keeps its default", source, e.what());
        return result;
    }
    if (!root.is_object()) {
        Log::error("{}: expected an object with \"axes\" and \"buttons\", found {}; every binding keeps its default",
                   source, root.type_name());
        return result;
    }
    result.parsed = true;
    for (const auto& [section, entries] : root.items()) {
        const bool isAxes = section == "axes";
        // Neither an unknown section nor one of the wrong type adds to entriesRejected, which
        // counts single entries.
        if (!isAxes && section != "buttons") {
            Log::warn("{}: unknown section \"{}\" ignored (expected \"axes\" or \"buttons\")", source, section);
            continue;
        }
        if (!entries.is_object()) {
            Log::error("{}: {}: expected an object of named entries, found {}; its defaults are kept", source, section,
                       entries.type_name());
            continue;
        }
        for (const auto& [name, value] : entries.items()) {
            const std::string entry = section + "." + name;
            bool ok;
            if (isAxes) {
                AxisBinding axis;
                ok = readAxis(value, source, entry, axis);
                if (ok) bindings.axes[name] = std::move(axis);
            } else {
                std::vector<std::string> controls;
                ok = readControlList(value, source, entry, controls);
                if (ok) bindings.buttons[name] = std::move(controls);
            }
            if (ok) {
                ++result.entriesApplied;
            } else {
                ++result.entriesRejected;
                Log::warn("{}: {} keeps its default binding", source, entry);
            }
        }
    }
    return result;
}

BindingsLoadResult loadBindingsOverrides(const std::filesystem::path& file, InputBindings& bindings) {
    DataFileRead read = readDataFile(file, kMaxBindingsBytes);
    if (read.outcome == DataFileRead::Outcome::Missing) {
        Log::info("bindings {}: no such file; the default bindings apply", file.string());
        // fileFound stays false here, which lets a caller tell an absent file from one that could
        // not be used.
        return {};
    }
    if (!read.ok()) {
        Log::error("bindings {}: cannot be read ({}); every binding keeps its default", file.string(), read.problem);
        // The same result as for malformed JSON: found but not parsed, with no entries counted.
        // The log tells the two apart.
        BindingsLoadResult unreadable;
        unreadable.fileFound = true;
        return unreadable;
    }
    return applyBindingsJson(read.bytes, file.string(), bindings);
}

}  // namespace sl
