#pragma once
// Finding parts of a UI tree. Children by index and by name come from the core Transform
// (transform.child(i), transform.findChild(name), transform.findDescendant(name)); these helpers add
// the lookups the game's dialogs and menus make.
#include <string_view>

namespace sl {

class GameObject;
class Text;

// The first Text on the object itself or below it, depth first in child order; inactive objects are
// searched too (dialogs are filled while hidden). nullptr when there is none.
Text* firstTextInChildren(const GameObject& object);

// The object of the direct child with this name / at this index, or nullptr.
GameObject* childObject(const GameObject& object, std::string_view name);
GameObject* childObject(const GameObject& object, int index);

// The Text on the descendant with this name (depth first), or nullptr.
Text* textOfDescendant(const GameObject& object, std::string_view name);

}  // namespace sl
