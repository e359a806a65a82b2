#pragma once
// The pictures of the touch controls, drawn in code once per run: a disc for faces and knobs and
// a ring for rims. Both are white coverage masks, tinted by each image's colour.
#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace sl {

class Engine;

struct TouchSprites {
    UiSprite disc, ring;
};

// Holds the pictures on an object kept across scenes, so every level of the run shares them.
class TouchSpriteCache : public Component {
public:
    TouchSprites sprites;
};

const TouchSprites& touchSprites(Engine& engine);

}  // namespace sl
