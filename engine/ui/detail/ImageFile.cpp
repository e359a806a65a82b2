/*
 * Produces RGBA bitmaps for the UI, either decoded from a picture file by stb_image or computed as
 * a white disc. On failure readImageFile() leaves `out` untouched and sets `problem` to words that
 * continue a sentence about the file.
 */
#include "engine/ui/detail/ImageFile.h"

#include "engine/math/Math.h"

#include <cmath>

#define STBI_NO_STDIO_FILE_ERRORS
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace sl::detail {

bool readImageFile(const std::filesystem::path& file, UiBitmap& out, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot be opened";
        return false;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty()) {
        problem = "is empty";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count
    // and must not be used for the buffer size.
    unsigned char* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        problem = std::string("cannot be decoded: ") + stbi_failure_reason();
        return false;
    }
    out.width = w;
    out.height = h;
    out.channels = 4;
    out.pixels.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    out.version = 1;
    stbi_image_free(pixels);
    return true;
}

UiBitmap makeDiscBitmap(int size) {
    UiBitmap b;
    b.width = b.height = size;
    b.channels = 4;
    b.pixels.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    const float radius = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - radius, dy = static_cast<float>(y) + 0.5f - radius;
            // Coverage is the distance from the pixel's centre inward to the rim, cut to 0 .. 1.
            // For size 4, pixel (1, 0) is 1.58 from the centre, so 2 - 1.58 = 0.42 and alpha is
            // 107.
            const float coverage = mathf::clamp01(radius - std::sqrt(dx * dx + dy * dy));
            unsigned char* p =
                &b.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) *
                          4];
            // White even where alpha is 0, so filtering at the rim does not blend in a dark
            // colour.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<unsigned char>(std::lround(coverage * 255.0f));
        }
    b.version = 1;
    return b;
}

}  // namespace sl::detail
