#pragma once
// What the current window shows on the (virtual) X display right now, as the X server holds it:
// the frame last shown, not the one being drawn.
#include "engine/math/Rgba.h"

#include <optional>

namespace sl::test {

// The colour at (x, y) from the window's top left; nullopt when the window cannot be read.
std::optional<Rgba> shownOnDisplay(int x, int y);

}  // namespace sl::test
