/*
 * Changes the rate of a block by linear interpolation. ProcessResampler works out, chunk by chunk,
 * how many source frames the next output frames need; ResampleBlock pulls them into a scratch
 * block and interpolates each channel. The position is measured from the older sample of a
 * channel's pair, so 0 is the older, 1 the newer, and from 1 upwards source frames shift in. All
 * channels share one position, while each voice channel keeps its own pair.
 */
#include "soundengine/voice/resampler.h"

#include "generated/default/guest_thread.h"
#include "game/math/fma_clones.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/dsp/delay_buffer.h"
#include "soundengine/mix/sample_words.h"
#include "soundengine/voice/envelope.h"
#include "soundengine/voice/units.h"
#include "soundengine/voice/voice_constants.h"
#include "soundengine/voice/voice_limits.h"

#include <algorithm>
#include <cmath>

namespace korvend::soundengine {
namespace {

ResamplerUnit& Unit(uint32_t unit) { return *GuestRecord<ResamplerUnit>(unit); }

void InitPullBlock(uint32_t pull, uint32_t frames, float rate) {
  AudioBlock& b = *GuestRecord<AudioBlock>(pull);
  b = AudioBlock{};
  const uint32_t storage = pull + sizeof(AudioBlock);
  for (uint32_t j = 0; j < kVoiceChannels; ++j) b.planes[j] = storage + j * kResamplePullCapacity * 4u;
  b.capacity = kVoiceChannels;
  b.frames = frames;
  b.rate = rate;
}

void Zero(be_f32* plane, uint32_t from, uint32_t count) {
  std::fill(plane + from, plane + from + count, be_f32{kFloatZero});
}

float Fraction(float v) { return v - std::trunc(v); }

struct Pair {
  float older, newer;
};

// Interpolates outFrames frames from position I, shifting source frames in
// while I has reached 1; answers the final I.
KORVEND_FMA_CLONES float InterpolateStepwise(const be_f32* source, uint32_t frames, uint32_t consumed, be_f32* out,
                                             uint32_t outFrames, float position, float ratio, Pair& pair) {
  // With pair (10, 20), source 30, 40, position 0.5 and ratio 1.5, the first output is 15 and i
  // becomes 2; two shifts make the pair (30, 40) and i 0, so the second output is 30. When the
  // source runs out, i stays at 1 or above and the excess is carried in the returned position.
  float i = position;
  for (uint32_t k = 0; k < outFrames; ++k) {
    while (i >= kFloatOne && consumed < frames) {
      i = i - kFloatOne;
      pair.older = pair.newer;
      pair.newer = source[consumed++];
    }
    out[k] = std::fma(kFloatOne - i, pair.older, i * pair.newer);
    i = i + ratio;
  }
  return i;
}

// The same steps for a ratio in [1/2, 1) from a position below 2: at most
// one frame shifts in per output frame, and I - 1 and ratio - 1 are exact,
// so (I - 1) + ratio rounds as I + (ratio - 1). Both sums are formed before
// the comparison picks one, which keeps the position's chain to one add.
KORVEND_SAMPLE_CLONES float InterpolateOneShift(const be_f32* source, uint32_t frames, uint32_t consumed, be_f32* out,
                                             uint32_t outFrames, float position, float ratio, Pair& pair) {
  // Pair and source lie in one array, so a shift is just an index step. Since shifted never
  // exceeds left, the read at shifted + 1 stays within the filled entries.
  float frame[kResamplePullCapacity + 2];
  frame[0] = pair.older;
  frame[1] = pair.newer;
  const uint32_t left = frames - consumed;
  const auto* from = reinterpret_cast<const SampleWord*>(source + consumed);
  for (uint32_t j = 0; j < left; ++j) frame[2 + j] = LoadSample(from, j);
  auto* to = reinterpret_cast<SampleWord*>(out);
  const float less = ratio - kFloatOne;
  float i = position;
  uint32_t shifted = 0;
  for (uint32_t k = 0; k < outFrames; ++k) {
    const bool shift = i >= kFloatOne && shifted < left;
    const float kept = i + ratio;
    // From position 1.25 with ratio 0.75, the output is taken at 0.25 and the next position is
    // 1.25 - 0.25 = 1.
    const float moved = i + less;
    const float at = shift ? i - kFloatOne : i;
    shifted += shift ? 1u : 0u;
    StoreSample(to, k, std::fma(kFloatOne - at, frame[shifted], at * frame[shifted + 1]));
    i = shift ? moved : kept;
  }
  pair.older = frame[shifted];
  pair.newer = frame[shifted + 1];
  return i;
}

float Interpolate(const be_f32* source, uint32_t frames, uint32_t consumed, be_f32* out, uint32_t outFrames,
                  float position, float ratio, Pair& pair) {
  // One shift is enough because it leaves a position below 1, and adding a ratio below 1 keeps it
  // below 2. The last two tests keep the unsigned frames - consumed from wrapping and the source
  // within the local array.
  const bool oneShift = ratio >= 0.5f && ratio < kFloatOne && position < 2.0f && consumed <= frames &&
                        frames <= kResamplePullCapacity;
  if (oneShift) return InterpolateOneShift(source, frames, consumed, out, outFrames, position, ratio, pair);
  return InterpolateStepwise(source, frames, consumed, out, outFrames, position, ratio, pair);
}

uint32_t Low32(float v) { return SaturatedLow32(v); }

}  // namespace

uint32_t ResampleBlock(uint32_t unit, uint32_t out, uint32_t /*unused*/, uint32_t pullFrames, uint32_t outFrames,
                       uint32_t outOffset, float pullRate) {
  pullFrames = std::min(pullFrames, kResamplePullCapacity);
  GuestStackScratch scratch(sizeof(AudioBlock) + kVoiceChannels * kResamplePullCapacity * 4u);
  const uint32_t pullAddress = scratch.address();
  InitPullBlock(pullAddress, pullFrames, pullRate);
  PullFirstInput(unit, pullAddress);
  AudioBlock& pull = *GuestRecord<AudioBlock>(pullAddress);
  AudioBlock& o = *GuestRecord<AudioBlock>(out);
  const uint32_t channels = pull.channels;
  const uint32_t frames = pull.frames;
  if (frames > pullFrames) {
    SilenceRenderBlock(out);
    return 0;
  }
  WarnAboutExtraChannels(channels);
  ResamplerUnit& u = Unit(unit);
  const float ratio = u.ratio;
  const float position = u.position;
  float last = position;
  for (uint32_t k = 0; k < channels; ++k) {
    if (k >= kVoiceChannels) {
      if (k < kRenderSlotCount) o.active[k] = 0;  // no pair state for it
      continue;
    }
    be_f32* plane = GuestRecord<be_f32>(o.planes[k]);
    // A silent channel forgets its pair but still yields the end position the others reach: from
    // 0.5 with ratio 0.75 and 4 frames, the last frame lies at 2.75, and 0.75 + 0.75 gives 1.5.
    if (pull.active[k] == 0u) {
      u.older[k] = kFloatZero;
      u.newer[k] = kFloatZero;
      u.first[k] = 0;
      if (o.active[k] != 0u) Zero(plane, outOffset, outFrames);
      const float end = position + static_cast<float>(outFrames - 1u) * ratio;
      last = Fraction(end) + ratio;
      continue;
    }
    // The channel becomes active in a later chunk of this block, so the frames before outOffset
    // have not been written yet and must be silenced.
    if (outOffset != 0u && o.active[k] == 0u) Zero(plane, 0, outOffset);
    const be_f32* source = GuestRecord<be_f32>(pull.planes[k]);
    Pair pair{u.older[k], u.newer[k]};
    uint32_t consumed = 0;
    // The first source sample becomes the newer one, with silence before it. This uses up one
    // source frame beyond what the position asks for, hence the extra 1 that ProcessResampler adds
    // while first is set.
    if (u.first[k] == 1u) {
      pair = Pair{kFloatZero, frames != 0u ? float(source[0]) : kFloatZero};
      consumed = frames != 0u ? 1u : 0u;
      u.first[k] = 0;
    }
    last = Interpolate(source, frames, consumed, plane + outOffset, outFrames, position, ratio, pair);
    u.older[k] = pair.older;
    u.newer[k] = pair.newer;
    o.active[k] = 1;
  }
  if (channels != 0u) u.position = last;
  o.channels = channels;
  for (uint32_t j = 0; j < kVoiceChannels; ++j) pull.planes[j] = 0;
  return channels != 0u ? outFrames : 0u;
}

KORVEND_FMA_CLONES void ProcessResampler(uint32_t unit, uint32_t block) {
  ResamplerUnit& u = Unit(unit);
  const float ratio = u.ratio;
  if (ratio == kFloatOne) {
    PullFirstInput(unit, block);
    return;
  }
  const float lowest = *kResampleRatioLowest;
  const float highest = *kResampleRatioHighest;
  if (!(ratio > lowest)) {
    ReportEngineErrorWithValue(kReportError, kTextRatioTooLow.address(), kRatioReportValue);
    u.ratio = lowest;
    return;
  }
  if (ratio > highest) {
    ReportEngineErrorWithValue(kReportError, kTextRatioTooHigh.address(), kRatioReportValue);
    u.ratio = highest;
    return;
  }
  AudioBlock& b = *GuestRecord<AudioBlock>(block);
  const float pullRate = float(b.rate) * ratio;
  const uint32_t used = std::min<uint32_t>(b.capacity, kRenderSlotCount);
  // ResampleBlock reads a set flag as "written by an earlier chunk of this block", so flags left
  // from before must go.
  for (uint32_t j = 0; j < used; ++j) b.active[j] = 0;
  const uint32_t frames = b.frames;
  if (frames == 0u) return;
  // Where the last output frame lies, counted in source frames from the older sample; each chunk
  // then subtracts what it pulled.
  float e = std::fma(static_cast<float>(frames - 1u), ratio, float(u.position));
  if (u.first[0] == 1u) e = e + kFloatOne;
  uint32_t written = 0;
  // A chunk that answers 0 leaves written where it was, so the chunk limit is what ends the loop
  // for a source that gives no channels.
  for (uint32_t chunk = 0; chunk < kResampleChunkLimit && (chunk == 0u || written < frames); ++chunk) {
    const float position = u.position;
    const bool first = u.first[0] == 1u;
    uint32_t outFrames = frames - written;
    uint32_t pullFrames = 0;
    if (e > kFloatOne) {
      float t = std::min(e, highest);
      if (first && t != kFloatZero) t = t - kFloatOne;
      const float span = (t - position) / ratio + kFloatOne;
      outFrames = Low32(span);
      const float f = span - std::trunc(span);
      if (kFloatOne > ratio * (kFloatOne - f)) outFrames = outFrames + 1u;
      if (outFrames >= kResamplePullCapacity) outFrames = kResampleChunkFrames;
      // The whole part of the last frame's position is the number of source frames to shift in.
      // With ratio 2, position 0 and 4 output frames, that frame lies at 6, so 6 frames are
      // pulled.
      float r = outFrames != 0u ? std::fma(static_cast<float>(outFrames - 1u), ratio, position) : position;
      if (first) r = r + kFloatOne;
      pullFrames = std::min(Low32(r), kResampleChunkFrames);
    }
    written += ResampleBlock(unit, block, 0, pullFrames, outFrames, written, pullRate);
    e = e - static_cast<float>(pullFrames);
    if (e < kFloatZero) e = kFloatZero;
  }
}

}  // namespace korvend::soundengine
