#pragma once
// Sound cues and music tracks that game code starts.
//
// Built only as far as today's callers need: the sound player and the
// stream player do not exist yet, so nothing plays; each call is kept, in
// order, for whoever checks what the game asked for.

#include <cstdint>
#include <vector>

namespace korvend::audio {

// Plays a sound cue (mode 2, full volume).
void PlaySound(uint32_t cue);
// Starts a music track; -1 is none.
void PlayMusic(int32_t track);
// The track's duration in frames; 0, the failed query, until a stream
// player answers (or a test sets the answer).
int32_t QueryStreamPosition(int32_t track);
void SetStreamPositionAnswer(int32_t frames);
// The stream players' state, asked when an overlay effect is refused; the
// game's routine answers 0 and does nothing else.
uint32_t QueryStreamsState();

// Stops the music stream at once for 0 frames or less, else fades it out
// over that many frames.
void StopMusic(int32_t frames);
// Starts music `id` through the sound front end at the music volume.
void RestartMusic(int32_t id);
// Starts music stream `stream` on the music slot unless it already plays
// it; 1 when the stream plays. Kept like PlayMusic, answering 1.
int32_t SwitchMusic(int32_t stream);
// Fades the playing music out over the timing pair (out_a, out_b), then
// starts `track` (none for -1) faded in over (in_a, in_b). Kept like
// PlayMusic.
void CrossfadeMusic(int32_t track, int32_t out_a, int32_t out_b, int32_t in_a, int32_t in_b);
// The stream number of the playing music: -1, none, until a stream player
// answers (or a test sets the answer).
int32_t GetMusicCategory();
void SetMusicCategoryAnswer(int32_t track);
// The music's base volume, clamped to 0..1 and kept for the stream player.
void SetMusicVolume(float volume);
float GetMusicVolume();
// Stops every sound effect; the game always passes 0.
void StopAllSoundEffectsForward(int32_t argument);
// Non-zero sets the sound player's state bits 0x06000000, zero 0x01000000.
void SetSoundPlayerState(uint32_t on);

// A playing entry's rate (clamped to 1000) and its placement from a
// view-space x and z. There are no voices yet: both keep their calls (the
// last 256) and answer 0, the entry having no voice to change.
uint32_t SetObjectSoundParameter(uint32_t entry, int32_t rate);
uint32_t SetObjectSoundPan(uint32_t entry, float x, float z);
struct SoundEntryCall {
  bool pan;  // else a rate
  uint32_t entry;
  int32_t rate;
  float x, z;
};
const std::vector<SoundEntryCall>& GetSoundEntryCalls();
void ClearSoundEntryCalls();

struct SoundCall {
  enum class Kind { kSound, kMusic, kStopMusic, kRestartMusic, kStopEffects, kPlayerState, kCrossfadeMusic, kSwitchMusic };
  Kind kind;
  uint32_t id;
  bool operator==(const SoundCall&) const = default;
};
const std::vector<SoundCall>& GetSoundCalls();
void ClearSoundCalls();

// The sound data's cue named by the guest string `name`: the cue a test set
// for that name, else -1 (no sound data directory yet).
int32_t FindSoundDataCue(uint32_t name);
void SetSoundDataCue(const char* name, int32_t cue);
// The code of seven characters at `code` (letter, two digits, letter, three
// digits) as one word: the letters in bytes 3 and 1, the two numbers (mod
// 256) in bytes 2 and 0; -1 for a null pointer.
int32_t ParseMusicCode(uint32_t code);
// Plays cue `id` once at fixed levels, reusing an entry already playing it;
// -1 plays nothing. Kept in order, nothing plays yet.
void PlaySoundFixedLevels(int32_t id);
const std::vector<int32_t>& GetFixedLevelSounds();
void ClearFixedLevelSounds();

// A one-shot cue at `volume` (mode 2): 1 when a voice started. No voice
// starts yet: the answer is 0 unless a test sets it.
uint8_t TryPlaySound(int32_t cue, float volume);
struct CueCall {
  int32_t cue;
  float volume;
  bool operator==(const CueCall&) const = default;
};
// The last 256 calls, in order.
const std::vector<CueCall>& GetCueCalls();
void SetTryPlayAnswer(uint8_t answer);
void ClearCueCalls();

}  // namespace korvend::audio
