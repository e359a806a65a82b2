/*
 * Draws the disc and ring masks pixel by pixel, registers them with the UI system and keeps them
 * in a component on a persistent object. Later calls find that object by name and return the same
 * sprites.
 */
#include "content/levels/TouchSprites.h"

#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {

constexpr int kSize = 128;

// Coverage of a band between two radii (in pixels from the centre), one pixel of soft edge.
UiBitmap band(float inner, float outer) {
    UiBitmap b;
    b.width = b.height = kSize;
    b.channels = 1;
    b.pixels.resize(static_cast<std::size_t>(kSize * kSize));
    const float c = (kSize - 1) * 0.5f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float d = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c);
            // A pixel exactly on the outer radius gets 0.5, stored as 128. An inner radius of 0
            // skips the second factor, which gives a full disc.
            const float coverage = std::clamp(outer - d + 0.5f, 0.0f, 1.0f) *
                                   (inner <= 0 ? 1.0f : std::clamp(d - inner + 0.5f, 0.0f, 1.0f));
            b.pixels[static_cast<std::size_t>(y * kSize + x)] = static_cast<std::uint8_t>(std::lround(coverage * 255));
        }
    return b;
}

}  // namespace

const TouchSprites& touchSprites(Engine& engine) {
    for (const auto& o : engine.objects())
        if (!o->isDestroyed() && o->name() == "TouchArt")
            if (TouchSpriteCache* cache = o->getComponent<TouchSpriteCache>()) return cache->sprites;
    GameObject& holder = engine.createObject("TouchArt");
    holder.keepAcrossScenes();
    TouchSpriteCache& cache = holder.addComponent<TouchSpriteCache>();
    if (UiSystem* ui = engine.system<UiSystem>()) {
        // The radius is 62.5 and the centre 63.5, so coverage reaches 0 at 63 and the outermost
        // pixels stay clear.
        const float edge = kSize * 0.5f - 1.5f;
        cache.sprites.disc = ui->sprite(ui->addImage(band(0, edge)));
        cache.sprites.ring = ui->sprite(ui->addImage(band(edge - 6.0f, edge)));
    }
    return cache.sprites;
}

}  // namespace sl
