#include "soundengine/dsp/reverb_kernel.h"

#include "soundengine/dsp/dsp_constants.h"
#include "soundengine/graph/reverb_node.h"

#include <cmath>

namespace korvend::soundengine {
namespace {

// Reads the sample written `delay` calls ago and advances the write index;
// answers the slot to write.
be_f32& Step(DelayBuffer& line, float& delayed) {
  be_f32* ring = GuestRecord<be_f32>(line.buffer);
  const uint32_t position = line.position, mask = line.mask;
  delayed = ring[(position - uint32_t{line.delay} + 1u) & mask];
  const uint32_t next = (position + 1u) & mask;
  line.position = next;
  return ring[next];
}

float Allpass(ReverbAllpass& stage, float u) {
  const float g = stage.line.feedbackGain, c = stage.coefficientComplement;
  float d;
  be_f32& slot = Step(stage.line, d);
  slot = std::fma(g, d, u);
  return std::fma(c, d, -(g * u));
}

}  // namespace

float DampedCombStep(ReverbComb& comb, float u) {
  FilterCoefficients& f = comb.filter;
  float yd;
  be_f32& slot = Step(comb.line, yd);
  const float x1 = f.inputHistory[1], x2 = f.inputHistory[2];
  const float y1 = f.outputHistory[1], y2 = f.outputHistory[2];
  const float q = std::fma(float(f.coeffB[0]), yd, float(f.coeffB[2]) * x2);
  f.inputHistory[2] = x1;
  f.inputHistory[1] = yd;
  f.outputHistory[2] = y1;
  float t = std::fma(float(f.coeffB[1]), x1, q);
  t = std::fma(-float(f.coeffA[2]), y2, t);
  const float y = std::fma(-float(f.coeffA[1]), y1, t);
  f.outputHistory[1] = y;
  const float g = float(comb.line.feedbackGain) * float(f.gain);
  slot = u + y * g;
  return yd;
}

void ProcessReverbFrame(ReverbNode& state, float x, be_f32& a, be_f32& b, be_f32& c, be_f32& d) {
  ReverbAllpass& pre = state.preDelayLine;
  float u;
  be_f32& preSlot = Step(pre.line, u);
  preSlot = (kReverbInputScale * float(pre.coefficientComplement)) * x;
  for (ReverbAllpass& stage : state.allpasses) u = Allpass(stage, u);
  float comb[kReverbCombCount];
  for (uint32_t i = 0; i < kReverbCombCount; ++i) comb[i] = DampedCombStep(state.combs[i], u);
  const auto& w = kReverbMixWeights;  // w[0] is w1
  float sa = std::fma(comb[0], w[2], -(comb[1] * w[0]));
  sa = sa + comb[2];
  sa = std::fma(-comb[3], w[1], sa);
  sa = std::fma(comb[5], w[3], sa);
  sa = std::fma(comb[7], w[4], sa);
  sa = std::fma(comb[6], w[5], sa);
  sa = std::fma(comb[8], w[7], sa);
  sa = std::fma(comb[4], w[6], sa);
  float sb = std::fma(comb[6], w[3], comb[1] * w[1]);
  sb = std::fma(comb[8], w[4], sb);
  sb = std::fma(comb[5], w[5], sb);
  sb = std::fma(comb[3], w[0], sb);
  sb = std::fma(comb[4], w[2], sb);
  sb = std::fma(comb[7], w[7], sb);
  sb = std::fma(comb[0], w[6], sb);
  sb = comb[2] + sb;
  a = sa;
  b = sb;
  c = -sb;
  d = -float(a);
}

}  // namespace korvend::soundengine
