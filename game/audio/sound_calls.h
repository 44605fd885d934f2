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

struct SoundCall {
  enum class Kind { kSound, kMusic };
  Kind kind;
  uint32_t id;
  bool operator==(const SoundCall&) const = default;
};
const std::vector<SoundCall>& GetSoundCalls();
void ClearSoundCalls();

}  // namespace korvend::audio
