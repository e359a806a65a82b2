#pragma once
// An engine subsystem (physics, animator, audio, renderer, input) plugged into the frame.
// The engine calls each stage hook of every system in the order the systems were added; see
// Engine::step for where each hook sits in the frame.
namespace sl {

class Engine;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void onInput(Engine&) {}                     // device and pointer events
    virtual void onFrameStart(Engine&) {}                // after input, before the first-frame calls
    virtual void onFixedStep(Engine&, float /*dt*/) {}    // after the components' physics-step calls
    virtual void onAnimate(Engine&, float /*dt*/) {}      // after updates, routines and delayed calls
    virtual void onRender(Engine&) {}                     // after the late updates
    virtual void onEndOfFrame(Engine&) {}                 // after deferred destruction
    virtual void onSceneUnloaded(Engine&) {}              // after a scene's objects are gone
};

}  // namespace sl
