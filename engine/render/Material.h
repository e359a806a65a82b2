#pragma once
// Materials: how a surface looks. The look is flat and painted: a base colour lit by the sun, the
// sky and point lights, an emissive colour that glows regardless of light (lamps, screens), and an
// optional texture that multiplies the result (lit colour and glow alike).
//
// Sharing: renderers hold std::shared_ptr<const Material>; make a map's materials once
// (Palette::material does) and hand the same pointer to every renderer that uses it. Untextured
// materials are drawn together whatever their colours (the colour travels with each copy); a
// texture is shared by pointer, and each texture costs draw calls of its own. To change how
// something looks, give its renderer another material.
#include "engine/math/Rgba.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sl {

// An RGBA image, 8 bits per channel, rows from the top; uploaded once by the renderer.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
    bool smooth = false;             // linear filtering; off keeps pixel edges crisp

    bool valid() const { return width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width) * height * 4; }
};

struct Material {
    std::string name;
    Rgba color = Rgba::white();
    Rgba emissive = Rgba::black();            // added after lighting; black = none
    std::shared_ptr<const Texture> texture;    // optional; multiplied with `color`

    static std::shared_ptr<const Material> make(std::string name, Rgba color, Rgba emissive = Rgba::black()) {
        auto m = std::make_shared<Material>();
        m->name = std::move(name);
        m->color = color;
        m->emissive = emissive;
        return m;
    }
};

}  // namespace sl
