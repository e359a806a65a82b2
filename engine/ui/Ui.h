#pragma once
// The UI: screen-space canvases of widgets, pointer events, and the draw list for the renderer.
//
// Pieces (one header each, all included here):
// - Canvas.h: the root of a UI tree, scaled to the screen against a reference resolution.
// - RectTransform.h: the rectangle of every UI object (anchors, pivot, anchored position, size) and
//   the conversions between screen points and local points.
// - Graphic.h, Image.h, Text.h, Radar.h: what is drawn (pictures and flat colours, labels, the radar).
// - Selectable.h, Button.h, Slider.h, Toggle.h: widgets the player presses, with tints and handlers.
// - PointerHandler.h: how any component hears pointer down, drag and up on its object (sticks, look
//   areas and drag buttons are built on it). VirtualButtonControl.h: an on-screen button of the
//   virtual input layer.
// - UiFind.h: children by name and index, the first text among the children. UiFactory.h: making UI
//   objects in code.
//
// UiSystem is an engine system. Add it after the InputSystem (it reads this frame's touches and mouse
// in the input stage) and before the renderer (which reads the draw list in its own render stage).
// - Input stage: every canvas is laid out again, then the frame's pointer presses, drags and
//   releases (touches, and the mouse's left button) are delivered to the widgets (PointerHandler.h).
//   Pointers work at any time scale: the UI runs in the input and render stages.
// - Render stage: every canvas is laid out again and drawn into drawList() in drawing order:
//   canvases by sort order, within a canvas parents before children, earlier siblings before later
//   ones. Inactive objects and disabled graphics are left out.
// Screen points are pixels of the drawable, origin bottom left, y up; the draw list itself uses the
// renderer's convention (top left, y down), see UiDrawList.h.
//
// Textures: id 0 plain white, id 1 the font atlas, id 2 a soft-edged white disc (circleSprite()),
// higher ids the images added with addImage / loadImage. The UI system owns them; texture(id) hands
// the renderer a bitmap to upload whenever its version changes.
// Headless runs use the same system without a window; the screen is 1280 x 720 until setScreenSize.
#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Radar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiFind.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/VirtualButtonControl.h"
#include "engine/ui/detail/FontAtlas.h"
#include "engine/ui/detail/PointerDispatcher.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sl {

struct UiOptions {
    // The two faces: "fonts/<file name>" in the first of `assetDirs` that has it (the game's asset
    // search), otherwise these files themselves (the system's fonts).
    std::filesystem::path regularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::filesystem::path boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::vector<std::filesystem::path> assetDirs;
    int fontAtlasSize = 1024;  // the glyph atlas's largest size, pixels per side (it starts at 512)
    int screenWidth = 1280, screenHeight = 720;
};

class UiSystem : public EngineSystem {
public:
    explicit UiSystem(UiOptions options = {});
    ~UiSystem() override;

    // ---- For the renderer --------------------------------------------------------------------
    const UiDrawList& drawList() const { return drawList_; }
    const UiBitmap* texture(std::uint32_t id) const;  // nullptr if unknown
    // The drawable size in pixels (call on start and on every resize). Bad sizes are refused.
    void setScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // ---- Images ------------------------------------------------------------------------------
    // Adds a bitmap (1 channel coverage or 4 channels RGBA, rows top first) and returns its texture
    // id; 0 (plain white, logged) when the bitmap is malformed.
    std::uint32_t addImage(UiBitmap bitmap);
    // Replaces an added image's pixels (the renderer uploads it again); false for an unknown id.
    bool replaceImage(std::uint32_t id, UiBitmap bitmap);
    // Reads a PNG, JPEG, BMP or TGA file; 0 (logged with the file) when it cannot.
    std::uint32_t loadImage(const std::filesystem::path& file);
    UiSprite sprite(std::uint32_t id) const;  // the whole image
    UiSprite circleSprite() const { return sprite(kCircleTexture); }

    bool fontLoaded(FontStyle style) const { return fonts_.loaded(style); }
    detail::FontAtlas& fontAtlas() { return fonts_; }

    // ---- Queries -----------------------------------------------------------------------------
    // The topmost graphic that takes pointers at this screen point, or nullptr.
    Graphic* raycast(Vector2 screenPoint) const;
    // The object holding this pointer's press (touch finger id or kMousePointerId), or nullptr.
    GameObject* pressedObject(int pointerId) const { return pointers_.pressedObject(pointerId); }
    // Lays every canvas out now (the stages do it; for code that changed canvas settings).
    void layoutNow();

    // ---- Canvases register themselves --------------------------------------------------------
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

    void onInput(Engine& engine) override;
    void onRender(Engine& engine) override;
    void onSceneUnloaded(Engine& engine) override;

private:
    static constexpr std::uint32_t kWhiteTexture = 0, kFontTexture = 1, kCircleTexture = 2;
    struct CanvasEntry {
        Ref<Canvas> canvas;
        int order = 0;  // registration sequence, breaks sort-order ties
    };
    const std::vector<Canvas*>& sortedCanvases() const;
    void buildDrawList();

    UiOptions options_;
    int screenWidth_, screenHeight_;
    UiDrawList drawList_;
    detail::FontAtlas fonts_;
    std::vector<UiBitmap> images_;  // by texture id; slot 1 stays empty (the atlas lives in fonts_)
    std::vector<CanvasEntry> canvases_;
    mutable std::vector<Canvas*> sorted_;
    int nextCanvasOrder_ = 0;
    detail::PointerDispatcher pointers_;
    bool reportedNoInput_ = false, reportedOrder_ = false;
};

}  // namespace sl
