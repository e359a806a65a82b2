/*
 * Fills a list of clips at construction, one slot per entry of gameSounds(): read from the cache
 * when a usable file exists, otherwise synthesised and, if the directory is usable, written back.
 * Lookups then find a name's position in gameSounds() and return the clip in the same slot. Cache
 * trouble costs time, not sounds, since a synthesised clip is kept in memory whether or not its
 * file could be written.
 */
#include "content/sounds/SoundBank.h"

#include "content/sounds/GameSounds.h"
#include "content/sounds/SoundSynth.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <unistd.h>

namespace sl {

namespace fs = std::filesystem;

fs::path soundCacheDir(const EnvironmentLookup& environment) {
    const DataDirs dirs = resolveDataDirs("", environment);
    // Stays empty instead of becoming the relative path "sounds"; the constructor takes an empty
    // path to mean memory only.
    if (dirs.cache.empty()) return {};
    return dirs.cache / "sounds";
}

namespace {

std::string fileName(const GameSound& s) { return std::string(s.name) + ".v" + std::to_string(s.version) + ".wav"; }

// Earlier versions of a sound's file are stale: remove them (the cache is always safe to trim).
void removeOtherVersions(const fs::path& dir, const GameSound& s) {
    std::error_code ec;
    // The ".v" in the prefix keeps sounds apart whose names begin alike: "reload.v" does not match
    // "reload_unload.v1.wav". Requiring the .wav extension spares temporary files, which end in
    // ".tmp" and a process id.
    const std::string prefix = std::string(s.name) + ".v", keep = fileName(s);
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string n = entry.path().filename().string();
        if (n.rfind(prefix, 0) == 0 && n != keep && entry.path().extension() == ".wav") fs::remove(entry.path(), ec);
    }
}

bool writeAtomically(const AudioClip& clip, const fs::path& file) {
    // Written beside its target so that the rename stays within one file system and replaces the
    // file in a single step; a reader never finds it half written. The process id keeps two
    // running games from sharing a temporary file.
    const fs::path temp = file.string() + ".tmp" + std::to_string(::getpid());
    if (!clip.writeWav(temp)) return false;
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        Log::warn("sounds: cannot put {} in place: {}", file.string(), ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

// The cached sound, or nothing when it must be made again. Something other than a regular file
// under a sound's name (a directory, a FIFO, a link to a device) is removed so the sound can be
// written there; nothing read from the cache throws past it.
std::shared_ptr<const AudioClip> readCached(const fs::path& file, const char* name) {
    try {
        std::error_code ec;
        // Looks at the entry itself without following a link, and before opening it, since opening
        // a FIFO could block.
        const fs::file_status link = fs::symlink_status(file, ec);
        if (ec || link.type() == fs::file_type::not_found) return nullptr;
        if (link.type() != fs::file_type::regular) {
            Log::warn("sounds: {} is not a regular file; replacing it with the sound", file.string());
            fs::remove_all(file, ec);
            if (ec) Log::warn("sounds: cannot remove {}: {}", file.string(), ec.message());
            return nullptr;
        }
        std::shared_ptr<const AudioClip> clip = AudioClip::loadWav(file, name);
        // Checked because a readable WAV may still have another rate, several channels or no
        // frames at all.
        if (clip && (clip->sampleRate() != synth::kRate || clip->channels() != 1 || clip->frameCount() == 0)) {
            Log::warn("sounds: {} is not a sound this game made (format); making it again", file.string());
            return nullptr;
        }
        if (!clip) Log::warn("sounds: {} is damaged; making it again", file.string());
        return clip;
    } catch (const std::exception& e) {
        Log::warn("sounds: {} cannot be read ({}); making it again", file.string(), e.what());
        return nullptr;
    }
}

}  // namespace

SoundBank::SoundBank(fs::path cacheDir) : dir_(std::move(cacheDir)) {
    bool writable = false;
    if (dir_.empty()) {
        Log::warn("sounds: no cache directory; the sounds are made in memory on every start");
    } else if (const DirectoryStatus st = ensureDirectory(dir_); !st.ok) {
        Log::warn("sounds: {}; the sounds are made in memory on every start", st.message);
    } else {
        writable = true;
    }
    for (const GameSound& s : gameSounds()) {
        std::shared_ptr<const AudioClip> clip;
        const fs::path file = dir_ / fileName(s);
        if (writable) clip = readCached(file, s.name);
        if (clip) {
            ++loaded_;
        } else {
            clip = synthesiseGameSound(s.name);
            ++synthesised_;
            // Old versions go once the new file is in place, so a failed write leaves them alone.
            if (writable && clip && writeAtomically(*clip, file)) removeOtherVersions(dir_, s);
        }
        // Pushed even when null: skipping a slot would shift the later clips against gameSounds().
        clips_.push_back(std::move(clip));
    }
}

std::shared_ptr<const AudioClip> SoundBank::clip(std::string_view name) const {
    const auto& sounds = gameSounds();
    for (std::size_t i = 0; i < sounds.size(); ++i)
        if (name == sounds[i].name) return clips_[i];
    // Remembers names already reported, so a sound requested every frame logs one error. The list
    // is mutable because this lookup is const.
    if (std::find(reportedUnknown_.begin(), reportedUnknown_.end(), name) == reportedUnknown_.end()) {
        reportedUnknown_.emplace_back(name);
        Log::error("sounds: there is no sound '{}'", name);
    }
    return nullptr;
}

void SoundBank::prepare(AudioDevice& device) const {
    for (const auto& c : clips_) device.prepare(c);
}

}  // namespace sl
