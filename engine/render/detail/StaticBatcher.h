#pragma once
// Static level geometry merged into a few large meshes, one per square area of the level (areas
// keep culling and light choice useful, so a big level does not draw everything every frame).
// Materials without a texture are flat colours, so they merge together: each vertex carries its
// material's colour and glow. Textured materials get meshes of their own. Within a mesh the
// shadow-casting triangles come first, so the shadow pass draws just that leading part.
// Rebuilt whenever the set of static renderers changes.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/detail/Rgba8.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace sl {
class MeshRenderer;
}

namespace sl::detail {

struct StaticVertex {
    Vector3 position;  // world space
    Vector3 normal;
    Vector2 uv;
    Rgba8 color;
    Rgba8 emissive;
};

struct StaticChunk {
    std::shared_ptr<const Texture> texture;  // null: flat colours
    int cellX = 0, cellZ = 0;
    // Emptied once the device holds its copy (see StaticBatcher::releaseGeometry).
    std::vector<StaticVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::size_t indexCount = 0;          // of the chunk as built, also after the release
    std::size_t castingIndexCount = 0;  // indices [0, castingIndexCount) cast shadows
    Bounds bounds;
    Bounds castingBounds;
    std::uint64_t id = 0;  // unique per built chunk: the GPU copy is remade when it changes

    int triangleCount() const { return static_cast<int>(indexCount / 3); }
};

class StaticBatcher {
public:
    static constexpr float kCellSize = 32;  // world units per side of an area

    // Rebuilds from these renderers when `version` differs from the last build's.
    void update(const std::vector<MeshRenderer*>& renderers, unsigned version);
    const std::vector<StaticChunk>& chunks() const { return chunks_; }
    unsigned builtVersion() const { return builtVersion_; }
    void clear();
    // Frees the chunks' vertices and indices, once a graphics device has its own copy of every
    // chunk of this build: the level's merged geometry is then held once, not twice. The next
    // build makes them again.
    void releaseGeometry();

private:
    void add(const MeshRenderer& renderer, bool casting);
    static void emitTriangle(StaticChunk& chunk, const StaticVertex& a, const StaticVertex& b, const StaticVertex& c,
                             bool casting);
    static void recordTriangle(StaticChunk& chunk, std::uint32_t a, std::uint32_t b, std::uint32_t c, bool casting);
    StaticChunk& chunkFor(const Texture* texture, const std::shared_ptr<const Texture>& owner, int cx, int cz);

    std::vector<StaticChunk> chunks_;
    std::vector<StaticVertex> scratch_;
    unsigned builtVersion_ = 0;
    bool released_ = false;  // releaseGeometry() ran since the last build
    std::uint64_t nextId_ = 1;
};

}  // namespace sl::detail
