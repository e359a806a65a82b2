#include "engine/ui/Text.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "engine/ui/detail/TextLayout.h"

#include <algorithm>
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

namespace {
constexpr int kLargestRaster = 256;  // the atlas's largest glyph size
constexpr int kSmallestStep = 8;     // below this, halving the raster saves nothing worth its blur
}  // namespace

Text::Raster Text::rasterFor(float canvasScale) const {
    const RectTransform* rt = rectTransform();
    const float full = rt ? rt->pixelScale().y : 1.0f;
    const float extra = canvasScale > 0 ? full / canvasScale : 1.0f;
    if (!std::isfinite(extra) || std::fabs(extra - 1.0f) < 1e-4f) return {pixelSize(), 1.0f};
    // Scaled under its canvas (a zoom, a pulse): rasterise at the canvas's size times the power of
    // two at or above the extra scale, and shrink the quads by less than half to the size on screen.
    // An animation then touches a handful of sizes instead of a new one every frame.
    const float base = fontSize * canvasScale;
    const float wanted = fontSize * full;
    if (!std::isfinite(base) || !std::isfinite(wanted) || base <= 0 || wanted <= 0) return {0, 1.0f};
    const float step = std::exp2(std::ceil(std::log2(extra)));
    const int smallest = std::min(static_cast<int>(std::lround(base)), kSmallestStep);
    const int px = std::clamp(static_cast<int>(std::lround(std::min(base * step, 1e6f))), std::max(smallest, 1),
                              kLargestRaster);
    return {px, wanted / static_cast<float>(px)};
}

void Text::draw(UiDrawContext& ctx) {
    UiRect r;
    const Raster raster = rasterFor(ctx.canvasScale());
    if (text.empty() || raster.pixelSize <= 0 || !drawRect(r)) return;
    detail::TextStyle style{fontStyle, raster.pixelSize, alignment, lineSpacing};
    style.scale = raster.scale;
    detail::drawText(ctx, style, text, r, drawColor());
}

}  // namespace sl
