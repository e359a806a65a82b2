/*
 * Creates GL textures on first request and hands out their names from two caches: material images
 * keyed by address and UI bitmaps keyed by id. A missing or invalid image resolves to one shared
 * white texel, so callers get a usable name either way. A material is uploaded once, while a UI
 * bitmap is uploaded again when its version, size or channel count changes. Lookups bind a texture
 * only while uploading, so a caller must bind the returned name itself. The GL context must be
 * current for each call, destruction included.
 */
#include "engine/render/detail/GlTextures.h"

#include "engine/core/Log.h"

namespace sl::detail {
namespace {

// Applies to the texture bound now. The uploads supply level 0 only, and GL's default minifying
// filter expects mipmaps, so without this call the texture would be incomplete.
void setFiltering(bool smooth) {
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

}  // namespace

GlTextures::~GlTextures() {
    // Entries for invalid images hold the shared white name, which is deleted once, at the end.
    for (auto& [k, e] : materials_)
        if (e.id != white_) glDeleteTextures(1, &e.id);
    for (auto& [k, e] : ui_)
        if (e.id) glDeleteTextures(1, &e.id);
    if (white_) glDeleteTextures(1, &white_);
}

GLuint GlTextures::white() {
    if (!white_) {
        const std::uint8_t px[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        setFiltering(false);
    }
    return white_;
}

GLuint GlTextures::forMaterial(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return white();
    auto it = materials_.find(texture.get());
    if (it != materials_.end()) return it->second.id;
    if (!texture->valid()) {
        Log::error("texture {}x{} with {} bytes is not a valid RGBA image; drawing white", texture->width,
                   texture->height, texture->rgba.size());
        // Caching the white name under this address keeps the error from being logged at each
        // lookup.
        materials_.emplace(texture.get(), MaterialEntry{texture, white()});
        return white();
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->rgba.data());
    setFiltering(texture->smooth);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    materials_.emplace(texture.get(), MaterialEntry{texture, id});
    return id;
}

GLuint GlTextures::forUi(std::uint32_t id, const UiBitmap* bitmap, bool& coverage) {
    coverage = false;
    if (!bitmap) return white();
    const bool valid = bitmap->width > 0 && bitmap->height > 0 && (bitmap->channels == 1 || bitmap->channels == 4) &&
                       bitmap->pixels.size() ==
                           static_cast<std::size_t>(bitmap->width) * bitmap->height * static_cast<std::size_t>(bitmap->channels);
    // This creates the entry even for an invalid bitmap, so an entry's id can still be 0.
    UiEntry& e = ui_[id];
    if (!valid) {
        if (!e.reported || e.version != bitmap->version) {
            e.reported = true;
            Log::error("UI texture {}: {}x{} with {} channels and {} bytes is not a valid bitmap; drawing white", id,
                       bitmap->width, bitmap->height, bitmap->channels, bitmap->pixels.size());
            e.version = bitmap->version;
        }
        return white();
    }
    coverage = bitmap->channels == 1;
    if (e.id && e.version == bitmap->version && e.width == bitmap->width && e.height == bitmap->height &&
        e.channels == bitmap->channels)
        return e.id;
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    // Rows are tightly packed: with GL's default alignment of 4, a one-channel row 5 pixels wide
    // would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (coverage)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, bitmap->width, bitmap->height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     bitmap->pixels.data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bitmap->width, bitmap->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     bitmap->pixels.data());
    setFiltering(true);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    e.version = bitmap->version;
    e.reported = false;
    e.width = bitmap->width;
    e.height = bitmap->height;
    e.channels = bitmap->channels;
    return e.id;
}

void GlTextures::releaseUnused() {
    for (auto it = materials_.begin(); it != materials_.end();) {
        // A count of 1 means the cache holds the last reference. Until then that reference keeps
        // the address from being reused by another texture.
        if (it->second.texture.use_count() == 1) {
            if (it->second.id != white_) glDeleteTextures(1, &it->second.id);
            it = materials_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sl::detail
