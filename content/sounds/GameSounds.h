#pragma once
// The game's sounds, each made by a recipe in code (no recorded audio): a shot per gun kind, the
// empty click, reload and weapon handling, switching guns, footsteps for walking and sprinting
// (loops), hurt, death, the kill confirmation, a punch, an explosion, fire crackle (a loop), cover,
// slide, vault, climb, get-up, fall, three breaths, the UI click and a pickup chime.
//
// Names (the clip names and cache file stems): see gameSoundNames(). Loops: "footstep_walk",
// "footstep_sprint", "fire_crackle"; they wrap round without a seam.
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

struct GameSound {
    const char* name;
    int version;  // bumped whenever the recipe changes, so caches remake the file
    bool loop;
};

const std::vector<GameSound>& gameSounds();
std::vector<std::string> gameSoundNames();
// The gun-shot sound of a gun kind ("Pistol", "UZI", "Shotgun", "Rifle", "Sniper", "MachineGun").
std::string shotSoundFor(std::string_view gunKind);

// Makes one sound from its recipe; nullptr (and an error) for an unknown name.
std::shared_ptr<const AudioClip> synthesiseGameSound(std::string_view name);

}  // namespace sl
