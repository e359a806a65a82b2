// Draws a small known scene through the real window and renderer under a virtual display and checks
// a few pixels of the picture it writes: the sky at the top, a sunlit box in the middle, its shadow
// on the ground, a street light's pool of light, and the UI drawn over it all at full resolution.
#include "Picture.h"
#include "VirtualDisplay.h"

#include "engine/core/Engine.h"
#include "engine/app/AppWindow.h"
#include "engine/render/Render.h"
#include "engine/render/detail/FramePlan.h"
#include "engine/render/detail/StaticBatcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

using namespace sl;
using sl::test::Picture;

namespace {

constexpr int kWidth = 640, kHeight = 360;
constexpr std::uint32_t kGreen = 0x00FF00FF, kYellow = 0xFFFF00FF;

struct SceneChoice {
    bool sun = true;
    bool streetLight = false;
    ShadowQuality shadows = ShadowQuality::Low;
    std::vector<ShadowQuality> shadowsBefore;  // the shadow quality of the first frames, one each, before `shadows`
    float renderScale = 1;
    bool gles = false;
    std::string preset = "high";
    bool particles = false;  // two still green discs 1 m across, one over the other, left of the box
    bool staticPost = false;  // a static post to the right of the box, casting its own shadow
    bool boxMoves = false;    // the box is lifted and carried off to the left after the first frame
    bool texturedBox = false;  // the box is white under a green texture, and shows from the second frame
    bool lateStaticBox = false;  // a static blue box right of the box, shown from the second frame
    // A static blue box 40 m behind the camera, out of view and of the sun's square when the
    // static geometry is built; from the second frame the camera turns round to look at it.
    bool turnToABoxBehind = false;
    std::size_t* staticVerticesKept = nullptr;  // if set: the static chunks' vertices held after the last frame
};

constexpr Vector3 kBoxMovesTo{-3, 1.5f, -2};  // up in the air, so its shadow shows under it

constexpr float kParticleX = -2.5f, kParticleY = 2.2f;

Palette testPalette() {
    Palette p;
    p.skyZenith = Rgba(0.15f, 0.35f, 0.85f);
    p.skyHorizon = Rgba(0.70f, 0.80f, 0.92f);
    p.ambientSky = Rgba(0.30f, 0.32f, 0.38f);
    p.ambientGround = Rgba(0.20f, 0.18f, 0.15f);
    p.fogStart = 150;
    p.fogEnd = 400;
    return p;
}

// Turns an inactive object on in the second frame: the renderer meets it in a running scene.
struct ShowOnSecondFrame : Component {
    GameObject* target;
    int frames = 0;
    explicit ShowOnSecondFrame(GameObject* t) : target(t) {}
    void onUpdate() override {
        if (++frames == 2) target->setActive(true);
    }
};

// The UI the test hands the renderer: an opaque green bar at the top left, and a yellow bar
// masked by a coverage texture (left half covered, right half not), as text glyphs are drawn.
struct HandMadeUi {
    UiDrawList list;
    UiBitmap mask;
    HandMadeUi() {
        list.screenWidth = kWidth;
        list.screenHeight = kHeight;
        list.quads.push_back({10, 10, 110, 60, 0, 0, 1, 1, kGreen, 0});
        list.quads.push_back({200, 300, 400, 340, 0, 0, 1, 1, kYellow, 1});
        mask.width = 4;
        mask.height = 1;
        mask.channels = 1;
        mask.pixels = {255, 255, 0, 0};
        mask.version = 1;
    }
    UiSource source() {
        return {[this] { return &list; }, [this](std::uint32_t id) { return id == 1 ? &mask : nullptr; }};
    }
};

struct Shot {
    Picture picture;
    std::string api;  // what the renderer drew with
    std::function<Vector3(const Vector3&)> toScreen;  // world to screen points (bottom-left origin)
};

// Builds the scene, runs the window until frame 3 and reads the picture back.
Shot render(const SceneChoice& choice) {
    test::TempDir dir;
    Engine engine;
    auto& renderer = engine.addSystem(std::make_unique<RenderSystem>());
    renderer.setPalette(testPalette());
    HandMadeUi ui;
    renderer.setUiSource(ui.source());

    GameObject& camObject = engine.createObject("camera");
    Camera& camera = camObject.addComponent<Camera>();
    camera.isMain = true;
    camera.fieldOfView = 60;
    camObject.transform().setPosition({0, 2.5f, -7});
    camObject.transform().lookAt({0, 0.5f, 0});

    if (choice.sun) {
        GameObject& sun = engine.createObject("sun");
        // From the front right, high up: the box's front is lit and its shadow falls to its left
        // and behind it on the ground.
        sun.transform().setForward(Vector3{-0.6f, -1, 0.8f}.normalized());
        Light& l = sun.addComponent<Light>(Light::Kind::Directional);
        l.color = Rgba(1, 0.95f, 0.85f);
        l.intensity = 1;
    }
    auto& ground = engine.createObject("ground").addComponent<MeshRenderer>(
        primitives::plane({60, 60}, 12), Material::make("ground", Rgba(0.55f, 0.55f, 0.52f)));
    ground.setStatic(true);
    GameObject& box = engine.createObject("box");
    box.transform().setPosition({0, 0.5f, 0});
    if (choice.texturedBox) {
        auto green = std::make_shared<Texture>();
        green->width = green->height = 2;
        for (int i = 0; i < 4; ++i) green->rgba.insert(green->rgba.end(), {20, 230, 20, 255});
        auto material = std::make_shared<Material>();
        material->name = "green box";
        material->texture = green;
        box.addComponent<MeshRenderer>(primitives::box({1.6f, 1, 1.6f}), material);
        // Out of the first frame: the renderer meets its first textured draw in a running scene.
        box.setActive(false);
        engine.createObject("show box").addComponent<ShowOnSecondFrame>(&box);
    } else {
        box.addComponent<MeshRenderer>(primitives::box({1.6f, 1, 1.6f}), Material::make("box", Rgba(0.8f, 0.15f, 0.1f)));
    }
    if (choice.lateStaticBox) {
        GameObject& late = engine.createObject("late static box");
        late.transform().setPosition({2.5f, 0.5f, 0});
        late.addComponent<MeshRenderer>(primitives::box({1, 1, 1}), Material::make("blue", Rgba(0.1f, 0.2f, 0.9f)))
            .setStatic(true);
        late.setActive(false);
        engine.createObject("show static box").addComponent<ShowOnSecondFrame>(&late);
    }
    if (choice.turnToABoxBehind) {
        GameObject& behind = engine.createObject("box behind");
        behind.transform().setPosition({0, 1.5f, -47});
        behind.addComponent<MeshRenderer>(primitives::box({3, 3, 3}), Material::make("blue", Rgba(0.1f, 0.2f, 0.9f)))
            .setStatic(true);
        struct TurnOnSecondFrame : Component {
            int frames = 0;
            void onUpdate() override {
                if (++frames == 2) transform().lookAt({0, 1.5f, -47});
            }
        };
        camObject.addComponent<TurnOnSecondFrame>();
    }
    if (choice.staticPost) {
        GameObject& post = engine.createObject("post");
        post.transform().setPosition({3.5f, 0.75f, -3.2f});
        auto& r = post.addComponent<MeshRenderer>(primitives::box({0.6f, 1.5f, 0.6f}),
                                                  Material::make("post", Rgba(0.3f, 0.3f, 0.6f)));
        r.setStatic(true);
    }
    struct Carrier : Component {
        int frames = 0;
        void onUpdate() override {
            if (++frames == 2) transform().setPosition(kBoxMovesTo);
        }
    };
    if (choice.boxMoves) box.addComponent<Carrier>();
    if (choice.streetLight) {
        GameObject& lamp = engine.createObject("lamp");
        lamp.transform().setPosition({3, 0.8f, -1.5f});
        Light& l = lamp.addComponent<Light>(Light::Kind::Point);
        l.color = Rgba(1, 0.8f, 0.5f);
        l.intensity = 2;
        l.range = 3;
    }

    if (choice.particles) {
        ParticleSettings p;
        p.duration = 100;
        p.bursts = {{0, 2}};
        p.lifetime = {100, 100};
        p.speed = {0, 0};
        p.size = {1, 1};
        p.startColorA = p.startColorB = p.endColor = Rgba(0.1f, 0.9f, 0.1f);
        GameObject& o = engine.createObject("particles");
        o.transform().setPosition({kParticleX, kParticleY, 0});
        o.addComponent<ParticleSystem>(p);
    }

    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    options.graphicsPreset = choice.preset;
    options.renderScale = choice.renderScale;
    options.useGles = choice.gles;
    options.screenshotPath = (dir.path / "frame.png").string();
    options.screenshotFrame = 3;
    // Shadow quality is not part of the window options: set it once the window has set the preset.
    struct ShadowSetter : Component {
        ShadowQuality q;
        std::vector<ShadowQuality> before;
        std::string* api;
        std::size_t frame = 0;
        ShadowSetter(ShadowQuality s, std::vector<ShadowQuality> b, std::string* a) : q(s), before(std::move(b)), api(a) {}
        void onUpdate() override {
            RenderSystem* r = engine().system<RenderSystem>();
            GraphicsSettings g = r->graphics();
            g.shadows = frame < before.size() ? before[frame] : q;
            ++frame;
            r->setGraphics(g);
            *api = r->graphicsApi();
        }
    };
    Shot shot;
    engine.createObject("settings").addComponent<ShadowSetter>(choice.shadows, choice.shadowsBefore, &shot.api);

    const int code = runWindowed(engine, options);
    EXPECT_EQ(code, 0);
    if (choice.staticVerticesKept) {
        *choice.staticVerticesKept = 0;
        for (const auto& chunk : renderer.lastPlan().statics->chunks())
            *choice.staticVerticesKept += chunk.vertices.size() + chunk.indices.size();
    }
    shot.picture = Picture::load(options.screenshotPath);
    const Matrix4 vp = camera.viewProjection();
    shot.toScreen = [vp](const Vector3& w) {
        const Vector3 ndc = vp.projectPoint(w);
        return Vector3{(ndc.x * 0.5f + 0.5f) * kWidth, (ndc.y * 0.5f + 0.5f) * kHeight, 0};
    };
    return shot;
}

float brightness(const Rgba& c) { return (c.r + c.g + c.b) / 3.0f; }

void expectNearColor(const Rgba& c, std::uint32_t rgba, float tol) {
    const Rgba want = Rgba::bytes((rgba >> 24) & 255, (rgba >> 16) & 255, (rgba >> 8) & 255);
    EXPECT_NEAR(c.r, want.r, tol);
    EXPECT_NEAR(c.g, want.g, tol);
    EXPECT_NEAR(c.b, want.b, tol);
}

void expectSceneBasics(const Shot& shot) {
    const Picture& p = shot.picture;
    ASSERT_EQ(p.width, kWidth);
    ASSERT_EQ(p.height, kHeight);
    // Sky at the top: between the horizon and zenith colours, bluest channel highest.
    const Rgba sky = p.at(kWidth / 2, 4);
    const Palette pal = testPalette();
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GE(sky.r, pal.skyZenith.r - 0.02f);
    EXPECT_LE(sky.r, pal.skyHorizon.r + 0.02f);
    EXPECT_GE(sky.g, pal.skyZenith.g - 0.02f);
    EXPECT_LE(sky.g, pal.skyHorizon.g + 0.02f);
    // The box's front face at the centre of the box: red, and more than the ambient light makes it.
    const Vector3 front = shot.toScreen({0, 0.5f, -0.8f});
    const Rgba box = p.atBottomUp(front.x, front.y);
    EXPECT_GT(box.r, 0.45f);
    EXPECT_GT(box.r, 2.5f * box.g);
    EXPECT_GT(box.r, 2.5f * box.b);
    // The UI's green bar, top left in the UI's own top-left pixels.
    expectNearColor(p.at(60, 35), kGreen, 0.02f);
    // The masked yellow bar: covered on the left, the scene shows through on the right.
    expectNearColor(p.at(240, 320), kYellow, 0.03f);
    const Rgba uncovered = p.at(360, 320);
    EXPECT_LT(uncovered.g, 0.9f);
}

}  // namespace

