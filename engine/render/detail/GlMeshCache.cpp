/*
 * Keeps vertex arrays and buffers on the device for three kinds of geometry: shared meshes, merged
 * static chunks and the merged moving batch. Meshes are uploaded on first use and stay until
 * nobody else holds them, while chunks follow the batcher's builds by id. Mesh arrays take
 * placement and colours from an instance buffer, so bindInstances must run with the array bound
 * before it is drawn. Chunks and the moving batch leave the matrix attributes disabled and read
 * the constant values set by useIdentityPlacement. All of it, destruction included, needs the
 * graphics context to be current.
 */
#include "engine/render/detail/GlMeshCache.h"

#include "engine/core/Log.h"
#include "engine/render/detail/GlShaders.h"

#include <cstddef>
#include <unordered_set>

namespace sl::detail {

// The attribute pointers are built from these sizes and from fixed component counts, so a changed
// struct has to stop the build here rather than draw garbage.
static_assert(sizeof(MeshVertex) == 32, "vertex layout below assumes tightly packed floats");
static_assert(sizeof(InstanceData) == 72, "instance layout below assumes 16 floats and 8 bytes");
static_assert(sizeof(StaticVertex) == 40, "static vertex layout below assumes 8 floats and 8 bytes");

GlMeshCache::~GlMeshCache() {
    for (auto& [key, entry] : meshes_) free(entry.gpu);
    for (auto& [key, gpu] : chunks_) free(gpu);
    // Only the array is deleted here; its vertices and indices live in the two stream buffers, not
    // in moving_.vbo or moving_.ibo.
    if (moving_.vao) glDeleteVertexArrays(1, &moving_.vao);
}

namespace {

// The pointer call records whichever GL_ARRAY_BUFFER is bound at that moment into the bound vertex
// array, so both must be bound first.
void floats(unsigned location, int count, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

// Four bytes are normalised to 0..1 for the shader: 255 arrives as 1.0 and 0 as 0.0.
void bytes(unsigned location, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offset));
}

// The vertex array is bound before the index buffer because it remembers that binding. It is still
// bound on return, so the caller can add its attribute layout and then unbind it.
GpuMesh makeBuffers(const void* vertices, std::size_t vertexBytes, const std::vector<std::uint32_t>& indices) {
    GpuMesh g;
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STATIC_DRAW);
    glGenBuffers(1, &g.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    g.indexCount = static_cast<GLsizei>(indices.size());
    return g;
}

}  // namespace

GpuMesh GlMeshCache::uploadMesh(const Mesh& mesh) {
    GpuMesh g = makeBuffers(mesh.vertices.data(), mesh.vertices.size() * sizeof(MeshVertex), mesh.indices);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    floats(shaders::kPosition, 3, stride, offsetof(MeshVertex, position));
    floats(shaders::kNormal, 3, stride, offsetof(MeshVertex, normal));
    floats(shaders::kUv, 2, stride, offsetof(MeshVertex, uv));
    // Placement and colours come from the instance buffer, one record per copy.
    for (unsigned i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(shaders::kInstanceMatrix + i);
        // A divisor of 1 moves to the next record once per copy instead of once per vertex. The
        // pointers themselves are left to bindInstances.
        glVertexAttribDivisor(shaders::kInstanceMatrix + i, 1);
    }
    for (unsigned a : {shaders::kColor, shaders::kEmissive}) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    // Unbinding keeps a later index buffer binding from replacing the one stored in this array.
    glBindVertexArray(0);
    return g;
}

namespace {

// World-space vertices with their colours: merged static and merged moving geometry.
void staticLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(StaticVertex));
    floats(shaders::kPosition, 3, stride, offsetof(StaticVertex, position));
    floats(shaders::kNormal, 3, stride, offsetof(StaticVertex, normal));
    floats(shaders::kUv, 2, stride, offsetof(StaticVertex, uv));
    bytes(shaders::kColor, stride, offsetof(StaticVertex, color));
    bytes(shaders::kEmissive, stride, offsetof(StaticVertex, emissive));
}

}  // namespace

GpuMesh GlMeshCache::uploadChunk(const StaticChunk& chunk) {
    GpuMesh g = makeBuffers(chunk.vertices.data(), chunk.vertices.size() * sizeof(StaticVertex), chunk.indices);
    staticLayout();
    glBindVertexArray(0);
    return g;
}

