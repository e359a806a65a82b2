#pragma once
// Writes an RGBA picture (rows from the top) as a PNG file, making its folder if needed.
#include <cstdint>
#include <string>
#include <vector>

namespace sl::detail {

// False (with the file and the reason logged, and the reason in `problem` if given) when the file
// cannot be written.
bool writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
              std::string* problem = nullptr);

}  // namespace sl::detail
