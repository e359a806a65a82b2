/*
 * Turns a map's JSON text into a layout that is filled in whatever the input: unusable entries are
 * left out, absent values take defaults, and the problems found here are logged and also kept in
 * the layout. The text is parsed once, then the ground, light, swatches, pieces, points and bomb
 * area are read from it in turn. Blocks and props must be read before the spawn and start points,
 * because those points are tested against the solids the pieces form. A file that cannot be loaded
 * goes through the same path as an empty object.
 */
#include "content/levels/LevelMaps.h"

#include "content/levels/MapKit.h"
#include "engine/core/Log.h"
#include "engine/core/TextAssets.h"
#include "game/profile/DataFields.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace sl {
namespace {

using nlohmann::json;

// Logs a problem of the file and keeps it with the layout.
template <typename... Args>
void problem(MapLayout& m, spdlog::format_string_t<Args...> fmt, Args&&... args) {
    std::string text = fmt::format(fmt, std::forward<Args>(args)...);
    // The finished text is passed as an argument, not as the format, so braces quoted from a data
    // file are not taken for placeholders.
    Log::error("{}", text);
    m.problems.push_back(std::move(text));
}

// Each element of list `field`, read by `read` with its position in messages.
template <typename Read>
void eachOf(const DataFields& top, const char* field, Read read) {
    const json* list = top.list(field);
    // An absent list is simply skipped. Positions in messages count from 1, so the first block is
    // reported as "blocks 1".
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i)
        read(top.element(std::string(field) + " " + std::to_string(i + 1), (*list)[i]), (*list)[i]);
}

// True when every one of `fields` is in the entry; each missing one is reported.
bool hasFields(MapLayout& m, const DataFields& entry, const json& value, std::initializer_list<const char*> fields) {
    // The loop carries on after the first missing field, so one run reports them all. A value that
    // is not an object fails for every field.
    bool all = true;
    for (const char* field : fields) {
        if (value.is_object() && value.contains(field)) continue;
        problem(m, "data file '{}' {}: the field '{}' is missing; the entry is left out", entry.file(), entry.entry(), field);
        all = false;
    }
    return all;
}

// Writes to the output only when the name matches, which lets a caller preload it with a fallback.
bool readSurface(const std::string& name, MapSurface& out) {
    static const std::pair<const char*, MapSurface> names[] = {
        {"concrete", MapSurface::concrete}, {"metal", MapSurface::metal}, {"wood", MapSurface::wood},
        {"brick", MapSurface::brick},       {"water", MapSurface::water}, {"glass", MapSurface::glass},
        {"dirt", MapSurface::dirt}};
    for (const auto& [n, s] : names)
        if (name == n) return out = s, true;
    return false;
}

MapSurface surfaceField(MapLayout& m, const DataFields& entry, const char* field, MapSurface fallback) {
    const std::string name = entry.text(field);
    MapSurface s = fallback;
    // An empty name takes the fallback silently; only a name that is given but unknown is
    // reported.
    if (!name.empty() && !readSurface(name, s))
        problem(m, "data file '{}' {}: field '{}': unknown surface '{}' (concrete, metal, wood, brick, water, glass, "
                   "dirt); the default is used", entry.file(), entry.entry(), field, name);
    return s;
}

// A solid box of the map in world space: centre, half size, yaw, and what it is for messages.
struct Solid {
    Vector3 centre, half;
    float yaw;
    std::string what;
};

// Gathers what can block a standing soldier: every block, and each solid of the props that are not
// loose.
std::vector<Solid> solidsOf(const MapLayout& m) {
    std::vector<Solid> out;
    for (std::size_t i = 0; i < m.blocks.size(); ++i)
        out.push_back({m.blocks[i].centre, m.blocks[i].size * 0.5f, m.blocks[i].yaw, "block " + std::to_string(i + 1)});
    for (std::size_t i = 0; i < m.props.size(); ++i) {
        const MapProp& p = m.props[i];
        const KitProp* kit = findKitProp(p.kind);
        if (!kit || kit->loose) continue;  // a loose crate is pushed aside
        // A kit's solids are laid out around the prop's own origin, so their centres are turned by
        // the prop's yaw before its position is added. The boxes themselves take the same yaw.
        const Quaternion turn = Quaternion::euler(0, p.yaw, 0);
        for (const KitSolid& s : kit->solids)
            out.push_back({p.at + turn * s.centre, s.size * 0.5f, p.yaw,
                           "prop " + std::to_string(i + 1) + " ('" + p.kind + "')"});
    }
    return out;
}

