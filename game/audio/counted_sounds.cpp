/*
 * Starts cues through the sound player and adds a hold to the voice handed out, and forwards
 * volume changes to the object sounds.
 */
#include "game/audio/counted_sounds.h"

#include "game/audio/cue_requests.h"
#include "game/audio/cue_voices.h"
#include "game/audio/object_sounds.h"
#include "game/audio/sound_player_record.h"
#include "game/math/image_constants_math.h"
#include "generated/default/guest_pointer.h"

namespace korvend::audio {
namespace {

// A held voice: the holder releases it.
uint32_t PlayHeld(uint32_t cue, float volume) {
  // Mode 0 has no join bit, so each successful start makes its own request, even for a cue already
  // waiting.
  const uint32_t voice = PlaySoundCue(gSoundPlayer.address(), static_cast<int32_t>(cue), 0, 0, volume);
  // PlaySoundCue cleared the record, so the count becomes 1.
  if (voice != 0u) VoiceAt(voice).hold_count = VoiceAt(voice).hold_count + 1;
  return voice;
}

}  // namespace

uint32_t PlaySoundCounted(uint32_t cue, float volume) {
  return PlayHeld(cue, volume);
}

uint32_t PlaySoundPlain(uint32_t cue) {
  return PlayHeld(cue, *math::kOne);
}

uint32_t SetObjectSoundVolume(uint32_t entry, float volume) {
  return ApplyObjectSoundVolume(entry, volume);
}

}  // namespace korvend::audio
