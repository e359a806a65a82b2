#pragma once
// Plain records of the navigation layer. See engine/nav/Navigation.h for the manual.
// Units: metres, seconds, degrees.
#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace sl {

// A bit set of navigation areas: bit i stands for the area with index i.
using AreaMask = std::uint32_t;
inline constexpr AreaMask kAllAreas = 0xFFFFFFFFu;

// A point on the navigation mesh found by a query.
struct NavPosition {
    Vector3 position;     // on the mesh surface
    float distance = 0;   // from the query point
    int area = -1;        // index of the area the point lies in
    bool found = false;
};

// A path over the navigation mesh: its corners from start to end. A path to a point that cannot be
// reached ends at the reachable point nearest to it (complete = false). The vector keeps its
// capacity between queries.
struct NavPath {
    std::vector<Vector3> corners;
    bool complete = false;
    float length() const;
};

// What the navigation bake works with. The defaults suit a soldier: 0.5 m wide, 2 m tall, climbing
// 0.4 m steps and 45 degree slopes.
struct NavBakeSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0.3f;        // horizontal resolution, metres
    float cellHeight = 0.1f;      // vertical resolution, metres (ground is placed to within it)
    float tileSize = 48.0f;       // the mesh is baked in square tiles of this side, metres
    float minRegionArea = 2.0f;   // smaller islands of walkable ground are dropped, square metres
};

}  // namespace sl