// The solid a soldier standing at `foot` would be inside, or nullptr: his body from 0.2 m above the
// foot to head height, 0.3 m round.
const Solid* standingInside(const std::vector<Solid>& solids, const Vector3& foot) {
    constexpr float kBodyRadius = 0.3f, kKnee = 0.2f, kHead = 1.7f;
    for (const Solid& s : solids) {
        // Turning the offset back by the box's yaw puts the point in the box's own frame, where
        // plain comparisons along each axis are enough.
        const Vector3 local = Quaternion::euler(0, -s.yaw, 0) * (foot - s.centre);
        const bool across = std::fabs(local.x) < s.half.x + kBodyRadius && std::fabs(local.z) < s.half.z + kBodyRadius;
        // For a block 2 high standing on the ground, a foot at height 0 has local y -1, so the
        // body spans -0.8 to 0.7 within -1 to 1 and is inside. A foot on its top has local y 1,
        // and 1.2 is above the box, so it is clear. A kerb 0.1 high is clear too, as the body
        // starts 0.2 up.
        const bool upright = local.y + kHead > -s.half.y && local.y + kKnee < s.half.y;
        if (across && upright) return &s;
    }
    return nullptr;
}

// The sky and ambient colours have their defaults here; the other values fall back to what the
// layout already holds.
void readLight(MapLayout& m, const DataFields& top) {
    m.skyZenith = top.color("skyZenith", Rgba::hex(0x4F7CB8));
    m.skyHorizon = top.color("skyHorizon", Rgba::hex(0xC9D6E0));
    m.ambientSky = top.color("ambientSky", Rgba::hex(0x8C9CB0));
    m.ambientGround = top.color("ambientGround", Rgba::hex(0x5E554C));
    const Vector2 fog = top.vector2("fog", {m.fogStart, m.fogEnd});
    m.fogStart = fog.x;
    // The end is kept at least 1 beyond the start, so the fog range never has zero or negative
    // length: a pair of 50 and 20 becomes 50 and 51.
    m.fogEnd = std::max(fog.y, fog.x + 1);
    const DataFields sun = top.child("sun");
    m.sun.pitch = sun.coordinate("pitch", m.sun.pitch);
    m.sun.yaw = sun.coordinate("yaw", m.sun.yaw);
    m.sun.intensity = sun.number("intensity", m.sun.intensity);
    m.sun.color = sun.color("color", m.sun.color);
    const DataFields lamp = top.child("lamp");
    m.lampColor = lamp.color("color", m.lampColor);
    m.lampIntensity = lamp.number("intensity", m.lampIntensity);
    m.lampRange = lamp.number("range", m.lampRange, 1);
}

// Each reader checks its required fields first and drops the entry if one is absent, so a default
// passed for such a field never stands in for a missing one.
void readPieces(MapLayout& m, const DataFields& top) {
    eachOf(top, "blocks", [&m](const DataFields& b, const json& v) {
        if (!hasFields(m, b, v, {"centre", "size"})) return;
        m.blocks.push_back({b.vector3("centre", {}), b.vector3("size", {1, 1, 1}), b.coordinate("yaw", 0),
                            b.text("swatch", "concrete"), b.flag("cover", true), b.flag("parkour", false),
                            surfaceField(m, b, "surface", MapSurface::concrete)});
    });
    eachOf(top, "props", [&m](const DataFields& p, const json& v) {
        if (!hasFields(m, p, v, {"kind", "at"})) return;
        const std::string kind = p.text("kind");
        // Unknown kinds are turned away here, so the props kept in the layout all have a kit entry
        // when their solids are gathered.
        if (!findKitProp(kind)) {
            problem(m, "data file '{}' {}: unknown prop '{}'; the entry is left out", p.file(), p.entry(), kind);
            return;
        }
        m.props.push_back({kind, p.vector3("at", {}), p.coordinate("yaw", 0), p.text("swatch")});
    });
    eachOf(top, "slides", [&m](const DataFields& s, const json& v) {
        if (!hasFields(m, s, v, {"centre", "size"})) return;
        m.slides.push_back({s.vector3("centre", {}), s.vector3("size", {3, 1.5f, 6}), s.coordinate("yaw", 0),
                            s.text("swatch", "steel")});
    });
    eachOf(top, "ladders", [&m](const DataFields& l, const json& v) {
        if (!hasFields(m, l, v, {"foot", "height"})) return;
        m.ladders.push_back({l.vector3("foot", {}), l.number("height", 6, 1), l.coordinate("facingYaw", 0)});
    });
    eachOf(top, "lamps", [&m](const DataFields& l, const json& v) {
        // Older layouts give only where the light is, [x, y, z]: its post stands under it.
        if (v.is_array() && v.size() == 3 && v[0].is_number() && v[2].is_number())
            return m.lamps.push_back({{v[0].get<float>(), 0, v[2].get<float>()}, 0});
        // An array that does not fit the short form above also arrives here, and is left out
        // because it is not an object.
        if (!hasFields(m, l, v, {"at"})) return;
        m.lamps.push_back({l.vector3("at", {}), l.coordinate("yaw", 0)});
    });
    eachOf(top, "coverAreas", [&m](const DataFields& a, const json& v) {
        if (!hasFields(m, a, v, {"centre", "size"})) return;
        m.coverAreas.push_back({a.vector3("centre", {}), a.vector3("size", {2, 2, 2})});
    });
}

