#pragma once
namespace sl {

class Engine;

// The menu scene "Start": the profile object (with its balance tables and ads) and the menu.
void buildStartScene(Engine& engine);

}  // namespace sl
