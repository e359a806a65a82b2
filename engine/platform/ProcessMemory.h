#pragma once
// How much memory this process holds: its resident set, in bytes (0 where it cannot be read).
#include <cstddef>

namespace sl {

std::size_t residentMemoryBytes();

}  // namespace sl
