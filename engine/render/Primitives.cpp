/*
 * Generates flat-faced meshes from a few building blocks. Cylinders, capsules and spheres describe
 * a bottom-to-top profile that lathe() turns around the Y axis; ladders and boxes are put together
 * with addBox(); planes and ramps list their corners directly. All of them end in the two facing
 * helpers, which settle the winding from an outward direction. Each public function fills a fresh
 * mesh and returns it as const.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sl::primitives {
namespace {

// Faces are given with an outward hint and wound to match it, so every generator below can list
// corners in whatever order is natural for it.
void addTriangleFacing(Mesh& m, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& outward) {
    // The cross product gives the side the corners wind towards; if that is against outward,
    // swapping two corners flips it. For a = (0,0,0), b = (1,0,0), c = (0,0,1) it is (0,-1,0), so
    // with an upward hint the order becomes a, c, b.
    if (Vector3::dot(Vector3::cross(b - a, c - a), outward) < 0) m.addTriangle(a, c, b);
    else m.addTriangle(a, b, c);
}

void addQuadFacing(Mesh& m, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                   const Vector3& outward) {
    // Only a, b and c are tested, so the four corners must lie in one plane and be listed around
    // the edge, in either direction.
    if (Vector3::dot(Vector3::cross(b - a, c - a), outward) < 0) m.addQuad(a, d, c, b);
    else m.addQuad(a, b, c, d);
}

// Three is the fewest sides that enclose a volume.
int clampSides(int sides) { return std::clamp(sides, 3, 64); }

struct ProfilePoint {
    float y;
    float radius;
};

// Turns a profile (bottom to top, radius >= 0) around the Y axis into flat faces.
void lathe(Mesh& m, const std::vector<ProfilePoint>& profile, int sides) {
    // Index 0 lies on +Z and the angle grows towards +X; index `sides` comes back round to the
    // start and closes the shape.
    auto ring = [&](const ProfilePoint& p, int i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        return Vector3{p.radius * std::sin(a), p.y, p.radius * std::cos(a)};
    };
    for (std::size_t s = 0; s + 1 < profile.size(); ++s) {
        const ProfilePoint& lo = profile[s];
        const ProfilePoint& hi = profile[s + 1];
        // The profile segment's outward normal in the (radial, up) plane.
        const float nRadial = hi.y - lo.y;
        // The segment's direction turned by a quarter. A cylinder wall has equal radii, so this is
        // 0 and the normal points straight out; its bottom disc runs from radius 0 to r at one
        // height, which gives -r, straight down.
        const float nUp = -(hi.radius - lo.radius);
        for (int i = 0; i < sides; ++i) {
            // The middle of the side, because a flat face's normal points along its centre and not
            // along either edge.
            const float mid = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(sides);
            const Vector3 outward{std::sin(mid) * nRadial, nUp, std::cos(mid) * nRadial};
            const Vector3 a = ring(lo, i), b = ring(lo, i + 1), c = ring(hi, i + 1), d = ring(hi, i);
            // At a pole two ring corners coincide. A quad there would contain an empty triangle,
            // and at the bottom the winding test on a, b, c would get a zero cross product and
            // decide nothing.
            if (lo.radius < 1e-6f) addTriangleFacing(m, a, c, d, outward);        // fan at the bottom pole
            else if (hi.radius < 1e-6f) addTriangleFacing(m, a, b, c, outward);   // fan at the top pole
            else addQuadFacing(m, a, b, c, d, outward);
        }
    }
}

void addBox(Mesh& m, const Vector3& center, const Vector3& size) {
    const Vector3 h = size * 0.5f;
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    const float half[3] = {h.x, h.y, h.z};
    for (int axis = 0; axis < 3; ++axis) {
        // The other two axes in cyclic order: for axis 1 (Y) u is Z and v is X. The half sizes
        // below must use the same indices.
        const Vector3& u = axes[(axis + 1) % 3];
        const Vector3& v = axes[(axis + 2) % 3];
        const float hu = half[(axis + 1) % 3], hv = half[(axis + 2) % 3];
        for (float sign : {1.0f, -1.0f}) {
            const Vector3 n = axes[axis] * sign;
            const Vector3 c = center + n * half[axis];
            // The corners run in the same order for both signs; the normal passed as the hint
            // turns the opposite face round.
            addQuadFacing(m, c - u * hu - v * hv, c + u * hu - v * hv, c + u * hu + v * hv, c - u * hu + v * hv, n);
        }
    }
}

std::shared_ptr<Mesh> named(const char* name) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    return m;
}

}  // namespace

std::shared_ptr<const Mesh> box(const Vector3& size) {
    auto m = named("box");
    addBox(*m, Vector3::zero(), size);
    return m;
}

std::shared_ptr<const Mesh> cylinder(float radius, float height, int sides) {
    auto m = named("cylinder");
    const float h = height * 0.5f;
    // Starting and ending on the axis makes lathe() close both ends with triangle fans.
    lathe(*m, {{-h, 0}, {-h, radius}, {h, radius}, {h, 0}}, clampSides(sides));
    return m;
}

std::shared_ptr<const Mesh> capsule(float radius, float height, int sides) {
    auto m = named("capsule");
    // Keeps the straight part from having a negative length: radius 0.5 with height 0.6 is raised
    // to 1.0, leaving body at 0.
    height = std::max(height, 2.0f * radius);
    const float body = height * 0.5f - radius;  // half length of the straight part
    // The caps get finer with the side count: 10 sides give 2 rings per cap, and 64 give 16,
    // limited to 8.
    const int capRings = std::clamp(clampSides(sides) / 4, 2, 8);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= capRings; ++i) {  // bottom cap, pole to equator
        const float a = -0.5f * kPi + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(capRings);
        profile.push_back({-body + radius * std::sin(a), radius * std::cos(a)});
    }
    // The equator is added a second time, now at +body; the segment between the two equator points
    // becomes the straight wall.
    for (int i = 0; i <= capRings; ++i) {  // top cap, equator to pole
        const float a = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(capRings);
        profile.push_back({body + radius * std::sin(a), radius * std::cos(a)});
    }
    // The cosine of a rounded quarter turn is not exactly 0, and a large radius would magnify the
    // remainder past the threshold by which lathe() recognises a pole.
    profile.front().radius = 0;
    profile.back().radius = 0;
    lathe(*m, profile, clampSides(sides));
    return m;
}

std::shared_ptr<const Mesh> sphere(float radius, int sides, int rings) {
    auto m = named("sphere");
    // Two rings are the least that give a point off the axis; with one, the profile would be just
    // the line between the poles.
    rings = std::clamp(rings, 2, 32);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        const float a = -0.5f * kPi + kPi * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({radius * std::sin(a), radius * std::cos(a)});
    }
    profile.front().radius = 0;
    profile.back().radius = 0;
    lathe(*m, profile, clampSides(sides));
    return m;
}

std::shared_ptr<const Mesh> plane(const Vector2& size, int cells) {
    auto m = named("plane");
    cells = std::clamp(cells, 1, 256);
    const float x0 = -size.x * 0.5f, z0 = -size.y * 0.5f;
    const float dx = size.x / static_cast<float>(cells), dz = size.y / static_cast<float>(cells);
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            const float xa = x0 + dx * static_cast<float>(i), za = z0 + dz * static_cast<float>(j);
            addQuadFacing(*m, {xa, 0, za}, {xa + dx, 0, za}, {xa + dx, 0, za + dz}, {xa, 0, za + dz}, Vector3::up());
        }
    }
    // Set from positions after all cells are built, so the texture runs on across cell borders,
    // with its origin at the plane's centre.
    for (MeshVertex& v : m->vertices) v.uv = {v.position.x, v.position.z};  // one repeat per world unit
    return m;
}

std::shared_ptr<const Mesh> ramp(const Vector3& size) {
    auto m = named("ramp");
    const Vector3 h = size * 0.5f;
    const Vector3 lowL{-h.x, -h.y, -h.z}, lowR{h.x, -h.y, -h.z};
    const Vector3 backBotL{-h.x, -h.y, h.z}, backBotR{h.x, -h.y, h.z};
    const Vector3 topL{-h.x, h.y, h.z}, topR{h.x, h.y, h.z};
    addQuadFacing(*m, lowL, lowR, backBotR, backBotL, Vector3::down());
    addQuadFacing(*m, backBotL, backBotR, topR, topL, Vector3::forward());
    // The slope climbs along (0, size.y, size.z); this hint is at right angles to it, pointing up
    // and towards -Z.
    addQuadFacing(*m, lowL, lowR, topR, topL, Vector3{0, size.z, -size.y});
    addTriangleFacing(*m, lowL, backBotL, topL, Vector3::left());
    addTriangleFacing(*m, lowR, backBotR, topR, Vector3::right());
    return m;
}

std::shared_ptr<const Mesh> ladder(float height, float width, float rungSpacing) {
    auto m = named("ladder");
    const float rail = 0.06f;
    addBox(*m, {-width * 0.5f, 0, 0}, {rail, height, rail});
    addBox(*m, {width * 0.5f, 0, 0}, {rail, height, rail});
    // Rules out a division by zero below and bounds the number of rungs for a given height.
    rungSpacing = std::max(rungSpacing, 0.1f);
    // The small addition stops a quotient that rounding left just under a whole number from losing
    // a rung.
    const int rungs = std::max(1, static_cast<int>(std::floor(height / rungSpacing + 1e-3f)));
    // Square rungs: at climbing distance they read as bars, for half the triangles of round ones.
    const float first = -height * 0.5f + (height - rungSpacing * static_cast<float>(rungs - 1)) * 0.5f;
    // The rungs are centred so both ends have equal margins: height 3 at spacing 0.3 gives 10
    // rungs spanning 2.7, so the first sits 0.15 above the bottom, at -1.35.
    for (int i = 0; i < rungs; ++i) addBox(*m, {0, first + rungSpacing * static_cast<float>(i), 0}, {width, 0.04f, 0.04f});
    return m;
}

}  // namespace sl::primitives