TEST(Screenshot, SkyLitBoxAndUiAreWhereTheyBelong) {
    SL_REQUIRE_DISPLAY();
    const Shot lit = render({});
    ASSERT_FALSE(lit.picture.empty()) << "no screenshot was written";
    EXPECT_EQ(lit.api, "OpenGL 3.3 core");
    expectSceneBasics(lit);

    // Without the sun the same face is only lit by the sky: clearly darker.
    SceneChoice dark;
    dark.sun = false;
    const Shot unlit = render(dark);
    ASSERT_FALSE(unlit.picture.empty());
    const Vector3 front = lit.toScreen({0, 0.5f, -0.8f});
    EXPECT_GT(lit.picture.atBottomUp(front.x, front.y).r - unlit.picture.atBottomUp(front.x, front.y).r, 0.15f);
}

// A texture multiplies the lit colour, also when the first textured thing appears after the
// scene has been drawing (its shader variants are built then), at every preset.
TEST(Screenshot, ATexturedBoxThatAppearsLaterShowsItsTexture) {
    SL_REQUIRE_DISPLAY();
    for (const char* preset : {"low", "medium", "high"}) {
        SceneChoice choice;
        choice.texturedBox = true;
        choice.preset = preset;
        const Shot shot = render(choice);
        ASSERT_FALSE(shot.picture.empty()) << preset;
        const Vector3 front = shot.toScreen({0, 0.5f, -0.8f});
        const Rgba box = shot.picture.atBottomUp(front.x, front.y);
        EXPECT_GT(box.g, 0.35f) << preset;
        EXPECT_GT(box.g, 2.5f * box.r) << preset;
        EXPECT_GT(box.g, 2.5f * box.b) << preset;
    }
}

