#pragma once
// The sound engine object the audio front end creates after the engine's
// set-up (setup/engine_setup.h): the entry that builds its configuration.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "soundengine/core/engine_lock.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/setup/engine_setup.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// The sound engine object's slots the front end calls (core/sound_engine.h).
inline constexpr uint32_t kSoundEngineSlotRelease = 0;
inline constexpr uint32_t kSoundEngineSlotRender = 3;
inline constexpr uint32_t kSoundEngineSlotUpdate = 6;

// The sound engine for {sampleRate, objectLimit, 100 sources, 2 groups}, or
// 0 with the status word set (-2 a refused field, -3 no memory).
uint32_t CreateSoundEngine(uint32_t allocator, GuestPtr<be_i32> status, float sampleRate, int32_t objectLimit);
// The empty function: the null error callback and the empty trace hook.
void DoNothing();

std::span<const GuestFunctionDef> EngineEntryGuestFunctions();
std::span<GuestGlobalBase* const> EngineEntryGuestGlobals();

}  // namespace korvend::soundengine
