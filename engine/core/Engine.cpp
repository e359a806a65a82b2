#include "engine/core/Engine.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace sl {

Engine::Engine() = default;

Engine::~Engine() {
    // Objects go first, while the subsystems their components talk to still exist.
    for (auto& o : objects_) o->destroyPending_ = true;
    destructionPending_ = true;
    flushDestruction();
    scheduler_.clear();
    systems_.clear();
}

// ---------------------------------------------------------------------------------------------
// The frame. Every stage is written here once, in order.
void Engine::step(float unscaledDelta) {
    unscaledDelta = std::clamp(unscaledDelta, 0.0f, time_.maximumDeltaTime);
    time_.frameCount += 1;
    time_.unscaledDeltaTime = unscaledDelta;
    unscaledClock_ += unscaledDelta;
    time_.unscaledTime = static_cast<float>(unscaledClock_);
    time_.timeScale = std::max(0.0f, time_.timeScale);
    const float delta = unscaledDelta * time_.timeScale;
    time_.deltaTime = delta;
    clock_ += delta;
    time_.time = static_cast<float>(clock_);

    // 1. Input: device events, touches, pointer events on widgets.
    for (auto& s : systems_) s->onInput(*this);
    //    Then the frame starts for the systems that read the scene as input left it (physics takes
    //    the transforms, the renderer picks up what was built before it existed).
    for (auto& s : systems_) s->onFrameStart(*this);

    // 2. First-frame calls of components that became active and enabled.
    runFirstFrameCalls();

    // 3. Fixed physics steps at fixedDeltaTime of scaled time: the components' physics-step
    //    calls, then the simulation with its trigger and collision calls.
    fixedAccumulator_ += delta;
    int steps = 0;
    while (fixedAccumulator_ + 1e-6f >= time_.fixedDeltaTime && steps < 8) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        ++steps;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.deltaTime = time_.fixedDeltaTime;
        runStage(fixedList_, Component::kWantsFixedStep, &Component::onFixedStep);
        for (auto& s : systems_) s->onFixedStep(*this, time_.fixedDeltaTime);
        time_.deltaTime = delta;
    }
    if (steps == 8) fixedAccumulator_ = 0;  // too far behind: drop the backlog rather than spiral

    // 4. Per-frame updates.
    runStage(updateList_, Component::kWantsUpdate, &Component::onUpdate);

    // 5. Delayed calls and routines that are due.
    scheduler_.runDue(clock_);
    scheduler_.resumeDue(schedulerClock());

    // 6. Animator: parameters, states, curves, root motion, the inverse-kinematics pass.
    for (auto& s : systems_) s->onAnimate(*this, delta);

    // 7. Late per-frame updates (the camera follows here).
    runStage(lateList_, Component::kWantsLateUpdate, &Component::onLateUpdate);

    // 8. Rendering.
    for (auto& s : systems_) s->onRender(*this);

    // 9. Deferred destruction, then a pending scene change.
    flushDestruction();
    applyPendingSceneLoad();
    for (auto& s : systems_) s->onEndOfFrame(*this);
}

void Engine::runFrames(int frames, float unscaledDelta) {
    for (int i = 0; i < frames && !quitRequested_; ++i) step(unscaledDelta);
}

void Engine::runSeconds(float seconds, float unscaledDelta) {
    int frames = static_cast<int>(std::ceil(seconds / unscaledDelta - 1e-4f));
    runFrames(frames, unscaledDelta);
}

void Engine::runStage(std::vector<Component*>& list, std::uint8_t flag, void (Component::*call)()) {
    // Index loop: components created during the stage are appended and wait for their first frame.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c) continue;
        if (!c->started_ || !c->isActiveAndEnabled()) continue;
        (c->*call)();
        if (!(c->stageFlags_ & flag)) {
            list[i] = nullptr;  // does not use this stage
            stageListsDirty_ = true;
        }
    }
}

