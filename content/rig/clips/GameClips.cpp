/*
 * Fills one clip library by passing it to each clip family's add function in turn.
 */
#include "content/rig/clips/GameClips.h"

namespace sl::clips {

void addGameClips(ClipLibrary& library) {
    addLocomotionClips(library);
    addWeaponClips(library);
    addCoverClips(library);
    addParkourClips(library);
    addReactionClips(library);
    addPropClips(library);
}

}  // namespace sl::clips
