#pragma once
// The object pool's tags of what a bullet leaves where it strikes: blood on a character, and the
// impact effect of the surface it hit (concrete where the collider has no SurfaceType). Made once:
// a tag longer than the small-string buffer would cost an allocation a shot.
#include <string>

namespace sl {

class SurfaceType;

const std::string& impactPoolTag(const SurfaceType* surface);
const std::string& bloodPoolTag();

}  // namespace sl
