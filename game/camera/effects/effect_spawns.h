#pragma once
// Spawning the effect families onto objects of the effect manager's pool:
// bursts by descriptor with their two object routines, and groups by kind
// with or without a matrix. A spawn either completes its object (routines
// installed from the kind's row) or clears its live bit at once, so a
// refused object never runs a routine and is freed by the next purge.

#include <cstdint>

namespace korvend::camera {

// descriptor: {position address or 0, scale address or 0}. 0 for a null
// descriptor, a kind outside 0..7, a parameter outside -1..11, while the
// player module's first flag is set, a full pool, or a failed claim.
uint32_t SpawnEffectByDescriptor(int32_t kind, int32_t kind_param, uint32_t descriptor);
// The kind's record update while the record is switched on and claimed;
// nothing without a record of the table.
void UpdateBurstObject(uint32_t object);
// The kind's record draw while the record is switched on and has particles.
void DrawBurstObject(uint32_t object);

// 0 while the option predicate holds (kind 18 excepted), for a kind outside
// the table or whose row has no init (logged once per kind), a full pool or
// a failed init. A null position or direction reads as zero.
uint32_t SpawnEffectGroup(int32_t kind, uint32_t position, uint32_t direction, int32_t param);
uint32_t SpawnEffectGroupDefault(int32_t kind, uint32_t position, uint32_t direction);
// As SpawnEffectGroup with the matrix (identity for 0) at +68; a given
// matrix sets bit 31 of the kind word.
uint32_t SpawnEffectGroupWithMatrix(int32_t kind, uint32_t position, uint32_t direction, uint32_t matrix,
                                    int32_t param);
uint32_t SpawnEffectGroupWithMatrixDefault(int32_t kind, uint32_t position, uint32_t direction, uint32_t matrix);

// They return at once; the image's routine tables name them.
void EmptyRoutineA();
void EmptyRoutineB();

}  // namespace korvend::camera
