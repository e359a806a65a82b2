#pragma once
// Reading picture files into UI bitmaps (4 channels, RGBA, rows top first).
#include "engine/ui/UiDrawList.h"

#include <filesystem>
#include <string>

namespace sl::detail {

// False with a reason in `problem` when the file cannot be read or decoded.
bool readImageFile(const std::filesystem::path& file, UiBitmap& out, std::string& problem);

// A white disc with a soft one-pixel edge, `size` pixels across.
UiBitmap makeDiscBitmap(int size);

}  // namespace sl::detail
