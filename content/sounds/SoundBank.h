#pragma once
// The game's sounds at run time: on first run each is synthesised and written to the cache
// directory as "<name>.v<version>.wav"; later runs read the files back. A file that is missing,
// unreadable or of an unexpected format is made again (with a warning naming it); a cache that cannot
// be written is reported once and the sounds are kept in memory only.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/platform/DataDirs.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

// $XDG_CACHE_HOME/stormline/sounds, by default ~/.cache/stormline/sounds.
std::filesystem::path soundCacheDir(const EnvironmentLookup& environment = processEnvironment);

class SoundBank {
public:
    explicit SoundBank(std::filesystem::path cacheDir);

    // nullptr (and an error naming it, once) for a name that is not one of the game's sounds.
    std::shared_ptr<const AudioClip> clip(std::string_view name) const;
    const std::filesystem::path& cacheDir() const { return dir_; }
    int synthesised() const { return synthesised_; }      // made by this bank's construction
    int loadedFromCache() const { return loaded_; }
    // Converts every sound for the device now, so that first plays allocate nothing.
    void prepare(AudioDevice& device) const;

private:
    std::filesystem::path dir_;
    std::vector<std::shared_ptr<const AudioClip>> clips_;  // in gameSounds() order
    int synthesised_ = 0, loaded_ = 0;
    mutable std::vector<std::string> reportedUnknown_;
};

}  // namespace sl
