#pragma once
// On the camera: switches off the street lights far from it (lights on the "StreetLight" layer),
// so only the lamps near the player cost anything.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace sl {

class Light;

class CamLight : public Component {
public:
    std::vector<Ref<Light>> Lights;  // every light of the scene (first frame)
    float OccludeDist = 250;

    void onFirstFrame() override;
    void onUpdate() override;
    // The distance, how many lights were collected and how many street lights are on and off.
    void describeState(StateOut& out) const override;

private:
    int streetLightLayer_ = -1;
};

}  // namespace sl
