#pragma once
// The level's on-screen controls as the player arranged them: every movable control (the stick,
// fire, aim, jump ...) by name, with its default place and size, and the TouchLayout record that
// says where the player moved it, how big it is and how opaque all of them are. On its first frame
// it reads the layout file (TouchLayoutFile service) and places the controls; the layout editor
// changes the record, applies it and saves it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "game/camera/TouchLayout.h"

#include <filesystem>
#include <string>
#include <vector>

namespace sl {

class GameObject;
class Graphic;
class RectTransform;

class TouchControlLayout : public Component {
public:
    struct Control {
        std::string name;
        Ref<RectTransform> rect;  // the control, pivot at its centre
        Vector2 defaultPosition;  // anchored position, canvas units
        Vector2 defaultSize;
        std::vector<Ref<RectTransform>> sameSize;  // parts that take the control's size (a stick's ring)
    };

    std::vector<Control> controls;
    TouchLayout layout;
    std::filesystem::path file;  // empty: the layout is neither read nor saved

    // Registers a control at its current place and size (its default). Every graphic under it takes
    // the layout's opacity, relative to the alpha it has now.
    Control& addControl(std::string name, RectTransform& rect);
    Control* find(std::string_view name);
    // Graphics that are part of a control without being one (a stick's moving ring and knob) take
    // the opacity too.
    void addTinted(GameObject& object);

    // Places every control from the record and sets the opacity.
    void apply();
    void moveControl(const Control& control, Vector2 canvasDelta);
    void setScale(const Control& control, float scale);
    float scaleOf(const Control& control) const;
    void setOpacity(float opacity);
    void resetToDefault();
    bool save() const;

    void onFirstFrame() override;
    void describeState(StateOut& out) const override;

private:
    struct Tint {
        Ref<Graphic> graphic;
        float alpha = 1;
    };
    TouchLayout::Place placeOf(const Control& control) const;
    std::vector<Tint> tints_;
};

}  // namespace sl
