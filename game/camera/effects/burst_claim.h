#pragma once
// Claiming a burst record for a new burst object: the record taken (the
// object's own, else the highest free one), reset, and filled with the
// kind's particles scattered by a seeded random walk around the object's
// position.

#include <cstdint>

namespace korvend::camera {

// 1 with the record claimed and filled; 0 with nothing changed without a
// table, for an object whose kind is outside 0..7, or without a free record.
uint32_t ClaimBurstRecord(uint32_t object);
// The kinds' claim routine: ClaimBurstRecord.
uint32_t ClaimBurstRecordForward(uint32_t object);
// `count` points (at most 32) of a random walk from `start` into `out`, each
// held within the two height bounds at `bounds` before it is written.
void ScatterBurstPoints(uint32_t out, uint32_t start, uint32_t bounds, int32_t count, float step);
// Particle ParticleCount of record `index` at `point`, sized by the kind;
// nothing once 32 are in use or for an index outside the table.
void AddBurstParticle(int32_t index, int32_t kind, uint32_t point);

}  // namespace korvend::camera
