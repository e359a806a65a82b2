// The merged moving copies: placed in the world as the lit shader places an instance (normals
// included, under a non-uniform scale), textured groups left to their own draws, and a shadow hash
// that changes exactly when a shadow caster moves.
#include "engine/render/Primitives.h"
#include "engine/render/detail/MovingBatch.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace sl;
using namespace sl::detail;

namespace {

struct Fixture {
    std::vector<InstanceGroup> groups;
    FramePlan plan;
    std::shared_ptr<const Mesh> box = primitives::box();

    Fixture() {
        InstanceGroup flat;
        flat.mesh = box;
        flat.inView.push_back({Matrix4::trs({1, 2, 3}, Quaternion::euler(0, 30, 0), {1, 1, 1}), Rgba8{255, 0, 0, 255}, {}});
        flat.inView.push_back({Matrix4::trs({-4, 0, 2}, Quaternion::euler(20, 45, 0), {3, 1, 0.5f}), Rgba8{0, 255, 0, 255}, {}});
        flat.castShadow.push_back(flat.inView[0]);
        InstanceGroup textured;
        textured.mesh = box;
        textured.texture = std::make_shared<Texture>();
        textured.inView.push_back({Matrix4::identity(), Rgba8{}, {}});
        textured.castShadow.push_back({Matrix4::identity(), Rgba8{}, {}});
        groups = {flat, textured};
        plan.groups = &groups;
        plan.opaque = {{false, 0, 0b0101, 1}, {false, 1, 0b0010, 2}};
    }
};

Vector3 expectedNormal(const Matrix4& placement, const Vector3& n) {
    // The general normal matrix: the inverse's transpose.
    const Matrix4 inv = placement.inverse();
    const Vector3 r{inv.m[0] * n.x + inv.m[1] * n.y + inv.m[2] * n.z, inv.m[4] * n.x + inv.m[5] * n.y + inv.m[6] * n.z,
                    inv.m[8] * n.x + inv.m[9] * n.y + inv.m[10] * n.z};
    return r.normalized();
}

}  // namespace

TEST(MovingBatchTest, MergesUntexturedCopiesPlacedInTheWorldAndLeavesTexturedOnes) {
    Fixture f;
    MovingBatch batch;
    batch.build(f.plan);
    const std::size_t verts = f.box->vertices.size(), idx = f.box->indices.size();
    ASSERT_EQ(batch.vertices().size(), 3 * verts);  // two copies in view, one caster; none textured
    EXPECT_EQ(batch.viewIndexCount(), 2 * idx);
    EXPECT_EQ(batch.shadowIndexCount(), idx);
    EXPECT_EQ(batch.viewLights(), 0b0101);  // the textured group's lights are not the batch's
    EXPECT_FALSE(batch.merges(f.groups[1]));
    for (int copy = 0; copy < 2; ++copy) {
        const InstanceData& d = f.groups[0].inView[static_cast<std::size_t>(copy)];
        for (std::size_t i = 0; i < verts; ++i) {
            const StaticVertex& v = batch.vertices()[copy * verts + i];
            const Vector3 p = d.placement.transformPoint(f.box->vertices[i].position);
            EXPECT_NEAR((v.position - p).magnitude(), 0, 1e-4f);
            const Vector3 n = expectedNormal(d.placement, f.box->vertices[i].normal);
            EXPECT_NEAR((v.normal - n).magnitude(), 0, 1e-4f) << "copy " << copy << " vertex " << i;
            EXPECT_EQ(v.color.g, copy == 1 ? 255 : 0);
        }
    }
    // Indices point into each copy's own vertices; the casters' follow the copies in view.
    EXPECT_EQ(batch.indices()[idx + 0], f.box->indices[0] + verts);
    EXPECT_EQ(batch.indices()[batch.shadowIndexFirst()], f.box->indices[0] + 2 * verts);
}

TEST(MovingBatchTest, ShadowHashChangesOnlyWhenACasterMoves) {
    Fixture f;
    MovingBatch batch;
    batch.build(f.plan);
    const std::uint64_t still = batch.shadowHash();
    batch.build(f.plan);
    EXPECT_EQ(batch.shadowHash(), still);
    f.groups[0].inView[1].placement.m[12] += 1;  // moves in view but casts nothing
    batch.build(f.plan);
    EXPECT_EQ(batch.shadowHash(), still);
    f.groups[0].castShadow[0].placement.m[13] += 0.01f;
    batch.build(f.plan);
    EXPECT_NE(batch.shadowHash(), still);
    f.groups[0].castShadow[0].placement.m[13] -= 0.01f;
    f.groups[0].castShadow.clear();
    batch.build(f.plan);
    EXPECT_NE(batch.shadowHash(), still);  // the caster went
    EXPECT_EQ(batch.shadowIndexCount(), 0u);
}

TEST(MovingBatchTest, BrokenMeshIsLeftOut) {
    Fixture f;
    auto broken = std::make_shared<Mesh>(*f.box);
    broken->indices.push_back(9999);
    f.groups[0].mesh = broken;
    MovingBatch batch;
    batch.build(f.plan);
    EXPECT_TRUE(batch.vertices().empty());
    EXPECT_EQ(batch.viewIndexCount(), 0u);
}
