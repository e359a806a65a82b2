#pragma once
// Scenes: named builders that create a scene's objects, and loading (immediate or asynchronous).
//
// Loading a scene replaces the open scene: at the end of the frame every object not kept across
// scenes is destroyed and the new scene's builder runs. An asynchronous load prepares over a few
// frames (progress rises to 0.9) and waits there while activation is held; once allowed, the scene
// is built at the end of that frame, progress becomes 1 and isDone turns true.
#include <functional>
#include <memory>
#include <string>

namespace sl {

class Engine;

using SceneBuilder = std::function<void(Engine&)>;

struct SceneLoad {
    std::string sceneName;
    float progress = 0;                // 0 .. 0.9 while preparing, 1 when done
    bool allowSceneActivation = true;  // false: hold at 0.9 until set true
    bool isDone = false;
    bool failed = false;               // unknown scene name; nothing was unloaded
};

}  // namespace sl
