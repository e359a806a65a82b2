#include "content/scenes/GameScenes.h"

#include "content/scenes/StartScene.h"
#include "engine/core/Engine.h"

namespace sl {

void registerGameScenes(Engine& engine) {
    engine.registerScene("Start", buildStartScene);
}

}  // namespace sl
