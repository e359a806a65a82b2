#pragma once
// The device's copies of images: material textures (uploaded once), the UI's bitmaps (uploaded
// again whenever their version changes) and a plain white texture for everything untextured.
#include "engine/render/Material.h"
#include "engine/ui/UiDrawList.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace sl::detail {

class GlTextures {
public:
    GlTextures() = default;
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    GLuint white();
    GLuint forMaterial(const std::shared_ptr<const Texture>& texture);  // white when none or invalid
    // The UI bitmap with this id (white when null or invalid); `coverage` tells a 1-channel atlas.
    GLuint forUi(std::uint32_t id, const UiBitmap* bitmap, bool& coverage);
    void releaseUnused();

private:
    struct MaterialEntry {
        std::shared_ptr<const Texture> texture;
        GLuint id = 0;
    };
    struct UiEntry {
        GLuint id = 0;
        std::uint32_t version = 0;
        int width = 0, height = 0, channels = 0;
        bool reported = false;  // an invalid bitmap of this version was logged
    };
    GLuint white_ = 0;
    std::unordered_map<const Texture*, MaterialEntry> materials_;
    std::unordered_map<std::uint32_t, UiEntry> ui_;
};

}  // namespace sl::detail
