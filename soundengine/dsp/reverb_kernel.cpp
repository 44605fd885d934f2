#include "soundengine/dsp/reverb_kernel.h"

#include "game/math/fma_clones.h"
#include "soundengine/dsp/dsp_constants.h"
#include "soundengine/graph/reverb_node.h"

#include <cmath>

namespace korvend::soundengine {
namespace {

// The kernel works on a native copy of the records' words, loaded before a
// run of frames and stored back after it; the rings stay in guest memory.
struct Line {
  be_f32* ring;
  uint32_t delay, position, mask;
};

struct Allpass {
  Line line;
  float g, c;
};

struct Comb {
  Line line;
  float b0, b1, b2, a1, a2, g;
  float x1, x2, y1, y2;
};

struct Kernel {
  Line pre;
  float preGain;
  Allpass allpasses[kReverbAllpassCount];
  Comb combs[kReverbCombCount];
};

Line LoadLine(const DelayBuffer& d) { return Line{GuestRecord<be_f32>(d.buffer), d.delay, d.position, d.mask}; }

Comb LoadComb(const ReverbComb& comb) {
  const FilterCoefficients& f = comb.filter;
  return Comb{LoadLine(comb.line), f.coeffB[0], f.coeffB[1], f.coeffB[2], f.coeffA[1], f.coeffA[2],
              float(comb.line.feedbackGain) * float(f.gain), f.inputHistory[1], f.inputHistory[2],
              f.outputHistory[1], f.outputHistory[2]};
}

void StoreComb(ReverbComb& comb, const Comb& c) {
  comb.line.position = c.line.position;
  comb.filter.inputHistory[1] = c.x1;
  comb.filter.inputHistory[2] = c.x2;
  comb.filter.outputHistory[1] = c.y1;
  comb.filter.outputHistory[2] = c.y2;
}

Kernel LoadKernel(const ReverbNode& state) {
  Kernel k;
  k.pre = LoadLine(state.preDelayLine.line);
  k.preGain = kReverbInputScale * float(state.preDelayLine.coefficientComplement);
  for (uint32_t m = 0; m < kReverbAllpassCount; ++m) {
    const ReverbAllpass& stage = state.allpasses[m];
    k.allpasses[m] = Allpass{LoadLine(stage.line), stage.line.feedbackGain, stage.coefficientComplement};
  }
  for (uint32_t i = 0; i < kReverbCombCount; ++i) k.combs[i] = LoadComb(state.combs[i]);
  return k;
}

void StoreKernel(ReverbNode& state, const Kernel& k) {
  state.preDelayLine.line.position = k.pre.position;
  for (uint32_t m = 0; m < kReverbAllpassCount; ++m) state.allpasses[m].line.position = k.allpasses[m].line.position;
  for (uint32_t i = 0; i < kReverbCombCount; ++i) StoreComb(state.combs[i], k.combs[i]);
}

// Reads the sample written `delay` calls ago and advances the write index;
// answers the slot to write.
[[gnu::always_inline]] inline be_f32& Step(Line& line, float& delayed) {
  delayed = line.ring[(line.position - line.delay + 1u) & line.mask];
  line.position = (line.position + 1u) & line.mask;
  return line.ring[line.position];
}

[[gnu::always_inline]] inline float AllpassStep(Allpass& stage, float u) {
  float d;
  be_f32& slot = Step(stage.line, d);
  slot = std::fma(stage.g, d, u);
  return std::fma(stage.c, d, -(stage.g * u));
}

// A direct-form biquad on the delayed sample; its output, scaled by the
// comb's gain times the filter's, is fed back with the input.
[[gnu::always_inline]] inline float CombStep(Comb& c, float u) {
  float yd;
  be_f32& slot = Step(c.line, yd);
  const float x1 = c.x1, y1 = c.y1, y2 = c.y2;
  const float q = std::fma(c.b0, yd, c.b2 * c.x2);
  c.x2 = x1;
  c.x1 = yd;
  c.y2 = y1;
  float t = std::fma(c.b1, x1, q);
  t = std::fma(-c.a2, y2, t);
  const float y = std::fma(-c.a1, y1, t);
  c.y1 = y;
  slot = u + y * c.g;
  return yd;
}

[[gnu::always_inline]] inline void FrameStep(Kernel& k, float x, be_f32& a, be_f32& b, be_f32& c, be_f32& d) {
  float u;
  be_f32& preSlot = Step(k.pre, u);
  preSlot = k.preGain * x;
  for (Allpass& stage : k.allpasses) u = AllpassStep(stage, u);
  float comb[kReverbCombCount];
  for (uint32_t i = 0; i < kReverbCombCount; ++i) comb[i] = CombStep(k.combs[i], u);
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

}  // namespace

float DampedCombStep(ReverbComb& comb, float u) {
  Comb c = LoadComb(comb);
  const float delayed = CombStep(c, u);
  StoreComb(comb, c);
  return delayed;
}

void ProcessReverbFrame(ReverbNode& state, float x, be_f32& a, be_f32& b, be_f32& c, be_f32& d) {
  Kernel k = LoadKernel(state);
  FrameStep(k, x, a, b, c, d);
  StoreKernel(state, k);
}

// Cloned for processors with fused multiply-add, where each fused step is
// one instruction instead of a library call; both give the same samples.
KORVEND_FMA_CLONES void ProcessReverbFrames(ReverbNode& state,
                                            be_f32* const planes[kReverbPlaneCount],
                                            uint32_t frames, bool present) {
  Kernel k = LoadKernel(state);
  for (uint32_t i = 0; i < frames; ++i) {
    const float x = present ? float(planes[0][i]) : kZeroFloat;
    FrameStep(k, x, planes[0][i], planes[1][i], planes[2][i], planes[3][i]);
  }
  StoreKernel(state, k);
}

}  // namespace korvend::soundengine
