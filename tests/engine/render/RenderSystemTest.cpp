/*
 * Checks what the renderer decides to draw by reading its frame plan and counters rather than
 * pixels. Tests place objects, lights and a camera, then step the engine once, which makes the
 * renderer plan a frame from the scene as it stands; a later change shows only after another step.
 * Moving pieces appear as copies in instance groups, static ones as merged chunks, and the opaque
 * list refers to both by index. Colours identify materials, since copies and chunk vertices carry
 * them as bytes.
 */
#include "RenderTestScene.h"

#include "engine/core/Log.h"
#include "engine/render/detail/StaticBatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace sl;
using sl::test::RenderTestScene;

TEST(RenderSystem, DrawsOnlyEnabledRenderersOnActiveObjects) {
    RenderTestScene s;
    MeshRenderer& a = s.box({0, 0, 10});
    MeshRenderer& b = s.box({1, 0, 10});
    EXPECT_EQ(s.frame().visibleRenderers, 2);
    a.setEnabled(false);
    EXPECT_EQ(s.frame().visibleRenderers, 1);
    EXPECT_EQ(s.drawnWith(s.red), 1);
    a.setEnabled(true);
    b.gameObject().setActive(false);
    EXPECT_EQ(s.frame().visibleRenderers, 1);
    // The other box is still inactive, so destroying this one must bring the count to zero.
    s.engine.destroy(a.gameObject());
    EXPECT_EQ(s.frame().visibleRenderers, 0);
    EXPECT_EQ(s.drawnWith(s.red), 0);
}

TEST(RenderSystem, ThingsOutsideTheViewAreCulled) {
    RenderTestScene s;
    s.box({0, 0, 10});    // ahead
    s.box({0, 0, -10});   // behind
    // With a 60 degree field of view, the view at z = 10 reaches only about 5.8 units above and
    // below the centre, so 60 units sideways is out for any ordinary screen shape.
    s.box({60, 0, 10});   // far to the right
    s.box({0, 0, 500});   // beyond the far clip
    const auto& plan = s.frame();
    EXPECT_EQ(plan.visibleRenderers, 1);
    EXPECT_EQ(plan.culledRenderers, 3);
    // Turning the camera round brings the one behind into view.
    s.cameraObject.transform().setRotation(Quaternion::euler(0, 180, 0));
    // The camera now looks along -Z, so the three boxes with positive z are behind it and only the
    // one at z = -10 remains.
    EXPECT_EQ(s.frame().visibleRenderers, 1);
    EXPECT_EQ(s.renderer.lastFrame().visibleRenderers, 1);
}

// Copies of one untextured mesh share one instanced draw whatever their flat colours; a textured
// material needs a draw of its own.
TEST(RenderSystem, CopiesOfAMeshAreOneInstancedDraw) {
    RenderTestScene s;
    // Five columns by four rows, x from -2 to 2 and y from 0 to 3, close enough together at z = 15
    // for every copy to be in view.
    for (int i = 0; i < 20; ++i) s.box({static_cast<float>(i % 5) - 2, static_cast<float>(i / 5), 15});
    for (int i = 0; i < 3; ++i) s.box({static_cast<float>(i), -2, 15}, s.grey);
    auto checker = std::make_shared<Texture>();
    checker->width = checker->height = 2;
    checker->rgba.assign(16, 255);
    auto textured = std::make_shared<Material>();
    textured->texture = checker;
    s.box({3, 3, 15}, textured);
    const auto& plan = s.frame();
    EXPECT_EQ(s.groupsDrawn(), 2);
    EXPECT_EQ(s.drawnWith(s.red), 20);
    EXPECT_EQ(s.drawnWith(s.grey), 3);
    // Each copy's placement is its object's: the translation column is the object's position.
    std::set<float> greyXs;
    // Copies hold their colour as bytes, so the material's float colour must go through the same
    // conversion before it is compared.
    const detail::Rgba8 grey = detail::Rgba8::from(s.grey->color);
    for (const auto& g : *plan.groups)
        for (const auto& copy : g.inView)
            if (copy.color.r == grey.r && copy.color.g == grey.g) greyXs.insert(copy.placement.m[12]);
    EXPECT_EQ(greyXs, (std::set<float>{0, 1, 2}));
    // 23 flat boxes in two colours make one draw and the textured box the other.
    EXPECT_EQ(plan.opaque.size(), 2u);
}

