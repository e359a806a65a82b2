#pragma once
// The real audio device: SDL2_mixer on SDL2's audio device, with enough channels for many
// overlapping sounds (rapid fire, a crowd of footsteps).
#include "engine/audio/AudioDevice.h"

#include <memory>
#include <string>

namespace sl {

struct MixerOptions {
    int channels = 48;      // mixing channels; at least 32 are opened
    int frequency = 44100;  // Hz
    int bufferFrames = 1024;
    std::string driver;     // SDL audio driver to use; empty: SDL's own choice ("dummy" plays to nowhere)
};

// Opens the device; nullptr when there is no audio to be had (a warning says why, the first time
// in a run), in which case the game carries on with a NullAudioDevice.
std::unique_ptr<AudioDevice> openMixerAudioDevice(const MixerOptions& options = {});

}  // namespace sl
