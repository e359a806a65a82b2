/*
 * Feeds the camera rig from the character's state: each update writes height and depth into the
 * rig's shoulder offsets, which its checkWalls() eases the camera holder towards, and in cover
 * picks the shoulder.
 */
#include "game/camera/CamReposition.h"

#include "engine/core/GameObject.h"
#include "engine/core/StateOut.h"
#include "game/camera/CameraRig.h"
#include "game/player/AnimStates.h"

namespace sl {

void CamReposition::lookUpStates() {
    CameraRig* rig = Cam_script.get();
    GameObject* target = rig ? rig->target.get() : nullptr;
    AS_script = target ? target->getComponent<AnimStates>() : nullptr;
}

void CamReposition::onFirstFrame() {
    Cam_script = getComponent<CameraRig>();
    CameraRig* rig = Cam_script.get();
    // With a target already present, the states are looked up once and kept. Otherwise recall
    // stays true, and each update looks them up again, following later changes of target.
    recall = !(rig && rig->target);
    if (!recall) lookUpStates();
}

void CamReposition::onUpdate() {
    CameraRig* rig = Cam_script.get();
    if (!rig) return;
    if (recall && rig->target) lookUpStates();
    const AnimStates* states = AS_script.get();
    if (!states) return;
    const float y = states->Aiming ? Yaim : Ydefault;
    const float z = states->Aiming ? Zaim : Zdefault;
    // Both sides are written so that a shoulder switch keeps the same height and depth; the
    // sideways x is left alone.
    for (Vector3* offset : {&rig->cameraSettings.camPositionOffsetRight, &rig->cameraSettings.camPositionOffsetLeft}) {
        offset->y = y;
        offset->z = z;
    }
    if (states->InCover) {
        // A Direction of 0 keeps the current shoulder.
        if (states->Direction > 0) rig->shoulder = CameraRig::Shoulder::Right;
        else if (states->Direction < 0) rig->shoulder = CameraRig::Shoulder::Left;
    }
}

void CamReposition::describeState(StateOut& out) const {
    out.add("recall", recall);
    const AnimStates* states = AS_script.get();
    out.add("AS_script", states ? std::string_view(states->gameObject().name()) : std::string_view());
    out.add("Ydefault", Ydefault);
    out.add("Zdefault", Zdefault);
    out.add("Yaim", Yaim);
    out.add("Zaim", Zaim);
}

}  // namespace sl
