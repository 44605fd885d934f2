/*
 * Forwards game code's sound requests to the one shared player record, or to the voice entry the
 * caller holds, filling in the join flag and full volume where the caller gives none. The voice
 * that PlaySoundCue hands out is reduced to 1 or 0, so it cannot be adjusted later through the
 * answer.
 */
#include "game/audio/sound_calls.h"

#include "game/audio/cue_requests.h"
#include "game/audio/effect_slot_update.h"
#include "game/audio/effect_stops.h"
#include "game/audio/object_sounds.h"
#include "game/audio/sound_player_record.h"
#include "game/math/image_constants_math.h"

namespace korvend::audio {

uint32_t PlaySound(uint32_t cue) {
  return PlaySoundCue(gSoundPlayer.address(), static_cast<int32_t>(cue), 0, kCueJoin, *math::kOne) != 0u ? 1u : 0u;
}

void StopAllSoundEffectsForward(int32_t argument) {
  StopAllSoundEffects(gSoundPlayer.address(), argument);
}

uint32_t SetSoundPlayerState(uint32_t on) {
  return ApplySoundPlayerState(gSoundPlayer.address(), on);
}

uint32_t PlaySoundFixedLevels(int32_t id) {
  // FindSoundDataCue answers -1 for a name it does not find, so a failed lookup can be passed
  // straight in.
  if (id == -1) return 0;
  return PlaySoundCue(gSoundPlayer.address(), id, 0, kCueJoin | kCueFixedLevels, *math::kOne) != 0u ? 1u : 0u;
}

uint32_t SetObjectSoundParameter(uint32_t entry, int32_t rate) {
  return ApplyObjectSoundParameter(entry, static_cast<uint32_t>(rate));
}

uint32_t SetObjectSoundPan(uint32_t entry, float x, float z) {
  return ApplyObjectSoundPan(entry, x, z);
}

uint8_t TryPlaySound(int32_t cue, float volume) {
  return PlaySoundCue(gSoundPlayer.address(), cue, 0, kCueJoin, volume) != 0u ? 1 : 0;
}

}  // namespace korvend::audio
