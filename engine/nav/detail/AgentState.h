#pragma once
// One agent's place on the mesh and its path: the corners of the path (with the length left after
// each), fixed-size so following a path never allocates.
#include "engine/math/Math.h"

#include <DetourNavMesh.h>

#include <array>

namespace sl::detail {

struct AgentState {
    static constexpr int kMaxCorners = 64;
    static constexpr int kMaxPathPolys = 512;

    bool onMesh = false;
    dtPolyRef polygon = 0;
    Vector3 position;          // on the mesh
    Vector3 velocity;
    Vector3 lastWritten;       // the object position the agent last set, to notice outside moves
    bool wroteOnce = false;

    Vector3 destination;       // as asked
    bool hasDestination = false;
    bool waitingForPath = false;
    bool hasPath = false;
    bool pathReachesDestination = false;
    bool pathCut = false;      // more corners than kMaxCorners: searched again from the last one
    bool stopped = false;
    dtPolyRef endPolygon = 0;
    std::array<Vector3, kMaxCorners> corners{};
    std::array<float, kMaxCorners> lengthAfter{};  // path length from corner i to the end
    int cornerCount = 0;
    int corner = 0;            // the corner being steered for
};

}  // namespace sl::detail
