/*
 * Feeds the animator on this object with what the brain worked out, one way and once per frame.
 * The first frame finds the animator and the indices of the three stance switches; after that,
 * updates write speed and angles by name and stances by index. describeState reads the values back
 * from the animator, not from the brain.
 */
#include "game/ai/AIAnimStates.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/StateOut.h"
#include "game/ai/ZarnAI_Brain.h"

namespace sl {

void AIAnimStates::onFirstFrame() {
    anim = getComponent<Animator>();
    if (Animator* a = anim.get()) {
        aim_ = a->parameterIndex("Aim");
        fire_ = a->parameterIndex("Fire");
        crouch_ = a->parameterIndex("Crouch");
    }
}

void AIAnimStates::onUpdate() {
    Animator* a = anim.get();
    const ZarnAI_Brain* brain = UserIP_Script.get();
    if (!a || !brain) return;
    const float dt = engine().time().deltaTime;
    // The names cross over: the animator's "Angle" is the brain's movement angle `Turn`, its "Turn"
    // the brain's aim angle `Angle`.
    a->setFloat("Speed", brain->instantaneousSpeed, 0.2f, dt);
    a->setFloat("Angle", brain->Turn);
    a->setFloat("Turn", brain->Angle, 0.1f, dt);
    a->setFloat("TurnY", brain->AngleY, 0.1f, dt);
    // A negative index stands for a parameter the animator lacks, so that stance is skipped.
    if (aim_ >= 0) a->setBool(aim_, brain->aimMode);
    if (fire_ >= 0) a->setBool(fire_, brain->fireMode);
    if (crouch_ >= 0) a->setBool(crouch_, brain->crouchMode);
}

void AIAnimStates::describeState(StateOut& out) const {
    const Animator* a = anim.get();
    if (!a) return;
    for (const char* name : {"Speed", "Angle", "Turn", "TurnY"}) out.add(name, a->getFloat(name));
    for (const char* name : {"Aim", "Fire", "Crouch"}) out.add(name, a->getBool(name));
}

}  // namespace sl
