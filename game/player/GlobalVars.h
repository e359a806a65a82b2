#pragma once
// The player's two camera settings, read by the components that need them on their first frame.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sl {

class Camera;
class GameObject;

class GlobalVars : public Component {
public:
    Ref<GameObject> cam;  // the camera rig object
    Ref<Camera> Mcamera;  // the main camera
};

}  // namespace sl