void Engine::runFirstFrameCalls() {
    // Components made active by a first-frame call get theirs in the same stage.
    for (int pass = 0; pass < 16 && !startQueue_.empty(); ++pass) {
        startScratch_.clear();
        startScratch_.swap(startQueue_);
        for (auto& ref : startScratch_) {
            Component* c = ref.get();
            if (!c) continue;
            c->startQueued_ = false;
            if (c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->onFirstFrame();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Objects and lifecycle.
GameObject& Engine::createObject(std::string name, Transform* parent) {
    int scene = parent ? parent->gameObject().sceneId_ : activeSceneId_;
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), scene));
    GameObject& o = *objects_.back();
    if (parent) {
        o.transform_.parent_ = parent;
        parent->children_.push_back(&o.transform_);
        o.transform_.markDirty();
    }
    o.refreshActivity();
    return o;
}

void Engine::registerComponent(Component& c) {
    allComponents_.push_back(&c);
    updateList_.push_back(&c);
    lateList_.push_back(&c);
    fixedList_.push_back(&c);
}

void Engine::beginBatch() { ++batchDepth_; }

void Engine::endBatch() {
    if (batchDepth_ == 0) return;
    if (--batchDepth_ > 0) return;
    std::vector<Ref<GameObject>> pending;
    pending.swap(batchedObjects_);
    for (auto& ref : pending)
        if (GameObject* o = ref.get()) syncObject(*o);
}

void Engine::syncObject(GameObject& object) {
    if (batchDepth_ > 0) {
        batchedObjects_.emplace_back(&object);
        return;
    }
    // Components of this object, then its children, depth first.
    for (std::size_t i = 0; i < object.components_.size(); ++i) syncComponent(*object.components_[i]);
    for (std::size_t i = 0; i < object.transform_.children_.size(); ++i)
        syncObject(object.transform_.children_[i]->gameObject());
}

void Engine::syncComponent(Component& c) {
    if (batchDepth_ > 0) {
        batchedObjects_.emplace_back(c.owner_);
        return;
    }
    if (c.destroyPending_) return;
    const bool objectActive = c.owner_->activeInHierarchy_;
    if (objectActive && !c.created_) {
        c.created_ = true;
        c.onCreate();
    }
    const bool shouldBeEnabled = c.enabled_ && c.owner_->activeInHierarchy_ && !c.destroyPending_;
    if (shouldBeEnabled && !c.enableNotified_) {
        c.enableNotified_ = true;
        c.onEnable();
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            startQueue_.emplace_back(&c);
        }
    } else if (!shouldBeEnabled && c.enableNotified_) {
        c.enableNotified_ = false;
        c.onDisable();
    }
    if (!c.owner_->activeInHierarchy_) scheduler_.stopAll(c);
}

void Engine::destroy(GameObject& object) {
    if (object.destroyPending_) return;
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        o->destroyPending_ = true;
        o->activeInHierarchy_ = false;  // no further calls this frame; onDisable comes at the removal
    }
    destructionPending_ = true;
}

void Engine::destroy(Component& component) {
    if (component.destroyPending_) return;
    componentsToDestroy_.emplace_back(&component);
    destructionPending_ = true;
}

void Engine::collectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* c : object.transform_.children_) collectSubtree(c->gameObject(), out);
}

void Engine::flushDestruction() {
    if (!destructionPending_ && !stageListsDirty_) return;
    if (destructionPending_) {
        destructionPending_ = false;
        // Components destroyed on their own.
        std::vector<Ref<Component>> lone;
        lone.swap(componentsToDestroy_);
        for (auto& ref : lone) {
            Component* c = ref.get();
            if (!c || c->destroyPending_) continue;
            if (c->enableNotified_) {
                c->enableNotified_ = false;
                c->onDisable();
            }
            if (c->created_) c->onDestroy();
            c->destroyPending_ = true;
            scheduler_.cancelAll(*c);
            scheduler_.stopAll(*c);
        }
        // Objects: every component is disabled, then told it is destroyed.
        std::vector<GameObject*> dying;
        for (auto& o : objects_)
            if (o->destroyPending_) dying.push_back(o.get());
        for (GameObject* o : dying) o->activeInHierarchy_ = false;
        for (GameObject* o : dying)
            for (auto& c : o->components_)
                if (c->enableNotified_) {
                    c->enableNotified_ = false;
                    c->onDisable();
                }
        for (GameObject* o : dying)
            for (auto& c : o->components_) {
                if (c->created_ && !c->destroyPending_) c->onDestroy();
                c->destroyPending_ = true;
                scheduler_.cancelAll(*c);
                scheduler_.stopAll(*c);
            }
        // Remove destroyed components from every list (before they are freed), then from their objects.
        std::erase_if(allComponents_, [](Component* c) { return c->destroyPending_; });
        compactStageLists();
        for (auto& o : objects_)
            if (!o->destroyPending_)
                std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyPending_; });
        // Unlink the dying objects from the living hierarchy, then free them.
        for (GameObject* o : dying) {
            Transform* p = o->transform_.parent_;
            if (p && !p->owner_.destroyPending_) o->transform_.detachFromParent();
        }
        for (GameObject* o : dying) {
            o->transform_.parent_ = nullptr;
            o->transform_.children_.clear();
        }
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyPending_; });
    } else {
        compactStageLists();
    }
}

