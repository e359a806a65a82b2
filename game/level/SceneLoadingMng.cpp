#include "game/level/SceneLoadingMng.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"

namespace sl {

void SceneLoadingMng::Func_Change_Scene(const std::string& str) {
    // A change asked for from the pause dialog (time scale 0) must still run.
    engine().time().timeScale = 1;
    startRoutine(LoadingScene(str));
}

void SceneLoadingMng::Click() {
    if (async) async->allowSceneActivation = true;
}

void SceneLoadingMng::setBar(float value) {
    if (Slider* bar = m_slider.get()) bar->setValue(value);
}

Routine SceneLoadingMng::LoadingScene(std::string nameScene) {
    float t = 0;
    setBar(0);
    co_await WaitFrame{};

    // However fast the load, the player sees 0.9 seconds of progress first.
    for (;;) {
        t += engine().time().deltaTime;
        if (t >= kMinimumProgressSeconds) break;
        setBar(t);
        co_await WaitFrame{};
    }

    std::shared_ptr<SceneLoad> load = engine().loadSceneAsync(nameScene);
    async = load;
    if (load->failed) {
        Log::error("loading screen '{}': scene '{}' cannot be loaded; staying in '{}'", gameObject().name(),
                   nameScene, engine().activeSceneName());
        co_return;
    }
    load->allowSceneActivation = false;
    while (load->progress < 0.9f && !load->failed) {
        Log::debug("loading '{}': {}", nameScene, load->progress);
        setBar(0.9f + load->progress / 10.0f);
        co_await WaitFrame{};
    }
    if (load->failed) co_return;  // another load took its place

    setBar(1);
    load->allowSceneActivation = true;
    while (!load->isDone && !load->failed) co_await WaitFrame{};  // the old scene, and this screen, go then
}

}  // namespace sl
