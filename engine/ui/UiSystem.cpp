/*
 * Runs the UI's two per-frame stages and owns its textures and canvas registry. The input stage
 * lays the canvases out and then dispatches pointers against those rectangles; the render stage
 * lays them out again and fills the draw list. Layout, drawing and raycast share sortedCanvases,
 * so what is drawn last is also hit first. Texture ids are indices into images_, except that the
 * font atlas's id leads to fonts_. Canvases are held through Ref, and entries whose canvas is gone
 * are skipped until they are erased.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "engine/ui/detail/ImageFile.h"
#include "engine/ui/detail/UiTraversal.h"

#include <algorithm>
#include <cmath>

namespace sl {

namespace {
constexpr std::size_t kTypicalQuads = 4096;
constexpr std::size_t kTypicalCanvases = 16;
constexpr int kDiscSize = 64;

// The pixel count must match exactly: a 2 x 3 RGBA bitmap needs 24 bytes. The factors are widened
// before multiplying so that large sizes do not overflow int.
bool wellFormed(const UiBitmap& b) {
    return b.width > 0 && b.height > 0 && (b.channels == 1 || b.channels == 4) &&
           b.pixels.size() == static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height) *
                                  static_cast<std::size_t>(b.channels);
}
}  // namespace

namespace {

// "fonts/<file name>" in the first asset directory that has it, else the given (system) file.
std::filesystem::path findFont(const std::filesystem::path& system, const std::vector<std::filesystem::path>& assetDirs) {
    for (const auto& dir : assetDirs) {
        std::error_code ec;
        const auto candidate = dir / "fonts" / system.filename();
        // The error_code overload reports failure instead of throwing, so an unreadable or absent
        // directory just moves the search on to the next.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return system;
}

}  // namespace

// The options parameter is moved from first, so the other initialisers read options_, which is
// declared before the members that depend on it. Sizes below 1 become 1.
UiSystem::UiSystem(UiOptions options)
    : options_(std::move(options)),
      screenWidth_(std::max(1, options_.screenWidth)),
      screenHeight_(std::max(1, options_.screenHeight)),
      fonts_(options_.fontAtlasSize) {
    drawList_.quads.reserve(kTypicalQuads);
    canvases_.reserve(kTypicalCanvases);
    sorted_.reserve(kTypicalCanvases);
    UiBitmap white;
    white.width = white.height = 1;
    white.channels = 4;
    white.pixels = {255, 255, 255, 255};
    white.version = 1;
    // The order of these three insertions sets the ids and must match kWhiteTexture, kFontTexture
    // and kCircleTexture.
    images_.push_back(std::move(white));
    images_.emplace_back();  // the font atlas's id; its bitmap lives in fonts_
    images_.push_back(detail::makeDiscBitmap(kDiscSize));
    fonts_.load(FontStyle::Regular, findFont(options_.regularFont, options_.assetDirs));
    fonts_.load(FontStyle::Bold, findFont(options_.boldFont, options_.assetDirs));
}

UiSystem::~UiSystem() = default;

// ---------------------------------------------------------------------------------------------
// Screen and textures.
void UiSystem::setScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::error("ui: screen size {} x {} refused; keeping {} x {}", width, height, screenWidth_, screenHeight_);
        return;
    }
    screenWidth_ = width;
    screenHeight_ = height;
    layoutNow();
}

// The pointer refers into images_ for ids other than the font's, so it must not be kept across
// addImage, which may move the bitmaps.
const UiBitmap* UiSystem::texture(std::uint32_t id) const {
    if (id == kFontTexture) return &fonts_.bitmap();
    return id < images_.size() ? &images_[id] : nullptr;
}

std::uint32_t UiSystem::addImage(UiBitmap bitmap) {
    if (!wellFormed(bitmap)) {
        Log::error("ui image: malformed bitmap ({} x {}, {} channels, {} bytes); the image draws plain white",
                   bitmap.width, bitmap.height, bitmap.channels, bitmap.pixels.size());
        return kWhiteTexture;
    }
    // A default bitmap has version 0; raising it to at least 1 makes a new image differ from that
    // starting value.
    bitmap.version = std::max<std::uint32_t>(1, bitmap.version);
    images_.push_back(std::move(bitmap));
    return static_cast<std::uint32_t>(images_.size() - 1);
}

bool UiSystem::replaceImage(std::uint32_t id, UiBitmap bitmap) {
    // The built-in ids 0 to 2 are refused along with unknown ones.
    if (id <= kCircleTexture || id >= images_.size()) {
        Log::error("ui image {}: not an added image; nothing replaced", id);
        return false;
    }
    if (!wellFormed(bitmap)) {
        Log::error("ui image {}: malformed replacement bitmap; the old pixels stay", id);
        return false;
    }
    // The version continues from the old image and ignores the caller's, so the renderer sees a
    // change: replacing version 3 with a bitmap marked 1 gives 4.
    bitmap.version = images_[id].version + 1;
    images_[id] = std::move(bitmap);
    return true;
}

std::uint32_t UiSystem::loadImage(const std::filesystem::path& file) {
    UiBitmap bitmap;
    std::string problem;
    if (!detail::readImageFile(file, bitmap, problem)) {
        Log::error("ui image {}: {}; it draws plain white", file.string(), problem);
        return kWhiteTexture;
    }
    return addImage(std::move(bitmap));
}

UiSprite UiSystem::sprite(std::uint32_t id) const {
    UiSprite s;
    // White, the font atlas and unknown ids yield a default sprite with no pixel size filled in.
    if (id == kWhiteTexture || id == kFontTexture || id >= images_.size()) return s;
    s.texture = id;
    s.pixelSize = {static_cast<float>(images_[id].width), static_cast<float>(images_[id].height)};
    return s;
}

// ---------------------------------------------------------------------------------------------
// Canvases.
void UiSystem::addCanvas(Canvas& canvas) {
    // Registering a canvas twice keeps its first entry, and with it its place among equal sort
    // orders.
    for (const CanvasEntry& e : canvases_)
        if (e.canvas.get() == &canvas) return;
    canvases_.push_back({&canvas, nextCanvasOrder_++});
}

void UiSystem::removeCanvas(Canvas& canvas) {
    // Entries whose canvas no longer exists are swept out on the same pass.
    std::erase_if(canvases_, [&](const CanvasEntry& e) { return !e.canvas || e.canvas.get() == &canvas; });
}

// Rebuilds the shared sorted_ buffer on each call, so the returned reference shows the latest
// call's result and a nested call would change a list being walked. Canvases registered as A, B, C
// with sort orders 1, 0, 1 come out as B, A, C.
const std::vector<Canvas*>& UiSystem::sortedCanvases() const {
    sorted_.clear();
    for (const CanvasEntry& e : canvases_)
        if (Canvas* c = e.canvas.get(); c && c->isActiveAndEnabled()) sorted_.push_back(c);
    // Insertion sort: stable (equal orders stay in registration order) and free of allocations.
    for (std::size_t i = 1; i < sorted_.size(); ++i)
        for (std::size_t j = i; j > 0 && sorted_[j - 1]->sortOrder > sorted_[j]->sortOrder; --j)
            std::swap(sorted_[j - 1], sorted_[j]);
    return sorted_;
}

void UiSystem::layoutNow() {
    const Vector2 screen{static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)};
    for (Canvas* c : sortedCanvases()) c->refresh(screen);
}

Graphic* UiSystem::raycast(Vector2 screenPoint) const {
    // Walked from the back, because the canvas drawn last lies on top.
    const auto& canvases = sortedCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Graphic* g = detail::topmostGraphicAt((*it)->transform(), screenPoint)) return g;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Stages.
void UiSystem::onInput(Engine& engine) {
    InputSystem* input = engine.system<InputSystem>();
    if (!input) {
        if (!reportedNoInput_) Log::warn("ui: no input system in the engine; widgets get no pointer events");
        reportedNoInput_ = true;
        return;
    }
    // The wrong order is logged once, and dispatch still goes ahead with the input state at hand.
    if (!input->frameStateReady() && !reportedOrder_) {
        Log::error("ui: the input system runs after the UI system; add it first, or pointer events come a frame late");
        reportedOrder_ = true;
    }
    // Layout comes first so that presses are tested against this frame's rectangles.
    layoutNow();
    pointers_.dispatch(*this, *input);
}

void UiSystem::buildDrawList() {
    drawList_.clear();
    drawList_.screenWidth = screenWidth_;
    drawList_.screenHeight = screenHeight_;
    UiDrawContext ctx(drawList_, fonts_, screenWidth_, screenHeight_);
    for (Canvas* c : sortedCanvases()) {
        // Set before each tree is drawn: Text divides its own scale by this one to find the extra
        // scaling under the canvas. The absolute value keeps it positive for a flipped canvas.
        ctx.setCanvasScale(std::fabs(c->transform().lossyScale().y));
        detail::drawTree(c->transform(), ctx);
    }
}

void UiSystem::onRender(Engine&) {
    layoutNow();
    // Read before the pass, so that a reset during drawing shows up as a changed count.
    const int resets = fonts_.resetCount();
    buildDrawList();
    // The atlas filled up and started again during the pass: earlier glyph quads point at glyphs
    // that are gone, so draw once more with the atlas as it is now.
    if (fonts_.resetCount() != resets) buildDrawList();
}

void UiSystem::onSceneUnloaded(Engine&) {
    // Presses are canceled before dead canvases are dropped; canvases that outlive the scene stay
    // registered with their order.
    pointers_.cancelAll();
    std::erase_if(canvases_, [](const CanvasEntry& e) { return !e.canvas; });
}

}  // namespace sl
