#pragma once
// Constants the input system's parts share.
#include "engine/input/detail/DeviceControl.h"

#include <cstddef>
#include <cstdint>

namespace sl::detail {

constexpr std::int64_t kMouseTouchSource = -1;  // finger key of the mouse's emulated touch
constexpr float kMouseAxisUnitPixels = 10.0f;   // "Mouse X" / "Mouse Y": one unit per 10 pixels
constexpr float kAnalogButtonThreshold = 0.5f;  // an analog control used as a button is held past this
constexpr std::size_t kTypicalEventsPerFrame = 64;

inline bool validMouseButton(int b) { return b >= 0 && b < kMouseButtonCount; }

}  // namespace sl::detail
