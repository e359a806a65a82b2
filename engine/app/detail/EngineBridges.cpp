/*
 * Looks up a system on the engine at each call, except in shutdown, and passes the work on to it,
 * so a call whose system is missing does nothing.
 */
#include "engine/app/detail/EngineBridges.h"

#include "engine/input/Input.h"
#include "engine/app/detail/SdlEventBridge.h"
#include "engine/ui/Ui.h"

namespace sl::detail {

void EngineBridges::connectUi(RenderSystem& renderer) {
    if (UiSystem* ui = engine_.system<UiSystem>()) {
        // Both callbacks hold the raw UiSystem pointer, so that system has to live as long as the
        // renderer may use this source.
        renderer.setUiSource({[ui]() -> const UiDrawList* { return &ui->drawList(); },
                              [ui](std::uint32_t id) { return ui->texture(id); }});
    }
}

void EngineBridges::screenSizeChanged(int width, int height) {
    if (UiSystem* ui = engine_.system<UiSystem>()) ui->setScreenSize(width, height);
}

void EngineBridges::forwardEvent(const SDL_Event& event) {
    if (InputSystem* input = engine_.system<InputSystem>()) forwardSdlEvent(*input, event);
}

void EngineBridges::afterEvents() {
    if (InputSystem* input = engine_.system<InputSystem>()) syncSdlPointerCapture(*input);
}

void EngineBridges::shutdown() { closeSdlGamepads(); }

}  // namespace sl::detail
