#pragma once
// Draw calls and triangles of the frame being drawn, added to by every pass.
namespace sl::detail {

struct GlCounters {
    int drawCalls = 0;
    int triangles = 0;
    void add(int tris) {
        ++drawCalls;
        triangles += tris;
    }
};

// Where each instance group's placements sit in the frame's instance buffer (in placements).
struct InstanceRange {
    int shadowFirst = 0, shadowCount = 0;
    int viewFirst = 0, viewCount = 0;
};

}  // namespace sl::detail
