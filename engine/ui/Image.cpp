/*
 * Draws one tinted quad over the object's rectangle, first shrunk to the sprite's proportions when
 * preserveAspect asks for it.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace sl {

void Image::draw(UiDrawContext& ctx) {
    UiRect r;
    if (!drawRect(r)) return;
    if (preserveAspect && sprite.pixelSize.x > 0 && sprite.pixelSize.y > 0 && r.width > 0 && r.height > 0) {
        const float spriteAspect = sprite.pixelSize.x / sprite.pixelSize.y;
        const Vector2 c = r.center();
        // A 2:1 sprite in 300 x 100 becomes 200 x 100, centred in x; in 100 x 100 it becomes 100 x
        // 50, centred in y.
        if (r.width / r.height > spriteAspect)
            r = {c.x - r.height * spriteAspect * 0.5f, r.y, r.height * spriteAspect, r.height};
        else
            r = {r.x, c.y - r.width / spriteAspect * 0.5f, r.width, r.width / spriteAspect};
    }
    ctx.addQuad(r, sprite, drawColor());
}

}  // namespace sl
