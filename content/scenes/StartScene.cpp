#include "content/scenes/StartScene.h"

#include "content/scenes/ProfileObject.h"
#include "engine/core/Engine.h"

namespace sl {

void buildStartScene(Engine& engine) { createProfileObject(engine); }

}  // namespace sl
