#pragma once
// Audio, the manual.
//
// Set-up (the application):
//   std::unique_ptr<AudioDevice> device = headless ? std::make_unique<NullAudioDevice>()
//                                                  : openMixerAudioDevice();   // falls back to null on failure
//   engine.setService<AudioDevice>(device.get());      // not owned by the engine; outlives it
//   engine.addSystem(std::make_unique<AudioSystem>());
//   device->setMasterVolume(soundOn ? 1.0f : 0.0f);    // a sound on/off setting, 0..1
//
// Sounds are AudioClips (16-bit PCM, shared). An AudioSource component plays one clip (play, stop,
// loop, isPlaying, setClip) and one-shots; AudioSystem::playClipAtPoint plays a free-standing sound
// at a world position; an AudioListener (on the camera) gives spatial sources their volume and pan.
// The device has a fixed number of channels (48 by default, at least 32 with the mixer, enough for
// rapid fire); a sound asked for while all are busy is dropped. Time: real (unscaled) seconds.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
