#pragma once
// A map's palette: the few colours its whole look is made of. The sky, the ambient light from
// above and below, the fog that fades distant things into the horizon, and the named swatches its
// materials are painted with. One palette per map keeps each map's look deliberate and its
// silhouettes readable (characters in colours the map's swatches do not use).
//
// The renderer takes the palette with RenderSystem::setPalette (its sky, ambient and fog); content
// makes materials from its swatches with material(name), which hands out one shared material per
// swatch.
#include "engine/render/Material.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace sl {

class Palette {
public:
    Rgba skyZenith = Rgba::hex(0x5C8FD6);     // straight up
    Rgba skyHorizon = Rgba::hex(0xBFD8EC);    // at the horizon; also the fog colour
    Rgba ambientSky = Rgba::hex(0x8AA6C8);    // light on faces pointing up
    Rgba ambientGround = Rgba::hex(0x6B5E52); // light on faces pointing down
    float fogStart = 40;                      // world units from the camera where fog begins
    float fogEnd = 220;                       // where everything is horizon colour

    // Named swatches; setting a swatch again replaces its colour for materials made later.
    void setSwatch(std::string name, Rgba color, Rgba emissive = Rgba::black());
    bool hasSwatch(std::string_view name) const;
    // The swatch's colour; an unknown name logs an error and gives magenta, so it shows.
    Rgba swatch(std::string_view name) const;
    // One shared material per swatch (made on first request); an unknown name logs an error and
    // gives a magenta material.
    std::shared_ptr<const Material> material(std::string_view name);

private:
    struct Swatch {
        Rgba color;
        Rgba emissive;
        std::shared_ptr<const Material> material;
    };
    std::map<std::string, Swatch, std::less<>> swatches_;
};

}  // namespace sl
