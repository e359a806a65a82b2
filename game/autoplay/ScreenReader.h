#pragma once
// The autoplay bot's eyes: what a player sees on the screen, and nothing more. Widgets are found by
// their path (as play scripts name them) once per scene and remembered; each frame the reader says
// which are showing, what the level screen's texts and bars say, and where the radar's dots are.
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/ui/Radar.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sl {

class Engine;
class GameObject;

class ScreenReader {
public:
    explicit ScreenReader(Engine& engine) : engine_(engine) {}

    // Forget every widget (a new scene).
    void forget();
    // The widget at `path` if it is on screen (active, under an enabled canvas), else nullptr.
    GameObject* showing(std::string_view path);
    // Its centre on screen, pixels, y up (the widget must be showing).
    Vector2 centreOf(GameObject& widget) const;
    bool interactable(GameObject& widget) const;
    // The text of the Text on the widget (empty when there is none or it is not showing).
    std::string textOf(std::string_view path);
    // A whole number shown by a Text ("12", "1,250"), or `fallback`.
    int numberOf(std::string_view path, int fallback);
    // The value and maximum of a Slider (health bar); false when it is not showing.
    bool barOf(std::string_view path, float& value, float& max);
    // Paths of the showing widgets anywhere under `parentPath` whose own names start with `prefix`,
    // in drawing order.
    std::vector<std::string> showingUnder(std::string_view parentPath, std::string_view prefix);
    // The radar's dots of one tag; false when no radar is showing. `radius` is the disc's radius
    // and `range` the world distance it stands for (printed on no screen, but a player learns it).
    bool radarDots(std::string_view tag, std::vector<Vector2>& out, float& radius, float& range);

private:
    void scan();
    Engine& engine_;
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Ref<GameObject>, PathHash, std::equal_to<>> widgets_;
    int scannedAtFrame_ = -1000;
    std::vector<RadarDot> dots_;
    int dotsFrame_ = -1;
    const Radar* dotsRadar_ = nullptr;  // the radar dots_ came from (a new scene has a new one)
};

}  // namespace sl