TEST(RenderSystem, OpaqueDrawsGoNearestFirst) {
    RenderTestScene s;
    auto ball = primitives::sphere();
    // Made before the nearer ball, so creation order would give the wrong result. By distance the
    // draws are the ball at 5, this box at 40 and the static chunk at 80.
    s.box({0, 0, 40});
    GameObject& near = s.engine.createObject("ball");
    near.transform().setPosition({0, 0, 5});
    near.addComponent<MeshRenderer>(ball, s.grey);
    s.box({2, 0, 80}, s.red, true);
    const auto& plan = s.frame();
    ASSERT_EQ(plan.opaque.size(), 3u);
    for (std::size_t i = 1; i < plan.opaque.size(); ++i) EXPECT_LE(plan.opaque[i - 1].distance, plan.opaque[i].distance);
    EXPECT_FALSE(plan.opaque[0].isChunk);
    EXPECT_EQ((*plan.groups)[static_cast<std::size_t>(plan.opaque[0].index)].mesh, ball);
    EXPECT_TRUE(plan.opaque[2].isChunk);
}

namespace {

// Counts a chunk's triangles by the colour of their first vertex. Merging bakes each flat
// material's colour into the vertices, so this is how pieces can still be told apart afterwards.
int trianglesColoured(const detail::StaticChunk& c, const std::shared_ptr<const Material>& m) {
    const detail::Rgba8 want = detail::Rgba8::from(m->color);
    int n = 0;
    for (std::size_t i = 0; i < c.indices.size(); i += 3) {
        const auto& v = c.vertices[c.indices[i]].color;
        if (v.r == want.r && v.g == want.g && v.b == want.b) ++n;
    }
    return n;
}

}  // namespace

TEST(RenderSystem, StaticGeometryIsMergedPerArea) {
    RenderTestScene s;
    // Six columns and five rows, x from 0 to 5 and z from 10 to 14. With areas of 32 units these
    // share one area with the grey row, while z = 250 falls in area 7 along z.
    for (int i = 0; i < 30; ++i) s.box({static_cast<float>(i % 6), 0, 10.0f + static_cast<float>(i / 6)}, s.red, true);
    for (int i = 0; i < 10; ++i) s.box({static_cast<float>(i), 2, 12}, s.grey, true);
    MeshRenderer& farAway = s.box({0, 0, 250}, s.grey, true);  // another area of the level
    const auto& plan = s.frame();
    const auto& chunks = plan.statics->chunks();
    ASSERT_EQ(chunks.size(), 2u) << "flat materials share their area's chunk";
    // Chunk order isn't relied on; the near one is found by its area's index.
    const detail::StaticChunk& near = chunks[0].cellZ == 0 ? chunks[0] : chunks[1];
    EXPECT_EQ(near.triangleCount(), 40 * 12);
    EXPECT_EQ(trianglesColoured(near, s.red), 30 * 12);
    EXPECT_EQ(trianglesColoured(near, s.grey), 10 * 12);
    EXPECT_EQ(plan.staticInView.size(), 1u) << "the far area is past the far clip";
    EXPECT_EQ(plan.visibleRenderers, 0) << "merged pieces are not drawn one by one";

    // Hiding a static piece rebuilds without it.
    farAway.gameObject().setActive(false);
    EXPECT_EQ(s.frame().statics->chunks().size(), 1u);
    // Taken after the rebuild that dropped the far box, so the idle frame that follows must leave
    // the version as it is.
    const unsigned built = s.renderer.lastPlan().statics->builtVersion();
    s.frame();
    EXPECT_EQ(s.renderer.lastPlan().statics->builtVersion(), built) << "nothing changed: no rebuild";
}

TEST(RenderSystem, StaticCastersLeadTheirChunkAndTexturedMaterialsStayApart) {
    RenderTestScene s;
    MeshRenderer& floor = s.box({0, -1, 10}, s.grey, true);
    // Set before the first frame, so the first merge already sees it.
    floor.castShadows = false;
    s.box({1, 0, 10}, s.red, true);
    auto texture = std::make_shared<Texture>();
    texture->width = texture->height = 1;
    texture->rgba = {200, 100, 50, 255};
    auto brick = std::make_shared<Material>();
    brick->texture = texture;
    s.box({2, 0, 10}, brick, true);
    const auto& chunks = s.frame().statics->chunks();
    ASSERT_EQ(chunks.size(), 2u);
    const auto& flat = chunks[0].texture ? chunks[1] : chunks[0];
    const auto& textured = chunks[0].texture ? chunks[0] : chunks[1];
    EXPECT_EQ(textured.texture, texture);
    EXPECT_EQ(textured.triangleCount(), 12);
    ASSERT_EQ(flat.triangleCount(), 24);
    // Casting triangles are put at the front of the index list and this count marks where they
    // end: 36 of the 72 indices here. The floor was added first, so a red first vertex below shows
    // that casting, not creation, sets the order.
    EXPECT_EQ(flat.castingIndexCount, 12u * 3u) << "only the red box casts";
    EXPECT_EQ(trianglesColoured(flat, s.red), 12);
    // The casters come first.
    const detail::Rgba8 red = detail::Rgba8::from(s.red->color);
    EXPECT_EQ(flat.vertices[flat.indices[0]].color.r, red.r);
}

