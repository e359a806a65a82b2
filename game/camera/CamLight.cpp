/*
 * Collects the scene's lights once, then on each update enables or disables those on the street
 * light layer by their distance from this object. Lights created after the first frame are not in
 * the list, and destroyed ones are skipped through their empty references.
 */
#include "game/camera/CamLight.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/StateOut.h"
#include "engine/render/Light.h"

namespace sl {

void CamLight::onFirstFrame() {
    Lights.clear();
    std::vector<Light*> found;
    for (const auto& object : engine().objects()) {
        found.clear();
        object->getComponents<Light>(found);
        for (Light* light : found) Lights.emplace_back(light);
    }
    streetLightLayer_ = Layers::nameToLayer("StreetLight");
}

void CamLight::onUpdate() {
    // A negative layer, as before the first frame, leaves every light as it is.
    if (streetLightLayer_ < 0) return;
    const Vector3 eye = transform().position();
    // Squared distances are compared to spare a square root per light: 250 becomes 62500.
    const float limit = OccludeDist * OccludeDist;
    for (const Ref<Light>& ref : Lights) {
        Light* light = ref.get();
        if (!light || light->gameObject().layer() != streetLightLayer_) continue;
        const bool near = (light->transform().position() - eye).sqrMagnitude() <= limit;
        // Written only when a lamp crosses the limit.
        if (light->enabled() != near) light->setEnabled(near);
    }
}

void CamLight::describeState(StateOut& out) const {
    out.add("OccludeDist", OccludeDist);
    out.add("Lights", static_cast<int>(Lights.size()));
    int on = 0, off = 0;
    for (const Ref<Light>& ref : Lights) {
        const Light* light = ref.get();
        if (!light || streetLightLayer_ < 0 || light->gameObject().layer() != streetLightLayer_) continue;
        ++(light->enabled() ? on : off);
    }
    out.add("streetLightsOn", on);
    out.add("streetLightsOff", off);
}

}  // namespace sl
