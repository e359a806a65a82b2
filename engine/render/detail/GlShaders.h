#pragma once
// Shader bodies in the common subset of GLSL 3.30 and GLSL ES 3.00 (GlPlatform adds the version
// line). Attribute locations are fixed here and used by the buffers' vertex layouts.
namespace sl::detail::shaders {

// Mesh attributes; the per-instance placement takes locations 3..6 (one per matrix column). Colour
// and glow come per instance for moving meshes and per vertex for merged static geometry.
constexpr unsigned kPosition = 0, kNormal = 1, kUv = 2, kInstanceMatrix = 3, kColor = 7, kEmissive = 8;
// Particle instance attributes.
constexpr unsigned kParticleCenterSize = 0, kParticleColor = 1;
// Line and UI vertex attributes.
constexpr unsigned kFlatPosition = 0, kFlatColor = 1, kFlatUv = 2;

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kPresentVertex;
extern const char* const kPresentFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kLineVertex;
extern const char* const kLineFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace sl::detail::shaders
