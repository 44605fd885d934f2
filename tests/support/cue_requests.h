#pragma once
// What game code asked the sound player to play, read from the player
// itself: the pending cue requests and the voices handed out for them. A
// test resets them first; each call that played a cue then holds one voice
// of that cue until task 18 starts it and its slot ends.

#include "game/audio/counted_sounds.h"
#include "game/audio/cue_requests.h"
#include "game/audio/cue_starts.h"
#include "game/audio/cue_voices.h"
#include "game/audio/sound_player_record.h"

#include <cstdint>
#include <vector>

namespace korvend::test {

// A full voice pool, no pending request and no refusal.
inline void ResetCueRequests() {
  audio::SoundPlayer& p = *audio::gSoundPlayer;
  p.flags = uint32_t{p.flags} & ~uint32_t{audio::kSoundBlocked | audio::kSoundRefusing};
  p.request_count = 0;
  audio::ResetVoicePool(audio::gSoundPlayer.address());
}

// The cue of each pending request, in order (joined calls share one).
inline std::vector<int32_t> PendingCues() {
  const audio::SoundPlayer& p = *audio::gSoundPlayer;
  std::vector<int32_t> cues;
  for (int32_t i = 0; i < p.request_count; ++i) {
    if (p.requests[i].dropped == 0) cues.push_back(p.requests[i].cue);
  }
  return cues;
}

// The voices handed out for `cue`: one for each call that played it.
inline int CueVoiceCount(int32_t cue) {
  int n = 0;
  for (const audio::CueVoice& v : audio::gSoundPlayer->voices) n += v.in_use != 0 && v.cue == cue ? 1 : 0;
  return n;
}

// The cue of each voice PlaySound or TryPlaySound handed out, in call order:
// the pool hands its voices out in index order after a reset.
inline std::vector<uint32_t> PlayedCues() {
  std::vector<uint32_t> cues;
  for (const audio::CueVoice& v : audio::gSoundPlayer->voices) {
    if (v.in_use != 0 && v.mode == audio::kCueJoin && v.hold_count == 0) cues.push_back(static_cast<uint32_t>(int32_t{v.cue}));
  }
  return cues;
}

// The newest voice handed out for `cue`, or null.
inline const audio::CueVoice* NewestCueVoice(int32_t cue) {
  const audio::SoundPlayer& p = *audio::gSoundPlayer;
  for (int32_t i = 0; i < p.request_count; ++i) {
    if (p.requests[i].cue == cue && p.requests[i].voices != 0u) return &audio::VoiceAt(p.requests[i].voices);
  }
  return nullptr;
}

// A pending request of `cue` whose voice PlayedCues leaves out; a stop of the
// cue by id then drops it.
inline void PendCue(int32_t cue) {
  audio::PlaySoundCue(audio::gSoundPlayer.address(), cue, 0, 0, 1.0f);
}

// Whether a stop by id dropped a pending request of `cue`.
inline bool CueDropped(int32_t cue) {
  const audio::SoundPlayer& p = *audio::gSoundPlayer;
  for (int32_t i = 0; i < p.request_count; ++i) {
    if (p.requests[i].cue == cue && p.requests[i].dropped != 0) return true;
  }
  return false;
}

// The cue that ArmStopAllSound leaves pending.
inline constexpr int32_t kStopAllSentinelCue = 0x10001;

// A pending cue holding one voice, and no restore request: a stop of every
// sound then shows as StoppedAllSound.
inline void ArmStopAllSound() {
  ResetCueRequests();
  audio::SoundPlayer& p = *audio::gSoundPlayer;
  p.flags = uint32_t{p.flags} & ~uint32_t{audio::kSoundRestoreRequest};
  PendCue(kStopAllSentinelCue);
}

// Since ArmStopAllSound: every request gone with its voice (not started by
// task 18, which keeps the voice on its slot) and the restore requested.
inline bool StoppedAllSound() {
  const audio::SoundPlayer& p = *audio::gSoundPlayer;
  return p.request_count == 0 && p.voices_in_use == 0 && (uint32_t{p.flags} & audio::kSoundRestoreRequest) != 0u;
}

// Whether the ordinary cues are paused (SetSoundPlayerState's bit).
inline bool SoundPaused() { return (uint32_t{audio::gSoundPlayer->flags} & audio::kSoundPaused) != 0u; }

// Effect slot 0 playing an ordinary cue, not yet stopped: a stop of the sound
// effects then shows as StoppedSoundEffects.
inline void ArmSoundEffectSlot() {
  audio::EffectSlot& s = audio::gSoundPlayer->slots[0];
  s.active = 1;
  s.persistent = 0;
  s.stopped = 0;
  s.chain = 0;
}

// Since ArmSoundEffectSlot: the slot was stopped.
inline bool StoppedSoundEffects() {
  const audio::EffectSlot& s = audio::gSoundPlayer->slots[0];
  return s.active == 0u && s.stopped != 0u;
}

// A held voice of `cue`, pending, as a looping sound's start hands out.
inline uint32_t HeldCueVoice(int32_t cue) { return audio::PlaySoundCounted(static_cast<uint32_t>(cue), 1.0f); }

// Whether the held voice `voice` was let go: no hold left, and the request it
// was the only voice of dropped (a release before task 18 started it).
inline bool ReleasedHeldVoice(uint32_t voice) {
  const audio::CueVoice& v = audio::VoiceAt(voice);
  return v.hold_count == 0 && CueDropped(v.cue);
}

// The cue of each held voice handed out (a looping sound's start), in
// call order after a reset.
inline std::vector<int32_t> HeldCues() {
  std::vector<int32_t> cues;
  for (const audio::CueVoice& v : audio::gSoundPlayer->voices) {
    if (v.in_use != 0 && v.hold_count > 0) cues.push_back(v.cue);
  }
  return cues;
}

// Task 18's start of the pending cues: each chain's first voice gets its
// effect slot.
inline void StartPendingCues() { audio::ProcessPendingCues(audio::gSoundPlayer.address()); }

// The volume the effect slot of `voice` was last given; -1 without a slot.
inline float SlotVolume(uint32_t voice) {
  const uint32_t slot = audio::VoiceAt(voice).slot;
  return slot != 0u ? float{GuestRecord<audio::EffectSlot>(slot)->volume} : -1.0f;
}

// The effects volume times `volume`, as a slot is given it.
inline float EffectsVolumeTimes(float volume) { return float{audio::gSoundPlayer->effects_volume} * volume; }

}  // namespace korvend::test
