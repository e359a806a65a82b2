/*
 * Checks the matrix and camera conventions that rendering relies on: placements against Transform,
 * projections against known clip-space points, and screen points against the rays cast back
 * through them. The last tests cover how the main camera is chosen, with and without a render
 * system.
 */
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Matrix4.h"
#include "engine/render/Render.h"

#include "tests/support/ExpectNear.h"

#include <gtest/gtest.h>

using namespace sl;

using sl::testing::expectNear;

TEST(Matrix4, PlacementAgreesWithTransformsAndItsInverseUndoesIt) {
    Engine e;
    GameObject& parent = e.createObject("parent");
    GameObject& child = e.createObject("child", &parent.transform());
    parent.transform().setPosition({3, -1, 2});
    parent.transform().setRotation(Quaternion::euler(10, 70, -20));
    // The scale is uniform because a rotated child under a non-uniform parent scale would be
    // sheared, which a position, rotation and scale cannot express.
    parent.transform().setLocalScale({2, 2, 2});
    child.transform().setLocalPosition({1, 0.5f, -2});
    child.transform().setLocalRotation(Quaternion::euler(0, -35, 5));
    const Transform& t = child.transform();
    const Matrix4 m = Matrix4::trs(t.position(), t.rotation(), t.lossyScale());
    for (const Vector3& p : {Vector3{0, 0, 0}, Vector3{1, 2, 3}, Vector3{-0.5f, 4, 1}}) {
        expectNear(m.transformPoint(p), t.transformPoint(p), 1e-3f);
        expectNear(m.inverse().transformPoint(m.transformPoint(p)), p, 1e-3f);
    }
    // A view is the inverse of the unscaled placement.
    const Matrix4 view = Matrix4::view(t.position(), t.rotation());
    // The scale is one because a view carries none; with the child's real scale of 2 the product
    // would be a scaling by 2 and not the identity.
    const Matrix4 both = view * Matrix4::trs(t.position(), t.rotation(), Vector3::one());
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(both.m[i], Matrix4::identity().m[i], 1e-5f);
}

TEST(Matrix4, PerspectiveLooksAlongForwardWithDepthInClipRange) {
    const Matrix4 p = Matrix4::perspective(60, 16.0f / 9.0f, 0.5f, 100);
    float w = 0;
    // projectPoint returns the point after the divide by w and hands w back separately. The near
    // plane at 0.5 lands on -1 and the far plane at 100 on 1, so clip depth runs from -1 to 1.
    const Vector3 nearCentre = p.projectPoint({0, 0, 0.5f}, &w);
    EXPECT_NEAR(nearCentre.z, -1.0f, 1e-4f);
    EXPECT_NEAR(p.projectPoint({0, 0, 100}).z, 1.0f, 1e-4f);
    EXPECT_GT(w, 0.0f) << "points ahead have positive w";
    // Right is right and up is up on screen.
    EXPECT_GT(p.projectPoint({1, 0, 10}).x, 0.0f);
    EXPECT_GT(p.projectPoint({0, 1, 10}).y, 0.0f);
    // The top edge of the view is half the field of view above the axis.
    EXPECT_NEAR(p.projectPoint({0, std::tan(30 * kDeg2Rad) * 10, 10}).y, 1.0f, 1e-4f);
}

TEST(Matrix4, OrthographicMapsItsBoxOntoClipSpace) {
    // Opposite corners pin down both scale and offset on each axis: x from -2 to 6 is centred on 2
    // with a half-width of 4, so -2 gives -1 and 6 gives 1.
    const Matrix4 o = Matrix4::orthographic(-2, 6, -1, 3, 10, 30);
    expectNear(o.projectPoint({-2, -1, 10}), {-1, -1, -1});
    expectNear(o.projectPoint({6, 3, 30}), {1, 1, 1});
}

// Screen points are drawable pixels with the origin at the bottom left, like touches and the UI.
TEST(Camera, ScreenPointsAreBottomLeftPixelsAndRaysGoBackThroughThem) {
    Engine e;
    GameObject& o = e.createObject("camera");
    Camera& cam = o.addComponent<Camera>();
    cam.fieldOfView = 60;
    cam.setPixelSize(1280, 720);
    o.transform().setPosition({1, 2, -10});
    o.transform().setRotation(Quaternion::euler(0, 20, 0));

    const Vector3 ahead = o.transform().position() + o.transform().forward() * 8;
    const Vector3 centre = cam.worldToScreenPoint(ahead);
    EXPECT_NEAR(centre.x, 640, 1e-2f);
    EXPECT_NEAR(centre.y, 360, 1e-2f);
    // The z of a screen point is the distance along the view direction in world units, here the 8
    // used to build `ahead`, and not a clip depth.
    EXPECT_NEAR(centre.z, 8, 1e-4f);
    const Vector3 above = cam.worldToScreenPoint(ahead + o.transform().up());
    EXPECT_GT(above.y, 360.0f) << "higher in the world is higher on screen (y up)";
    const Vector3 right = cam.worldToScreenPoint(ahead + o.transform().right());
    EXPECT_GT(right.x, 640.0f);
    // A point behind the camera keeps a negative z, which lets callers tell it from one in front.
    EXPECT_LT(cam.worldToScreenPoint(o.transform().position() - o.transform().forward()).z, 0.0f);

    // Two opposite corners and an off-centre pixel go out along a ray and back. The distance of 25
    // is arbitrary, since every point on the ray must project to the same pixel.
    for (const Vector2& px : {Vector2{0, 0}, Vector2{1280, 720}, Vector2{200, 600}}) {
        const Camera::Ray ray = cam.screenPointToRay(px);
        EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-4f);
        const Vector3 back = cam.worldToScreenPoint(ray.origin + ray.direction * 25);
        EXPECT_NEAR(back.x, px.x, 0.05f);
        EXPECT_NEAR(back.y, px.y, 0.05f);
    }
}

TEST(Camera, MainIsTheFirstMarkedActiveCameraOrElseTheFirstActiveOne) {
    Engine e;  // no renderer: the scene is searched
    GameObject& a = e.createObject("a");
    GameObject& b = e.createObject("b");
    Camera& first = a.addComponent<Camera>();
    Camera& marked = b.addComponent<Camera>();
    // Neither camera is marked yet, so the first active one is chosen.
    EXPECT_EQ(Camera::findMain(e), &first);
    marked.isMain = true;
    EXPECT_EQ(Camera::findMain(e), &marked);
    // The mark counts only while the camera's object is active, so the choice falls back to the
    // unmarked camera.
    b.setActive(false);
    EXPECT_EQ(Camera::findMain(e), &first);
    // Now one camera is disabled and the other sits on an inactive object, so neither qualifies
    // and the result is null.
    first.setEnabled(false);
    EXPECT_EQ(Camera::findMain(e), nullptr);
}

TEST(Camera, TheMainCameraIsFoundBeforeTheRendererHasRunAFrame) {
    Engine e;
    GameObject& o = e.createObject("camera");
    Camera& cam = o.addComponent<Camera>();
    e.addSystem(std::make_unique<RenderSystem>());  // added after the scene was built
    // No step has run yet, so the lookup must not depend on work done during a frame; the same
    // answer is expected after one.
    EXPECT_EQ(Camera::findMain(e), &cam);
    e.step(1.0f / 60);
    EXPECT_EQ(Camera::findMain(e), &cam);
}
