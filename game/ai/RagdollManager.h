#pragma once
// Switches a character's body between animated and limp.
// (The switch of the bones' bodies is not built yet; the flag and the state are.)
#include "engine/core/Component.h"

namespace sl {

class RagdollManager : public Component {
public:
    bool Ragdoll = true;  // whether this character goes limp at death
    bool isLimp = false;

    void Ragdoll_Object() { isLimp = true; }
    void None_Ragdoll_Object() { isLimp = false; }
};

}  // namespace sl
