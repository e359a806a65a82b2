/*
 * Puts another material on the shirt and trouser parts below a soldier model's first child, and
 * passes a volume on to the audio device. Neither function keeps state, and a missing child or
 * device ends the call quietly.
 */
#include "game/level/LevelScreen.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

#include <vector>

namespace sl::LevelScreen {

void setSoldierLook(GameObject& model, const std::shared_ptr<const Material>& look) {
    // An empty look leaves the model with the materials it already has.
    if (!look) return;
    Transform* body = model.transform().child(0);
    if (!body) return;
    std::vector<MeshRenderer*> parts;
    body->gameObject().getComponentsInChildren<MeshRenderer>(parts, true);
    for (MeshRenderer* part : parts) {
        // The uniform changes; skin, hair and gear keep their colours.
        const std::string& name = part->gameObject().name();
        if (name == "Part_Shirt" || name == "Part_Pants") part->setMaterial(look);
    }
}

void setGlobalVolume(Engine& engine, float volume) {
    if (AudioDevice* audio = engine.service<AudioDevice>()) audio->setMasterVolume(volume);
}

}  // namespace sl::LevelScreen
