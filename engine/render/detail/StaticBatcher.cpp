/*
 * Merges static meshes into world-space chunks keyed by area and texture. update() compares
 * versions, then runs add() over the shadow casters and after them over the rest; add() transforms
 * a mesh into scratch_ and hands its triangles on through chunkFor() and recordTriangle(). That
 * two-pass order is what lets castingIndexCount describe a leading range of indices. After
 * releaseGeometry() the counts, bounds and ids stay usable until the next build.
 */
#include "engine/render/detail/StaticBatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Matrix4.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace sl::detail {
namespace {

// Floor rather than a plain cast, which rounds towards zero: x = -1 gives cell -1, where a cast
// would give 0 and make the area at the origin twice as wide.
int cellOf(float v) { return static_cast<int>(std::floor(v / StaticBatcher::kCellSize)); }

}  // namespace

// nextId_ carries on from where it was, so later chunks do not repeat an id that a GPU copy was
// made for.
void StaticBatcher::clear() {
    chunks_.clear();
    builtVersion_ = 0;
}

void StaticBatcher::releaseGeometry() {
    if (released_) return;
    released_ = true;
    for (StaticChunk& c : chunks_) {
        // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
        std::vector<StaticVertex>().swap(c.vertices);
        std::vector<std::uint32_t>().swap(c.indices);
    }
    std::vector<StaticVertex>().swap(scratch_);
}

void StaticBatcher::update(const std::vector<MeshRenderer*>& renderers, unsigned version) {
    if (version == builtVersion_) return;
    builtVersion_ = version;
    released_ = false;
    chunks_.clear();
    // Casters first, so every chunk's casting triangles lead its index list.
    for (bool casting : {true, false})
        for (const MeshRenderer* r : renderers)
            if (r->castShadows == casting && r->mesh() && r->material() && r->visible()) add(*r, casting);
    // A stable order between runs: by area, then textured after flat.
    std::sort(chunks_.begin(), chunks_.end(), [](const StaticChunk& a, const StaticChunk& b) {
        if (a.cellX != b.cellX) return a.cellX < b.cellX;
        if (a.cellZ != b.cellZ) return a.cellZ < b.cellZ;
        // Ids rise as chunks are made, so within one area the order is that of creation.
        return a.id < b.id;
    });
}

// The reference holds only until the next call that adds a chunk, as push_back may move the
// vector's storage.
StaticChunk& StaticBatcher::chunkFor(const Texture* texture, const std::shared_ptr<const Texture>& owner, int cx, int cz) {
    for (StaticChunk& c : chunks_)
        if (c.cellX == cx && c.cellZ == cz && c.texture.get() == texture) return c;
    StaticChunk c;
    c.texture = owner;
    c.cellX = cx;
    c.cellZ = cz;
    c.id = nextId_++;
    chunks_.push_back(std::move(c));
    return chunks_.back();
}

void StaticBatcher::add(const MeshRenderer& r, bool casting) {
    const Mesh& mesh = *r.mesh();
    std::string why;
    if (!mesh.valid(&why)) {
        Log::error("static mesh '{}' on '{}': {}; it is left out", mesh.name, r.gameObject().name(), why);
        return;
    }
    const Material& material = *r.material();
    const Transform& t = r.transform();
    const Vector3 scale = t.lossyScale();
    const Matrix4 place = Matrix4::trs(t.position(), t.rotation(), scale);
    // Normals through the inverse transpose, so squashed shapes keep their faces' normals square.
    const Matrix4 normalPlace = place.inverse().transposed();
    // One or three negative axes reverse the winding, two amount to a rotation: (-1, 1, 1) gives
    // -1 and has its triangles flipped below, (-1, -1, 1) gives 1 and does not.
    const bool mirrored = scale.x * scale.y * scale.z < 0;
    const Rgba8 color = Rgba8::from(material.color.withAlpha(1));
    const Rgba8 glow = Rgba8::from(material.emissive.withAlpha(1));

    scratch_.clear();
    Bounds world;
    for (const MeshVertex& v : mesh.vertices) {
        StaticVertex w{place.transformPoint(v.position), normalPlace.transformDirection(v.normal).normalized(), v.uv,
                       color, glow};
        world.add(w.position);
        scratch_.push_back(w);
    }
    // Leaves before chunkFor(), so a mesh without vertices makes no empty chunk.
    if (world.empty()) return;
    const Texture* texture = material.texture.get();
    // Pieces smaller than half an area go whole into the area of their centre; larger ones (floors,
    // long walls) are split triangle by triangle, each into the area its centre lies in.
    const Vector3 size = world.max - world.min;
    const bool small = size.x <= kCellSize * 0.5f && size.z <= kCellSize * 0.5f;
    const Vector3 centre = world.center();
    // A piece 16 wide centred at x = 31 spans 23 to 39 yet goes whole into cell 0, so a chunk's
    // bounds can reach past its area.
    StaticChunk* whole = small ? &chunkFor(texture, material.texture, cellOf(centre.x), cellOf(centre.z)) : nullptr;
    std::uint32_t base = 0;
    if (whole) {
        // Mesh indices count from the mesh's own first vertex: with 24 vertices already in the
        // chunk, index 5 becomes 29.
        base = static_cast<std::uint32_t>(whole->vertices.size());
        whole->vertices.insert(whole->vertices.end(), scratch_.begin(), scratch_.end());
    }
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (mirrored) std::swap(b, c);
        const StaticVertex &va = scratch_[a], &vb = scratch_[b], &vc = scratch_[c];
        StaticChunk* target = whole;
        if (!target) {
            const Vector3 mid = (va.position + vb.position + vc.position) / 3.0f;
            // Looked up anew for every triangle: a pointer kept from the last one could dangle
            // once a chunk is added.
            target = &chunkFor(texture, material.texture, cellOf(mid.x), cellOf(mid.z));
        }
        if (whole) recordTriangle(*whole, base + a, base + b, base + c, casting);
        else emitTriangle(*target, va, vb, vc, casting);
    }
}

// The vertices must already be in the chunk, since the bounds are read from them. Casting
// triangles must all come before the others, or castingIndexCount would take in some that cast
// nothing.
void StaticBatcher::recordTriangle(StaticChunk& chunk, std::uint32_t a, std::uint32_t b, std::uint32_t c, bool casting) {
    chunk.indices.insert(chunk.indices.end(), {a, b, c});
    for (std::uint32_t k : {a, b, c}) {
        chunk.bounds.add(chunk.vertices[k].position);
        if (casting) chunk.castingBounds.add(chunk.vertices[k].position);
    }
    chunk.indexCount = chunk.indices.size();
    if (casting) chunk.castingIndexCount = chunk.indices.size();
}

// Gives the triangle three vertices of its own, because neighbours sharing a corner may land in
// different chunks.
void StaticBatcher::emitTriangle(StaticChunk& chunk, const StaticVertex& a, const StaticVertex& b,
                                 const StaticVertex& c, bool casting) {
    const auto first = static_cast<std::uint32_t>(chunk.vertices.size());
    chunk.vertices.push_back(a);
    chunk.vertices.push_back(b);
    chunk.vertices.push_back(c);
    recordTriangle(chunk, first, first + 1, first + 2, casting);
}

}  // namespace sl::detail
