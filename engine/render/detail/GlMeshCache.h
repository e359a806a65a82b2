#pragma once
// The device's copies of meshes: vertex and index buffers with their vertex layout. Moving meshes
// also read a per-instance placement and colours from an instance buffer; merged static geometry
// is already in world space with its colours in its vertices, and reads the identity placement.
#include "engine/render/Matrix4.h"
#include "engine/render/Mesh.h"
#include "engine/render/detail/FramePlan.h"
#include "engine/render/detail/GlStreamBuffer.h"
#include "engine/render/detail/MovingBatch.h"
#include "engine/render/detail/StaticBatcher.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace sl::detail {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    const GpuMesh& forMesh(const std::shared_ptr<const Mesh>& mesh);
    const GpuMesh& forChunk(const StaticChunk& chunk);
    // This frame's merged moving copies, written into the device's ring of stream buffers (the
    // returned mesh is valid until the next call).
    const GpuMesh& forMoving(const MovingBatch& batch);
    // Points the bound mesh's instance data at `byteOffset` in `instanceBuffer`.
    static void bindInstances(GLuint instanceBuffer, std::size_t byteOffset);
    // Sets the placement read by meshes without instances (merged static geometry) to the identity.
    static void useIdentityPlacement();

    // After the batcher rebuilt: frees the chunks it no longer has and uploads all of its new ones.
    void pruneChunks(const StaticBatcher& statics);
    // Frees meshes nothing but this cache holds.
    void releaseUnused();

private:
    struct MeshEntry {
        std::shared_ptr<const Mesh> mesh;  // keeps the key alive
        GpuMesh gpu;
    };
    static GpuMesh uploadMesh(const Mesh& mesh);
    static GpuMesh uploadChunk(const StaticChunk& chunk);
    static void free(GpuMesh& gpu);

    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<std::uint64_t, GpuMesh> chunks_;
    unsigned prunedVersion_ = 0;
    GpuMesh moving_;
    GlStreamBuffer movingVertices_{GL_ARRAY_BUFFER}, movingIndices_{GL_ELEMENT_ARRAY_BUFFER};
};

}  // namespace sl::detail
