// Props: the combat gate, whose hinged leaf is the child object "Door" of the gate's animator.
#include "content/rig/clips/GameClips.h"

namespace sl::clips {

namespace {
AnimationClip doorAt(const char* name, float yaw) {
    AnimationClip c;
    c.name = name;
    c.length = 1;
    c.loop = true;
    c.sampleCount = 2;
    c.tracks.push_back({"Door", {Quaternion::euler(0, yaw, 0), Quaternion::euler(0, yaw, 0)}, {}});
    return c;
}
}  // namespace

void addPropClips(ClipLibrary& lib) {
    lib.add(doorAt("GateClosed", 0));
    lib.add(doorAt("GateOpen", -100));  // swings away from the player's side
}

}  // namespace sl::clips
