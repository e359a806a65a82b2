#pragma once
// One frame's drawing decided on the CPU: the view, the lights, what is in view and what casts
// shadows, the particles and lines. The planner fills it; a backend draws it. Kept between frames
// so its lists reuse their memory.
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Material.h"
#include "engine/render/Matrix4.h"
#include "engine/render/Mesh.h"
#include "engine/math/Rgba.h"
#include "engine/render/detail/Rgba8.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace sl::detail {

class StaticBatcher;

struct ViewSetup {
    bool valid = false;  // false: no camera, only the sky colour and the UI are drawn
    Matrix4 view, projection, viewProjection;
    Vector3 position, forward, right, up;
    float nearClip = 0.1f, farClip = 400;
};

struct SunSetup {
    bool present = false;
    Vector3 direction{0, -1, 0};  // the way the light travels, unit length
    Rgba color = Rgba::black();   // intensity included
};

struct PointLightSetup {
    Vector3 position;
    float range = 10;
    Rgba color;  // intensity included
};

struct ShadowSetup {
    bool enabled = false;
    int mapSize = 1024;            // texels per side
    bool soft = false;             // filtered, wider shadow edges (else one plain lookup per map)
    float worldTexel = 0;          // world units per shadow-map texel
    float movingReach = 0;         // moving things farther from the camera cast no shadow
    Matrix4 lightViewProjection;   // world to the shadow map's clip space
    // Changes when the static casters' depth must be drawn again (the covered square moved, the
    // sun turned, the static geometry changed); moving casters are drawn every frame.
    std::uint64_t staticVersion = 0;
};

// One drawn copy of a mesh: where it is and how it is painted.
struct InstanceData {
    Matrix4 placement;
    Rgba8 color;
    Rgba8 emissive;
};

// Every copy of one mesh with one texture (or none) this frame. Flat colours travel with each
// copy, so renderers of one mesh in different flat materials still share a draw call.
struct InstanceGroup {
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Texture> texture;  // null: untextured
    std::vector<InstanceData> inView;       // copies to draw from the camera
    std::vector<InstanceData> castShadow;   // copies to draw into the shadow map
    Bounds viewBounds;                      // round the copies in view
    float nearest = 0;                      // distance from the camera to the closest copy in view
};

// An opaque draw from the camera: a static chunk or an instance group, with the point lights
// (bits of FramePlan::pointLights) that reach it. Sorted near to far, so nearer things hide what
// is behind them before it is shaded.
struct OpaqueDraw {
    bool isChunk = true;
    int index = 0;
    std::uint8_t lights = 0;
    float distance = 0;
};

struct ParticleDraw {
    Vector3 position;
    float size = 0;
    Rgba8 color;
};

struct LineVertex {
    Vector3 position;
    Rgba8 color;
};

struct FramePlan {
    ViewSetup view;
    SunSetup sun;
    std::array<PointLightSetup, 8> pointLights;
    int pointLightCount = 0;
    ShadowSetup shadow;
    GraphicsSettings graphics;
    int screenWidth = 1280, screenHeight = 720;  // full resolution
    int sceneWidth = 1280, sceneHeight = 720;    // after the render scale

    Rgba skyZenith, skyHorizon, ambientSky, ambientGround;
    float fogStart = 40, fogEnd = 220;

    const StaticBatcher* statics = nullptr;
    std::vector<int> staticInView;      // chunk indices
    std::vector<int> staticCastShadow;
    const std::vector<InstanceGroup>* groups = nullptr;  // groups with no copies are skipped
    std::vector<OpaqueDraw> opaque;

    std::vector<ParticleDraw> alphaParticles;
    std::vector<ParticleDraw> additiveParticles;
    std::vector<LineVertex> lineTriangles;  // three vertices per triangle

    int visibleRenderers = 0;
    int culledRenderers = 0;
};

}  // namespace sl::detail
