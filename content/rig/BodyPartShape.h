#pragma once
// One visible low-poly body part, as data for the renderer: a primitive on a bone, placed relative to
// the bone, with a material slot whose material the game may replace per part (a soldier's skin, an
// enemy's uniform). Sits on the bone object it belongs to.
//
// Sizes, in metres along the bone's local axes: a box gives its full extents (x, y, z); a capsule its
// radius in x and its total height (along local Y) in y; a sphere its radius in x.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <string>

namespace sl {

enum class PartShape { Box, Capsule, Sphere };

class BodyPartShape : public Component {
public:
    BodyPartShape(PartShape shape_, Vector3 size_, Vector3 offset_, std::string slot_)
        : shape(shape_), size(size_), offset(offset_), materialSlot(slot_), material(slot_) {}

    PartShape shape;
    Vector3 size;
    Vector3 offset;             // centre of the primitive in the bone's space
    Quaternion rotationOffset;  // turn of the primitive in the bone's space
    std::string materialSlot;   // "Skin", "Shirt", "Pants", "Boots", "Hair", "Gear" ...
    std::string material;       // the material in use; starts as the slot's name
    bool visible = true;
};

}  // namespace sl
