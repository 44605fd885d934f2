#pragma once
// Music and the other long streams as game code starts them: background
// music on the music slot at the music volume times the options' music
// volume, one-shot streams on a free slot at the options' music volume, and
// music codes through the stream bank at the stream volume. Every start is
// refused while the sound player is blocked or refusing.

#include <cstdint>

namespace korvend::audio {

// A music code on a free slot, stopping at its end: 0 when refused or for
// -1, else 1 (also when no slot was free).
uint32_t PlayMusic(int32_t code);
// A stream once on a free slot: 0 when refused, else 1.
uint32_t StartDefaultMusicStream(int32_t number);
// Stream `number` on the music slot (a free one when there is no music).
uint32_t RestartMusic(int32_t number);
// As RestartMusic, but music already playing the number's category stays.
uint32_t SwitchMusic(int32_t number);
// Fades the music out (then stops it) and forgets it, even when refused;
// then starts `number` (none for -1) faded in. The fade-in's answer.
uint32_t CrossfadeMusic(int32_t number, int32_t out_length, int32_t out_delay, int32_t in_length, int32_t in_delay);
// Stops the music at once for 0 frames or less, else fades it out over that
// many frames and stops it.
void StopMusic(int32_t length);
void SetMusicVolume(float volume);
// The options' music volume; applied to playing music at once.
void SetSoundLevelB(float volume);
// The volume of music codes; streams already playing keep theirs.
void SetSoundLevelC(float volume);
// The music slot's category, -1 without music.
int32_t GetMusicCategory();
// The length in frames of the stream with this number or code, 0 when it is
// not in the index.
int32_t QueryStreamPosition(int32_t key);
// The number of slots stopped that play stream-bank entries.
int32_t StopBankStreams();
// The code of seven characters at `code` (letter, two digits, letter, three
// digits) as one word: the letters in bytes 3 and 1, the two numbers (mod
// 256) in bytes 2 and 0; -1 for a null pointer.
inline constexpr uint32_t kMusicCodeLength = 7;
int32_t ParseMusicCode(uint32_t code);
// The module's two empty routines: both return at once. The second is the
// stream-state query that the scene layer's stop and a refused overlay
// effect make; it reads no slot and answers 0.
void EmptyMusicRoutine();
uint32_t QueryStreamsState();

}  // namespace korvend::audio
