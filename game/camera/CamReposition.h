#pragma once
// Beside the camera rig: brings the camera closer and to another height while the player aims,
// and puts it over the shoulder the player leans toward in cover.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sl {

class AnimStates;
class CameraRig;

class CamReposition : public Component {
public:
    float Ydefault = 0, Zdefault = 0;  // holder height and depth when not aiming
    float Yaim = 0, Zaim = 0;          // and while aiming

    void onFirstFrame() override;
    void onUpdate() override;
    // Whether the character's states are still looked for (recall), whose they are, and the two
    // height and depth pairs.
    void describeState(StateOut& out) const override;

private:
    void lookUpStates();

    Ref<CameraRig> Cam_script;
    Ref<AnimStates> AS_script;
    bool recall = false;  // the rig had no target at first: look the states up again each frame
};

}  // namespace sl
