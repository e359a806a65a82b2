/*
 * Reads images into RGBA bytes for pixel checks and manages a scratch folder that lives as long as
 * its object.
 */
#include "Picture.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>

namespace sl::test {

Picture Picture::load(const std::filesystem::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 4);
    if (!data) {
        // empty() looks only at the width, so a failed load must leave it at zero.
        p.width = p.height = 0;
        return p;
    }
    p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
}

Rgba Picture::at(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const unsigned char* px = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    return Rgba::bytes(px[0], px[1], px[2], px[3]);
}

Rgba Picture::atBottomUp(float x, float y) const {
    // With a height of 100, y = 0.5 is row 99, the last one stored.
    return at(static_cast<int>(x), height - 1 - static_cast<int>(y));
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stormline-render-XXXXXX").string();
    // mkdtemp fills in the X's in place. On failure path stays empty and the destructor removes
    // nothing.
    if (mkdtemp(pattern.data())) path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
}

}  // namespace sl::test
