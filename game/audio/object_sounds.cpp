/*
 * Carries out releases, volume, parameter and pan changes on the voices that game objects hold. A
 * voice may still be waiting in a cue request or may already own an effect slot, and most of the
 * branches here separate those two states. A release stops the slot or adjusts the request, then
 * drops the object's hold; the Apply functions look up the slot through SlotOf and answer 0
 * without one. Volume and levels are also kept in the records, not just sent to the sound object.
 */
#include "game/audio/object_sounds.h"

#include "game/audio/cue_voices.h"
#include "game/audio/effect_stops.h"
#include "game/audio/sound_calls.h"
#include "game/audio/sound_glue.h"
#include "game/audio/sound_panning.h"
#include "game/audio/sound_player_record.h"
#include "game/math/image_constants_math.h"
#include "game/scene/image_constants_scene_draw.h"
#include "game/settings/image_constants_settings.h"

#include <algorithm>

namespace korvend::audio {
namespace {

constexpr uint32_t kLargestParameter = 1000;

// The pool test must come first, because VoiceAt is only meaningful for an address inside the
// pool. Null also covers a pool voice that has no slot yet.
EffectSlot* SlotOf(uint32_t voice) {
  if (!IsPoolVoice(voice) || VoiceAt(voice).slot == 0u) return nullptr;
  return GuestRecord<EffectSlot>(VoiceAt(voice).slot);
}

// Takes a voice without a slot out of the pending request whose chain holds
// it: the request is dropped when it was the only voice, else it takes the
// loudest of the others' volumes.
void LeavePendingRequest(SoundPlayer& p, uint32_t voice) {
  for (int32_t i = 0; i < p.request_count; ++i) {
    CueRequest& r = p.requests[i];
    bool found = false;
    uint32_t others = 0;
    float loudest = *math::kZero;
    // The walk goes on after the voice is found, since the others' loudest volume needs the full
    // chain. If 0.8 leaves a chain that also holds 0.5 and 0.3, the request falls to 0.5.
    for (uint32_t at = r.voices; at != 0u; at = VoiceAt(at).next) {
      if (at == voice) {
        found = true;
        continue;
      }
      ++others;
      loudest = std::max(loudest, float{VoiceAt(at).volume});
    }
    if (!found) continue;
    if (others == 0u) {
      r.dropped = 1;
    } else {
      r.volume = loudest;
    }
  }
}

// Scales first and clamps afterwards, so the option's scale decides how far away a position
// reaches full pan.
float PanCoordinate(float value) {
  const float scaled = value * float{*settings::kOptionFloatC};
  const float low = *scene::kMirrorFactor;
  const float high = *math::kOne;
  if (scaled < low) return low;
  if (scaled >= high) return high;
  return scaled;
}

}  // namespace

uint32_t ReleaseObjectSound(uint32_t word) {
  if (word == 0u) return 0;
  be_u32& held = *GuestRecord<be_u32>(word);
  const uint32_t voice = held;
  if (voice == 0u) return 0;
  if (!IsPoolVoice(voice)) {
    // Not a voice of the pool: there is nothing to release but the word.
    held = 0u;
    return 1;
  }
  const uint32_t player = gSoundPlayer.address();
  CueVoice& v = VoiceAt(voice);
  if (v.slot != 0u) {
    StopEffectSlot(player, v.slot);
    ReleaseVoice(player, voice);
  } else {
    LeavePendingRequest(*gSoundPlayer, voice);
  }
  // Needed for a waiting voice too: its request was adjusted above, but its hold is still counted.
  if (v.hold_count > 0) ReleaseObjectVoice(voice);
  held = 0u;
  return 1;
}

uint32_t ReleaseObjectVoice(uint32_t voice) {
  if (voice == 0u) return 0;
  if (!IsPoolVoice(voice)) return 1;
  CueVoice& v = VoiceAt(voice);
  // From 2 holds the count drops to 1 and the voice stays. At the last one it is pinned to 0, so a
  // surplus release cannot leave it negative.
  v.hold_count = v.hold_count - 1;
  if (v.hold_count > 0) return 1;
  v.hold_count = 0;
  // A voice that has not started, or that still has a slot, is not freed here even with no holds
  // left.
  if (v.started != 0u && v.slot == 0u) ReleaseVoice(gSoundPlayer.address(), voice);
  return 1;
}

uint32_t SoundHelperForward(uint32_t voice, GuestPtr<be_f32> position) {
  if (!position) return 0;
  return SetObjectSoundPan(voice, PanCoordinate(position[0]), PanCoordinate(position[2]));
}

uint32_t ApplyObjectSoundVolume(uint32_t voice, float volume) {
  EffectSlot* s = SlotOf(voice);
  if (s == nullptr) return 0;
  const SoundPlayer& p = *gSoundPlayer;
  const float v = ClampSoundLevel(float{p.effects_volume} * volume);
  const bool persistent = (uint32_t{VoiceAt(voice).mode} & 0x1u) != 0u;
  // Bit 0 of the mode exempts a voice from the pause. For other voices a paused player leaves the
  // sound object alone, and the new volume is kept only in the slot.
  if (persistent || (uint32_t{p.flags} & kSoundPaused) == 0u) CallSoundObjectMethodPairB(s->object, v, 0);
  s->volume = v;
  return 1;
}

uint32_t ApplyObjectSoundParameter(uint32_t voice, uint32_t parameter) {
  EffectSlot* s = SlotOf(voice);
  if (s == nullptr) return 0;
  SetSoundVoiceNamedValue(s->object, std::min(parameter, kLargestParameter), 0);
  return 1;
}

uint32_t ApplyObjectSoundPan(uint32_t voice, float x, float z) {
  if (!IsPoolVoice(voice)) return 0;
  CueVoice& v = VoiceAt(voice);
  // The pan law takes the opposite sign of z: a z of 1 goes in as -1.
  const float mirrored = float{*scene::kMirrorFactor} * z;
  const auto level = [&](uint32_t k) { return GuestPtrTo(&v.levels[k]); };
  // Writes into the voice before the slot is looked up, so a voice still waiting keeps its pan.
  PanQuadFromPosition(x, mirrored, level(0), level(1), level(2), level(3));
  EffectSlot* s = SlotOf(voice);
  if (s == nullptr) return 0;
  // The pan law yields four levels but the slot holds eight; the upper four are zeroed so that no
  // old values go out with them.
  for (uint32_t k = 0; k < 8; ++k) s->levels[k] = k < 4 ? float{v.levels[k]} : 0.0f;
  SetSoundVoiceLevels(s->object, GuestPtrTo(&s->levels[0]), 0);
  return 1;
}


std::span<const GuestFunctionDef> ObjectSoundGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x82231EC8, ReleaseObjectSound),
      GUEST_FUNCTION_AT(0x82231E50, ReleaseObjectVoice),
      GUEST_FUNCTION_AT(0x82232318, SoundHelperForward),
  };
  return functions;
}

}  // namespace korvend::audio
