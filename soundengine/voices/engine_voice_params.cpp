/*
 * Pushes the values of a voice's parameter record into the stream voice under its playback. The
 * voice handle leads to the state record for the loop command bits, to the parameter record for
 * the values, and through the playback to the core that the setters act on. The loop request
 * passes through the voice's flags byte first; the other settings go straight from the record to
 * the core.
 */
#include "soundengine/voices/engine_voice_params.h"

#include "generated/default/guest_thread.h"
#include "soundengine/mix/channel_order.h"
#include "soundengine/voice/stream_voice.h"
#include "soundengine/voice/units.h"
#include "soundengine/voice/voice_control.h"
#include "soundengine/voices/engine_voice.h"

#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kFirstSend = 0;
constexpr uint32_t kSecondSend = 1;

EngineVoice& Voice(uint32_t voice) { return *GuestRecord<EngineVoice>(voice); }
// Reads through the playback word, so the voice must have a playback; both callers return early
// when it is 0.
uint32_t Core(uint32_t voice) { return GuestRecord<StreamSound>(Voice(voice).playback)->voice; }

// Fills the order table with the no-source mark first, so an output the order builder leaves alone
// matches no source. All 64 pairs are then written: with order[2] == 1, the pair s = 1, o = 2 gets
// matrix[1][2] + direct[2], and the other sources on output 2 get their matrix gain alone.
void ApplyGains(uint32_t core, const VoiceParamRecord& p) {
  GuestStackScratch room(kVoiceParamChannels);
  uint8_t* order = GuestRecord<uint8_t>(room.address());
  std::memset(order, kNoSourceChannel, kVoiceParamChannels);
  BuildSourceChannelOrder(p.channels, room.address(), static_cast<uint8_t>(p.word412 & 0xFFu));
  for (uint32_t s = 0; s < kVoiceParamChannels; ++s) {
    for (uint32_t o = 0; o < kVoiceParamChannels; ++o) {
      float gain = p.matrix[s][o];
      if (order[o] == s) gain = float{p.direct[o]} + gain;
      SetStreamVoiceMixGain(core, s, o, gain);
    }
  }
}

}  // namespace

void ApplyEngineVoiceParams(uint32_t voice) {
  EngineVoice& v = Voice(voice);
  if (v.playback == 0u) return;
  const uint32_t command = GuestRecord<VoiceStateRecord>(v.element.stateRecord)->command;
  // Loop-on is tested first, so it wins if both bits are set; with neither set the flag keeps its
  // value from earlier passes.
  if ((command & kVoiceCommandLoopOn) != 0u) {
    v.flags = v.flags | kVoiceFlagLoop;
  } else if ((command & kVoiceCommandLoopOff) != 0u) {
    v.flags = v.flags & static_cast<uint8_t>(~kVoiceFlagLoop);
  }
  SyncVoiceLoopFlag(voice);
  const uint32_t core = Core(voice);
  const VoiceParamRecord& p = *GuestRecord<VoiceParamRecord>(v.element.paramRecord);
  SetVoicePitch(core, p.rate);
  SetVoiceStartDelay(core, p.scalar);
  SetVoiceEnvelope(core, p.outputGains[0], p.outputGains[1], p.outputGains[2], p.outputGains[3],
                   p.outputGains[4], p.outputGains[5]);
  ApplyGains(core, p);
  SetVoiceFilter(core, p.pairFirst, p.pairSecond);
  SetStreamVoiceVolume(core, p.modeValue);
  SetStreamVoiceSendLevel(core, kFirstSend, p.indexed[0]);
  SetStreamVoiceSendLevel(core, kSecondSend, p.indexed[1]);
}

void SyncVoiceLoopFlag(uint32_t voice) {
  const EngineVoice& v = Voice(voice);
  if (v.playback == 0u) return;
  const uint32_t wanted = v.flags != 0u ? 1u : 0u;
  const uint32_t core = Core(voice);
  if (GetStreamVoiceLoop(core) != wanted) SetStreamVoiceLoop(core, wanted);
}

std::span<const GuestFunctionDef> EngineVoiceParamGuestFunctions() {
  static const GuestFunctionDef functions[] = {GUEST_FUNCTION(ApplyEngineVoiceParams),
                                               GUEST_FUNCTION(SyncVoiceLoopFlag)};
  return functions;
}

}  // namespace korvend::soundengine