void Engine::compactStageLists() {
    // Destroyed components, and the ones that skipped a stage (left there as null), leave the lists.
    auto gone = [](Component* c) { return c == nullptr || c->destroyPending_; };
    std::erase_if(updateList_, gone);
    std::erase_if(lateList_, gone);
    std::erase_if(fixedList_, gone);
    stageListsDirty_ = false;
}

GameObject* Engine::findObject(std::string_view name) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy_ && !o->destroyPending_ && o->name_ == name) return o.get();
    return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy_ && !o->destroyPending_ && o->tag_ == tag) return o.get();
    return nullptr;
}

void Engine::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy_ && !o->destroyPending_ && o->tag_ == tag) out.push_back(o.get());
}

// ---------------------------------------------------------------------------------------------
// Scenes.
void Engine::registerScene(std::string name, SceneBuilder builder) { sceneBuilders_[std::move(name)] = std::move(builder); }

bool Engine::hasScene(std::string_view name) const { return sceneBuilders_.find(name) != sceneBuilders_.end(); }

bool Engine::loadScene(std::string_view name) {
    if (!hasScene(name)) {
        Log::error("scene '{}' does not exist; the open scene stays", name);
        return false;
    }
    pendingScene_ = std::string(name);
    if (pendingAsync_) {
        pendingAsync_->failed = true;  // superseded
        pendingAsync_.reset();
    }
    return true;
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(std::string_view name) {
    auto op = std::make_shared<SceneLoad>();
    op->sceneName = std::string(name);
    if (!hasScene(name)) {
        Log::error("scene '{}' does not exist; the open scene stays", name);
        op->failed = true;
        return op;
    }
    pendingScene_.clear();
    if (pendingAsync_) pendingAsync_->failed = true;
    pendingAsync_ = op;
    return op;
}

void Engine::unloadOpenScene() {
    for (auto& o : objects_)
        if (o->sceneId_ != kKeptSceneId) o->destroyPending_ = true;
    destructionPending_ = true;
    flushDestruction();
    for (auto& s : systems_) s->onSceneUnloaded(*this);
}

void Engine::applyPendingSceneLoad() {
    std::string name;
    if (!pendingScene_.empty()) {
        name.swap(pendingScene_);
    } else if (pendingAsync_) {
        // Preparation takes two frames; then the load waits at 0.9 until activation is allowed.
        if (pendingAsync_->progress < 0.9f) pendingAsync_->progress = std::min(0.9f, pendingAsync_->progress + 0.45f);
        if (pendingAsync_->progress < 0.9f || !pendingAsync_->allowSceneActivation) return;
        name = pendingAsync_->sceneName;
    } else {
        return;
    }
    auto op = std::move(pendingAsync_);
    pendingAsync_.reset();
    auto it = sceneBuilders_.find(name);
    if (it == sceneBuilders_.end()) return;
    SceneBuilder builder = it->second;  // a builder may register scenes
    unloadOpenScene();
    activeSceneId_ = nextSceneId_++;
    activeSceneName_ = name;
    Log::debug("scene '{}' opened", name);
    beginBatch();
    builder(*this);
    endBatch();
    if (op) {
        op->progress = 1.0f;
        op->isDone = true;
    }
}

}  // namespace sl
