/*
 * Checks the baked mesh itself and the queries on it: nearest point, area names and masks, and
 * paths. Each test sets up a yard or a scene of its own, calls bake() and then queries, since the
 * fixture does not bake by itself and queries before a bake find nothing. Expected distances
 * follow from the yard's measurements in NavFixture.h.
 */
#include "NavFixture.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace sl;
using sl::test::insideWall;
using sl::test::NavFixture;

TEST(NavMesh, BakesTheWalkableGroundAroundObstacles) {
    NavFixture f;
    ASSERT_TRUE(f.navigation->bake(f.engine));
    EXPECT_EQ(f.navigation->lastBakeSource(), Navigation::BakeSource::Built);
    EXPECT_GT(f.navigation->polygonCount(), 0);
    NavPosition hit;
    ASSERT_TRUE(f.navigation->nearestPosition({-5, 0.5f, 3}, 1, kAllAreas, hit));
    EXPECT_NEAR(hit.position.x, -5, 0.01f);
    EXPECT_NEAR(hit.position.y, 0, 1e-3f) << "on the ground";
    EXPECT_NEAR(hit.position.z, 3, 0.01f);
    EXPECT_EQ(hit.area, Navigation::kWalkableArea);
    // Over the wall there is no mesh: the nearest point is beside it, kept an agent's radius away.
    ASSERT_TRUE(f.navigation->nearestPosition({0.2f, 0, 0}, 3, kAllAreas, hit));
    // Half the wall's thickness (0.5) plus 0.5 for the agent's radius, less 0.31 of slack, so the
    // hit must be at least 0.69 m from the wall's middle.
    EXPECT_GE(std::fabs(hit.position.x), 0.5f + 0.5f - 0.31f);
    // From x = 0.2 a reach of 0.3 m ends at the wall's face, x = 0.5, and the mesh starts farther
    // out than that.
    EXPECT_FALSE(f.navigation->nearestPosition({0.2f, 0, 0}, 0.3f, kAllAreas, hit)) << "none that close";
    EXPECT_FALSE(f.navigation->nearestPosition({40, 0, 40}, 2, kAllAreas, hit)) << "off the yard";
}

TEST(NavMesh, AreasByNameWithIndexAndMask) {
    NavFixture f;
    ASSERT_TRUE(f.navigation->bake(f.engine));
    EXPECT_EQ(f.navigation->areaIndex("walkable"), 0);
    EXPECT_EQ(f.navigation->areaIndex("not walkable"), 1);
    const int cover = f.navigation->areaIndex("cover");
    EXPECT_EQ(cover, 2) << "the first named area after the built-in ones";
    // An unknown name gives -1, and areaMask(-1) is bit 31. No area in this yard has that bit, so
    // a search with it finds nothing, as the "ladder" case below expects.
    EXPECT_EQ(f.navigation->areaIndex("ladder"), -1);
    EXPECT_EQ(Navigation::areaMask(cover), 4u);
    EXPECT_EQ(Navigation::areaMask(-1), 1u << 31) << "1 shifted by the index modulo 32";
    EXPECT_EQ(Navigation::areaMask(33), 2u);

    // The crouch test: is there cover within 2 m?
    struct Case {
        Vector3 at;
        AreaMask mask;
        bool expected;
    };
    // The cover volume ends at x = -2, so x = -3 is 1 m away and found, while x = -4.5 is 2.5 m
    // away and not. From x = 3 the wall lies between, with cover starting at x = -0.5, 3.5 m off.
    // The last case repeats x = -4.5 with the walkable mask, showing that the mesh is there and
    // only the area was missing.
    const Case cases[] = {
        {{-1.5f, 0, 2}, Navigation::areaMask(cover), true},
        {{-3.0f, 0, 2}, Navigation::areaMask(cover), true},
        {{-4.5f, 0, 2}, Navigation::areaMask(cover), false},
        {{3.0f, 0, 2}, Navigation::areaMask(cover), false},
        {{-1.5f, 0, 2}, Navigation::areaMask(f.navigation->areaIndex("ladder")), false},
        {{-4.5f, 0, 2}, Navigation::areaMask(Navigation::kWalkableArea), true},
    };
    for (const Case& c : cases) {
        NavPosition hit;
        EXPECT_EQ(f.navigation->nearestPosition(c.at, 2, c.mask, hit), c.expected) << "at x = " << c.at.x;
        if (hit.found && c.mask == Navigation::areaMask(cover)) {
            EXPECT_EQ(hit.area, cover);
        }
    }
}

