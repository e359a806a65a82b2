// Sound files as the sound cache reads them back.
#include "fuzz/FuzzTargets.h"

#include "engine/audio/AudioClip.h"

#include <cstdio>

namespace sl::fuzz {

void wavFile(const std::uint8_t* data, std::size_t size) {
    const char* file = scratchFile("fuzz.wav");
    std::FILE* f = std::fopen(file, "wb");
    require(f != nullptr, "the scratch file can be written");
    // An empty input still leaves an empty file for the loader; the write is skipped because data
    // may then be null.
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    auto clip = AudioClip::loadWav(file, "fuzz");
    // Refusing the bytes is an accepted outcome; only a clip that loads has promises to check.
    if (!clip) return;
    require(clip->channels() >= 1 && clip->frameCount() >= 0, "a clip that loads has channels and frames");
    require(clip->duration() >= 0, "a clip that loads lasts a time that is not negative");
}

}  // namespace sl::fuzz
