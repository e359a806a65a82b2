#pragma once
// Clips made to order and a scratch directory under the system's temporary directory.
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace audiotest {

// A mono tone of `seconds` at 22050 Hz.
inline std::shared_ptr<const sl::AudioClip> tone(const std::string& name, float seconds) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * 22050));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>((i % 50) * 400 - 10000);
    return sl::AudioClip::make(name, 22050, 1, std::move(s));
}

struct ScratchDir {
    std::filesystem::path path;
    explicit ScratchDir(const std::string& tag) {
        path = std::filesystem::temp_directory_path() / ("stormline-" + tag + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace audiotest
