/*
 * Null-tolerant lookups over the Transform tree: each turns a found Transform into its object or
 * Text and passes a miss on as nullptr.
 */
#include "engine/ui/UiFind.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace sl {

Text* firstTextInChildren(const GameObject& object) { return object.getComponentInChildren<Text>(true); }

GameObject* childObject(const GameObject& object, std::string_view name) {
    Transform* t = object.transform().findChild(name);
    return t ? &t->gameObject() : nullptr;
}

GameObject* childObject(const GameObject& object, int index) {
    Transform* t = object.transform().child(index);
    return t ? &t->gameObject() : nullptr;
}

// Just the one descendant that findDescendant returns is examined; if it has no Text the result is
// nullptr, even when another object shares the name.
Text* textOfDescendant(const GameObject& object, std::string_view name) {
    Transform* t = object.transform().findDescendant(name);
    return t ? t->gameObject().getComponent<Text>() : nullptr;
}

}  // namespace sl
