#pragma once
// The UI on top of everything, at full resolution: the UI's quads in drawing order. A draw call
// can sample four textures besides plain white, so a whole HUD of flat panels, images and text is
// usually one call; a new call starts only when a fifth texture is needed.
#include "engine/render/Render.h"
#include "engine/render/detail/FramePlan.h"
#include "engine/render/detail/GlCounters.h"
#include "engine/render/detail/GlProgram.h"
#include "engine/render/detail/GlStreamBuffer.h"
#include "engine/render/detail/GlTextures.h"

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
        float slot, coverage;
    };
    struct Batch {
        std::size_t firstQuad = 0, quads = 0;
        std::uint32_t ids[4] = {};
        const UiBitmap* bitmaps[4] = {};
        int used = 0;
    };
    void ensureIndices(std::size_t quads);
    void buildBatches(const UiDrawList& list, const UiSource& source);

    GlProgram program_;
    GLint uScreenSize_ = -1;
    GLuint vao_ = 0, indexBuffer_ = 0;
    std::size_t indexedQuads_ = 0;
    GlStreamBuffer vertexBuffer_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::unordered_set<std::uint32_t> reportedMissing_;
};

}  // namespace sl::detail
