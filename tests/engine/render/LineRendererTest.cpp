#include "RenderTestScene.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace sl;

TEST(LineRenderer, KeepsItsPointsAndRefusesBadIndices) {
    Engine e;
    LineRenderer& line = e.createObject("laser").addComponent<LineRenderer>();
    line.setPositionCount(3);
    line.setPosition(0, {0, 1, 0});
    line.setPosition(2, {0, 1, 2});
    EXPECT_EQ(line.position(2), Vector3(0, 1, 2));
    EXPECT_EQ(line.position(1), Vector3::zero()) << "new points start at the origin";

    Log::resetCounters();
    line.setPosition(3, {9, 9, 9});
    line.setPosition(-1, {9, 9, 9});
    line.setPositionCount(-4);
    EXPECT_EQ(Log::errorCount(), 3u);
    EXPECT_NE(Log::recentProblems().back().find("laser"), std::string::npos) << "the message names the object";
    EXPECT_EQ(line.positionCount(), 3);
    EXPECT_EQ(line.position(99), Vector3::zero());

    // Shrinking and growing again within the largest size keeps the memory.
    line.setPositionCount(52);
    const Vector3* storage = line.positions().data();
    line.setPositionCount(10);
    line.setPositionCount(52);
    EXPECT_EQ(line.positions().data(), storage);
}

// The beam is a ribbon facing the camera: its edges are the given widths apart and its colour runs
// from start to end.
TEST(LineRenderer, IsDrawnAsACameraFacingRibbon) {
    test::RenderTestScene s;
    LineRenderer& line = s.engine.createObject("laser").addComponent<LineRenderer>();
    line.startWidth = 0.2f;
    line.endWidth = 0.6f;
    line.startColor = Rgba(1, 0, 0, 1);
    line.endColor = Rgba(0, 0, 1, 1);
    line.setPositionCount(3);
    line.setPosition(0, {-2, 0, 10});
    line.setPosition(1, {0, 0, 10});
    line.setPosition(2, {2, 0, 10});
    const auto& tris = s.frame().lineTriangles;
    ASSERT_EQ(tris.size(), 2u * 6u);
    // First segment: vertices 0 and 1 are the two edges at the first point.
    const Vector3 startEdge = tris[1].position - tris[0].position;
    EXPECT_NEAR(startEdge.magnitude(), 0.2f, 1e-4f);
    EXPECT_NEAR(Vector3::dot(startEdge, Vector3::forward()), 0.0f, 1e-4f) << "turned towards the camera";
    // Last segment: vertices 8 and 11 are the edges at the last point.
    EXPECT_NEAR((tris[8].position - tris[11].position).magnitude(), 0.6f, 1e-4f);
    EXPECT_EQ(tris[0].color.r, 255);
    EXPECT_EQ(tris[0].color.b, 0);
    EXPECT_EQ(tris[8].color.b, 255);
    EXPECT_EQ(tris[8].color.r, 0);

    line.setPositionCount(1);
    EXPECT_TRUE(s.frame().lineTriangles.empty()) << "one point is not a line";
    line.setPositionCount(2);
    line.setEnabled(false);
    EXPECT_TRUE(s.frame().lineTriangles.empty());
}
