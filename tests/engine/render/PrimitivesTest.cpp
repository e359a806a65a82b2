#include "engine/render/Primitives.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace sl;

namespace {

struct Shape {
    std::string name;
    std::function<std::shared_ptr<const Mesh>()> make;
    Vector3 size;    // expected full size of the bounds
    bool convex;     // every face faces away from `inside`
    bool closed;     // a watertight surface
    Vector3 inside{};  // a point within the solid
};

std::vector<Shape> shapes() {
    return {
        {"box", [] { return primitives::box({2, 1, 4}); }, {2, 1, 4}, true, true},
        {"cylinder", [] { return primitives::cylinder(0.5f, 3, 12); }, {1, 3, 1}, true, true},
        {"capsule", [] { return primitives::capsule(0.4f, 2, 12); }, {0.8f, 2, 0.8f}, true, true},
        {"sphere", [] { return primitives::sphere(1, 12, 8); }, {2, 2, 2}, true, true},
        {"ramp", [] { return primitives::ramp({2, 1, 3}); }, {2, 1, 3}, true, true, {0, -0.25f, 0.5f}},
        {"plane", [] { return primitives::plane({6, 4}, 3); }, {6, 0, 4}, false, false},
        {"ladder", [] { return primitives::ladder(3, 0.6f, 0.3f); }, {0.66f, 3, 0.06f}, false, false},
    };
}

Vector3 corner(const Mesh& m, std::size_t i) { return m.vertices[m.indices[i]].position; }

}  // namespace

// The renderer culls back faces, so a face wound the wrong way disappears: every triangle's winding
// must agree with its normal, and on convex shapes the normal must point away from the centre.
TEST(Primitives, FacesAreWoundOutwardAndMatchTheirNormals) {
    for (const Shape& s : shapes()) {
        SCOPED_TRACE(s.name);
        auto mesh = s.make();
        ASSERT_GT(mesh->triangleCount(), 0);
        ASSERT_EQ(mesh->indices.size() % 3, 0u);
        for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
            const Vector3 a = corner(*mesh, t), b = corner(*mesh, t + 1), c = corner(*mesh, t + 2);
            const Vector3 wound = Vector3::cross(b - a, c - a);
            if (wound.sqrMagnitude() < 1e-14f) continue;  // a sliver at a pole carries no area
            const Vector3 n = mesh->vertices[mesh->indices[t]].normal;
            EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f);
            EXPECT_GT(Vector3::dot(wound.normalized(), n), 0.99f) << "triangle " << t / 3;
            if (s.convex) {
                const Vector3 mid = (a + b + c) / 3.0f;
                EXPECT_GT(Vector3::dot(n, mid - s.inside), 0.0f) << "triangle " << t / 3 << " faces inwards";
            }
        }
    }
}

TEST(Primitives, BoundsHaveTheRequestedSizeAroundTheOrigin) {
    for (const Shape& s : shapes()) {
        SCOPED_TRACE(s.name);
        auto mesh = s.make();
        const Vector3 size = mesh->bounds().max - mesh->bounds().min;
        EXPECT_NEAR(size.x, s.size.x, 1e-3f);
        EXPECT_NEAR(size.y, s.size.y, 1e-3f);
        EXPECT_NEAR(size.z, s.size.z, 1e-3f);
        EXPECT_NEAR(mesh->bounds().center().magnitude(), 0.0f, 1e-3f);
    }
}

// A closed surface's area-weighted normals cancel out; a missing or doubled face leaves a remainder.
TEST(Primitives, ClosedShapesHaveNoHoles) {
    for (const Shape& s : shapes()) {
        if (!s.closed) continue;
        SCOPED_TRACE(s.name);
        auto mesh = s.make();
        Vector3 sum;
        float area = 0;
        for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
            const Vector3 w = Vector3::cross(corner(*mesh, t + 1) - corner(*mesh, t), corner(*mesh, t + 2) - corner(*mesh, t));
            sum += w;
            area += w.magnitude();
        }
        EXPECT_LT(sum.magnitude(), area * 1e-4f);
    }
}

TEST(Primitives, PlaneFacesUpAndRepeatsItsTexturePerWorldUnit) {
    auto plane = primitives::plane({6, 4}, 3);
    EXPECT_EQ(plane->triangleCount(), 3 * 3 * 2);
    for (const MeshVertex& v : plane->vertices) {
        EXPECT_EQ(v.normal, Vector3::up());
        EXPECT_FLOAT_EQ(v.uv.x, v.position.x);
        EXPECT_FLOAT_EQ(v.uv.y, v.position.z);
    }
}

TEST(Primitives, LadderHasARungPerSpacingBetweenItsRails) {
    // Rails and rungs are boxes of 12 triangles each.
    EXPECT_EQ(primitives::ladder(3, 0.6f, 0.3f)->triangleCount(), (2 + 10) * 12);
    EXPECT_EQ(primitives::ladder(1.2f, 0.6f, 0.3f)->triangleCount(), (2 + 4) * 12);
}

TEST(Primitives, SideCountsAreClampedToSensibleValues) {
    EXPECT_EQ(primitives::cylinder(0.5f, 1, 1)->triangleCount(), primitives::cylinder(0.5f, 1, 3)->triangleCount());
    EXPECT_EQ(primitives::sphere(1, 1000, 6)->triangleCount(), primitives::sphere(1, 64, 6)->triangleCount());
}

// Merging placed copies (what static batching does) keeps faces outward, even through a mirroring
// scale, and moves the normals with the rotation.
TEST(Primitives, AppendedCopiesKeepTheirFacesOutward) {
    auto box = primitives::box();
    for (const Vector3& scale : {Vector3{1, 2, 3}, Vector3{-1, 1, 1}, Vector3{2, -0.5f, 1}}) {
        SCOPED_TRACE(::testing::Message() << "scale " << scale.x << "," << scale.y << "," << scale.z);
        Mesh merged;
        const Vector3 at{10, 0, -5};
        merged.append(*box, at, Quaternion::euler(0, 30, 0), scale);
        ASSERT_EQ(merged.triangleCount(), 12);
        for (std::size_t t = 0; t < merged.indices.size(); t += 3) {
            const Vector3 a = corner(merged, t), b = corner(merged, t + 1), c = corner(merged, t + 2);
            const Vector3 n = merged.vertices[merged.indices[t]].normal;
            EXPECT_GT(Vector3::dot(Vector3::cross(b - a, c - a).normalized(), n), 0.99f);
            EXPECT_GT(Vector3::dot(n, (a + b + c) / 3.0f - at), 0.0f);
        }
        EXPECT_NEAR(merged.bounds().center().x, at.x, 1e-4f);
    }
}