// Both shadow looks: filtered edges (high) and plain lookups (medium, at half resolution).
// Particles are camera-facing discs of their size, each blend drawn in one call over their corners.
TEST(Screenshot, ParticlesAreDiscsOfTheirSize) {
    SL_REQUIRE_DISPLAY();
    SceneChoice choice;
    choice.particles = true;
    const Shot shot = render(choice);
    ASSERT_FALSE(shot.picture.empty());
    const Vector3 centre = shot.toScreen({kParticleX, kParticleY, 0});
    const Vector3 edge = shot.toScreen({kParticleX + 0.5f, kParticleY, 0});
    const float radius = std::fabs(edge.x - centre.x);
    ASSERT_GT(radius, 10.0f);
    const Rgba mid = shot.picture.atBottomUp(centre.x, centre.y);
    EXPECT_GT(mid.g, 0.75f);
    EXPECT_LT(mid.r, 0.3f);
    // Inside the disc near its rim on all four sides, and sky or ground (nothing green) outside it.
    for (const auto& [dx, dy] : {std::pair{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}}) {
        const Rgba in = shot.picture.atBottomUp(centre.x + dx * radius * 0.6f, centre.y + dy * radius * 0.6f);
        EXPECT_GT(in.g, in.b + 0.2f) << "inside at " << dx << "," << dy;
        const Rgba out = shot.picture.atBottomUp(centre.x + dx * radius * 1.4f, centre.y + dy * radius * 1.4f);
        EXPECT_LT(out.g, out.b + 0.1f) << "outside at " << dx << "," << dy;
    }
}

