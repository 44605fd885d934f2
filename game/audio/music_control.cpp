/*
 * Starts, swaps, fades and stops the background music, and starts one-shot streams and music codes
 * beside it. The shared state is the sound player's music_slot, where -1 means no music. The
 * background functions read and replace it, whereas PlayMusic and StartDefaultMusicStream never
 * store their slot there, so StopMusic and the music volume setters do not reach those streams.
 */
#include "game/audio/music_control.h"

#include "game/audio/sound_player_record.h"
#include "game/audio/sound_slot_start.h"
#include "game/audio/sound_slot_update.h"
#include "game/audio/sound_slots.h"
#include "game/audio/stream_index.h"
#include "platform/runtime/guest_memory.h"

namespace korvend::audio {
namespace {

constexpr int32_t kNoSlot = -1;

// Both factors count: a music volume of 0.5 under an option volume of 0.8 plays at 0.4.
float MusicLevel() {
  const SoundPlayer& player = *gSoundPlayer;
  return float{player.music_volume} * float{player.music_option_volume};
}

// Does not ask whether the player refuses, so callers must do that first. The volume is set after
// the start because the stream may have landed on a different slot.
void StartMusicOnSlot(int32_t number) {
  SoundPlayer& player = *gSoundPlayer;
  player.music_slot = PlayStreamOnSlot(player.music_slot, number);
  SetSoundSlotVolume(player.music_slot, MusicLevel());
}

}  // namespace

uint32_t PlayMusic(int32_t code) {
  if (SoundPlayerRefuses() || code == -1) return 0;
  const int32_t slot = PlayMusicOnSlot(kNoSlot, code);
  if (slot >= 0) SetSoundSlotVolume(slot, gSoundPlayer->stream_volume);
  return 1;
}

uint32_t StartDefaultMusicStream(int32_t number) {
  if (SoundPlayerRefuses()) return 0;
  const int32_t slot = PlayStreamOnceOnSlot(kNoSlot, number);
  if (slot >= 0) SetSoundSlotVolume(slot, gSoundPlayer->music_option_volume);
  return 1;
}

uint32_t RestartMusic(int32_t number) {
  if (SoundPlayerRefuses()) return 0;
  StartMusicOnSlot(number);
  return 1;
}

uint32_t SwitchMusic(int32_t number) {
  if (SoundPlayerRefuses()) return 0;
  const int32_t slot = gSoundPlayer->music_slot;
  if (slot != kNoSlot && GetSoundSlotCategory(slot) == number) return 1;
  StartMusicOnSlot(number);
  return 1;
}

uint32_t CrossfadeMusic(int32_t number, int32_t out_length, int32_t out_delay, int32_t in_length, int32_t in_delay) {
  SoundPlayer& player = *gSoundPlayer;
  if (player.music_slot != kNoSlot) {
    // Runs before the refusal test, so old music fades even if nothing follows it. Forgetting the
    // slot lets the new stream start on another one while the old is still sounding; kFadeThenStop
    // ends the old one without further calls.
    FadeSoundSlot(player.music_slot, out_length, out_delay, kFadeOut | kFadeThenStop);
    player.music_slot = kNoSlot;
  }
  if (SoundPlayerRefuses() || number == -1) return 0;
  player.music_slot = PlayStreamOnSlot(kNoSlot, number);
  SetSoundSlotVolume(player.music_slot, MusicLevel());
  return FadeSoundSlot(player.music_slot, in_length, in_delay, kFadeIn);
}

void StopMusic(int32_t length) {
  SoundPlayer& player = *gSoundPlayer;
  if (player.music_slot == kNoSlot) return;
  if (length <= 0) {
    StopSoundSlot(player.music_slot);
  } else {
    FadeSoundSlot(player.music_slot, length, 0, kFadeOut | kFadeThenStop);
  }
  // Cleared as soon as a fade begins, so later volume changes miss the fading stream and
  // GetMusicCategory already answers -1.
  player.music_slot = kNoSlot;
}

void SetMusicVolume(float volume) {
  SoundPlayer& player = *gSoundPlayer;
  // Stored even without music, so the next start picks it up.
  player.music_volume = ClampSoundLevel(volume);
  if (player.music_slot != kNoSlot) SetSoundSlotVolume(player.music_slot, MusicLevel());
}

void SetSoundLevelB(float volume) {
  SoundPlayer& player = *gSoundPlayer;
  player.music_option_volume = ClampSoundLevel(volume);
  if (player.music_slot != kNoSlot) SetSoundSlotVolume(player.music_slot, MusicLevel());
}

void SetSoundLevelC(float volume) { gSoundPlayer->stream_volume = ClampSoundLevel(volume); }

int32_t GetMusicCategory() {
  const int32_t slot = gSoundPlayer->music_slot;
  return slot == kNoSlot ? -1 : GetSoundSlotCategory(slot);
}

int32_t QueryStreamPosition(int32_t key) { return GetStreamLengthFrames(key); }

int32_t StopBankStreams() { return StopBankSoundSlots(); }

int32_t ParseMusicCode(uint32_t code) {
  if (code == 0u) return -1;
  uint32_t b[kMusicCodeLength];
  for (uint32_t i = 0; i < kMusicCodeLength; ++i) b[i] = *vela::GuestMemory::HostAddress(code + i);
  // The constants cancel the character offset of the digits modulo 256: 48 * 11 leaves 16 and 48 *
  // 111 leaves 208, which 48 more brings to 0. For "U01C013" this gives 513 & 0xFF = 1 and 5389 &
  // 0xFF = 13, so the word is 0x5501430D. Digits are not checked.
  const uint32_t first = (10u * b[1] + b[2] - 16u) & 0xFFu;
  const uint32_t second = (100u * b[4] + 10u * b[5] + b[6] + 48u) & 0xFFu;
  return static_cast<int32_t>((b[0] << 24) | (first << 16) | (b[3] << 8) | second);
}

void EmptyMusicRoutine() {}

uint32_t QueryStreamsState() { return 0; }

}  // namespace korvend::audio
