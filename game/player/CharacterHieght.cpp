#include "game/player/CharacterHieght.h"

#include "engine/anim/Animator.h"
#include "engine/core/StateOut.h"
#include "engine/physics/CharacterController.h"

namespace sl {

void CharacterHieght::onUpdate() {
    const Animator* a = anim.get();
    CharacterController* c = ControllerC.get();
    if (!a || !c) return;
    if (a->getFloat("ParkourState") > 0) {
        c->setCenter({0, a->getFloat("ColY"), 0.06f});
        c->setHeight(a->getFloat("ColH"));
    } else {
        c->setCenter(ColliderCentre);
        c->setHeight(ColliderHieght);
    }
    c->setEnabled(a->getFloat("ColOff") <= 0);
}

void CharacterHieght::describeState(StateOut& out) const {
    out.add("ColliderCentre", ColliderCentre);
    out.add("ColliderHieght", ColliderHieght);
    // The capsule as it is now: the clips' shape during a parkour move, off while it passes through.
    if (const CharacterController* c = ControllerC.get()) {
        out.add("center", c->center());
        out.add("height", c->height());
        out.add("controllerEnabled", c->enabled());
    }
}

}  // namespace sl