// Start and spawn points, each checked against the solids: one inside a wall is left out.
void readPoints(MapLayout& m, const DataFields& top) {
    // Built once for all points, from the blocks and props already in the layout. If this ran
    // before the pieces were read, the list would be empty and every point would pass.
    const std::vector<Solid> solids = solidsOf(m);
    auto clear = [&](const DataFields& entry, const Vector3& at) {
        if (const Solid* s = standingInside(solids, at)) {
            problem(m, "data file '{}' {}: the point [{}, {}, {}] is inside {}; the entry is left out", entry.file(),
                    entry.entry(), at.x, at.y, at.z, s->what);
            return false;
        }
        return true;
    };
    eachOf(top, "spawns", [&](const DataFields& s, const json& v) {
        if (!hasFields(m, s, v, {"position"})) return;
        const MapSpawn spawn{s.vector3("position", {}), s.flag("attackOnPosition", false)};
        if (clear(s, spawn.position)) m.spawns.push_back(spawn);
    });
    eachOf(top, "starts", [&](const DataFields& p, const json& value) {
        // A start is a bare array and not an object with fields, so its shape is checked by hand
        // before the numbers are taken.
        if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
            !value[2].is_number()) {
            p.bad("starts", "three numbers [x, y, z]", value);
            return;
        }
        const Vector3 at{value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
        if (clear(p, at)) m.starts.push_back(at);
    });
}

}  // namespace

MapLayout parseMapLayout(const std::string& text, const std::string& file, const std::string& sceneName) {
    MapLayout m;
    m.file = file;
    m.sceneName = sceneName;
    // Begins as an empty object, and a failed parse throws before assigning to it. The defaults
    // then apply throughout, and the object check below does not report the same file a second
    // time.
    json doc = json::object();
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        problem(m, "data file '{}' is not valid JSON: {}; map '{}' is an empty yard", file, e.what(), sceneName);
    }
    if (!doc.is_object()) {
        problem(m, "data file '{}': not an object; map '{}' is an empty yard", file, sceneName);
        doc = json::object();
    }
    const DataFields top(file, "", doc);
    m.groundSize = top.vector2("groundSize", m.groundSize);
    const Vector2 groundCentre = top.vector2("groundCentre", {0, 0});
    // The file gives the centre as two numbers on the ground plane: the second one becomes Z, and
    // the height is 0.
    m.groundCentre = {groundCentre.x, 0, groundCentre.y};
    // Falls back to the ground size, so it has to be read after it.
    m.playArea = top.vector2("playArea", m.groundSize);
    m.groundSwatch = top.text("ground", m.groundSwatch);
    m.groundSurface = surfaceField(m, top, "groundSurface", MapSurface::concrete);
    readLight(m, top);
    eachOf(top, "swatches", [&m](const DataFields& s, const json&) {
        const std::string name = s.text("name");
        // A swatch is looked up by name, so one without a name is of no use. Missing colours
        // default to white with a black glow.
        if (name.empty())
            problem(m, "data file '{}' {}: a swatch needs a \"name\"; left out", s.file(), s.entry());
        else
            m.swatches.push_back({name, {s.color("color", Rgba::white()), s.color("glow", Rgba::black())}});
    });
    readPieces(m, top);
    readPoints(m, top);
    m.startYaw = top.coordinate("startYaw", 0);
    m.radarRange = top.number("radarRange", m.radarRange, 5);
    // Leaving the area out is allowed and goes unreported. When it is there, both corners are
    // required; otherwise the flag is not set here and the bomb dropper uses the ground's extent.
    if (const json* area = doc.contains("bombArea") ? &doc["bombArea"] : nullptr) {
        const DataFields bombs = top.child("bombArea");
        if (hasFields(m, bombs, *area, {"min", "max"})) {
            m.hasBombArea = true;
            m.bombAreaMin = bombs.vector2("min", {});
            m.bombAreaMax = bombs.vector2("max", {});
        }
    }
    // Checked after the points are read, so it also covers a map whose starts were all rejected.
    // Callers can count on at least one start.
    if (m.starts.empty()) {
        problem(m, "data file '{}': map '{}' has no start point; the player starts at the centre", file, sceneName);
        m.starts.push_back({0, 0, 0});
    }
    return m;
}

MapLayout loadMapLayout(TextAssets& assets, const std::string& file, const std::string& sceneName) {
    // Text that did load is parsed even if it is malformed, since the parser reports that itself.
    // Only a failed load takes the empty object below, which yields the defaults and the centre
    // start without a JSON error.
    if (std::optional<std::string> text = assets.loadData(file)) return parseMapLayout(*text, file, sceneName);
    // A missing file is logged by the loader.
    return parseMapLayout("{}", file, sceneName);
}

}  // namespace sl
