#pragma once
// The loading screen every scene change goes through: the menu's play button, the level dialogs,
// the story scene and the tutorial all call Func_Change_Scene. It puts time back to normal speed,
// fills the progress bar for at least 0.9 seconds, then loads the scene in the background and lets
// it take over only once it is ready. The old scene, and this screen with it, goes away then.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Scenes.h"

#include <memory>
#include <string>

namespace sl {

class Slider;

class SceneLoadingMng : public Component {
public:
    // The progress bar, 0 .. 1; set in the scene (optional: without it the load still runs).
    Ref<Slider> m_slider;

    // Time scale back to 1, then the loading routine for scene `str`. Each call runs its own routine.
    void Func_Change_Scene(const std::string& str);
    // Lets the pending scene take over at once; does nothing before the routine has started the load.
    void Click();

    // The background load once it has started (empty before), for the screen and for tests.
    const std::shared_ptr<SceneLoad>& pendingLoad() const { return async; }

    // Seconds of progress shown before the real load starts.
    static constexpr float kMinimumProgressSeconds = 0.9f;

private:
    Routine LoadingScene(std::string nameScene);
    void setBar(float value);

    std::shared_ptr<SceneLoad> async;
};

}  // namespace sl
