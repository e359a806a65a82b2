#pragma once
// The UI on top of everything, at full resolution, drawn only where its quads cover. Flat-coloured
// quads go in runs drawn by a program that samples nothing; textured ones (images and text) in one
// run per texture, each a call that samples that texture alone (see UiLayering: overlapping quads
// keep their order). A HUD of panels with text on them is two calls. Images with a see-through
// middle (rings) are drawn as the strips round it (see UiHole).
#include "engine/render/Render.h"
#include "engine/render/detail/FramePlan.h"
#include "engine/render/detail/GlCounters.h"
#include "engine/render/detail/GlProgram.h"
#include "engine/render/detail/GlStreamBuffer.h"
#include "engine/render/detail/GlTextures.h"
#include "engine/render/detail/UiHole.h"
#include "engine/render/detail/UiLayering.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace sl::detail {

class UiPass {
public:
    UiPass() = default;
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool init(const GlPlatform& platform);
    // Returns the number of quads drawn.
    int draw(const UiDrawList& list, const UiSource& source, GlTextures& textures, int screenWidth, int screenHeight,
             GlCounters& counters);

private:
    struct Vertex {
        float x, y;
        Rgba8 color;
        float u, v;
    };
    struct Batch {
        std::uint32_t texture = 0;          // 0: flat, drawn by the program that samples nothing
        const UiBitmap* bitmap = nullptr;
        std::size_t firstQuad = 0, quads = 0;
    };
    void ensureIndices(std::size_t quads);
    void buildBatches(const UiDrawList& list, const UiSource& source);
    void addQuad(const UiQuad& quad);
    UiHole holeOf(std::uint32_t texture, const UiBitmap& bitmap);  // worked out once per image version

    GlProgram program_, flatProgram_;
    GLint uScreenSize_ = -1, uFlatScreenSize_ = -1, uCoverage_ = -1;
    UiLayering layering_;
    std::vector<const UiBitmap*> bitmaps_;  // per quad: its texture, or null for flat colour
    std::vector<std::uint32_t> kinds_;      // per quad: its texture, or 0 for flat colour
    GLuint vao_ = 0, indexBuffer_ = 0;
    std::size_t indexedQuads_ = 0;
    GlStreamBuffer vertexBuffer_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::unordered_set<std::uint32_t> reportedMissing_;
    struct KnownHole {
        std::uint32_t version = 0;
        UiHole hole;
    };
    std::unordered_map<std::uint32_t, KnownHole> holes_;  // by UI texture
};

}  // namespace sl::detail
