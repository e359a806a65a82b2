#pragma once
// The frame's moving copies of untextured meshes (characters' body pieces, props, guns) placed in
// the world on the CPU and merged into one vertex and index list, so the scene draws them all with
// one call and the shadow pass with another, as it does merged static geometry. A software
// rasteriser pays a fixed cost (and a heap allocation) per draw and per instance; a few thousand
// small triangles cost less to place here. Textured groups keep their instanced draws.
#include "engine/render/detail/FramePlan.h"
#include "engine/render/detail/StaticBatcher.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace sl::detail {

class MovingBatch {
public:
    // Rebuilds from the plan's instance groups: first the copies in view, then the shadow casters.
    void build(const FramePlan& plan);

    // Whether group `index` is in the merged lists (its own draws are skipped).
    bool merges(const InstanceGroup& group) const { return !group.texture; }
    const std::vector<StaticVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t viewIndexCount() const { return viewIndexCount_; }
    std::size_t shadowIndexFirst() const { return viewIndexCount_; }
    std::size_t shadowIndexCount() const { return indices_.size() - viewIndexCount_; }
    // Point lights reaching any merged copy in view (bits of FramePlan::pointLights).
    std::uint8_t viewLights() const { return viewLights_; }
    // Changes whenever the shadow casters' triangles do (a caster moved, came or went).
    std::uint64_t shadowHash() const { return shadowHash_; }

private:
    void append(const Mesh& mesh, const InstanceData& copy, bool withNormals);
    bool usable(const Mesh& mesh);

    std::unordered_set<const Mesh*> reported_;  // broken meshes already logged
    std::vector<StaticVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::size_t viewIndexCount_ = 0;
    std::uint8_t viewLights_ = 0;
    std::uint64_t shadowHash_ = 0;
};

}  // namespace sl::detail
