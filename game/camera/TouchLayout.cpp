/*
 * Reads and writes the touch layout as JSON, and expects that the file may be damaged. load()
 * keeps the harm small: an unreadable file changes nothing, while a bad opacity or control entry
 * costs only itself. Numbers pass through readNumber's range check before they reach the layout.
 * save() writes the same fields that load() reads, by way of a temporary file.
 */
#include "game/camera/TouchLayout.h"

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/core/PrivateDirectory.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

namespace sl {

namespace {

using Json = nlohmann::json;

// `fallback` says what happens instead, for the log.
bool readNumber(const Json& object, const char* field, const std::string& where, float lo, float hi, float& out,
                const char* fallback) {
    // A missing field counts as success, so a caller that cannot do without it has to check for it
    // separately, as load() does for x and y.
    auto it = object.find(field);
    if (it == object.end()) return true;  // left out: keeps what it had
    // Both comparisons in the range check below are false for a NaN, so values that are not finite
    // are turned away here.
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        Log::warn("{}{}: not a number; {}", where, field, fallback);
        return false;
    }
    const float v = it->get<float>();
    if (v < lo || v > hi) {
        Log::warn("{}{}: {} is outside {} .. {}; {}", where, field, v, lo, hi, fallback);
        return false;
    }
    out = v;
    return true;
}

}  // namespace

bool TouchLayout::load(const std::filesystem::path& file, TouchLayout& layout) {
    const std::string name = file.filename().string();
    // A layout of every control fits in a few KiB; anything far larger is not one.
    constexpr std::size_t kMaxLayoutBytes = 64 * kKiB;
    DataFileRead read = readDataFile(file, kMaxLayoutBytes);
    if (read.outcome == DataFileRead::Outcome::Missing) return false;
    if (!read.ok()) {
        Log::warn("{}: cannot be read ({}); the controls keep their default places", name, read.problem);
        return false;
    }
    // With exceptions switched off, a syntax error comes back as a discarded value instead of
    // being thrown.
    Json root = Json::parse(read.bytes, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::warn("{}: not a touch layout (not a JSON object); the controls keep their default places", name);
        return false;
    }
    float opacity = layout.opacity;
    if (readNumber(root, "opacity", name + ": ", kMinOpacity, kMaxOpacity, opacity, "the default opacity is used")) layout.opacity = opacity;
    auto controls = root.find("controls");
    // A file that holds only an opacity is a valid layout and counts as loaded.
    if (controls == root.end()) return true;
    if (!controls->is_object()) {
        Log::warn("{}: controls: not an object; the controls keep their default places", name);
        return true;
    }
    // Far enough to hold any phone screen in canvas units, and no farther.
    constexpr float kFar = 4000;
    for (const auto& [control, entry] : controls->items()) {
        const std::string where = name + ": controls." + control;
        if (!entry.is_object()) {
            Log::warn("{}: not an object; that control keeps its default place", where);
            continue;
        }
        // Filled field by field and stored only once the whole entry has passed. A scale of 3 is
        // not clamped to 2: it rejects the entry, its good x and y included.
        Place place;
        constexpr const char* kKeeps = "that control keeps its default place";
        const bool ok = readNumber(entry, "x", where + ".", -kFar, kFar, place.position.x, kKeeps) &&
                        readNumber(entry, "y", where + ".", -kFar, kFar, place.position.y, kKeeps) &&
                        readNumber(entry, "scale", where + ".", kMinScale, kMaxScale, place.scale, kKeeps);
        // The chain above stops at the first bad field, so an entry logs one warning at most. It
        // lets an absent x or y through, hence the test by name here; an absent scale simply stays
        // 1.
        if (!ok || !entry.contains("x") || !entry.contains("y")) {
            if (ok) Log::warn("{}: needs both x and y; that control keeps its default place", where);
            continue;
        }
        layout.places[control] = place;
    }
    return true;
}

bool TouchLayout::save(const std::filesystem::path& file) const {
    Json root;
    root["opacity"] = opacity;
    Json controls = Json::object();
    // Controls without an entry are left out, so they go on following their default place.
    for (const auto& [name, place] : places)
        controls[name] = {{"x", place.position.x}, {"y", place.position.y}, {"scale", place.scale}};
    root["controls"] = controls;
    std::error_code ec;
    // A bare file name has no parent directory to make.
    if (file.has_parent_path() && !createPrivateDirectories(file.parent_path(), ec)) {
        Log::error("{}: cannot make its directory ({}); the touch layout is not saved", file.string(), ec.message());
        return false;
    }
    // Written beside the old file and moved over it, so a crash mid-write never leaves half a layout.
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        // The enclosing block closes the stream before the rename below, since some platforms
        // refuse to rename an open file.
        std::ofstream out(temp, std::ios::trunc);
        out << root.dump(2) << '\n';
        if (!out) {
            Log::error("{}: cannot write the touch layout", file.string());
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // Logged before the clean-up, because remove() reuses ec and would overwrite the reason.
        Log::error("{}: cannot write the touch layout ({})", file.string(), ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace sl