// A floor larger than an area is split along the areas, so each part is culled and lit on its own.
TEST(RenderSystem, LargeStaticPiecesAreSplitBetweenAreas) {
    RenderTestScene s;
    GameObject& ground = s.engine.createObject("ground");
    // The plane spans -64 to 64 on both axes. Its 16 by 16 squares are 8 units wide, so their
    // edges fall on the area borders and every area gets 4 by 4 of them.
    ground.addComponent<MeshRenderer>(primitives::plane({128, 128}, 16), s.grey).setStatic(true);
    const auto& chunks = s.frame().statics->chunks();
    EXPECT_EQ(chunks.size(), 16u);  // 4 x 4 areas of 32 units
    int triangles = 0;
    for (const auto& c : chunks) {
        triangles += c.triangleCount();
        EXPECT_LE(c.bounds.max.x - c.bounds.min.x, detail::StaticBatcher::kCellSize + 1e-3f);
    }
    // Two triangles per square, 512 in all: splitting neither loses nor repeats any.
    EXPECT_EQ(triangles, 16 * 16 * 2);
    EXPECT_LT(s.renderer.lastPlan().staticInView.size(), chunks.size()) << "areas behind the camera are culled";
}

TEST(RenderSystem, EachDrawIsLitOnlyByTheLightsThatReachIt) {
    RenderTestScene s;
    s.box({-6, 0, 10}, s.red, true);
    s.box({40, 0, 40}, s.red, true);  // another area
    Light& lamp = s.light(Light::Kind::Point, {-6, 2, 10});
    // The first box is 2 units from the lamp and the second about 55, so only the first is within
    // range.
    lamp.range = 5;
    const auto& plan = s.frame();
    ASSERT_EQ(plan.pointLightCount, 1);
    ASSERT_EQ(plan.opaque.size(), 2u);
    for (const auto& d : plan.opaque) {
        const auto& b = plan.statics->chunks()[static_cast<std::size_t>(d.index)].bounds;
        // The sign of x tells which box a draw holds, so the check doesn't depend on the order of
        // the draws.
        EXPECT_EQ(d.lights, b.center().x < 0 ? 1 : 0);
    }
}

TEST(RenderSystem, ComponentsMadeBeforeTheRendererArePickedUp) {
    Engine e;
    GameObject& cam = e.createObject("camera");
    cam.addComponent<Camera>().isMain = true;
    GameObject& o = e.createObject("box");
    o.transform().setPosition({0, 0, 5});
    o.addComponent<MeshRenderer>(primitives::box(), Material::make("m", Rgba::white()));
    // A whole step passes with no renderer, so the camera and the box are already in the scene
    // when it is added.
    e.step(1.0f / 60);
    RenderSystem& r = e.addSystem(std::make_unique<RenderSystem>());
    r.setPlanWhenHeadless(true);
    e.step(1.0f / 60);
    EXPECT_EQ(r.lastFrame().visibleRenderers, 1);
    EXPECT_EQ(Camera::findMain(e), cam.getComponent<Camera>());
}

