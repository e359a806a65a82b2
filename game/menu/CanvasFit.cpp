/*
 * Compares the screen's aspect ratio with the reference's on the first frame and on each update,
 * so a change of screen size is followed, and refreshes the canvas only when the match changes.
 */
#include "game/menu/CanvasFit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace sl {

void CanvasFit::fit() {
    Canvas* canvas = getComponent<Canvas>();
    if (!canvas) return;
    const Vector2 screen = canvas->screenSize();
    const Vector2 reference = canvas->referenceResolution;
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return;
    // 2400 x 1080 gives 2.22 against 1.78 for 1280 x 720, so height is matched; 1024 x 768 gives
    // 1.33, so width is.
    const float match = screen.x / screen.y >= reference.x / reference.y ? 1.0f : 0.0f;
    if (canvas->matchWidthOrHeight != match) {
        canvas->matchWidthOrHeight = match;
        canvas->refresh(screen);
    }
}

}  // namespace sl
