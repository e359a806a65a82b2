#pragma once
// The renderer's lists of enabled render components. Components enlist when they become active and
// enabled and leave when they stop being so; removal swaps the last entry into the hole, so
// both are constant time and the lists never hold a disabled or destroyed component.
#include "engine/render/BodyRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

namespace sl {
class Engine;
}

namespace sl::detail {

class RenderRegistry {
public:
    void enlist(MeshRenderer& r);
    void leave(MeshRenderer& r);
    void enlist(BodyRenderer& r) { add(bodies_, r, r.registrySlot_); }
    void leave(BodyRenderer& r) { remove(bodies_, r, r.registrySlot_); }
    void enlist(LineRenderer& r) { add(lines_, r, r.registrySlot_); }
    void leave(LineRenderer& r) { remove(lines_, r, r.registrySlot_); }
    void enlist(Camera& c) { add(cameras_, c, c.registrySlot_); }
    void leave(Camera& c) { remove(cameras_, c, c.registrySlot_); }
    void enlist(Light& l) { add(lights_, l, l.registrySlot_); }
    void leave(Light& l) { remove(lights_, l, l.registrySlot_); }
    void enlist(ParticleSystem& p) { add(particles_, p, p.registrySlot_); }
    void leave(ParticleSystem& p) { remove(particles_, p, p.registrySlot_); }

    // Enlists every enabled render component of the engine's live objects (for a renderer added
    // after the scene was built).
    void adoptAll(const Engine& engine);
    // The static geometry changed (a static renderer came, went or changed its mesh or material).
    void markStaticChanged() { ++staticVersion_; }
    unsigned staticVersion() const { return staticVersion_; }

    const std::vector<MeshRenderer*>& movingMeshes() const { return moving_; }
    const std::vector<MeshRenderer*>& staticMeshes() const { return static_; }
    const std::vector<BodyRenderer*>& bodies() const { return bodies_; }
    const std::vector<LineRenderer*>& lines() const { return lines_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }

    // The main camera among the enlisted cameras (see Camera.h for the rule).
    Camera* mainCamera() const;

private:
    template <typename T>
    static void add(std::vector<T*>& list, T& item, int& slot) {
        if (slot >= 0) return;
        slot = static_cast<int>(list.size());
        list.push_back(&item);
    }
    template <typename T>
    static void remove(std::vector<T*>& list, T& item, int& slot) {
        if (slot < 0 || slot >= static_cast<int>(list.size()) || list[slot] != &item) return;
        T* last = list.back();
        list[slot] = last;
        last->registrySlot_ = slot;
        list.pop_back();
        slot = -1;
    }

    std::vector<MeshRenderer*> moving_;
    std::vector<MeshRenderer*> static_;
    std::vector<BodyRenderer*> bodies_;
    std::vector<LineRenderer*> lines_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particles_;
    unsigned staticVersion_ = 1;
};

// The registry of the engine's renderer, or nullptr when the engine has no RenderSystem.
RenderRegistry* registryOf(const Engine& engine);

}  // namespace sl::detail