namespace {

// The scene as chosen, then the same scene with shadows off: what the shadows darken.
std::pair<Shot, Shot> renderWithAndWithoutShadows(const SceneChoice& on) {
    SceneChoice off = on;
    off.shadows = ShadowQuality::Off;
    return {render(on), render(off)};
}

}  // namespace

TEST(Screenshot, TheSunCastsTheBoxsShadowOnTheGround) {
    SL_REQUIRE_DISPLAY();
    for (const char* preset : {"high", "medium"}) {
        SCOPED_TRACE(preset);
        SceneChoice on;
        on.preset = preset;
        on.renderScale = 0;  // the preset's
        const std::pair<Shot, Shot> shots = renderWithAndWithoutShadows(on);
        const Shot& with = shots.first;
        const Shot& without = shots.second;
        ASSERT_FALSE(with.picture.empty());
        ASSERT_FALSE(without.picture.empty());
        // The sun comes from the front right and above, so the ground just left of the box is in its
        // shadow; ground well to the right is lit either way.
        const Vector3 shaded = with.toScreen({-1.1f, 0, 0.2f});
        const Vector3 open = with.toScreen({2.5f, 0, -1});
        const float inShadow = brightness(with.picture.atBottomUp(shaded.x, shaded.y));
        const float noShadows = brightness(without.picture.atBottomUp(shaded.x, shaded.y));
        EXPECT_LT(inShadow, noShadows - 0.1f);
        EXPECT_NEAR(brightness(with.picture.atBottomUp(open.x, open.y)),
                    brightness(without.picture.atBottomUp(open.x, open.y)), 0.02f);
    }
}

