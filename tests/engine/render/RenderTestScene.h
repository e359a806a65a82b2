#pragma once
// A headless engine with the null renderer planning every frame, a main camera at the origin
// looking along +Z, and helpers to place boxes in front of it.
#include "engine/core/Engine.h"
#include "engine/render/Render.h"
#include "engine/render/detail/FramePlan.h"

namespace sl::test {

struct RenderTestScene {
    Engine engine;
    RenderSystem& renderer;
    GameObject& cameraObject;
    Camera& camera;
    std::shared_ptr<const Mesh> cube = primitives::box();
    std::shared_ptr<const Material> red = Material::make("red", Rgba::hex(0xC03020));
    std::shared_ptr<const Material> grey = Material::make("grey", Rgba::hex(0x808080));

    RenderTestScene()
        : renderer(engine.addSystem(std::make_unique<RenderSystem>())),
          cameraObject(engine.createObject("camera")),
          camera(cameraObject.addComponent<Camera>()) {
        renderer.setPlanWhenHeadless(true);
        camera.isMain = true;
        camera.fieldOfView = 60;
        camera.farClip = 200;
    }

    MeshRenderer& box(const Vector3& at, std::shared_ptr<const Material> material = nullptr, bool isStatic = false) {
        GameObject& o = engine.createObject("box");
        o.transform().setPosition(at);
        auto& r = o.addComponent<MeshRenderer>();
        r.setStatic(isStatic);
        r.setMesh(cube);
        r.setMaterial(material ? material : red);
        return r;
    }

    Light& light(Light::Kind kind, const Vector3& at) {
        GameObject& o = engine.createObject("light");
        o.transform().setPosition(at);
        return o.addComponent<Light>(kind);
    }

    const detail::FramePlan& frame() {
        engine.step(1.0f / 60);
        return renderer.lastPlan();
    }

    // Copies drawn from the camera in this material's colour, over every instance group.
    int drawnWith(const std::shared_ptr<const Material>& material) const {
        const detail::Rgba8 want = detail::Rgba8::from(material->color);
        int n = 0;
        for (const auto& g : *renderer.lastPlan().groups)
            for (const auto& copy : g.inView)
                if (copy.color.r == want.r && copy.color.g == want.g && copy.color.b == want.b) ++n;
        return n;
    }
    int groupsDrawn() const {
        int n = 0;
        for (const auto& g : *renderer.lastPlan().groups)
            if (!g.inView.empty()) ++n;
        return n;
    }
};

}  // namespace sl::test