TEST(NavMesh, PathGoesRoundTheWall) {
    NavFixture f;
    NavFixture::block(f.engine, "tower", {10, 1, 10}, {4, 2, 4});  // its top cannot be reached
    ASSERT_TRUE(f.navigation->bake(f.engine));
    NavPath path;
    ASSERT_TRUE(f.navigation->findPath({-5, 0, 0}, {5, 0, 0}, kAllAreas, path));
    EXPECT_TRUE(path.complete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, -5, 0.05f);
    EXPECT_NEAR(path.corners.back().x, 5, 0.05f);
    // Straight lines from (-5, 0) to the wall's end at (0, 6) and on to (5, 0) measure 2 x 7.81 =
    // 15.62 m, so the bound is 15.12 m. Going through the wall would take only 10 m.
    EXPECT_GT(path.length(), 2 * std::sqrt(25.0f + 36.0f) - 0.5f) << "round an end of the wall";
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        // Midpoints are tested because both corners of a segment can lie outside the wall while
        // the line between them crosses it.
        const Vector3 mid = (path.corners[i - 1] + path.corners[i]) * 0.5f;
        EXPECT_FALSE(insideWall(mid)) << "segment " << i;
    }
    // The tower's top is mesh, but no path climbs 2 m: the path ends at the foot of the tower.
    ASSERT_TRUE(f.navigation->findPath({-5, 0, 0}, {10, 2, 10}, kAllAreas, path));
    // findPath still returns true for a partial path, so callers must look at `complete` to know
    // whether the goal was reached.
    EXPECT_FALSE(path.complete);
    EXPECT_NEAR(path.corners.back().y, 0, 1e-3f);
    // The tower's sides are 2 m from its centre and its corners 2.83 m, so 3.5 m leaves room for
    // the agent's radius.
    EXPECT_LT(Vector3::distance(path.corners.back(), {10, 0, 10}), 3.5f);
}

TEST(NavMesh, BadInputAndNoMeshFindNothing) {
    NavFixture f;
    NavPosition hit;
    NavPath path;
    EXPECT_FALSE(f.navigation->nearestPosition({0, 0, 0}, 5, kAllAreas, hit)) << "not baked yet";
    EXPECT_FALSE(f.navigation->findPath({-5, 0, 0}, {5, 0, 0}, kAllAreas, path));
    ASSERT_TRUE(f.navigation->bake(f.engine));
    // Cleared after the queries without a mesh, so the count below covers just the three calls
    // with non-finite input, one error each.
    Log::resetCounters();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(f.navigation->nearestPosition({nan, 0, 0}, 5, kAllAreas, hit));
    EXPECT_FALSE(f.navigation->nearestPosition({0, 0, 0}, INFINITY, kAllAreas, hit));
    EXPECT_FALSE(f.navigation->findPath({-5, 0, 0}, {5, nan, 0}, kAllAreas, path));
    EXPECT_EQ(Log::errorCount(), 3u);

    // The false leaves the yard out, so there is no geometry to bake.
    NavFixture empty({}, false);
    EXPECT_FALSE(empty.navigation->bake(empty.engine)) << "nothing walkable";
    EXPECT_FALSE(empty.navigation->hasMesh());
}

TEST(NavMesh, DegenerateTrianglesAreSkipped) {
    NavFixture f({}, false);
    GameObject& o = f.engine.createObject("odd ground");
    // A good 20 m square, a sliver with three corners on a line, and a corner that is not finite.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first two triangles make the square, the third lies wholly on the line x = z and has no
    // area, and the fourth uses the corner that is not a number. Two of the four remain.
    auto& mesh = o.addComponent<MeshCollider>(
        std::vector<Vector3>{{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}, {0, 0, 0}, {1, 0, 1}, {2, 0, 2},
                             {nan, 0, 0}},
        std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6, 0, 7, 1});
    mesh.setNavigationSource(true);
    EXPECT_EQ(mesh.triangleCount(), 2);
    ASSERT_TRUE(f.navigation->bake(f.engine));
    NavPosition hit;
    // This point has x greater than z, so it lies on the square's second triangle, away from the
    // shared diagonal.
    EXPECT_TRUE(f.navigation->nearestPosition({5, 0, -5}, 1, kAllAreas, hit));
}
