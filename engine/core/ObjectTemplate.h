#pragma once
// Object templates: a named recipe that builds a scene object (with children and components).
// Every instantiate makes a fresh, independent copy; the object pool and the bomb dropper use them.
// The copy is built inactive and activated at the end, so all of its components exist before any
// of them gets onCreate.
#include "engine/math/Math.h"

#include <functional>
#include <string>

namespace sl {

class Engine;
class GameObject;
class Transform;

class ObjectTemplate {
public:
    using Recipe = std::function<void(GameObject& root)>;
    ObjectTemplate() = default;
    ObjectTemplate(std::string name, Recipe recipe, bool startActive = true)
        : name_(std::move(name)), recipe_(std::move(recipe)), startActive_(startActive) {}

    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(recipe_); }
    GameObject& instantiate(Engine& engine, Transform* parent = nullptr) const;
    GameObject& instantiate(Engine& engine, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr) const;

private:
    std::string name_;
    Recipe recipe_;
    bool startActive_ = true;
};

}  // namespace sl
