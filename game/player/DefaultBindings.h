#pragma once
// The desktop layout of this game's controls: the device bindings of every virtual axis and button,
// and of the direct buttons, before the player's bindings file overrides any of them.
// docs/CONTROLS.md lists the same table for players.
#include "engine/input/InputBindings.h"

namespace sl {

InputBindings defaultBindings();

}  // namespace sl
