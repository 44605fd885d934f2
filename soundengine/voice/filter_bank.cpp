/*
 * Filters a block's active channels in place, with one second-order section per channel. The
 * control path clamps a cutoff pair, designs section 0 and copies its coefficients to the other
 * sections; the audio path pulls the source and filters the active channels in groups. Both share
 * the unit record, whose cached cutoffs also tell the audio path whether to filter at all.
 */
#include "soundengine/voice/filter_bank.h"

#include "game/math/fma_clones.h"
#include "soundengine/dsp/filter_coefficients.h"
#include "soundengine/voice/units.h"
#include "soundengine/voice/voice_constants.h"
#include "soundengine/voice/voice_limits.h"

#include <cmath>

namespace korvend::soundengine {
namespace {

// N sections stepped together frame by frame: each channel's arithmetic is
// its own, in the stated order, and the channels' recursions overlap.
template <uint32_t N>
KORVEND_FMA_CLONES void FilterGroup(FilterSection* const* sections, be_f32* const* planes, uint32_t frames) {
  // Histories live in locals during the frame loop and are stored back after it, so a group must
  // not name the same section twice.
  float b0[N], b1[N], b2[N], a1[N], a2[N], gain[N], x1[N], x2[N], y1[N], y2[N];
  be_f32* plane[N];
  for (uint32_t c = 0; c < N; ++c) {
    plane[c] = planes[c];
    const FilterSection& s = *sections[c];
    b0[c] = s.coeffB[0];
    b1[c] = s.coeffB[1];
    b2[c] = s.coeffB[2];
    a1[c] = s.coeffA[1];
    a2[c] = s.coeffA[2];
    gain[c] = s.gain;
    x1[c] = s.inputHistory[1];
    x2[c] = s.inputHistory[2];
    y1[c] = s.outputHistory[1];
    y2[c] = s.outputHistory[2];
  }
  for (uint32_t k = 0; k < frames; ++k) {
#pragma GCC unroll 4
    for (uint32_t c = 0; c < N; ++c) {
      const float x = plane[c][k];
      // The b2 product is rounded on its own and the other terms are fused in turn; another order
      // can change low bits, which then feed back.
      float acc = std::fma(b0[c], x, b2[c] * x2[c]);
      acc = std::fma(b1[c], x1[c], acc);
      acc = std::fma(-a2[c], y2[c], acc);
      const float y = std::fma(-a1[c], y1[c], acc);
      // The older value moves first, or both slots would hold the new one. The history takes y
      // before the gain: with gain 0.5 and y 0.8 the plane gets 0.4 and y1 gets 0.8.
      x2[c] = x1[c];
      x1[c] = x;
      y2[c] = y1[c];
      y1[c] = y;
      plane[c][k] = gain[c] * y;
    }
  }
  for (uint32_t c = 0; c < N; ++c) {
    FilterSection& s = *sections[c];
    s.inputHistory[1] = x1[c];
    s.inputHistory[2] = x2[c];
    s.outputHistory[1] = y1[c];
    s.outputHistory[2] = y2[c];
  }
}

// The channels in groups of four, then the rest together.
void FilterChannels(FilterSection* const* sections, be_f32* const* planes, uint32_t count, uint32_t frames) {
  uint32_t c = 0;
  for (; c + 4 <= count; c += 4) FilterGroup<4>(sections + c, planes + c, frames);
  switch (count - c) {
    case 3:
      FilterGroup<3>(sections + c, planes + c, frames);
      break;
    case 2:
      FilterGroup<2>(sections + c, planes + c, frames);
      break;
    case 1:
      FilterGroup<1>(sections + c, planes + c, frames);
      break;
    default:
      break;
  }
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
  // The floor is applied after the upper limit and so wins when the two conflict. The same holds
  // for low, which may then sit closer to high than the gap.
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
  // The pull precedes the cutoff test, so the open filter still delivers the source's block, and
  // the channel count and flags read below are those after the pull.
  PullFirstInput(unit, block);
  FilterBankUnit& u = *GuestRecord<FilterBankUnit>(unit);
  if (float(u.firstCutoff) == kFloatZero || float(u.secondCutoff) == kFloatZero) return;
  AudioBlock& b = *GuestRecord<AudioBlock>(block);
  const uint32_t channels = b.channels;
  WarnAboutExtraChannels(channels);
  FilterSection* sections[kVoiceChannels];
  be_f32* planes[kVoiceChannels];
  uint32_t count = 0;
  for (uint32_t k = 0; k < channels && k < kRenderSlotCount; ++k) {
    if (b.active[k] == 0u || k >= b.capacity) continue;
    if (k >= kVoiceChannels) {
      b.active[k] = 0;  // no section for it
      continue;
    }
    // Entries are packed: with channels 0 and 2 active, entry 1 pairs section 2 with plane 2. An
    // inactive channel's section keeps its histories.
    sections[count] = &u.sections[k];
    planes[count] = GuestRecord<be_f32>(b.planes[k]);
    ++count;
  }
  FilterChannels(sections, planes, count, b.frames);
}

}  // namespace korvend::soundengine
