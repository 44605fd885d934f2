/*
 * Turns a voice's settings and transport commands into the state of the units held inside its
 * StreamVoice record. Setters either write a unit's fields or pass the unit's address, the voice
 * address plus a field offset, to the unit's own function. The delay and pause units work while
 * blocks are pulled: they forward the request to their first input or answer it with silence
 * themselves. StartVoice arms the delay, and release, fade-out or the elapsed time disarms it. The
 * loop mode and loop points stored here decide how the reader's frame count is folded into a loop
 * position.
 */
#include "soundengine/voice/voice_control.h"

#include "game/math/fma_clones.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/core/host_slots.h"
#include "soundengine/decoders/block_stream_decoder.h"
#include "soundengine/decoders/layer2/frame_stream_decoder.h"
#include "soundengine/decoders/pcm_stream_decoder.h"
#include "soundengine/dsp/delay_buffer.h"
#include "soundengine/tables/table_constants.h"
#include "soundengine/voice/envelope.h"
#include "soundengine/voice/filter_bank.h"
#include "soundengine/voice/stream_sound.h"
#include "soundengine/voice/units.h"
#include "soundengine/voice/voice_constants.h"

#include <cmath>

namespace korvend::soundengine {
namespace {

StreamVoice& Voice(uint32_t voice) { return *GuestRecord<StreamVoice>(voice); }
uint32_t Unit(uint32_t voice, size_t offset) { return voice + static_cast<uint32_t>(offset); }

// With a scale of 0.001, 500 ms at 48000 gives 24,000,000 and then about 24000 frames.
uint32_t TimeToFrames(float milliseconds, float rate) {
  const float scaled = milliseconds * rate;
  return SaturatedLow32(scaled * kEnvelopeTimeScale);
}

}  // namespace

void SetVoiceEnvelope(uint32_t voice, float delay, float attack, float hold, float decay, float release,
                      float sustain) {
  StreamVoice& v = Voice(voice);
  const float values[] = {delay, attack, hold, decay, release, sustain};
  for (size_t i = 0; i < 6; ++i) v.envelope[i] = values[i];
  const float rate = v.sourceRate;
  // The sustain is a level, so it skips the conversion. The frame counts are fixed at the current
  // sourceRate, so a later rate change needs another call.
  SetEnvelopeTimes(Unit(voice, offsetof(StreamVoice, envelopeUnit)), sustain, TimeToFrames(delay, rate),
                   TimeToFrames(attack, rate), TimeToFrames(hold, rate), TimeToFrames(decay, rate),
                   TimeToFrames(release, rate));
}

void SetVoicePitch(uint32_t voice, float pitch) {
  float q = pitch;
  if (q < kPitchLowest) q = kPitchLowest;
  if (q > kPitchHighest) q = kPitchHighest;
  const float exponent = q * kPitchScale;
  const float factor = static_cast<float>(std::pow(kPitchBase, static_cast<double>(exponent)));
  StreamVoice& v = Voice(voice);
  v.pitchFactor = factor;
  // The clamped pitch can still give a ratio outside the resampler's limits, because rateRatio is
  // multiplied in here: a factor of 2 with a rateRatio of 0.5 gives 1.
  SetResamplerRatio(Unit(voice, offsetof(StreamVoice, resamplerUnit)), factor * float(v.rateRatio));
}

void SetResamplerRatio(uint32_t resampler, float ratio) {
  ResamplerUnit& u = *GuestRecord<ResamplerUnit>(resampler);
  u.ratio = ratio;
  const float lowest = *kResampleRatioLowest;
  const float highest = *kResampleRatioHighest;
  // The test is negated because a NaN fails both plain comparisons and would otherwise stay stored
  // as the ratio.
  if (!(ratio > lowest)) {
    ReportEngineErrorWithValue(kReportError, kTextRatioTooLow.address(), kRatioReportValue);
    u.ratio = lowest;
  } else if (ratio > highest) {
    ReportEngineErrorWithValue(kReportError, kTextRatioTooHigh.address(), kRatioReportValue);
    u.ratio = highest;
  }
}

KORVEND_FMA_CLONES float MapCutoffExponential(float x) {
  const float low = *kMapLow;
  const float high = *kMapHigh;
  // The exponent runs from 1 at x = 0, giving low, to log(high) / log(low) at x = 1, giving high.
  // With bounds 100 and 10000, span is 1, so x = 0.5 gives 100^1.5 = 1000. The lower bound must be
  // positive and not 1, or the division fails.
  const float span = std::log(high) / std::log(low) - kFloatOne;
  const float exponent = std::fma(span, x, kFloatOne);
  const float v = std::pow(low, exponent);
  // Catches rounding at the ends as well as an x outside 0 to 1.
  if (v < low) return low;
  if (v > high) return high;
  return v;
}

void SetVoiceFilter(uint32_t voice, float first, float second) {
  float a = kFloatZero;
  float b = kFloatZero;
  // The comparison is exact: (0, 0.999) is already mapped to two real cutoffs.
  if (!(first == kFloatZero && second == kFloatOne)) {
    a = MapCutoffExponential(first);
    b = MapCutoffExponential(second);
  }
  UpdateFilterBankCutoffs(Unit(voice, offsetof(StreamVoice, filterBankUnit)), a, b);
}

void SetVoiceStartDelay(uint32_t voice, float milliseconds) { Voice(voice).delayUnit.duration = milliseconds; }

void SetVoicePaused(uint32_t voice, uint32_t paused) { Voice(voice).pauseUnit.paused = paused; }

uint32_t GetVoicePaused(uint32_t voice) { return Voice(voice).pauseUnit.paused; }

void SetVoiceLoopModeOnce(uint32_t voice, uint32_t mode) {
  StreamVoice& v = Voice(voice);
  // The first nonzero mode sticks, so callers may repeat the call on each update. Only the low 8
  // bits are stored.
  if (v.loopMode == 0u) v.loopMode = static_cast<uint8_t>(mode);
}

void AddVoiceLoopPoint(uint32_t voice, uint32_t frames) {
  StreamVoice& v = Voice(voice);
  // From index 0, mode 1 keeps overwriting the first point. In other modes the first call fills
  // point 0 and later calls fill point 1. The mask keeps the index inside the pair.
  v.loopPoint[v.loopIndex & 1u] = frames;
  if (v.loopMode != 1u) v.loopIndex = 1;
}

uint32_t WrapVoicePosition(uint32_t voice) {
  const StreamVoice& v = Voice(voice);
  const uint32_t pos = GetVoiceReadPosition(voice);
  if (pos == 0u) return 0;
  const uint32_t l1 = v.loopPoint[0];
  const uint32_t l2 = v.loopPoint[1];
  switch (v.loopMode) {
    case 1:
      // A loop over the whole sound: position 2500 with a length of 1000 gives 500. A zero length
      // would divide by zero.
      return l1 == 0u ? 0u : pos % l1;
    case 2:
      // An intro of l1 frames, then a loop of l2: with 1000 and 400, position 2300 gives 1000 +
      // 1300 % 400 = 1100. A position exactly at the first loop end, 1400, is returned unwrapped.
      if (pos <= l1 + l2 || l2 == 0u) return pos;
      return l1 + (pos - l1) % l2;
    default:
      return 0;
  }
}

uint32_t GetVoiceReadPosition(uint32_t voice) {
  return GuestRecord<ChannelReader>(Voice(voice).reader)->framesDelivered;
}

void StartVoice(uint32_t voice) {
  StreamVoice& v = Voice(voice);
  StreamDecoderHead& d = *GuestRecord<StreamDecoderHead>(v.decoder);
  // In any other state the decoder keeps its position, so starting again retriggers the envelope
  // and delay without rewinding the data.
  if (d.playState == kDecoderIdle || d.playState == kDecoderFinished) {
    d.keepRunning = 1;
    d.playState = kDecoderRunning;
    d.drain = 0;
    d.decodedPosition = 0;
  }
  StartEnvelope(Unit(voice, offsetof(StreamVoice, envelopeUnit)));
  v.delayUnit.elapsed = 0;
  // The duration is read at this moment, so a start delay has to be set before the start in order
  // to arm it.
  if (float(v.delayUnit.duration) > kFloatZero) v.delayUnit.active = 1;
  v.playState = 1;
  *GuestRecord<be_u32>(v.playingWord) = 1u;
}

void ReleaseVoice(uint32_t voice) {
  // Ends a start delay still in progress; otherwise the delay unit would go on answering with
  // silence instead of pulling its input.
  Voice(voice).delayUnit.active = 0;
  ReleaseEnvelope(Unit(voice, offsetof(StreamVoice, envelopeUnit)));
}

void StopVoiceWithFade(uint32_t voice) {
  Voice(voice).delayUnit.active = 0;
  StartEnvelopeFadeOut(Unit(voice, offsetof(StreamVoice, envelopeUnit)));
}

void SetVoiceStatePlaying(uint32_t voice) { Voice(voice).playState = 1; }

void NotifyVoiceData(uint32_t voice, uint32_t block) {
  const StreamVoice& v = Voice(voice);
  const AudioBlock& b = *GuestRecord<AudioBlock>(block);
  // The owner's callback is optional, but the decoder is called regardless, so the voice must have
  // one.
  if (v.dataCallback != 0u) {
    CallOwnOrGuest<&FeedVoiceThunk>(v.dataCallback, uint32_t{v.dataCallbackContext}, uint32_t{b.capacity},
                                    uint32_t{b.frames});
  }
  CallOwnOrGuest<&DecodeBlockStream, &DecodePcmStream, &ProcessFrameStreamDecoder>(
      GuestVirtualSlot(v.decoder, kDecoderSlotNotify), uint32_t{v.decoder}, uint32_t{b.frames});
}

void ProcessDelayUnit(uint32_t unit, uint32_t block) {
  DelayUnit& u = *GuestRecord<DelayUnit>(unit);
  if (u.active == 0u) {
    PullFirstInput(unit, block);
    return;
  }
  AudioBlock& b = *GuestRecord<AudioBlock>(block);
  b.channels = 1;
  b.active[0] = 0;
  // The block's frames and rate must be set by the caller, since no input is pulled to fill them.
  // The delay ends on a block boundary: with a scale of 1000, 10 ms at 48000 in blocks of 256 is
  // 5.3 ms after one block and 10.7 after two, so the third block pulls the source.
  u.elapsed = u.elapsed + b.frames;
  const float seconds = kStartDelayScale * static_cast<float>(uint32_t{u.elapsed}) / float(b.rate);
  // The negated test also ends the delay on a NaN.
  if (!(float(u.duration) > seconds)) u.active = 0;
}

void ProcessPauseUnit(uint32_t unit, uint32_t block) {
  if (GuestRecord<PauseUnit>(unit)->paused == 0u) {
    PullFirstInput(unit, block);
    return;
  }
  AudioBlock& b = *GuestRecord<AudioBlock>(block);
  // Bounds the loop by both the block's capacity and the slot count, so no flag beyond either is
  // written.
  const uint32_t used = b.capacity < kRenderSlotCount ? uint32_t{b.capacity} : kRenderSlotCount;
  for (uint32_t j = 0; j < used; ++j) b.active[j] = 0;
  b.channels = 0;
}

}  // namespace korvend::soundengine
