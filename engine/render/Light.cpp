/*
 * Keeps the light in the engine's render registry while enabled, if there is one.
 */
#include "engine/render/Light.h"

#include "engine/render/detail/RenderRegistry.h"

namespace sl {

void Light::onEnable() {
    if (auto* reg = detail::registryOf(engine())) reg->enlist(*this);
}

void Light::onDisable() {
    if (auto* reg = detail::registryOf(engine())) reg->leave(*this);
}

}  // namespace sl
