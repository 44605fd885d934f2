/*
 * Shapes a voice's samples by a level that follows a table of straight segments, times a volume
 * that can ramp across one block. Starting, releasing or fading out builds a table and points
 * activeTable at it; each processed block then walks the table from the saved segment and frame
 * counter and writes back the new position, level and stage. When the table runs out, activeTable
 * goes to 0 and the unit holds its last level through the cheaper constant path. Input is pulled
 * into a local block first, unless the gain needs no work on the samples.
 */
#include "soundengine/voice/envelope.h"

#include "generated/default/guest_thread.h"
#include "game/math/fma_clones.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/mix/sample_words.h"
#include "soundengine/voice/voice_constants.h"
#include "soundengine/voice/voice_limits.h"

#include <algorithm>
#include <cmath>

namespace korvend::soundengine {
namespace {

EnvelopeUnit& Unit(uint32_t unit) { return *GuestRecord<EnvelopeUnit>(unit); }

int32_t Stage(const EnvelopeUnit& u) { return static_cast<int32_t>(uint32_t{u.stage}); }

void SetSegment(EnvelopeSegment& s, float slope, float offset, uint32_t start, uint32_t end, uint32_t stage) {
  s.slope = slope;
  s.offset = offset;
  s.startFrame = start;
  s.endFrame = end;
  s.stage = stage;
}

// A one-segment table from the level to silence over `frames`.
void BuildFallTable(EnvelopeUnit& u, float slope, uint32_t frames, uint32_t stage) {
  EnvelopeTable& t = u.releaseTable;
  const float level = u.level;
  SetSegment(t.segments[0], slope, level, 0, frames, stage);
  t.segmentCount = 1;
  t.startLevel = level;
  t.finalLevel = kEnvelopeSilentLevel;
  t.finalStage = kStageFinished;
}

void StartTable(EnvelopeUnit& u, uint32_t table) {
  // Segment frames count from the table's start, so the counter must return to 0 with every new
  // table.
  u.counter = 0;
  u.segmentIndex = 0;
  u.activeTable = table;
}

// The volume of frame k of a block whose volume ramps by `step`.
struct Volume {
  bool ramps;
  float current, target, step;
  // Frame 0 has the current volume and the last frame is one step short of the target: from 0 to 1
  // over 4 frames gives 0, 0.25, 0.5, 0.75, and the next block goes on at 1.
  float at(uint32_t k) const { return ramps ? std::fma(static_cast<float>(k), step, current) : target; }
};

Volume BlockVolume(const EnvelopeUnit& u, uint32_t frames) {
  Volume v{};
  v.current = u.currentVolume;
  v.target = u.targetVolume;
  v.ramps = !(v.current == v.target);
  v.step = v.ramps ? (v.target - v.current) / static_cast<float>(frames) : 0.0f;
  return v;
}

// Output frames past the local plane's size are not processed, since the local block has no room
// for them.
uint32_t LocalFrames(const AudioBlock& out) { return std::min<uint32_t>(out.frames, kLocalPlaneFrames); }

// Channel c of the local block is worked when it carries signal and both
// blocks have a plane for it.
bool Worked(const AudioBlock& local, const AudioBlock& out, uint32_t c) {
  return c < kVoiceChannels && c < local.capacity && c < out.capacity && local.active[c] == 1u;
}

void MarkOutput(AudioBlock& out, uint32_t c, bool worked) {
  if (c < kRenderSlotCount) out.active[c] = worked ? 1u : 0u;
}

// Frames [first, frames) times level x volume(k).
KORVEND_SAMPLE_CLONES void ScaleByVolume(const SampleWord* in, SampleWord* out, uint32_t first, uint32_t frames,
                                         float level, const Volume& v) {
  if (!v.ramps) {
    const float g = level * v.target;
    ForEachSample(first, frames, [&](size_t k) { StoreSample(out, k, LoadSample(in, k) * g); });
    return;
  }
  const float step = v.step, current = v.current;
  ForEachSample(first, frames, [&](size_t k) {
    const float volume = std::fma(static_cast<float>(static_cast<int32_t>(k)), step, current);
    StoreSample(out, k, LoadSample(in, k) * (level * volume));
  });
}

// Frames [k, k + m) on the segment's line from counter n. Counters below 2^31
// convert as signed numbers, which vectorises.
KORVEND_SAMPLE_CLONES void ScaleBySegment(const SampleWord* in, SampleWord* out, uint32_t k, uint32_t m, uint32_t n,
                                          const EnvelopeSegment& s, const Volume& v) {
  const float slope = s.slope;
  const float offset = s.offset;
  in += k;
  // Only the pointers move on; k still places the samples on the volume ramp, while n places them
  // on the segment's line.
  out += k;
  // A steady volume is folded into the line, so a sample needs one multiply-add for its whole
  // gain.
  const float a = slope * v.target;
  const float b = offset * v.target;
  // The first test catches a counter that wraps past 32 bits, the second one too large for the
  // signed conversion below.
  if (n + m < n || n + m > 0x7FFFFFFFu) {
    for (uint32_t j = 0; j < m; ++j) {
      const float count = static_cast<float>(n + j);
      const float gain = v.ramps ? std::fma(slope, count, offset) * v.at(k + j) : std::fma(a, count, b);
      StoreSample(out, j, LoadSample(in, j) * gain);
    }
    return;
  }
  const auto from = static_cast<int32_t>(n);
  if (!v.ramps) {
    ForEachSample(0, m, [&](size_t j) {
      const float count = static_cast<float>(from + static_cast<int32_t>(j));
      StoreSample(out, j, LoadSample(in, j) * std::fma(a, count, b));
    });
    return;
  }
  const float step = v.step, current = v.current;
  const auto at = static_cast<int32_t>(k);
  ForEachSample(0, m, [&](size_t j) {
    const float level = std::fma(slope, static_cast<float>(from + static_cast<int32_t>(j)), offset);
    const float volume = std::fma(static_cast<float>(at + static_cast<int32_t>(j)), step, current);
    StoreSample(out, j, LoadSample(in, j) * (level * volume));
  });
}

// First segment from s on that ends after frame n, or segmentCount when none does. Zero-length
// segments are passed over: with ends 0, 100, 100, 300 and n = 100 the answer is 3. It never steps
// back, so s must not lie beyond the segment wanted.
uint32_t SegmentHolding(const EnvelopeTable& t, uint32_t s, uint32_t n) {
  const uint32_t count = std::min<uint32_t>(t.segmentCount, kEnvelopeSegments);
  while (s < count && t.segments[s].endFrame <= n) ++s;
  return s < count ? s : uint32_t{t.segmentCount};
}

void WalkChannel(const EnvelopeTable& t, const SampleWord* in, SampleWord* out, uint32_t frames, const Volume& v,
                 uint32_t& s, uint32_t& n) {
  const uint32_t count = std::min<uint32_t>(t.segmentCount, kEnvelopeSegments);
  uint32_t k = 0;
  while (k < frames) {
    // A block that ends exactly on a segment's end leaves s there; this test moves it on in the
    // next block.
    if (s < count && n >= t.segments[s].endFrame) s = SegmentHolding(t, s, n);
    if (s >= count) {
      const float final = t.finalLevel;
      ScaleByVolume(in, out, k, frames, final, v);
      n += frames - k;
      return;
    }
    // n is below the segment's end here, so the difference can't wrap and m is at least 1. With
    // ends 0, 100, 100, 300, a block of 256 frames takes 100 from segment 1 and 156 from segment
    // 3; the next takes 44 more, then 212 at the final level.
    const uint32_t m = std::min(frames - k, uint32_t{t.segments[s].endFrame} - n);
    ScaleBySegment(in, out, k, m, n, t.segments[s], v);
    n += m;
    k += m;
  }
}

}  // namespace

// Must come before StartEnvelope, which bakes these into the main table. Of the times, only the
// release is read later, when ReleaseEnvelope builds its table.
void SetEnvelopeTimes(uint32_t unit, float sustain, uint32_t delay, uint32_t attack, uint32_t hold, uint32_t decay,
                      uint32_t release) {
  EnvelopeUnit& u = Unit(unit);
  u.sustainLevel = sustain;
  u.delayFrames = delay;
  u.attackFrames = attack;
  u.holdFrames = hold;
  u.decayFrames = decay;
  u.releaseFrames = release;
}

void StartEnvelope(uint32_t unit) {
  EnvelopeUnit& u = Unit(unit);
  // Starts only from stage 0, so a second call on a running envelope does nothing.
  if (Stage(u) != 0) return;
  BuildEnvelopeTable(unit);
  StartTable(u, unit + offsetof(EnvelopeUnit, mainTable));
  u.level = u.mainTable.startLevel;
  u.stage = u.mainTable.segments[0].stage;
}

void ReleaseEnvelope(uint32_t unit) {
  EnvelopeUnit& u = Unit(unit);
  // Stages are compared by their order: an envelope not yet started, or already at the release
  // stage or beyond, is left alone.
  if (Stage(u) <= 0 || Stage(u) >= int32_t{kStageRelease}) return;
  BuildReleaseTable(unit);
  StartTable(u, unit + offsetof(EnvelopeUnit, releaseTable));
  u.level = u.releaseTable.startLevel;
  u.stage = kStageRelease;
}

void StartEnvelopeFadeOut(uint32_t unit) {
  EnvelopeUnit& u = Unit(unit);
  // The limit is the fade-out stage itself, so repeated calls don't restart a fade.
  if (Stage(u) <= 0 || Stage(u) >= int32_t{kStageFadeOut}) return;
  BuildFallTable(u, float(u.level) * kEnvelopeFadeFactor, kEnvelopeFadeFrames, kStageFadeOut);
  StartTable(u, unit + offsetof(EnvelopeUnit, releaseTable));
  u.stage = kStageFadeOut;
}

uint32_t GetEnvelopeStage(uint32_t unit) { return Unit(unit).stage; }

void SetTargetVolume(uint32_t unit, float volume) {
  EnvelopeUnit& u = Unit(unit);
  // The ramp starts from the former target, and the next rendered block goes from there to the new
  // one.
  u.currentVolume = float(u.targetVolume);
  u.targetVolume = volume;
}

void SetVolumeImmediate(uint32_t unit, float volume) {
  EnvelopeUnit& u = Unit(unit);
  // Equal values mean no ramp, so the next block has the new volume from its first frame.
  u.targetVolume = volume;
  u.currentVolume = volume;
}

KORVEND_FMA_CLONES void BuildEnvelopeTable(uint32_t unit) {
  EnvelopeUnit& u = Unit(unit);
  EnvelopeTable& t = u.mainTable;
  const uint32_t d = u.delayFrames, a = u.attackFrames, h = u.holdFrames, dc = u.decayFrames;
  const float full = kEnvelopeFullLevel;
  const float sustain = u.sustainLevel;
  SetSegment(t.segments[0], kEnvelopeSilentLevel, kEnvelopeSilentLevel, 0, d, kStageDelay);
  // A time of 0 would divide by zero; its segment is empty and the walk skips it, so the slope
  // chosen instead shapes no samples.
  const float attack = a == 0u ? full : full / static_cast<float>(a);
  // The offset makes the line cross 0 at frame d. With full level 1, delay 100 and attack 200 the
  // slope is 0.005 and the offset -0.5: 0 at frame 100, 1 at frame 300.
  SetSegment(t.segments[1], attack, -(attack * static_cast<float>(d)), d, d + a, kStageAttack);
  SetSegment(t.segments[2], kEnvelopeSilentLevel, full, d + a, d + a + h, kStageHold);
  const uint32_t start = d + a + h;
  const float fall = full - sustain;
  const float decay = dc == 0u ? -fall : -(fall / static_cast<float>(dc));
  // Likewise the line passes full level at start. Start 400, decay 500 and sustain 0.5 give slope
  // -0.001 and offset 1.4: 1 at frame 400, 0.5 at frame 900.
  SetSegment(t.segments[3], decay, std::fma(-decay, static_cast<float>(start), full), start, start + dc, kStageDecay);
  t.segmentCount = kEnvelopeSegments;
  t.startLevel = kEnvelopeSilentLevel;
  t.finalLevel = sustain;
  // A silent sustain leaves nothing to hold, so the envelope finishes after its decay without
  // waiting for a release.
  t.finalStage = sustain != kEnvelopeSilentLevel || std::isnan(sustain) ? kStageSustain : kStageFinished;
}

void BuildReleaseTable(uint32_t unit) {
  EnvelopeUnit& u = Unit(unit);
  const float level = u.level;
  const uint32_t r = u.releaseFrames;
  // Level 0.5 over 1000 frames gives a slope of -0.0005, so frame 500 is at 0.25.
  BuildFallTable(u, r == 0u ? -level : -(level / static_cast<float>(r)), r, kStageRelease);
}

KORVEND_FMA_CLONES void ProcessEnvelopeUnit(uint32_t unit, uint32_t block) {
  EnvelopeUnit& u = Unit(unit);
  if (u.activeTable == 0u) {
    RenderWithVolume(unit, block, u.level);
    return;
  }
  const EnvelopeTable& t = *GuestRecord<EnvelopeTable>(u.activeTable);
  uint32_t s = u.segmentIndex;
  uint32_t n = u.counter;
  RenderWithEnvelope(unit, block, t, s, n);
  u.segmentIndex = s;
  u.counter = n;
  if (s < t.segmentCount && s < kEnvelopeSegments) {
    const EnvelopeSegment& seg = t.segments[s];
    // The level is brought up to the new counter because a release or fade-out takes it as its
    // starting point.
    u.level = std::fma(float(seg.slope), static_cast<float>(n), float(seg.offset));
    u.stage = seg.stage;
  } else {
    u.stage = t.finalStage;
    u.level = float(t.finalLevel);
    // Later blocks use the constant path at this level until a release or fade-out sets another
    // table.
    u.activeTable = 0;
  }
}

void RenderWithVolume(uint32_t unit, uint32_t block, float level) {
  EnvelopeUnit& u = Unit(unit);
  AudioBlock& out = *GuestRecord<AudioBlock>(block);
  const Volume v = BlockVolume(u, LocalFrames(out));
  if (!v.ramps) {
    // Level and volume count together: level 0.5 at volume 2 is a gain of 1, and the input goes
    // straight into the caller's block. A ramping volume can't use these shortcuts, as its gain
    // changes per frame.
    const float g = v.target * level;
    if (g == kEnvelopeFullLevel) {
      PullFirstInput(unit, block);
      return;
    }
    if (g == kEnvelopeSilentLevel) {
      // The input is pulled even at silence, then its channels are marked inactive; the samples
      // themselves are not cleared.
      PullFirstInput(unit, block);
      const uint32_t used = std::min<uint32_t>(out.channels, kRenderSlotCount);
      for (uint32_t c = 0; c < used; ++c) out.active[c] = 0;
      return;
    }
  }
  GuestStackScratch scratch(kLocalBlockBytes);
  const uint32_t localAddress = scratch.address();
  InitLocalAudioBlock(localAddress, block);
  PullFirstInput(unit, localAddress);
  const AudioBlock& local = *GuestRecord<AudioBlock>(localAddress);
  const uint32_t channels = local.channels;
  WarnAboutExtraChannels(channels);
  const uint32_t frames = LocalFrames(out);
  out.channels = channels;
  for (uint32_t c = 0; c < channels; ++c) {
    const bool worked = Worked(local, out, c);
    if (worked) ScaleByVolume(SampleWords(local.planes[c]), SampleWords(out.planes[c]), 0, frames, level, v);
    MarkOutput(out, c, worked);
  }
  // The ramp lasts one block; without this the next block would repeat it.
  if (v.ramps) u.currentVolume = v.target;
}

void RenderWithEnvelope(uint32_t unit, uint32_t block, const EnvelopeTable& table, uint32_t& segmentIndex,
                        uint32_t& counter) {
  EnvelopeUnit& u = Unit(unit);
  GuestStackScratch scratch(kLocalBlockBytes);
  const uint32_t localAddress = scratch.address();
  InitLocalAudioBlock(localAddress, block);
  PullFirstInput(unit, localAddress);
  const AudioBlock& local = *GuestRecord<AudioBlock>(localAddress);
  // Returns before BlockVolume divides by the frame count; position and volume stay as they were.
  if (local.frames == 0u) return;
  AudioBlock& out = *GuestRecord<AudioBlock>(block);
  const uint32_t channels = local.channels;
  WarnAboutExtraChannels(channels);
  out.channels = channels;
  const uint32_t frames = LocalFrames(out);
  const Volume v = BlockVolume(u, frames);
  uint32_t s = segmentIndex;
  uint32_t n = counter;
  for (uint32_t c = 0; c < channels; ++c) {
    // Every channel walks the same stretch of the envelope, so each restarts from the saved
    // position; the last one's result is stored after the loop.
    s = segmentIndex;
    n = counter;
    const bool worked = Worked(local, out, c);
    if (worked) {
      WalkChannel(table, SampleWords(local.planes[c]), SampleWords(out.planes[c]), frames, v, s, n);
    } else {
      // A channel that isn't worked still moves the position on, so the envelope keeps time
      // through silence.
      n = counter + frames;
      s = SegmentHolding(table, s, n);
    }
    MarkOutput(out, c, worked);
  }
  if (v.ramps) u.currentVolume = v.target;
  segmentIndex = s;
  counter = n;
}

void InitLocalAudioBlock(uint32_t local, uint32_t templateBlock) {
  const AudioBlock& from = *GuestRecord<AudioBlock>(templateBlock);
  AudioBlock& b = *GuestRecord<AudioBlock>(local);
  b.capacity = kVoiceChannels;
  b.channels = 0;
  b.frames = std::min<uint32_t>(from.frames, kLocalPlaneFrames);
  b.rate = float(from.rate);
  for (uint8_t& a : b.active) a = 0;
  if (from.capacity != kVoiceChannels) {
    // A differing capacity is only reported; the local block is still set up with its own.
    ReportEngineErrorByCode(kReportError, kTextLocalBlockCapacity.address(), kEngineErrorState);
  }
  // The planes follow the header in the same allocation, one after another at 4 bytes a sample, so
  // the caller's scratch must hold both. The samples start unset; only the active flags are
  // cleared.
  const uint32_t storage = local + sizeof(AudioBlock);
  for (uint32_t j = 0; j < kVoiceChannels; ++j) b.planes[j] = storage + j * kLocalPlaneFrames * 4u;
}

void ForwardProcessToMember(uint32_t unit, uint32_t block) { CallVirtual<void>(unit, kUnitSlotProcess, block); }

}  // namespace korvend::soundengine
