#include "soundengine/voice/filter_bank.h"

#include "game/math/fma_clones.h"
#include "soundengine/dsp/filter_coefficients.h"
#include "soundengine/voice/units.h"
#include "soundengine/voice/voice_constants.h"
#include "soundengine/voice/voice_limits.h"

#include <cmath>

namespace korvend::soundengine {
namespace {

struct Biquad {
  float b0, b1, b2, a1, a2, gain;
  float x1, x2, y1, y2;
};

Biquad LoadSection(const FilterSection& s) {
  return Biquad{s.coeffB[0],        s.coeffB[1],        s.coeffB[2],         s.coeffA[1],         s.coeffA[2],
                s.gain,             s.inputHistory[1],  s.inputHistory[2],   s.outputHistory[1],  s.outputHistory[2]};
}

void StoreState(FilterSection& s, const Biquad& q) {
  s.inputHistory[1] = q.x1;
  s.inputHistory[2] = q.x2;
  s.outputHistory[1] = q.y1;
  s.outputHistory[2] = q.y2;
}

inline float Step(Biquad& q, float x) {
  float acc = std::fma(q.b0, x, q.b2 * q.x2);
  acc = std::fma(q.b1, q.x1, acc);
  acc = std::fma(-q.a2, q.y2, acc);
  const float y = std::fma(-q.a1, q.y1, acc);
  q.x2 = q.x1;
  q.x1 = x;
  q.y2 = q.y1;
  q.y1 = y;
  return q.gain * y;
}

KORVEND_FMA_CLONES void FilterPlane(FilterSection& section, be_f32* plane, uint32_t frames) {
  Biquad q = LoadSection(section);
  uint32_t k = 0;
  for (; k + 4 <= frames; k += 4) {
    for (uint32_t j = 0; j < 4; ++j) plane[k + j] = Step(q, plane[k + j]);
  }
  for (; k < frames; ++k) plane[k] = Step(q, plane[k]);
  StoreState(section, q);
}

void ClearState(FilterSection& s) {
  for (uint32_t i = 0; i < kFilterHistoryLength; ++i) {
    s.outputHistory[i] = 0.0f;
    s.inputHistory[i] = 0.0f;
  }
}

}  // namespace

KORVEND_FMA_CLONES void UpdateFilterBankCutoffs(uint32_t unit, float first, float second) {
  FilterBankUnit& u = *GuestRecord<FilterBankUnit>(unit);
  if (first == kFloatZero && second == kFloatZero) {
    for (FilterSection& s : u.sections) ClearState(s);
    u.firstCutoff = kFloatZero;
    u.secondCutoff = kFloatZero;
    return;
  }
  const float parameter = u.filterParameter;
  const float upper = static_cast<float>(std::fma(static_cast<double>(parameter), static_cast<double>(kFilterUpperScale),
                                                  -static_cast<double>(kFilterUpperMargin)));
  float high = second > upper ? upper : second;
  if (high < kFilterSecondCutoffFloor) high = kFilterSecondCutoffFloor;
  const float gapTop = high - kFilterCutoffGap;
  float low = first > gapTop ? gapTop : first;
  if (low < kFilterFirstCutoffFloor) low = kFilterFirstCutoffFloor;
  if (low == float(u.firstCutoff) && high == float(u.secondCutoff)) return;
  EvaluateVectorParameter(u.sections[0], parameter, low, high);
  for (uint32_t k = 1; k < kVoiceChannels; ++k) CopyFilterCoefficients(u.sections[k], u.sections[0]);
  u.firstCutoff = low;
  u.secondCutoff = high;
}

void ProcessFilterBank(uint32_t unit, uint32_t block) {
  PullFirstInput(unit, block);
  FilterBankUnit& u = *GuestRecord<FilterBankUnit>(unit);
  if (float(u.firstCutoff) == kFloatZero || float(u.secondCutoff) == kFloatZero) return;
  AudioBlock& b = *GuestRecord<AudioBlock>(block);
  const uint32_t channels = b.channels;
  WarnAboutExtraChannels(channels);
  for (uint32_t k = 0; k < channels && k < kRenderSlotCount; ++k) {
    if (b.active[k] == 0u || k >= b.capacity) continue;
    if (k >= kVoiceChannels) {
      b.active[k] = 0;  // no section for it
      continue;
    }
    FilterPlane(u.sections[k], GuestRecord<be_f32>(b.planes[k]), b.frames);
  }
}

}  // namespace korvend::soundengine
