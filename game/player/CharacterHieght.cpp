#include "game/player/CharacterHieght.h"

#include "engine/anim/Animator.h"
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

}  // namespace sl
