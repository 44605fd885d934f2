#pragma once
// The record update routines, one per particle update type: each pass counts
// the record's particles down, releases or restarts the expired ones, moves
// the rest by the record's drift and tags them for the particle jobs. Types
// 2 and 3 also emit, type 4 leaves trails, type 1 fades out after its end.

#include <cstdint>

namespace korvend::effects {

// The particles alive after the pass; 0 for an index outside 0..599.
int32_t UpdateRecordType1(int32_t record_index);
int32_t UpdateRecordType2(int32_t record_index);
int32_t UpdateRecordType3(int32_t record_index);
int32_t UpdateRecordType4(int32_t record_index);
int32_t UpdateRecordType5(int32_t record_index);

// v (four floats) scaled to unit length over all four; a zero length leaves
// it unchanged.
void NormalizeVec4(uint32_t v);

}  // namespace korvend::effects
