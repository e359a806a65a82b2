#include "content/scenes/StartScene.h"

#include "content/menu/MenuScene.h"
#include "content/scenes/ProfileObject.h"
#include "engine/core/Engine.h"

namespace sl {

void buildStartScene(Engine& engine) {
    // The profile first: the menu fills itself from it on its first frame.
    createProfileObject(engine);
    buildMenu(engine);
}

}  // namespace sl