TEST(RenderSystem, BodyPiecesFollowTheirBonesAndHideTogether) {
    RenderTestScene s;
    GameObject& hips = s.engine.createObject("hips");
    GameObject& arm = s.engine.createObject("arm", &hips.transform());
    hips.transform().setPosition({0, 1, 10});
    arm.transform().setLocalPosition({0.3f, 0.4f, 0});
    BodyRenderer& body = hips.addComponent<BodyRenderer>();
    body.setMaterial(s.grey);
    body.addPiece(hips, s.cube, {0, 0.1f, 0});
    // Hangs 0.2 below the arm's joint, which is at (0.3, 1.4, 10) in the world.
    body.addPiece(arm, s.cube, {0, -0.2f, 0});
    EXPECT_EQ(s.frame().visibleRenderers, 2);
    EXPECT_EQ(s.drawnWith(s.grey), 2);

    // Bending the arm moves its piece with it: the piece's offset turns with the bone.
    arm.transform().setLocalRotation(Quaternion::euler(0, 0, 90));
    s.frame();
    bool found = false;
    for (const auto& g : *s.renderer.lastPlan().groups)
        for (const auto& copy : g.inView) {
            const Matrix4& m = copy.placement;
            const Vector3 p{m.m[12], m.m[13], m.m[14]};
            const Vector3 expected = arm.transform().transformPoint({0, -0.2f, 0});
            if ((p - expected).magnitude() < 1e-4f) found = true;
        }
    EXPECT_TRUE(found);

    // A new material repaints every piece; disabling hides them all (the camera does this).
    body.setMaterial(s.red);
    s.frame();
    EXPECT_EQ(s.drawnWith(s.red), 2);
    body.setEnabled(false);
    EXPECT_EQ(s.frame().visibleRenderers, 0);
    body.setEnabled(true);
    s.engine.destroy(arm);
    EXPECT_EQ(s.frame().visibleRenderers, 1) << "a piece whose bone is gone is skipped";
}

TEST(RenderSystem, TheNearestEnabledPointLightsAreLit) {
    RenderTestScene s;
    std::vector<Light*> lights;
    // Lights stand at z = 0, 4 and so on up to 44, more than the eight that are lit at once.
    for (int i = 0; i < 12; ++i) lights.push_back(&s.light(Light::Kind::Point, {0, 3, 4.0f * static_cast<float>(i)}));
    // Steps a new frame on each call, so it reflects whatever was changed just before. A set is
    // compared because the order of the lights doesn't matter.
    auto litZ = [&] {
        const auto& plan = s.frame();
        std::set<float> z;
        for (int i = 0; i < plan.pointLightCount; ++i) z.insert(plan.pointLights[static_cast<std::size_t>(i)].position.z);
        return z;
    };
    EXPECT_EQ(litZ(), (std::set<float>{0, 4, 8, 12, 16, 20, 24, 28}));
    lights[1]->setEnabled(false);  // switched off: the next one takes its place
    EXPECT_EQ(litZ(), (std::set<float>{0, 8, 12, 16, 20, 24, 28, 32}));
    s.cameraObject.transform().setPosition({0, 0, 44});
    // From z = 44 the nearest eight run back to 16. The disabled light at z = 4 is too far away to
    // matter here.
    EXPECT_EQ(litZ(), (std::set<float>{16, 20, 24, 28, 32, 36, 40, 44}));
    s.renderer.setGraphics(GraphicsSettings::preset("low"));
    // Low quality lowers the limit from eight lights to four.
    EXPECT_EQ(litZ().size(), 4u);
}

TEST(RenderSystem, TheSunCastsShadowsOnlyWhenQualityAllows) {
    RenderTestScene s;
    s.renderer.setGraphics(GraphicsSettings::preset("high"));
    EXPECT_FALSE(s.frame().shadow.enabled) << "no sun, no shadows";
    Light& sun = s.light(Light::Kind::Directional, {});
    sun.transform().setRotation(Quaternion::euler(45, 0, 0));
    sun.intensity = 1.2f;
    // The camera looks down the way the sunlight goes. A caster just behind it is out of view but
    // throws its shadow into view; one far off to the side throws it nowhere that is seen.
    s.cameraObject.transform().setPosition({0, 3, 0});
    s.cameraObject.transform().setRotation(Quaternion::euler(45, 0, 0));
    MeshRenderer& behind = s.box({0, 3, -2});
    s.box({-30, 3, 0});
    const auto& plan = s.frame();
    ASSERT_TRUE(plan.sun.present);
    EXPECT_NEAR((plan.sun.direction - sun.transform().forward()).magnitude(), 0.0f, 1e-5f);
    EXPECT_TRUE(plan.shadow.enabled);
    EXPECT_EQ(plan.shadow.mapSize, 2048);
    int casters = 0;
    // Shadow casters are listed apart from the copies in view, so a box can cast without being
    // drawn: one caster here, yet no visible renderers.
    for (const auto& g : *plan.groups) casters += static_cast<int>(g.castShadow.size());
    EXPECT_EQ(casters, 1);
    EXPECT_EQ(plan.visibleRenderers, 0);
    behind.castShadows = false;
    s.frame();
    casters = 0;
    for (const auto& g : *s.renderer.lastPlan().groups) casters += static_cast<int>(g.castShadow.size());
    EXPECT_EQ(casters, 0);
    s.renderer.setGraphics(GraphicsSettings::preset("low"));
    EXPECT_FALSE(s.frame().shadow.enabled);
    // The sun is switched off as a light here, which removes it from the plan altogether, whereas
    // low quality only dropped its shadows.
    sun.setEnabled(false);
    EXPECT_FALSE(s.frame().sun.present);
}

