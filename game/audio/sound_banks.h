#pragma once
// The sound player's cue banks and its sound data file: the boot starts
// their loads, the loading poll waits for them, and scene code looks cue ids
// up by name in the data file's name directory.
//
// A bank or data file that no search root holds is reported and left out
// (its cues stay silent) instead of halting the loader: the game plays on
// without them.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::audio {

// Creates bank `bank`'s engine object and submits its file
// ("scene\<name>.scb"), whose completion attaches the data to the object.
// 1 when the load was submitted; 0 when the bank name table has no such bank
// or the file is missing or refused (logged).
uint32_t LoadSoundBank(uint32_t player, int32_t bank);
// Completion callback of a bank's load: attaches the data (of the request's
// size) to the bank object and ends the bank's pending load. Answers 0.
uint32_t OnSoundBankLoaded(uint32_t data, uint32_t entry);
// The data file's load request, submitted with the name directory's check
// and conversion as its completion; an idle request that holds nothing when
// the file is missing (logged), so no cue is found by name.
uint32_t RequestSoundDataFile();
// 1 while bank 1's or bank 0's load is pending, there is no data file
// request, or that request is still busy; else 0.
uint32_t IsSoundPlayerLoading();
// The cue id the loaded data file gives the guest string `name`, or -1 when
// it is absent or the data is not loaded.
int32_t FindSoundDataCue(uint32_t name);

std::span<const GuestFunctionDef> SoundBankGuestFunctions();

}  // namespace korvend::audio
