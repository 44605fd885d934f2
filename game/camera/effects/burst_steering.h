#pragma once
// What the owner of a live burst does with it: the per-step motion (the
// kinds' record update), moving and rescaling it, switching it, its
// transform, cutting its particle count and releasing it. Each refuses
// (0) an object or index without a record in the table.

#include <cstdint>

namespace korvend::camera {

// Velocity added to every particle in use and one more frame counted; 1,
// or 0 for an index outside 0..799 or no table.
uint32_t MoveBurstParticles(int32_t index);
// The particles moved together so particle 0 sits at the descriptor's
// position (when given and particles exist), then the scale recorded when
// given; the object's own position stays. 1, or 0 when either is 0.
uint32_t ApplyBurstDescriptor(uint32_t object, uint32_t descriptor);
// The record freed (its previous mode and scale kept) and the object
// ended as released. 1, or 0 for a null object; an object without a
// record is still ended.
uint32_t ReleaseBurstRecord(uint32_t object);
uint32_t SetBurstMode(uint32_t object, uint32_t mode);
uint32_t SetBurstTransform(uint32_t object, uint32_t matrix);
// ParticleCount lowered to n; a larger n changes nothing.
uint32_t LimitBurstParticleCount(uint32_t object, int32_t n);

}  // namespace korvend::camera
