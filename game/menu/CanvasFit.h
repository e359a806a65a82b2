#pragma once
// Keeps the whole reference layout (1280 x 720) on screen whatever the screen's shape: on screens
// wider than the reference the canvas matches the height, on narrower ones the width, so the menu's
// boxes never overlap and only the margins grow. Put it on the object of the Canvas.
#include "engine/core/Component.h"

namespace sl {

class CanvasFit : public Component {
public:
    void onFirstFrame() override { fit(); }
    void onUpdate() override { fit(); }

private:
    void fit();
};

}  // namespace sl
