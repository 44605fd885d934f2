/*
 * Gathers the input sources' output into one global record and hands out pointers into it.
 * FillInputSamples has to run first in a pass; the getters only look up what it left, and a
 * pointer kept across a fill then shows the newer contents.
 */
#include "game/flow/input_samples.h"

#include "game/tasks/input_source.h"

namespace korvend::flow {

GuestGlobal<GameInputSamples> gGameInputSamples{"GameInputSamples"};

namespace {

GuestPtr<tasks::PadInputSample> CopiedSample(tasks::PadInputSample& sample, GuestPtr<tasks::PadInputSample> out) {
  // The result points at the table's own entry even when a copy was made, so writing through it
  // changes the table and not out.
  if (out) *out = sample;
  return GuestPtrTo(&sample);
}

}  // namespace

void FillInputSamples() {
  GameInputSamples& samples = *gGameInputSamples;
  for (tasks::PadInputSample& sample : samples.aux_a) sample = {};
  for (tasks::PadInputSample& sample : samples.aux_b) sample = {};
  for (tasks::PadInputSample& sample : samples.sources) sample = {};
  for (int32_t i = 0; i < kInputSampleCount; ++i) tasks::ReadSourceOutput(GuestPtrTo(&samples.sources[i]), i);
  samples.frames += 1;
}

GuestPtr<tasks::PadInputSample> GetInputSample(int32_t i) { return GuestPtrTo(&gGameInputSamples->sources[i]); }

GuestPtr<tasks::PadInputSample> GetAuxInputSampleA(int32_t i, GuestPtr<tasks::PadInputSample> out) {
  return CopiedSample(gGameInputSamples->aux_a[i], out);
}

GuestPtr<tasks::PadInputSample> GetAuxInputSampleB(int32_t i, GuestPtr<tasks::PadInputSample> out) {
  return CopiedSample(gGameInputSamples->aux_b[i], out);
}

GuestPtr<uint8_t> GetKeySource() { return GuestPtrTo(&gGameInputSamples->key_source[0]); }

}  // namespace korvend::flow
