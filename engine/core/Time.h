#pragma once
// Frame time. Scaled game time drives per-frame deltas, delayed calls, routines, physics and
// animation; a time scale of 0 stops all of them. Unscaled time keeps running for UI that must move.
// All values in seconds.
namespace sl {

struct Time {
    float time = 0;               // scaled game time since start
    float deltaTime = 0;          // scaled duration of this frame (the fixed step while physics steps run)
    float unscaledTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;  // physics step, in scaled time
    float fixedTime = 0;           // scaled time of the last physics step
    float timeScale = 1;           // >= 0
    float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are clamped (a stall never explodes physics)
    int frameCount = 0;
    int targetFrameRate = 60;      // frames per second the windowed loop aims for; <= 0 means uncapped
};

}  // namespace sl
