/*
 * Stops effect slots before their cue has ended by itself. StopSlot does the work for the three
 * public calls: it stops the sound object, frees the slot and releases its voice chain. Pending
 * requests are only marked here; ProcessPendingCues releases their voices later.
 */
#include "game/audio/effect_stops.h"

#include "game/audio/cue_voices.h"
#include "game/audio/sound_glue.h"
#include "game/audio/sound_player_record.h"

namespace korvend::audio {
namespace {

void StopSlot(uint32_t player, EffectSlot& s) {
  CallSoundObjectMethodPairA(s.object);
  s.stopped = 1;
  if (player == 0u || s.active == 0u) return;
  s.active = 0;
  if (s.chain != 0u) {
    ReleaseVoiceChain(player, s.chain);
    // Zeroed so that the slot cannot release these voices again once the pool has handed them to
    // another caller.
    s.chain = 0;
  }
}

}  // namespace

uint32_t StopEffectSlot(uint32_t player, uint32_t slot) {
  if (slot == 0u) return 0;
  StopSlot(player, *GuestRecord<EffectSlot>(slot));
  return 1;
}

void StopAllSoundEffects(uint32_t player, int32_t stop_all) {
  SoundPlayer& p = *GuestRecord<SoundPlayer>(player);
  for (EffectSlot& s : p.slots) {
    if (s.active == 0u) continue;
    if (stop_all == 0 && s.persistent != 0u) {
      // The slot plays on without its chain. Its voices nobody holds go back
      // to the pool now rather than waiting, handed out, for the next reset.
      ReleaseVoiceChain(player, s.chain);
      s.chain = 0;
      continue;
    }
    StopSlot(player, s);
  }
}

uint32_t StopEffectsOfCue(int32_t cue) {
  SoundPlayer& p = *gSoundPlayer;
  const uint32_t player = gSoundPlayer.address();
  uint32_t stopped = 0;
  for (EffectSlot& s : p.slots) {
    if (s.active == 0u || s.cue != cue) continue;
    StopSlot(player, s);
    ++stopped;
  }
  for (int32_t i = 0; i < p.request_count; ++i) {
    // Marked rather than removed, as the request still owns a voice chain; it does not add to the
    // returned count.
    if (p.requests[i].cue == cue) p.requests[i].dropped = 1;
  }
  return stopped;
}

std::span<const GuestFunctionDef> EffectStopGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x82231CA8, StopEffectSlot),
      GUEST_FUNCTION_AT(0x82231D18, StopAllSoundEffects),
  };
  return functions;
}

}  // namespace korvend::audio
