#pragma once
// Every clip the game's animator controllers play, built from code, by family.
#include "engine/anim/ClipLibrary.h"

namespace sl::clips {

void addLocomotionClips(ClipLibrary& library);  // idle, walk, run, strafe, sprint, backward, crouch, fall, jump
void addWeaponClips(ClipLibrary& library);      // aim and fire (pistol, rifle), reload, switch, enemy shooting
void addCoverClips(ClipLibrary& library);       // cover idle and moves, slides into cover
void addParkourClips(ClipLibrary& library);     // vault, climb, get up, ladder
void addReactionClips(ClipLibrary& library);    // taunt, hurt, dead, punch
void addPropClips(ClipLibrary& library);        // the gate

// All of the above.
void addGameClips(ClipLibrary& library);

}  // namespace sl::clips