TEST(RenderSystem, CamerasLearnTheScreenSizeAndTheSceneUsesTheRenderScale) {
    RenderTestScene s;
    s.renderer.setScreenSize(1920, 1080);
    GraphicsSettings g;
    // Scales only the 3D scene: 1920 x 1080 becomes 960 x 540, while the camera and the screen
    // keep the full size.
    g.renderScale = 0.5f;
    s.renderer.setGraphics(g);
    const auto& plan = s.frame();
    EXPECT_EQ(s.camera.pixelWidth(), 1920);
    EXPECT_EQ(plan.sceneWidth, 960);
    EXPECT_EQ(plan.sceneHeight, 540);
    EXPECT_EQ(plan.screenWidth, 1920);
}

TEST(RenderSystem, WithoutAMainCameraOnlyTheBackgroundIsPlanned) {
    RenderTestScene s;
    s.box({0, 0, 10});
    // The scene's only camera, so no main camera is left and the box ahead can't be counted as
    // visible.
    s.camera.setEnabled(false);
    const auto& plan = s.frame();
    EXPECT_FALSE(plan.view.valid);
    EXPECT_EQ(plan.visibleRenderers, 0);
}

TEST(RenderSystem, TheNullRendererPlansNothingUnlessAsked) {
    RenderTestScene s;
    // The test scene turns headless planning on, so it has to be turned off again to see the
    // default.
    s.renderer.setPlanWhenHeadless(false);
    s.box({0, 0, 10});
    s.engine.step(1.0f / 60);
    EXPECT_EQ(s.renderer.lastFrame().visibleRenderers, 0);
    EXPECT_TRUE(s.renderer.headless());
}

TEST(RenderSystem, ABrokenStaticMeshIsReportedAndLeftOut) {
    RenderTestScene s;
    auto broken = std::make_shared<Mesh>(*primitives::box());
    broken->name = "broken crate";
    broken->indices.push_back(999);  // a stray index: not even a whole triangle
    GameObject& o = s.engine.createObject("crate");
    o.transform().setPosition({0, 0, 10});
    o.addComponent<MeshRenderer>(broken, s.red).setStatic(true);
    s.box({1, 0, 10}, s.grey, true);
    // Cleared just before the frame that merges, so the single error counted must come from the
    // broken mesh.
    Log::resetCounters();
    const auto& chunks = s.frame().statics->chunks();
    EXPECT_EQ(Log::errorCount(), 1u);
    EXPECT_NE(Log::recentProblems().back().find("broken crate"), std::string::npos);
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_EQ(chunks[0].triangleCount(), 12) << "only the good box";

    std::string why;
    // Drops the stray index so the triangles are whole again, then points the last corner at a
    // vertex that doesn't exist. This reaches the range check rather than the one for incomplete
    // triangles.
    broken->indices.resize(broken->indices.size() - 1);
    broken->indices.back() = 999;
    EXPECT_FALSE(broken->valid(&why));
    EXPECT_NE(why.find("999"), std::string::npos);
    EXPECT_TRUE(primitives::box()->valid());
}

// Far away, a small piece covers less than a pixel and is skipped; the same piece near is drawn.
TEST(RenderSystem, PiecesTooSmallToSeeAreSkipped) {
    RenderTestScene s;
    auto pebble = primitives::sphere(0.02f, 6, 4);
    GameObject& nearOne = s.engine.createObject("near");
    nearOne.transform().setPosition({0, 0, 3});
    nearOne.addComponent<MeshRenderer>(pebble, s.grey);
    GameObject& farOne = s.engine.createObject("far");
    // Still inside the far clip of 200, so only its size can rule it out. The pebble is 0.04
    // across; in a view 1080 pixels high that is about 12 pixels at z = 3 but only a quarter of
    // one at 150.
    farOne.transform().setPosition({0, 0, 150});
    farOne.addComponent<MeshRenderer>(pebble, s.grey);
    const auto& plan = s.frame();
    EXPECT_EQ(plan.visibleRenderers, 1);
    EXPECT_EQ(s.drawnWith(s.grey), 1);
}
