#pragma once
// The envelope shared by the flash and model levels: once a candidate starts
// it, the level starts at the parameters' start level, ramps back to the unit
// level between the ramp start and end, and from the switch time on blends
// exponentially toward the second level. The selected candidate's weight
// (the peak) scales the whole envelope.

#include "game/object_pool/param_sets/brightness_params.h"

#include <cstdint>

namespace korvend::flow {

// A level's envelope words, copied out of its record and back.
struct LevelEnvelope {
  float clock;
  float peak;
  uint32_t ramp_phase;
  uint32_t blend_phase;
  float output;
};

// Both level records name the envelope's words alike.
template <typename Level>
LevelEnvelope ReadEnvelope(const Level& level) {
  return {level.clock, level.peak, level.ramp_phase, level.blend_phase, level.output};
}

template <typename Level>
void WriteEnvelope(Level& level, const LevelEnvelope& e) {
  level.clock = e.clock;
  level.peak = e.peak;
  level.ramp_phase = e.ramp_phase;
  level.blend_phase = e.blend_phase;
  level.output = e.output;
}

// Steps the ramp and the blend at the current clock and stores the output;
// true when the ramp ended in this step (peak and phases are then cleared).
bool StepLevelEnvelope(LevelEnvelope& envelope, const object_pool::LevelParams& params);

}  // namespace korvend::flow
