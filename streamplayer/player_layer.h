#pragma once
// The player layer's and the multi-track player system's use-counted
// start-ups and shutdowns: the library components in their order, the
// message hook, the cleared tables and the five service registrations.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <cstdint>
#include <span>

namespace korvend::streamplayer {

// The multi-track system's words at 0x84B41678.
struct MultiTrackSystemState {
  be_i32 uses;
  be_i32 idle_slot;
  be_u32 step_flag;
  be_u32 unused_12;
  be_u32 before_hook;
  be_u32 before_context;
  be_u32 after_hook;
  be_u32 after_context;
};

extern GuestGlobal<MultiTrackSystemState> gMultiTrackSystem;

void StartStreamPlayers();
void StopStreamPlayers();
void InitStreamPlayerSystem();
void ShutdownStreamPlayerSystem();

std::span<GuestGlobalBase* const> PlayerLayerGuestGlobals();

}  // namespace korvend::streamplayer
