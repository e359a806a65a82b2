#include "content/scenes/GameScenes.h"

#include "content/levels/LevelMaps.h"
#include "content/menu/MenuScene.h"
#include "content/levels/LevelScene.h"
#include "content/levels/TutorialScene.h"
#include "content/scenes/StartScene.h"
#include "engine/core/Engine.h"

namespace sl {

void registerGameScenes(Engine& engine) {
    engine.registerScene("Start", buildStartScene);
    engine.registerScene("StoryScene", buildStoryScene);
    engine.registerScene("Level-Factory", [](Engine& e) { buildLevelScene(e, factoryLayout()); });
    engine.registerScene("Level_Factory_2", [](Engine& e) { buildLevelScene(e, factoryTwoLayout()); });
    engine.registerScene("Desert", [](Engine& e) { buildLevelScene(e, desertLayout()); });
    engine.registerScene(kTutorialScene, buildTutorialScene);
}

}  // namespace sl
