#pragma once
// Scene objects: a name, a tag, a layer, a transform and a list of components.
//
// Ownership: the engine owns every object (per scene); an object owns its components. Other code
// keeps Ref<GameObject> / Ref<T> handles, which test empty once the target is destroyed.
// Objects are made with Engine::createObject or an ObjectTemplate, and removed with
// Engine::destroy (at the end of the frame, children included).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace sl {

class Engine;

class GameObject : public Trackable {
public:
    GameObject(Engine& engine, std::string name, int sceneId);
    ~GameObject() override;

    Engine& engine() const { return engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);  // 0..31; other values are refused with an error
    void setLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Survives scene loads (applies to the root of this object's hierarchy).
    void keepAcrossScenes();
    bool keptAcrossScenes() const;
    int sceneId() const { return sceneId_; }
    bool isDestroyed() const { return destroyPending_; }

    // Adds a component constructed from args; it takes part in the lifecycle at once if this object
    // is active (see Component.h).
    template <typename T, typename... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from sl::Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    // First component of type T (or derived from it) on this object, or nullptr.
    template <typename T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) return t;
        return nullptr;
    }
    template <typename T>
    void getComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
    }
    // Depth first, this object first; inactive objects skipped unless includeInactive.
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        getComponents<T>(out);
        for (Transform* c : transform_.children()) c->gameObject().getComponentsInChildren<T>(out, includeInactive);
    }
    // This object first, then up the parents.
    template <typename T>
    T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* found = t->gameObject().getComponent<T>()) return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Transform;
    void attach(std::unique_ptr<Component> component);
    void onParentChanged();
    void refreshActivity();

    Engine& engine_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int sceneId_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool kept_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}

}  // namespace sl
