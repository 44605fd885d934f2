#pragma once
// An actor's hit tests against the transform slots and other modules'
// spheres, and its reaction to a recorded slot hit. Every test refuses (0) a
// node without the test's spawn bit, a held node, and a node that has been
// hit (any sticky bit) once its kind passes through.

#include <cstdint>

namespace korvend::actors {

// The swept segment, ahead by the radius, against the slots; the hit id or 0.
// `record` receives the hit point (the node's hitRecord in the pass).
uint32_t TestActorSlotHit(uint32_t node, uint32_t record);
// The same segment against the slot group `mode`; 1 on a hit.
int32_t TestActorSlotHitPrimary(uint32_t node, int32_t mode);
// 1 when the actor touches the 16-byte sphere {x, y, z, radius}: as a sphere
// when its step is shorter than the two radii, else as its swept segment.
int32_t TestActorSphereHit(uint32_t node, uint32_t sphere);
// The stage's drift point that the sphere test adds to the actor's step:
// read once by callers that test many actors in one pass.
struct ActorHitDrift {
  float point[3];
};
ActorHitDrift GetActorHitDrift();
// TestActorSphereHit with the drift point already read.
int32_t TestActorSphereHitWithDrift(uint32_t node, uint32_t sphere, const ActorHitDrift& drift);
// The hit effect and sound chosen by the hit slot's type.
void ReactToActorHit(uint32_t node);

}  // namespace korvend::actors
