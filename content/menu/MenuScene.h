#pragma once
// The menu's scenes, built in code.
namespace sl {

class Engine;

// The menu of the "Start" scene: the 3D preview stage, the menu canvas with its StartCanvas (and the
// loading screen on the same object), every panel, and the start-up splash. The profile object must
// be created before it (the menu fills itself from the profile on its first frame).
void buildMenu(Engine& engine);

// The scene "StoryScene": the story typed letter by letter, a skip control and the loading bar.
void buildStoryScene(Engine& engine);

}  // namespace sl
