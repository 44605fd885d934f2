#pragma once
// Cue requests: game code asks the sound player for a cue and gets a voice
// standing for its share of it; nothing is heard before task 18 starts the
// request on an effect slot. Requests for the same cue in one frame can be
// merged into one playing cue (mode 0x2).

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::audio {

// Mode bits of a request.
inline constexpr uint32_t kCuePersistent = 0x1;
inline constexpr uint32_t kCueJoin = 0x2;
inline constexpr uint32_t kCueFixedLevels = 0x4;

// One row of the title's cue definitions: the two level pairs of a cue.
struct CueDefinition {
  be_i32 cue;
  be_f32 first_level;
  be_f32 second_level;
  uint8_t unused[4];
};
KORVEND_RECORD_SIZE(CueDefinition, 16);
inline constexpr uint32_t kCueDefinitionCount = 145;
extern ImageConstant<std::array<CueDefinition, kCueDefinitionCount>> kCueDefinitions;  // 0x82564758

// Writes a request for `cue` (the third word is not read) and answers its new
// voice, or 0: refused (blocked, refusing or cue -1), the list full with
// nothing to join, the bank half of the id outside the four banks, or no
// free voice.
uint32_t PlaySoundCue(uint32_t player, int32_t cue, uint32_t unused, uint32_t mode, float volume);

// The wrappers (PlaySound, TryPlaySound, PlayUiSound, PlaySoundFixedLevels,
// PlaySoundPlain, PlaySoundCounted) are with their callers' declarations in
// sound_calls.h, counted_sounds.h and sound_player.h.

std::span<const GuestFunctionDef> CueRequestGuestFunctions();

}  // namespace korvend::audio
