#include "engine/ui/Text.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "engine/ui/detail/TextLayout.h"

#include <cmath>

namespace sl {

int Text::pixelSize() const {
    const RectTransform* rt = rectTransform();
    const float scale = rt ? rt->pixelScale().y : 1.0f;
    const float px = fontSize * scale;
    return std::isfinite(px) ? static_cast<int>(std::lround(px)) : 0;
}

Vector2 Text::preferredSize() const {
    UiSystem* ui = engine().system<UiSystem>();
    const int px = pixelSize();
    if (!ui || px <= 0) return {};
    const Vector2 pixels = detail::measureText(ui->fontAtlas(), {fontStyle, px, alignment, lineSpacing}, text);
    const RectTransform* rt = rectTransform();
    const Vector2 scale = rt ? rt->pixelScale() : Vector2{1, 1};
    return {scale.x > 0 ? pixels.x / scale.x : 0, scale.y > 0 ? pixels.y / scale.y : 0};
}

void Text::draw(UiDrawContext& ctx) {
    UiRect r;
    const int px = pixelSize();
    if (text.empty() || px <= 0 || !drawRect(r)) return;
    detail::drawText(ctx, {fontStyle, px, alignment, lineSpacing}, text, r, drawColor());
}

}  // namespace sl
