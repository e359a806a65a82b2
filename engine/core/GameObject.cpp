/*
 * Keeps an object's layer, activity and scene id in line with its place in the hierarchy. A change
 * of active flag or parent first recomputes the cached activity down the subtree, then calls
 * Engine::syncObject, so the engine sees settled flags. New components go through attach, which
 * stores them before the engine registers and syncs them.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace sl {

GameObject::GameObject(Engine& engine, std::string name, int sceneId)
    : engine_(engine), transform_(*this), name_(std::move(name)), sceneId_(sceneId) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer >= Layers::kCount) {
        Log::error("object '{}': layer {} is outside 0..31; kept layer {}", name_, layer, layer_);
        return;
    }
    layer_ = layer;
}

void GameObject::setLayerRecursively(int layer) {
    setLayer(layer);
    for (Transform* c : transform_.children()) c->gameObject().setLayerRecursively(layer);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActivity();
    engine_.syncObject(*this);
}

// Reads the parent's cached flag, so a parent must be refreshed before its children; the recursion
// runs top down for this. An object with activeSelf_ true under an inactive parent still ends up
// false.
void GameObject::refreshActivity() {
    Transform* p = transform_.parent();
    activeInHierarchy_ = activeSelf_ && !destroyPending_ && (p ? p->gameObject().activeInHierarchy_ : true);
    for (Transform* c : transform_.children()) c->gameObject().refreshActivity();
}

static void setSceneRecursively(GameObject& object, int sceneId, void (*assign)(GameObject&, int)) {
    assign(object, sceneId);
    for (Transform* c : object.transform().children()) setSceneRecursively(c->gameObject(), sceneId, assign);
}

void GameObject::keepAcrossScenes() {
    GameObject& root = transform_.root().gameObject();
    root.kept_ = true;
    setSceneRecursively(root, Engine::kKeptSceneId, [](GameObject& o, int id) { o.sceneId_ = id; });
}

bool GameObject::keptAcrossScenes() const { return sceneId_ == Engine::kKeptSceneId; }

// The scene id comes from the new root, so an object moved under a kept root takes id 0 across its
// whole subtree.
void GameObject::onParentChanged() {
    GameObject& root = transform_.root().gameObject();
    int id = root.sceneId_;
    setSceneRecursively(*this, id, [](GameObject& o, int s) { o.sceneId_ = s; });
    refreshActivity();
    engine_.syncObject(*this);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    engine_.registerComponent(c);
    engine_.syncComponent(c);
}

}  // namespace sl
