#pragma once
// A round radar: a disc with the player at its centre and a dot for every active object of a
// chosen tag within `range` world units around the player (on the ground plane, x and z). With
// rotateWithCenter, the player's facing points up on the radar; otherwise world forward (+z) does.
// Objects beyond the range are left out, or pinned to the rim with clampToEdge.
//
// Show and hide it with show() / hide() (they activate or deactivate its object). The centre is the
// `center` transform when set, else the first active object tagged `centerTag` (looked up while none
// is found). The radar takes no pointer presses.
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace sl {

class GameObject;
class Transform;

struct RadarBlipStyle;

// A dot the radar shows: its tag's style and where it is, in canvas units from the radar's centre.
struct RadarDot {
    const RadarBlipStyle* style = nullptr;
    Vector2 point;
};

struct RadarBlipStyle {
    std::string tag;
    UiColor color = UiColor(1, 0.2f, 0.2f, 1);
    float size = 10;  // canvas units
};

class Radar : public Graphic {
public:
    Radar() { raycastTarget = false; }

    std::string centerTag = "Player";
    float range = 40;  // world units from the centre to the rim
    bool rotateWithCenter = true;
    bool clampToEdge = false;
    UiColor backgroundColor = UiColor(0.05f, 0.08f, 0.1f, 0.55f);
    UiColor centerColor = UiColor(1, 1, 1, 1);
    float centerSize = 12;  // canvas units
    std::vector<RadarBlipStyle> blips;

    void setCenter(Transform* center);
    Transform* center() const;

    void show();
    void hide();
    bool shown() const;

    // Where a world position lands on the radar, in canvas units from the radar's centre, and whether
    // it is inside the range (false when there is no centre).
    bool radarPoint(const Vector3& world, Vector2& out) const;

    // The dots the radar shows now (none while it is hidden or has no centre), the way it draws
    // them: for readers of the screen such as the autoplay bot. `out` is cleared first.
    void shownDots(std::vector<RadarDot>& out);
    // The disc's radius in canvas units: a dot at this distance from the centre is `range` away.
    float discRadius() const;

    void draw(UiDrawContext& ctx) override;

private:
    Transform* findCenter();
    Ref<GameObject> center_;
    std::vector<GameObject*> scratch_;
    std::vector<RadarDot> dots_;
};

}  // namespace sl
