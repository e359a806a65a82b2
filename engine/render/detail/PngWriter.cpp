/*
 * Checks the picture's size, makes the target folder if needed, then has stb_image_write encode
 * the file; the first step that fails is logged and returns false.
 */
#include "engine/render/detail/PngWriter.h"

#include "engine/core/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <filesystem>
#include <system_error>

namespace sl::detail {

bool writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height) {
    // The signs are tested first because a negative width would turn huge in the cast; a 2x3
    // picture must hold exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        Log::error("screenshot {}: a {}x{} picture with {} bytes cannot be written", path, width, height, rgba.size());
        return false;
    }
    const std::filesystem::path file(path);
    // A bare file name has no folder part, so there is nothing to create.
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            Log::error("screenshot {}: cannot make the folder: {}", path, ec.message());
            return false;
        }
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::error("screenshot {}: cannot write the file", path);
        return false;
    }
    Log::info("screenshot written to {}", path);
    return true;
}

}  // namespace sl::detail
