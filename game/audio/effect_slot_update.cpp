/*
 * Retires ended cues and carries out pause and resume requests in one pass over the slots.
 * ApplySoundPlayerState changes only bits in the player's flags; UpdateEffectSlots acts on them at
 * its next pass and then clears the two request bits, while the paused bit stays set for cues that
 * start later.
 */
#include "game/audio/effect_slot_update.h"

#include "game/audio/cue_voices.h"
#include "game/audio/sound_glue.h"
#include "game/audio/sound_player_record.h"
#include "game/math/image_constants_math.h"

namespace korvend::audio {
namespace {

constexpr int32_t kVoiceEndedIdle = 0;
constexpr int32_t kVoiceEndedFinished = 3;

}  // namespace

void UpdateEffectSlots(uint32_t player) {
  SoundPlayer& p = *GuestRecord<SoundPlayer>(player);
  // One copy serves the whole pass, so the slots all see the same requests.
  const uint32_t flags = p.flags;
  for (EffectSlot& s : p.slots) {
    if (s.active == 0u) continue;
    const auto state = static_cast<int32_t>(QuerySoundVoiceState(s.object));
    s.last_state = state;
    if (state == kVoiceEndedIdle || state == kVoiceEndedFinished) {
      s.active = 0;
      if (s.chain != 0u) {
        ReleaseVoiceChain(player, s.chain);
        s.chain = 0;
      }
    }
    if ((flags & kSoundSilenceRequest) != 0u && s.persistent == 0u) {
      CallSoundObjectMethodPairB(s.object, *math::kZero, 1);
    }
    if ((flags & kSoundRestoreRequest) != 0u) CallSoundObjectMethodPairB(s.object, s.volume, 1);
    if (s.countdown > 0) {
      // A countdown of 3 stops the cue on the third pass; 0 and below mean none is running.
      s.countdown = s.countdown - 1;
      if (s.countdown == 0) CallSoundObjectMethodPairA(s.object);
    }
  }
  p.flags = uint32_t{p.flags} & ~uint32_t{kSoundSilenceRequest | kSoundRestoreRequest};
}

uint32_t ApplySoundPlayerState(uint32_t player, uint32_t on) {
  SoundPlayer& p = *GuestRecord<SoundPlayer>(player);
  uint32_t flags = p.flags;
  const uint32_t before = (flags & kSoundPaused) != 0u ? 1u : 0u;
  // Only the low byte counts, so 0x100 resumes. Each branch withdraws the other's request, so the
  // last call before a pass wins.
  if ((on & 0xFFu) != 0u) {
    flags = (flags | kSoundPaused | kSoundSilenceRequest) & ~uint32_t{kSoundRestoreRequest};
  } else {
    flags = (flags & ~uint32_t{kSoundPaused | kSoundSilenceRequest}) | kSoundRestoreRequest;
  }
  p.flags = flags;
  return before;
}

std::span<const GuestFunctionDef> EffectSlotUpdateGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x82231B80, UpdateEffectSlots),
  };
  return functions;
}

}  // namespace korvend::audio
