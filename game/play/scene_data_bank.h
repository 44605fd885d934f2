#pragma once
// The scene data banks' module record: the scene models' banks, cleared when
// the shared draw services start.

#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::play {

using SceneBankModule = std::array<uint8_t, 1152>;

extern GuestGlobal<SceneBankModule> gSceneBankModule;

// Clears the module. Taking bank slot 2 comes with the scene banks.
void ResetSceneDataBank();

}  // namespace korvend::play
