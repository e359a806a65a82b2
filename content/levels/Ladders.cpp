/*
 * Builds a ladder as one root object placed at the foot and turned by the facing yaw, with the
 * other parts as children in its local space. There the wall side is +Z: rails and rungs sit 0.3
 * forward of the line the climber is held on. The start volume at the foot and the end volume at
 * the top share that line and differ in their starter flag.
 */
#include "content/levels/Ladders.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Palette.h"
#include "engine/render/Primitives.h"
#include "game/player/LaddeTriggers.h"

#include <string>

namespace sl {

GameObject& buildLadder(Engine& engine, GameObject& parent, const MapLadder& ladder, Palette& palette) {
    GameObject& root = engine.createObject("Ladder", &parent.transform());
    root.transform().setPositionAndRotation(ladder.foot, Quaternion::euler(0, ladder.facingYaw, 0));
    const float h = ladder.height;
    for (float side : {-0.25f, 0.25f}) {
        GameObject& rail = engine.createObject("Rail", &root.transform());
        rail.transform().setLocalPosition({side, h / 2, 0.3f});
        rail.addComponent<MeshRenderer>(primitives::box({0.06f, h, 0.06f}), palette.material("steel")).setStatic(true);
    }
    int rung = 0;
    // Rungs are 0.3 apart and stay below the rail tops: a height of 1 gives rungs at 0.3, 0.6 and
    // 0.9, named Rung_0 to Rung_2.
    for (float y = 0.3f; y < h; y += 0.3f) {
        GameObject& r = engine.createObject("Rung_" + std::to_string(rung++), &root.transform());
        r.transform().setLocalPosition({0, y, 0.3f});
        r.addComponent<MeshRenderer>(primitives::box({0.5f, 0.04f, 0.04f}), palette.material("steel")).setStatic(true);
    }
    // The climber stands on this line, facing the wall.
    GameObject& line = engine.createObject("LadderPos", &root.transform());
    // The line object has to exist before this is called, since both volumes store its address.
    auto volume = [&](const char* name, Vector3 at, Vector3 size, bool starter) {
        GameObject& v = engine.createObject(name, &root.transform());
        v.transform().setLocalPosition(at);
        v.addComponent<BoxCollider>(size).setTrigger(true);
        LaddeTriggers& t = v.addComponent<LaddeTriggers>();
        t.Starter = starter;
        t.LadderPos = &line;
    };
    // Centred at 1 and 2 high, this volume reaches from the foot's level up to 2.
    volume("LadderFoot", {0, 1, -0.2f}, {1.2f, 2, 1.2f}, true);
    // High enough that the climber's chest reaches it with his hands on the top rungs.
    volume("LadderTop", {0, h + 1.5f, 0}, {1.2f, 1, 1.2f}, false);
    return root;
}

}  // namespace sl
