#pragma once
// A PNG read back for checking pixels; colours as 0..1 floats, rows from the top.
#include "engine/math/Rgba.h"

#include <filesystem>
#include <string>
#include <vector>

namespace sl::test {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    static Picture load(const std::filesystem::path& file);  // empty when unreadable
    bool empty() const { return width == 0; }
    Rgba at(int x, int y) const;              // x from the left, y from the top
    Rgba atBottomUp(float x, float y) const;  // screen points: y from the bottom
};

// A fresh folder under the system's temporary directory, removed with the object.
struct TempDir {
    std::filesystem::path path;
    TempDir();
    ~TempDir();
};

}  // namespace sl::test
