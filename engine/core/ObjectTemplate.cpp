/*
 * Builds an object from its recipe within one batch, so the held lifecycle calls run only once the
 * object is complete and its start state is set.
 */
#include "engine/core/ObjectTemplate.h"

#include "engine/core/Engine.h"

namespace sl {

GameObject& ObjectTemplate::instantiate(Engine& engine, Transform* parent) const {
    engine.beginBatch();
    GameObject& root = engine.createObject(name_, parent);
    if (recipe_) recipe_(root);
    root.setActive(startActive_);
    engine.endBatch();
    return root;
}

GameObject& ObjectTemplate::instantiate(Engine& engine, const Vector3& position, const Quaternion& rotation,
                                        Transform* parent) const {
    engine.beginBatch();
    GameObject& root = engine.createObject(name_, parent);
    // Placed before the recipe runs, so the recipe can already read the root's pose.
    root.transform().setPositionAndRotation(position, rotation);
    if (recipe_) recipe_(root);
    root.setActive(startActive_);
    engine.endBatch();
    return root;
}

}  // namespace sl
