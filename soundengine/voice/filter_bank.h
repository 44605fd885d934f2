#pragma once
// The voice's filter bank: one second-order section per channel, all eight
// designed for the same band from two cutoffs; the pair (0, 0) is the open
// filter, which passes blocks unchanged.

#include <cstdint>

namespace korvend::soundengine {

// (0, 0) clears every section's state; any other pair is clamped into a
// valid band and, when it differs from the cached pair, designed into
// section 0 and copied into sections 1-7.
void UpdateFilterBankCutoffs(uint32_t unit, float first, float second);
// Pulls the source, then runs each active channel through its section in
// place: a direct-form-I biquad whose gain scales the output only.
void ProcessFilterBank(uint32_t unit, uint32_t block);

}  // namespace korvend::soundengine
