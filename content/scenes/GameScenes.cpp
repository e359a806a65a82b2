/*
 * Gives the engine a builder per scene name: plain functions for the menu, the story and the
 * tutorial, and a lambda for a catalogue map. The lambda looks up the text assets when it runs,
 * not when it is registered.
 */
#include "content/scenes/GameScenes.h"

#include "content/levels/LevelMaps.h"
#include "content/levels/LevelScene.h"
#include "content/levels/TutorialScene.h"
#include "content/menu/MenuScene.h"
#include "content/scenes/StartScene.h"
#include "engine/core/Engine.h"
#include "engine/core/TextAssets.h"
#include "game/profile/GameCatalog.h"

namespace sl {

void registerGameScenes(Engine& engine) {
    engine.registerScene("Start", buildStartScene);
    engine.registerScene("StoryScene", buildStoryScene);
    // One level scene per map of the catalogue, built from the layout file it names.
    for (const CatalogMap& map : GameCatalog::of(engine).maps)
        engine.registerScene(map.name, [name = map.name, file = map.layout](Engine& e) {
            TextAssets* assets = e.service<TextAssets>();
            // Used when the engine has no TextAssets service, so the loader still receives a valid
            // reference.
            TextAssets empty;
            buildLevelScene(e, loadMapLayout(assets ? *assets : empty, file, name));
        });
    engine.registerScene(kTutorialScene, buildTutorialScene);
}

}  // namespace sl
