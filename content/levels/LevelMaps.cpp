#include "content/levels/LevelMaps.h"

#include "engine/core/Log.h"
#include "engine/core/TextAssets.h"
#include "game/profile/DataFields.h"

#include <nlohmann/json.hpp>

namespace sl {
namespace {

using nlohmann::json;

// Each element of list `field`, read by `read` with its position in messages.
template <typename Read>
void eachOf(const DataFields& top, const char* field, Read read) {
    const json* list = top.list(field);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i)
        read(top.element(std::string(field) + " " + std::to_string(i + 1), (*list)[i]), (*list)[i]);
}

}  // namespace

MapLayout loadMapLayout(TextAssets& assets, const std::string& file, const std::string& sceneName) {
    MapLayout m;
    m.sceneName = sceneName;
    json doc = json::object();
    if (std::optional<std::string> text = assets.loadData(file)) {  // a missing file is logged by the loader
        try {
            doc = json::parse(*text);
        } catch (const json::exception& e) {
            Log::error("data file '{}' is not valid JSON: {}; map '{}' is an empty yard", file, e.what(), sceneName);
        }
    }
    if (!doc.is_object()) {
        Log::error("data file '{}': not an object; map '{}' is an empty yard", file, sceneName);
        doc = json::object();
    }
    const DataFields top(file, "", doc);
    m.groundSize = top.vector2("groundSize", m.groundSize);
    m.skyZenith = top.color("skyZenith", Rgba::hex(0x4F7CB8));
    m.skyHorizon = top.color("skyHorizon", Rgba::hex(0xC9D6E0));
    m.ambientSky = top.color("ambientSky", Rgba::hex(0x8C9CB0));
    m.ambientGround = top.color("ambientGround", Rgba::hex(0x5E554C));
    eachOf(top, "swatches", [&m](const DataFields& s, const json&) {
        const std::string name = s.text("name");
        if (name.empty())
            Log::error("data file '{}' {}: a swatch needs a \"name\"; left out", s.file(), s.entry());
        else
            m.swatches.emplace_back(name, s.color("color", Rgba::white()));
    });
    eachOf(top, "blocks", [&m](const DataFields& b, const json&) {
        m.blocks.push_back({b.vector3("centre", {}), b.vector3("size", {1, 1, 1}), b.text("swatch", "wall"),
                            b.flag("cover", true), b.flag("parkour", false)});
    });
    eachOf(top, "ladders", [&m](const DataFields& l, const json&) {
        m.ladders.push_back({l.vector3("foot", {}), l.number("height", 6, 1), l.coordinate("facingYaw", 0)});
    });
    eachOf(top, "spawns", [&m](const DataFields& s, const json&) {
        m.spawns.push_back({s.vector3("position", {}), s.flag("attackOnPosition", false)});
    });
    auto points = [&top](const char* field, std::vector<Vector3>& out) {
        eachOf(top, field, [&out, field](const DataFields& p, const json& value) {
            if (value.is_array() && value.size() == 3 && value[0].is_number() && value[1].is_number() &&
                value[2].is_number())
                out.push_back({value[0].get<float>(), value[1].get<float>(), value[2].get<float>()});
            else
                p.bad(field, "three numbers [x, y, z]", value);
        });
    };
    points("starts", m.starts);
    points("lamps", m.lamps);
    if (m.starts.empty()) {
        Log::error("data file '{}': map '{}' has no start point; the player starts at the centre", file, sceneName);
        m.starts.push_back({0, 0, 0});
    }
    return m;
}

}  // namespace sl
