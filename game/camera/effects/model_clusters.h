#pragma once
// Model clusters: up to three copies of one registered model shown at and
// around the object's position, the later two after a few steps, and for
// object types 0 and 1 three thrown sparks and an emitter. The init
// routines answer 1 (0 when a registration fails, the object untouched);
// the update routines place the parts, count their delays down and finish
// the object once no part is pending or playing.

#include <cstdint>

namespace korvend::camera {

inline constexpr uint32_t kClusterModel = 0x02060000;
inline constexpr uint32_t kSparkEffectKind = 9;

uint32_t InitModelClusterType0(uint32_t object);
uint32_t InitModelClusterType1(uint32_t object);
uint32_t InitModelClusterType2(uint32_t object);
uint32_t InitModelClusterType3(uint32_t object);
uint32_t InitModelCluster(uint32_t object);

// Parts at the position plus their offsets; the position then moves
// against game point A.
void UpdateModelClusterScrolled(uint32_t object);
// Parts at game point B plus the anchor, offsets added one after another.
void UpdateModelClusterAnchored(uint32_t object);
// Parts and sparks drift against game point A.
void UpdateModelClusterDrift(uint32_t object);
// Sparks carried by the object's movement since the last step.
void UpdateModelClusterCarried(uint32_t object);

}  // namespace korvend::camera
