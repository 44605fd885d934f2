/*
 * Manages how cue voices return to the sound player's pool. A voice's next field serves two lists,
 * its chain while in use and the free list afterwards, so a release must be done with the one
 * before the voice joins the other.
 */
#include "game/audio/cue_voices.h"

#include "game/audio/sound_player_record.h"
#include "generated/default/guest_pointer.h"

#include <cstring>

namespace korvend::audio {

CueVoice& VoiceAt(uint32_t voice) { return *GuestRecord<CueVoice>(voice); }

bool IsPoolVoice(uint32_t voice) {
  const uint32_t first = GuestPtrTo(&gSoundPlayer->voices[0]).address();
  if (voice < first) return false;
  const uint32_t offset = voice - first;
  // An address inside a voice but not at its start fails the remainder test.
  return offset % sizeof(CueVoice) == 0u && offset / sizeof(CueVoice) < kCueVoiceCount;
}

void ResetVoicePool(uint32_t player) {
  SoundPlayer& p = *GuestRecord<SoundPlayer>(player);
  std::memset(static_cast<void*>(p.voices), 0, sizeof(p.voices));
  for (uint32_t i = 0; i < kCueVoiceCount; ++i) {
    p.voices[i].index = i;
    p.voices[i].next = i + 1 < kCueVoiceCount ? GuestPtrTo(&p.voices[i + 1]).address() : 0u;
  }
  p.free_voices = GuestPtrTo(&p.voices[0]).address();
  p.last_voice = 0;
  p.voices_in_use = 0;
}

uint32_t ReleaseVoice(uint32_t player, uint32_t voice) {
  // A second release is refused; it would link the voice into the free list twice and lower the
  // count again.
  if (player == 0u || voice == 0u || VoiceAt(voice).in_use == 0u) return 0;
  SoundPlayer& p = *GuestRecord<SoundPlayer>(player);
  CueVoice& v = VoiceAt(voice);
  if (p.last_voice == voice) p.last_voice = 0;
  v.in_use = 0;
  v.next = p.free_voices;
  p.free_voices = voice;
  p.voices_in_use = p.voices_in_use - 1;
  return 1;
}

uint32_t ReleaseVoiceChain(uint32_t player, uint32_t first) {
  if (player == 0u || first == 0u || VoiceAt(first).in_use == 0u) return 0;
  for (uint32_t at = first; at != 0u;) {
    CueVoice& v = VoiceAt(at);
    // Read before the release, which points next at the free list. For a chain A, B, C with B
    // held, A and C are freed and C is the new free head.
    const uint32_t next = v.next;
    v.slot = 0;
    v.next = 0;
    if (v.hold_count == 0 && v.in_use != 0u) ReleaseVoice(player, at);
    at = next;
  }
  return 1;
}

}  // namespace korvend::audio
