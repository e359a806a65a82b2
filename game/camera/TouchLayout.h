#pragma once
// Where the player put the on-screen controls: for each control (by name) its centre, measured in
// canvas units from the screen corner or edge it belongs to, and its size as a multiple of the
// default; and one opacity for all of them. Kept in a small JSON file in the settings directory:
//
//   {"opacity": 0.8, "controls": {"Fire": {"x": -150, "y": 170, "scale": 1.2}, ...}}
//
// A control the file leaves out keeps its default. A file that is not JSON gives the default layout;
// a bad entry (a field that is not a number, a value out of range) gives that control its default.
// Each problem is logged with the file and the entry.
#include "engine/math/Math.h"

#include <filesystem>
#include <map>
#include <string>

namespace sl {

struct TouchLayout {
    struct Place {
        Vector2 position;  // the control's centre from its anchor, canvas units
        float scale = 1;   // of the default size
    };
    static constexpr float kMinScale = 0.5f, kMaxScale = 2.0f;
    static constexpr float kMinOpacity = 0.2f, kMaxOpacity = 1.0f;

    float opacity = 0.85f;
    std::map<std::string, Place> places;  // only the controls the player moved or resized

    // Reads the file into `layout` (which holds the defaults); false when the file is missing or
    // not JSON (the defaults stay).
    static bool load(const std::filesystem::path& file, TouchLayout& layout);
    // Writes the layout; false (logged) when the file cannot be written.
    bool save(const std::filesystem::path& file) const;
};

// Where the layout file lives; the application puts one in the engine's services. Without it the
// layout is neither read nor saved.
struct TouchLayoutFile {
    std::filesystem::path path;
};

}  // namespace sl