// The array stays bound through both fills: staticLayout points it at the vertex buffer just
// filled, and the index buffer's binding is stored in it. The pointers are set again on each call
// for that reason.
const GpuMesh& GlMeshCache::forMoving(const MovingBatch& batch) {
    if (!moving_.vao) glGenVertexArrays(1, &moving_.vao);
    glBindVertexArray(moving_.vao);
    movingVertices_.fill(batch.vertices().data(), batch.vertices().size() * sizeof(StaticVertex));
    staticLayout();  // the ring moved on to another buffer
    movingIndices_.fill(batch.indices().data(), batch.indices().size() * sizeof(std::uint32_t));  // kept by the array
    glBindVertexArray(0);
    moving_.indexCount = static_cast<GLsizei>(batch.indices().size());
    return moving_;
}

// Zero names are skipped and the record is reset, so freeing an empty or already freed mesh does
// nothing.
void GlMeshCache::free(GpuMesh& g) {
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.ibo) glDeleteBuffers(1, &g.ibo);
    g = {};
}

// The key is the mesh's address, which cannot be reused by another mesh while the entry shares
// ownership. Returned references survive later insertions, since unordered_map does not move its
// elements, but not the removal of their entry.
const GpuMesh& GlMeshCache::forMesh(const std::shared_ptr<const Mesh>& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end()) return it->second.gpu;
    std::string why;
    if (!mesh->valid(&why)) {
        // Drawn as nothing (an empty entry), reported once.
        Log::error("mesh '{}': {}; it is not drawn", mesh->name, why);
        return meshes_.emplace(mesh.get(), MeshEntry{mesh, GpuMesh{}}).first->second.gpu;
    }
    MeshEntry e{mesh, uploadMesh(*mesh)};
    return meshes_.emplace(mesh.get(), std::move(e)).first->second.gpu;
}

// A chunk is uploaded once per id, so changed contents are only seen under a new id.
const GpuMesh& GlMeshCache::forChunk(const StaticChunk& chunk) {
    auto it = chunks_.find(chunk.id);
    if (it != chunks_.end()) return it->second;
    return chunks_.emplace(chunk.id, uploadChunk(chunk)).first->second;
}

// Moves the pointers of the bound array to a group's first record, instead of passing a first
// instance to the draw call. A group starting at record 10 has a byteOffset of 10 * 72 = 720, and
// the four matrix columns follow each other 16 bytes apart.
void GlMeshCache::bindInstances(GLuint instanceBuffer, std::size_t byteOffset) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    for (unsigned i = 0; i < 4; ++i)
        glVertexAttribPointer(shaders::kInstanceMatrix + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(byteOffset + offsetof(InstanceData, placement) + 16u * i));
    glVertexAttribPointer(shaders::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(byteOffset + offsetof(InstanceData, color)));
    glVertexAttribPointer(shaders::kEmissive, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(byteOffset + offsetof(InstanceData, emissive)));
}

// These constants belong to the context, not to a vertex array, and are read only where the
// attribute's array is disabled.
void GlMeshCache::useIdentityPlacement() {
    glVertexAttrib4f(shaders::kInstanceMatrix + 0, 1, 0, 0, 0);
    glVertexAttrib4f(shaders::kInstanceMatrix + 1, 0, 1, 0, 0);
    glVertexAttrib4f(shaders::kInstanceMatrix + 2, 0, 0, 1, 0);
    glVertexAttrib4f(shaders::kInstanceMatrix + 3, 0, 0, 0, 1);
}

void GlMeshCache::pruneChunks(const StaticBatcher& statics) {
    // Both sides compare build versions, so frames without a rebuild cost one comparison. The
    // cached version starts at 0, so a batcher still at version 0 counts as already handled.
    if (statics.builtVersion() == prunedVersion_) return;
    prunedVersion_ = statics.builtVersion();
    std::unordered_set<std::uint64_t> live;
    for (const StaticChunk& c : statics.chunks()) live.insert(c.id);
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (live.count(it->first)) {
            ++it;
        } else {
            // GpuMesh has no destructor, so its device objects must be freed before the entry
            // goes.
            free(it->second);
            it = chunks_.erase(it);
        }
    }
    // Every chunk of the new build at once, so the batcher can let go of its own copy.
    for (const StaticChunk& c : statics.chunks()) forChunk(c);
}

void GlMeshCache::releaseUnused() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // A count of 1 means that the cache's own pointer is the last one left.
        if (it->second.mesh.use_count() == 1) {
            free(it->second.gpu);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sl::detail
