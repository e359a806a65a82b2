/*
 * Checks the picture's size against its bytes, makes the folder, then hands the rows to
 * stb_image_write; each failure leaves through one helper that logs and reports it.
 */
#include "engine/app/detail/PngWriter.h"

#include "engine/core/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <filesystem>
#include <system_error>

namespace sl::detail {

namespace {
// Logs before moving the reason out, and returns false so that callers can return its result
// directly.
bool refuse(const std::string& path, std::string reason, std::string* problem) {
    Log::error("screenshot {}: {}", path, reason);
    if (problem) *problem = std::move(reason);
    return false;
}
}  // namespace

bool writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
              std::string* problem) {
    // A 2x2 picture needs exactly 16 bytes. The cast comes first so that the product is computed
    // in size_t, not int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        return refuse(path,
                      "a " + std::to_string(width) + "x" + std::to_string(height) + " picture with " +
                          std::to_string(rgba.size()) + " bytes cannot be written",
                      problem);
    const std::filesystem::path file(path);
    // A bare file name has no parent, so there is no folder to make.
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) return refuse(path, "cannot make the folder: " + ec.message(), problem);
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4))
        return refuse(path, "cannot write the file", problem);
    Log::info("screenshot written to {}", path);
    return true;
}

}  // namespace sl::detail
