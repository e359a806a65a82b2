#pragma once
// The primitive shapes every level and character is built from, generated in code. Each call
// makes a new mesh: make each shape once per scene and share it (instancing and batching group
// renderers by mesh). All shapes are centred on the origin, with their height along +Y; sizes in
// world units. Counts of sides are clamped to sensible ranges (3..64).
#include "engine/render/Mesh.h"

#include <memory>

namespace sl::primitives {

// A box of the given full size.
std::shared_ptr<const Mesh> box(const Vector3& size = Vector3::one());
// A cylinder of the given radius and full height with `sides` flat sides.
std::shared_ptr<const Mesh> cylinder(float radius = 0.5f, float height = 1.0f, int sides = 10);
// A capsule: a cylinder with half-sphere caps; `height` is the full height, caps included
// (raised to 2 * radius when smaller).
std::shared_ptr<const Mesh> capsule(float radius = 0.5f, float height = 2.0f, int sides = 10);
// A faceted sphere: `sides` around, `rings` from pole to pole.
std::shared_ptr<const Mesh> sphere(float radius = 0.5f, int sides = 10, int rings = 6);
// A flat rectangle in the XZ plane facing +Y, split into cells x cells squares (so point lights
// have vertices to work with on large floors); texture coordinates repeat once per world unit.
std::shared_ptr<const Mesh> plane(const Vector2& size = {10, 10}, int cells = 1);
// A wedge of the given full size whose slope rises from the -Z end (height 0) to the +Z end
// (full height); a vertical face closes the high end.
std::shared_ptr<const Mesh> ramp(const Vector3& size = Vector3::one());
// A ladder: two side rails and square rungs every `rungSpacing` units, `width` between the
// rails' centres, facing -Z (the side one climbs from).
std::shared_ptr<const Mesh> ladder(float height = 3.0f, float width = 0.6f, float rungSpacing = 0.3f);

}  // namespace sl::primitives
