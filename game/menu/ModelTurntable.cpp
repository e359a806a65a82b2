#include "game/menu/ModelTurntable.h"

#include "engine/core/Engine.h"

namespace sl {

void ModelTurntable::onUpdate() {
    // Unscaled: the preview keeps turning even if something stops game time on the menu.
    transform().rotate({0, m_Degrees_Per_Second * engine().time().unscaledDeltaTime, 0});
}

}  // namespace sl