// Static and moving casters share the sun's map: both shadows show, and a moving caster carried
// away takes its shadow with it, while the static one stays.
TEST(Screenshot, StaticAndMovingShadowsShowAndAMovedCasterLeavesNoShadowBehind) {
    SL_REQUIRE_DISPLAY();
    for (const char* preset : {"high", "medium"}) {
        SCOPED_TRACE(preset);
        SceneChoice on;
        on.preset = preset;
        on.renderScale = 0;
        on.staticPost = true;
        on.boxMoves = true;
        const std::pair<Shot, Shot> shots = renderWithAndWithoutShadows(on);
        const Shot& with = shots.first;
        const Shot& without = shots.second;
        ASSERT_FALSE(with.picture.empty());
        ASSERT_FALSE(without.picture.empty());
        const auto darkening = [&](const Vector3& ground) {
            const Vector3 p = with.toScreen(ground);
            return brightness(without.picture.atBottomUp(p.x, p.y)) - brightness(with.picture.atBottomUp(p.x, p.y));
        };
        EXPECT_GT(darkening({2.95f, 0, -2.75f}), 0.1f) << "the static post's shadow";
        EXPECT_GT(darkening({-3.9f, 0, -0.8f}), 0.1f) << "the box's shadow where it was carried";
        EXPECT_NEAR(darkening({-1.1f, 0, 0.2f}), 0.0f, 0.02f) << "where the box's shadow fell before it moved";
    }
}

// The merged static geometry is drawn from the device's copy: the batcher lets go of its own once
// uploaded, and a static thing that appears later (a rebuild) is drawn as well as the ground.
TEST(Screenshot, StaticGeometryDrawsFromTheDeviceCopyAlsoAfterARebuild) {
    SL_REQUIRE_DISPLAY();
    SceneChoice choice;
    choice.lateStaticBox = true;
    std::size_t kept = 1;
    choice.staticVerticesKept = &kept;
    const Shot shot = render(choice);
    ASSERT_FALSE(shot.picture.empty());
    expectSceneBasics(shot);
    EXPECT_EQ(kept, 0u) << "the batcher holds no copy of what the device has";
    const Vector3 late = shot.toScreen({2.5f, 0.5f, -0.5f});
    const Rgba blue = shot.picture.atBottomUp(late.x, late.y);
    EXPECT_GT(blue.b, 0.3f);
    EXPECT_GT(blue.b, 2.0f * blue.r);
    SceneChoice turn;
    turn.turnToABoxBehind = true;
    turn.shadows = ShadowQuality::Off;  // nor drawn into a shadow map before the turn
    const Shot behind = render(turn);
    ASSERT_FALSE(behind.picture.empty());
    const Rgba far = behind.picture.at(kWidth / 2, kHeight / 2);
    EXPECT_GT(far.b, 2.0f * far.r) << "the box that was out of view when the level was built";
    const Vector3 ground = shot.toScreen({-2.5f, 0, -2.5f});
    const Rgba g = shot.picture.atBottomUp(ground.x, ground.y);
    EXPECT_GT(brightness(g), 0.2f) << "the ground, built on the first frame, still draws";
    EXPECT_NEAR(g.r, g.g, 0.08f) << "grey ground, not sky";
}

// Shadows turned off and on again while the scene draws: the shaders let go for the other quality
// are built again, and the box and its shadow are back.
TEST(Screenshot, ShadowsTurnedOffAndOnAgainComeBack) {
    SL_REQUIRE_DISPLAY();
    SceneChoice again;
    again.preset = "medium";
    again.renderScale = 0;
    again.shadowsBefore = {ShadowQuality::Low, ShadowQuality::Off};
    SceneChoice off = again;
    off.shadowsBefore.clear();
    off.shadows = ShadowQuality::Off;
    const Shot with = render(again);
    const Shot without = render(off);
    ASSERT_FALSE(with.picture.empty());
    ASSERT_FALSE(without.picture.empty());
    expectSceneBasics(with);
    const Vector3 shaded = with.toScreen({-1.1f, 0, 0.2f});
    EXPECT_LT(brightness(with.picture.atBottomUp(shaded.x, shaded.y)),
              brightness(without.picture.atBottomUp(shaded.x, shaded.y)) - 0.1f);
}

