#pragma once
// The sound player record's static construction and its exit-time
// destruction: the cue banks' load requests are set up before the title's
// main and released at exit.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::audio {

inline constexpr uint32_t kSoundPlayerInitialiser = 0x82500520;
inline constexpr uint32_t kSoundPlayerExitStub = 0x825015F8;

// The banks' four load requests initialised, every effect slot's levels 0.
void ConstructSoundPlayer(uint32_t player);
// The four load requests released, the last first.
void DestroySoundPlayer(uint32_t player);
// The initialiser row: constructs the record and registers the exit stub.
void InitialiseSoundPlayerRecord();
void SoundPlayerExitStub();

std::span<const GuestFunctionDef> SoundPlayerConstructionGuestFunctions();

}  // namespace korvend::audio
