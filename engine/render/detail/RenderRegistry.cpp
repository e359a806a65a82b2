/*
 * Sorts mesh renderers into a static and a moving list, fills the registry from a scene that
 * already exists, and picks the main camera. Each component stores its own slot, negative while
 * unlisted, which makes repeated calls harmless.
 */
#include "engine/render/detail/RenderRegistry.h"

#include "engine/core/Engine.h"
#include "engine/render/Render.h"

namespace sl::detail {

void RenderRegistry::enlist(MeshRenderer& r) {
    // add() has this test too, but returning here also keeps a repeated call from raising the
    // static version.
    if (r.registrySlot_ >= 0) return;
    if (r.isStatic()) {
        add(static_, r, r.registrySlot_);
        markStaticChanged();
    } else {
        add(moving_, r, r.registrySlot_);
    }
}

void RenderRegistry::leave(MeshRenderer& r) {
    if (r.registrySlot_ < 0) return;
    // Must answer as it did at enlisting, since the slot is an index into the list chosen then.
    if (r.isStatic()) {
        remove(static_, r, r.registrySlot_);
        markStaticChanged();
    } else {
        remove(moving_, r, r.registrySlot_);
    }
}

void RenderRegistry::adoptAll(const Engine& engine) {
    for (const auto& object : engine.objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy()) continue;
        for (const auto& c : object->components()) {
            if (!c->isActiveAndEnabled() || c->isDestroyed()) continue;
            Component* comp = c.get();
            if (auto* m = dynamic_cast<MeshRenderer*>(comp)) enlist(*m);
            else if (auto* b = dynamic_cast<BodyRenderer*>(comp)) enlist(*b);
            else if (auto* l = dynamic_cast<LineRenderer*>(comp)) enlist(*l);
            else if (auto* cam = dynamic_cast<Camera*>(comp)) enlist(*cam);
            else if (auto* light = dynamic_cast<Light*>(comp)) enlist(*light);
            else if (auto* p = dynamic_cast<ParticleSystem*>(comp)) enlist(*p);
        }
    }
}

Camera* RenderRegistry::mainCamera() const {
    Camera* marked = nullptr;
    Camera* first = nullptr;
    for (Camera* c : cameras_) {
        // Removal reorders the list, so the lowest creation serial decides, not position: with
        // serials 7, 3 and marked 5, the result is 5.
        if (!first || c->creationSerial() < first->creationSerial()) first = c;
        if (c->isMain && (!marked || c->creationSerial() < marked->creationSerial())) marked = c;
    }
    return marked ? marked : first;
}

RenderRegistry* registryOf(const Engine& engine) {
    RenderSystem* system = engine.system<RenderSystem>();
    return system ? &system->registry() : nullptr;
}

}  // namespace sl::detail
