#pragma once
// The engine: owns the scene objects, the time, the random generator, the scheduler of delayed
// calls and routines, the scenes and the subsystems, and runs one frame at a time (step).
//
// Headless runs and tests drive it directly: engine.step(1.0f / 60.0f) is one frame. The windowed
// application calls the same step from its loop.
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/detail/Scheduler.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace sl {

class Engine {
public:
    static constexpr int kKeptSceneId = 0;  // objects kept across scene loads

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame; `unscaledDelta` is the real duration of the frame in seconds.
    void step(float unscaledDelta);
    void runFrames(int frames, float unscaledDelta = 1.0f / 60.0f);
    void runSeconds(float seconds, float unscaledDelta = 1.0f / 60.0f);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }

    // Objects. A new object goes into the open scene (or under `parent`, in the parent's scene).
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    // Removal at the end of this frame, children included; safe to call twice.
    void destroy(GameObject& object);
    void destroy(Component& component);
    // Every live object, roots and children, in creation order (objects pending removal included).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    GameObject* findObject(std::string_view name) const;  // first active object with this name
    GameObject* findWithTag(std::string_view tag) const;  // first active object with this tag
    void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;

    // Lifecycle calls of everything created between beginBatch and endBatch are held until endBatch,
    // so a scene or template is complete before any onCreate runs. Batches nest.
    void beginBatch();
    void endBatch();

    // Scenes.
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    const std::string& activeSceneName() const { return activeSceneName_; }
    int activeSceneId() const { return activeSceneId_; }
    // Replaces the open scene at the end of this frame. Returns false (and logs) for an unknown name.
    bool loadScene(std::string_view name);
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);

    // Subsystems, called at their stages of the frame in the order added. The engine owns them.
    template <typename T>
    T& addSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systemsByType_[std::type_index(typeid(T))] = system.get();
        systems_.push_back(std::move(system));
        return ref;
    }
    template <typename T>
    T* system() const {
        auto it = systemsByType_.find(std::type_index(typeid(T)));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Services the game reaches through the engine (preference store, text assets, audio ...),
    // registered by the application; not owned. Look them up once and keep the pointer.
    template <typename T>
    void setService(T* service) { services_[std::type_index(typeid(T))] = service; }
    // A service the engine keeps alive as long as itself (data loaded once per run, such as the
    // game's catalogues); returns it, registered like any other.
    template <typename T>
    T& adoptService(std::unique_ptr<T> service) {
        T& ref = *service;
        ownedServices_.emplace_back(std::shared_ptr<T>(std::move(service)));
        setService<T>(&ref);
        return ref;
    }
    template <typename T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Quitting: the application loop stops after this frame.
    void requestQuit(int exitCode = 0) { quitRequested_ = true; exitCode_ = exitCode; }
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }

    detail::Scheduler& scheduler() { return scheduler_; }
    // The exact clocks behind time(): waits and delayed calls are measured against these.
    detail::SchedulerClock schedulerClock() const {
        return {clock_, unscaledClock_, time_.frameCount, time_.timeScale};
    }
    int componentCount() const { return static_cast<int>(allComponents_.size()); }

private:
    friend class GameObject;
    friend class Component;

    void registerComponent(Component& c);
    void syncObject(GameObject& object);        // lifecycle calls after an activity change
    void syncComponent(Component& c);
    void runFirstFrameCalls();
    void runStage(std::vector<Component*>& list, std::uint8_t flag, void (Component::*call)());
    void flushDestruction();
    void compactStageLists();
    void destroyNow(GameObject& object);
    void collectSubtree(GameObject& object, std::vector<GameObject*>& out);
    void applyPendingSceneLoad();
    void unloadOpenScene();

    Time time_;
    Random random_;
    detail::Scheduler scheduler_;
    double clock_ = 0, unscaledClock_ = 0;  // time_.time and time_.unscaledTime, summed in double
    float fixedAccumulator_ = 0;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> allComponents_;  // creation order
    std::vector<Component*> updateList_, lateList_, fixedList_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> componentsToDestroy_;
    std::vector<Ref<Component>> startScratch_;
    bool stageListsDirty_ = false;
    bool destructionPending_ = false;
    int batchDepth_ = 0;
    std::vector<Ref<GameObject>> batchedObjects_;

    std::map<std::string, SceneBuilder, std::less<>> sceneBuilders_;
    std::string activeSceneName_;
    int activeSceneId_ = 1;
    int nextSceneId_ = 2;
    std::string pendingScene_;
    std::shared_ptr<SceneLoad> pendingAsync_;

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemsByType_;
    std::unordered_map<std::type_index, void*> services_;
    std::vector<std::shared_ptr<void>> ownedServices_;

    bool quitRequested_ = false;
    int exitCode_ = 0;
};

}  // namespace sl
