/*
 * Turns a UI draw list into one vertex buffer and a short series of draw calls. draw() first has
 * buildBatches() resolve textures, order the quads through UiLayering and cut out see-through
 * middles, then uploads the result and issues one call per batch, switching between the flat and
 * the textured program as needed. Batches must be drawn in the order built, since blending without
 * a depth test relies on it. init() has to succeed before anything is drawn.
 */
#include "engine/render/detail/UiPass.h"

#include "engine/core/Log.h"
#include "engine/render/detail/GlShaders.h"

#include <cstddef>

namespace sl::detail {

// The GL context must still be current here. The names stay 0 when init() did not get as far as
// making them.
UiPass::~UiPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

bool UiPass::init(const GlPlatform& platform) {
    // Both programs come from the same shader sources; the FLAT define picks the variant.
    if (!program_.build(platform, "ui", shaders::kUiVertex, shaders::kUiFragment, "#define FLAT 0\n")) return false;
    if (!flatProgram_.build(platform, "ui flat", shaders::kUiVertex, shaders::kUiFragment, "#define FLAT 1\n")) return false;
    uScreenSize_ = program_.uniform("uScreenSize");
    uFlatScreenSize_ = flatProgram_.uniform("uScreenSize");
    uCoverage_ = program_.uniform("uCoverage");
    // A uniform is set on the program in use, so this comes before the sampler is pointed at unit
    // 0, the unit draw() binds its textures to.
    program_.use();
    GlProgram::set(program_.uniform("uTexture"), 0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &indexBuffer_);
    return true;
}

// Needs vao_ bound, as the element buffer binding is stored in it. The indices depend on quad
// numbers alone, so they are rewritten only on growth, with room to spare: a request for 100 quads
// makes 214.
void UiPass::ensureIndices(std::size_t quads) {
    if (quads <= indexedQuads_) return;
    indexedQuads_ = quads + quads / 2 + 64;
    std::vector<std::uint32_t> indices;
    indices.reserve(indexedQuads_ * 6);
    for (std::uint32_t q = 0; q < indexedQuads_; ++q) {
        // Quad 2 starts at vertex 8 and gives 8, 9, 10 and 8, 10, 11.
        const std::uint32_t b = q * 4;
        indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);  // recorded in the bound vertex array
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
}

// The corners go round the quad in order, as the index pattern expects: its two triangles share
// the diagonal from the first to the third.
void UiPass::addQuad(const UiQuad& quad) {
    const Rgba8 c = Rgba8::fromPacked(quad.rgba);
    vertices_.push_back({quad.x0, quad.y0, c, quad.u0, quad.v0});
    vertices_.push_back({quad.x1, quad.y0, c, quad.u1, quad.v0});
    vertices_.push_back({quad.x1, quad.y1, c, quad.u1, quad.v1});
    vertices_.push_back({quad.x0, quad.y1, c, quad.u0, quad.v1});
}

void UiPass::buildBatches(const UiDrawList& list, const UiSource& source) {
    vertices_.clear();
    batches_.clear();
    bitmaps_.clear();
    kinds_.clear();
    for (const UiQuad& quad : list.quads) {
        const UiBitmap* bitmap = quad.texture != 0 && source.texture ? source.texture(quad.texture) : nullptr;
        // The insert succeeds once per texture id, so a missing texture is logged once and not
        // every frame.
        if (quad.texture != 0 && !bitmap && reportedMissing_.insert(quad.texture).second)
            Log::error("UI texture {} is unknown to the UI; its quads are drawn white", quad.texture);
        bitmaps_.push_back(bitmap);
        // A missing bitmap makes the quad flat, so a batch with a non-zero texture always has a
        // bitmap.
        kinds_.push_back(bitmap ? quad.texture : 0);
    }
    layering_.build(list.quads, kinds_);
    const std::vector<std::size_t>& order = layering_.order();
    for (const UiRun& run : layering_.runs()) {
        Batch b;
        b.texture = run.kind;
        // All quads of a run share one texture, so the first one's bitmap serves for the run.
        b.bitmap = run.textured() ? bitmaps_[order[run.first]] : nullptr;
        // Counted in quads after cutting, not in list quads: a run of 3 rings, each cut into 4
        // strips, takes up 12.
        b.firstQuad = vertices_.size() / 4;
        const UiHole hole = b.bitmap ? holeOf(b.texture, *b.bitmap) : UiHole{};
        UiQuad pieces[4];
        for (std::size_t k = run.first; k < run.first + run.count; ++k) {
            const int n = cutAroundHole(list.quads[order[k]], hole, pieces);
            for (int i = 0; i < n; ++i) addQuad(pieces[i]);
        }
        b.quads = vertices_.size() / 4 - b.firstQuad;
        batches_.push_back(b);
    }
}

// Keeps the answer per texture, "no hole" included, until the bitmap's version changes; then the
// entry is overwritten.
UiHole UiPass::holeOf(std::uint32_t texture, const UiBitmap& bitmap) {
    auto it = holes_.find(texture);
    if (it != holes_.end() && it->second.version == bitmap.version) return it->second.hole;
    const UiHole hole = findTransparentMiddle(bitmap);
    holes_[texture] = {bitmap.version, hole};
    return hole;
}

// The result counts the list's quads, not the pieces they were cut into. Blending is switched off
// again at the end, while depth test and culling stay off.
int UiPass::draw(const UiDrawList& list, const UiSource& source, GlTextures& textures, int screenWidth,
                 int screenHeight, GlCounters& counters) {
    if (list.quads.empty() || !program_.ok()) return 0;
    buildBatches(list, source);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The list's own screen size places its pixels; without one, the drawable's.
    const float w = static_cast<float>(list.screenWidth > 0 ? list.screenWidth : screenWidth);
    const float h = static_cast<float>(list.screenHeight > 0 ? list.screenHeight : screenHeight);
    // Each program keeps its own uniforms, so both get the size. The textured one comes last and
    // is the one the batch loop starts from.
    flatProgram_.use();
    glUniform2f(uFlatScreenSize_, w, h);
    program_.use();
    glUniform2f(uScreenSize_, w, h);
    glBindVertexArray(vao_);
    ensureIndices(vertices_.size() / 4);
    // ensureIndices() returns without binding anything when the buffer is already large enough.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // Filled before the attribute pointers are set, because each pointer takes the array buffer
    // bound at that moment.
    vertexBuffer_.fill(vertices_.data(), vertices_.size() * sizeof(Vertex));
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(shaders::kFlatPosition);
    glVertexAttribPointer(shaders::kFlatPosition, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(shaders::kFlatColor);
    // Normalised, so colour bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(shaders::kFlatColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(shaders::kFlatUv);
    glVertexAttribPointer(shaders::kFlatUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));

    const GlProgram* current = &program_;
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& b : batches_) {
        if (b.quads == 0) continue;
        const GlProgram* wanted = b.texture == 0 ? &flatProgram_ : &program_;
        if (wanted != current) {
            wanted->use();
            current = wanted;
        }
        if (b.texture != 0) {
            bool coverage = false;
            glBindTexture(GL_TEXTURE_2D, textures.forUi(b.texture, b.bitmap, coverage));
            glUniform1f(uCoverage_, b.bitmap->channels == 1 ? 1.0f : 0.0f);
        }
        // The offset is in bytes: a batch starting at quad 10 skips 60 indices, or 240 bytes.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.quads * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(b.firstQuad * 6 * sizeof(std::uint32_t)));
        counters.add(static_cast<int>(b.quads * 2));
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    return static_cast<int>(list.quads.size());
}

}  // namespace sl::detail