TEST(Screenshot, AStreetLightBrightensTheGroundUnderIt) {
    SL_REQUIRE_DISPLAY();
    SceneChoice night;
    night.sun = false;
    SceneChoice lamp = night;
    lamp.streetLight = true;
    const Shot dark = render(night);
    const Shot lit = render(lamp);
    ASSERT_FALSE(dark.picture.empty());
    ASSERT_FALSE(lit.picture.empty());
    const Vector3 under = lit.toScreen({3, 0, -1.5f});
    const Vector3 far = lit.toScreen({-3, 0, 3});
    EXPECT_GT(brightness(lit.picture.atBottomUp(under.x, under.y)),
              brightness(dark.picture.atBottomUp(under.x, under.y)) + 0.2f);
    EXPECT_NEAR(brightness(lit.picture.atBottomUp(far.x, far.y)), brightness(dark.picture.atBottomUp(far.x, far.y)),
                0.01f)
        << "beyond its range the lamp adds nothing";
}

// At half resolution the scene is stretched, but the UI stays sharp at full resolution.
TEST(Screenshot, TheRenderScaleLowersTheSceneButNotTheUi) {
    SL_REQUIRE_DISPLAY();
    SceneChoice half;
    half.renderScale = 0.5f;
    const Shot shot = render(half);
    ASSERT_FALSE(shot.picture.empty());
    expectSceneBasics(shot);
    expectNearColor(shot.picture.at(10, 10), kGreen, 0.02f);
    expectNearColor(shot.picture.at(109, 59), kGreen, 0.02f);
    EXPECT_LT(shot.picture.at(9, 35).g, 0.95f) << "one pixel left of the bar is not green";
    EXPECT_LT(shot.picture.at(110, 35).g, 0.95f);
}

// Stretched to the window, the half-resolution scene repeats each of its pixels over a 2 x 2 block
// unless the preset asks for the smooth upscale, which blends neighbours across the box's edges.
TEST(Screenshot, TheUpscaleRepeatsPixelsOrBlendsThemAsThePresetSays) {
    SL_REQUIRE_DISPLAY();
    // Pairs of window pixels in one scene pixel (x even and the next) whose colours differ, in the
    // rows of the box, away from the UI's bars.
    const auto splitPairs = [](const Picture& p) {
        int split = 0;
        for (int y = 100; y < 290; ++y)
            for (int x = 120; x + 1 < kWidth; x += 2) {
                const Rgba a = p.at(x, y), b = p.at(x + 1, y);
                if (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.02f) ++split;
            }
        return split;
    };
    SceneChoice nearest;
    nearest.preset = "medium";
    nearest.renderScale = 0.5f;
    SceneChoice smooth = nearest;
    smooth.preset = "high";
    smooth.shadows = ShadowQuality::Low;
    const Shot blocky = render(nearest);
    const Shot blended = render(smooth);
    ASSERT_FALSE(blocky.picture.empty());
    ASSERT_FALSE(blended.picture.empty());
    expectSceneBasics(blocky);
    expectSceneBasics(blended);
    EXPECT_EQ(splitPairs(blocky.picture), 0);
    EXPECT_GT(splitPairs(blended.picture), 20);
}

// The same renderer through OpenGL ES 3.0, as phones run it: every shader builds and the picture
// shows the same things.
TEST(Screenshot, OpenGlEsDrawsTheSameScene) {
    SL_REQUIRE_DISPLAY();
    SceneChoice es;
    es.gles = true;
    const Shot shot = render(es);
    ASSERT_FALSE(shot.picture.empty()) << "the ES renderer wrote no screenshot";
    EXPECT_EQ(shot.api, "OpenGL ES 3.0");
    expectSceneBasics(shot);
}
