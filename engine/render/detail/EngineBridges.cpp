/*
 * Links the renderer to the optional UI and input systems, looking each up in the engine when
 * needed and doing nothing if it is absent. Without the build flags the bodies are empty, hence
 * the maybe_unused parameters.
 */
#include "engine/render/detail/EngineBridges.h"

#if STORMLINE_RENDER_HAS_UI
#include "engine/ui/Ui.h"
#endif
#if STORMLINE_RENDER_HAS_INPUT
#include "engine/input/Input.h"
#include "engine/input/detail/SdlEventBridge.h"
#endif

namespace sl::detail {

void EngineBridges::connectUi([[maybe_unused]] RenderSystem& renderer) {
#if STORMLINE_RENDER_HAS_UI
    if (UiSystem* ui = engine_.system<UiSystem>()) {
        // Both lambdas keep the raw UiSystem pointer, so the UI has to outlive their use. A UI
        // added later needs another connectUi call.
        renderer.setUiSource({[ui]() -> const UiDrawList* { return &ui->drawList(); },
                              [ui](std::uint32_t id) { return ui->texture(id); }});
    }
#endif
}

void EngineBridges::screenSizeChanged([[maybe_unused]] int width, [[maybe_unused]] int height) {
#if STORMLINE_RENDER_HAS_UI
    if (UiSystem* ui = engine_.system<UiSystem>()) ui->setScreenSize(width, height);
#endif
}

void EngineBridges::forwardEvent([[maybe_unused]] const SDL_Event& event) {
#if STORMLINE_RENDER_HAS_INPUT
    if (InputSystem* input = engine_.system<InputSystem>()) forwardSdlEvent(*input, event);
#endif
}

void EngineBridges::afterEvents() {
#if STORMLINE_RENDER_HAS_INPUT
    if (InputSystem* input = engine_.system<InputSystem>()) syncSdlPointerCapture(*input);
#endif
}

void EngineBridges::shutdown() {
#if STORMLINE_RENDER_HAS_INPUT
    closeSdlGamepads();
#endif
}

}  // namespace sl::detail
