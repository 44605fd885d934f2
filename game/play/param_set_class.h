#pragma once
// The class of a stage's parameter set: the low two bits of word 1 of the
// set entry found for (id, sub-id). The parameter-set table does not exist
// yet, so entries are kept here as they are set (tests set them); a pair
// with no entry answers class 0.

#include <cstdint>

namespace korvend::play {

// 0..3; the callers ask with (application mode, stage number) or
// (7, task 11's parameter key).
uint32_t GetParamSetClassBits(int32_t id, int32_t sub_id);

// Sets word 1 of the entry for (id, sub-id), adding the entry when missing.
void SetParamSetClassWord(int32_t id, int32_t sub_id, uint32_t word);
void ClearParamSetClassWords();

}  // namespace korvend::play
