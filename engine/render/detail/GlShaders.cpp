#include "engine/render/detail/GlShaders.h"

namespace sl::detail::shaders {

// Flat-shaded surfaces, built in variants (see ScenePass): SHADOWS (0 none, 1 hard, 2 soft),
// POINT_LIGHTS (0 none, 1 worked out per vertex, 2 per pixel) and TEXTURED (0 or 1) are defined
// before this text. A software rasteriser pays for every value passed from the vertex to the pixel
// stage and for every light at every pixel, so each variant passes and computes only what it uses;
// lamps per vertex cost almost nothing per pixel, and floors made of many cells (see plane()) give
// their light enough corners to fall on. Faces carry one normal, so the sky and sun terms are
// worked out per vertex; shadows, which change across a face, per pixel.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aEmissive;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTowardsSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec2 uFog;  // start, 1 / (end - start)
out vec4 vBaseFog;  // rgb: colour in the sky's (and lamps') light plus glow; a: fog amount
out vec3 vSunLit;   // colour in full sunlight
#if SHADOWS
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vShadowCoord;
#endif
#if POINT_LIGHTS
uniform int uPointCount;
uniform vec4 uPointPosition[8];  // xyz, 1 / range^2
uniform vec3 uPointColor[8];
vec3 lampLight(vec3 p, vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPosition[i].xyz - p;
        float dist2 = dot(d, d);
        float fade = max(1.0 - dist2 * uPointPosition[i].w, 0.0);
        float facing = max(dot(n, d) * inversesqrt(max(dist2, 1e-4)), 0.0);
        sum += uPointColor[i] * (fade * fade * facing);
    }
    return sum;
}
#endif
#if POINT_LIGHTS == 2
out vec3 vWorld;
out vec3 vNormal;
out vec3 vAlbedo;
#endif
#if TEXTURED
out vec2 vUv;
#endif
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // Placements are rotation times scale, so the normal matrix is the placement with each axis
    // divided by its squared length: no matrix inverse per vertex.
    mat3 m = mat3(aModel);
    vec3 n = normalize(m * (aNormal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]))));
    vec3 albedo = aColor.rgb;
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
#if POINT_LIGHTS == 1
    light += lampLight(world.xyz, n);
#endif
    float fog = clamp((length(world.xyz - uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
    vBaseFog = vec4(albedo * light + aEmissive.rgb, fog);
    vSunLit = albedo * uSunColor * max(dot(n, uTowardsSun), 0.0);
#if SHADOWS
    vShadowCoord = (uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0)).xyz;
#endif
#if POINT_LIGHTS == 2
    vWorld = world.xyz;
    vNormal = n;
    vAlbedo = albedo;
#endif
#if TEXTURED
    vUv = aUv;
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = R"(
in vec4 vBaseFog;
in vec3 vSunLit;
uniform vec3 uFogColor;
out vec4 fragColor;
#if SHADOWS
// One map holds every caster, static and moving (see ShadowPass).
in vec3 vShadowCoord;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
float lit(vec3 c) {
    return texture(uShadowMap, c);
}
float sunVisibility() {
    vec3 c = vShadowCoord;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
#if SHADOWS == 2
    float o = uShadowTexel;
    return 0.25 * (lit(c + vec3(-o, -o, 0.0)) + lit(c + vec3(o, -o, 0.0)) + lit(c + vec3(-o, o, 0.0)) +
                   lit(c + vec3(o, o, 0.0)));
#else
    return lit(c);
#endif
}
#endif
#if POINT_LIGHTS == 2
in vec3 vWorld;
in vec3 vNormal;
in vec3 vAlbedo;
uniform int uPointCount;
uniform vec4 uPointPosition[8];  // xyz, 1 / range^2
uniform vec3 uPointColor[8];
#endif
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
void main() {
    vec3 color = vBaseFog.rgb;
#if SHADOWS
    color += vSunLit * sunVisibility();
#else
    color += vSunLit;
#endif
#if POINT_LIGHTS == 2
    vec3 n = normalize(vNormal);
    vec3 lamps = vec3(0.0);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPosition[i].xyz - vWorld;
        float dist2 = dot(d, d);
        float fade = max(1.0 - dist2 * uPointPosition[i].w, 0.0);
        float facing = max(dot(n, d) * inversesqrt(max(dist2, 1e-4)), 0.0);
        lamps += uPointColor[i] * (fade * fade * facing);
    }
    color += vAlbedo * lamps;
#endif
#if TEXTURED
    color *= texture(uTexture, vUv).rgb;
#endif
    fragColor = vec4(mix(color, uFogColor, vBaseFog.a), 1.0);
}
)";

const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

// Depth only: no colour is written, which lets the rasteriser skip all colour work.
const char* const kDepthFragment = R"(
void main() {
}
)";

// The sky: a gradient from the horizon to the zenith behind everything, with a glow round the sun.
// The far-plane point is interpolated in homogeneous form (linear across the screen) and divided
// per pixel, which is cheaper than a matrix product per pixel.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec4 vFar;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vFar = uInverseViewProjection * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec4 vFar;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uTowardsSun;
uniform vec3 uSunColor;
uniform float uSunGlow;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vFar.xyz / vFar.w - uCameraPosition);
    float up = dir.y;
    vec3 color = up >= 0.0 ? mix(uHorizon, uZenith, sqrt(up)) : mix(uHorizon, uGround, clamp(-up * 4.0, 0.0, 1.0));
    float s = max(dot(dir, uTowardsSun), 0.0);
    float s4 = s * s;
    s4 *= s4;
    float s16 = s4 * s4;
    s16 *= s16;
    float s48 = s16 * s16 * s16;
    color += uSunColor * (uSunGlow * (s48 * 0.5 + smoothstep(0.9992, 0.9996, s)));
    fragColor = vec4(color, 1.0);
}
)";

// Stretches the reduced-resolution scene over the window: a plain texture read, filtered as the
// scene's texture is set (nearest, or linear for the smooth upscale), which a software rasteriser
// does for less than a texel fetch at worked-out coordinates.
const char* const kPresentVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const kPresentFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uScene, vUv).rgb, 1.0);
}
)";

// Particles: camera-facing soft discs, four corners each (the corner from the vertex number).
const char* const kParticleVertex = R"(
layout(location = 0) in vec4 aCenterSize;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vec3 world = aCenterSize.xyz + (uCameraRight * corner.x + uCameraUp * corner.y) * (aCenterSize.w * 0.5);
    vCorner = corner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r2 = dot(vCorner, vCorner);
    float coverage = clamp((1.0 - r2) * 3.0, 0.0, 1.0);
    if (coverage <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

// Lines: unlit coloured triangles already in world space.
const char* const kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kLineFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// UI quads in screen pixels (top left origin). Each vertex names the texture slot it samples
// (0: plain white, 1..4: the draw's textures) and whether that texture is a coverage mask (the font
// atlas), which tints by its single channel, or a colour image, which multiplies.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform vec2 uScreenSize;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = vec4(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0, 0.0, 1.0);
}
)";

// One texture per call: a software rasteriser samples every texture a program names on every
// pixel, whichever branch the pixel takes. A coverage texture (text) holds its alpha in red.
const char* const kUiFragment = R"(
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
uniform float uCoverage;
out vec4 fragColor;
void main() {
#if FLAT
    fragColor = vColor;
#else
    vec4 t = texture(uTexture, vUv);
    fragColor = vColor * mix(t, vec4(1.0, 1.0, 1.0, t.r), uCoverage);
#endif
}
)";

}  // namespace sl::detail::shaders
