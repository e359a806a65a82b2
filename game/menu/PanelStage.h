#pragma once
// Ties a piece of the 3D preview (the gun stand, the soldier stand) to a menu panel: the stage is
// shown while the panel is shown and hidden with it, so a model never stands behind another panel.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sl {

class GameObject;

class PanelStage : public Component {
public:
    Ref<GameObject> m_Stage;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace sl
