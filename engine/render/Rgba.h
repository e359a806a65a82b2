#pragma once
// The colour type moved to engine/math/Rgba.h (shared by the renderer and the UI); this name stays
// for code written before the move.
#include "engine/math/Rgba.h"
