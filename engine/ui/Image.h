#pragma once
// A picture or a flat colour filling the object's rectangle, tinted by `color`.
// With no sprite (texture 0) the image is a flat colour. preserveAspect fits the sprite inside the
// rectangle, centred, keeping its proportions.
#include "engine/ui/Graphic.h"

namespace sl {

class Image : public Graphic {
public:
    Image() = default;
    explicit Image(UiColor c) { color = c; }
    Image(UiSprite s, UiColor c = UiColor::white()) : sprite(s) { color = c; }

    UiSprite sprite;
    bool preserveAspect = false;

    void draw(UiDrawContext& ctx) override;
};

}  // namespace sl
