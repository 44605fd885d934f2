/*
 * Packs the caller's sample rate and object limit with two fixed capacities into a configuration
 * record, then hands over to the configurable creator, whose result and status reach the caller
 * unchanged.
 */
#include "soundengine/engine_entries.h"

#include "generated/default/guest_thread.h"
#include "soundengine/core/sound_engine.h"
#include "generated/default/record_layout.h"
#include "platform/runtime/logging.h"

#include <algorithm>

namespace korvend::soundengine {
uint32_t CreateSoundEngine(uint32_t allocator, GuestPtr<be_i32> status, float sampleRate, int32_t objectLimit) {
  // The creator takes the configuration by guest address, so it is built in guest scratch memory
  // that lasts for this call.
  GuestStackScratch config(sizeof(SoundEngineConfig));
  *GuestRecord<SoundEngineConfig>(config.address()) =
      SoundEngineConfig{sampleRate, static_cast<uint32_t>(objectLimit), kEngineSourceCapacity, kEngineGroupCount};
  return CreateSoundEngineWithConfig(allocator, config.address(), status.address());
}

void DoNothing() {}

std::span<const GuestFunctionDef> EngineEntryGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x824901C8, CreateSoundEngine),
      GUEST_FUNCTION_AT(0x824A6170, DoNothing),
  };
  return functions;
}

std::span<GuestGlobalBase* const> EngineEntryGuestGlobals() {
  return {};
}

}  // namespace korvend::soundengine
