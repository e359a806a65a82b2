/*
 * Detaches its object from its parent on the first frame and reports where it is.
 */
#include "game/ai/TrackerHelper.h"

#include "engine/core/StateOut.h"
#include "engine/core/Transform.h"

namespace sl {

void TrackerHelper::onFirstFrame() { transform().setParent(nullptr, true); }

void TrackerHelper::describeState(StateOut& out) const { out.add("position", transform().position()); }

}  // namespace sl
