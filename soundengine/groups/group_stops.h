#pragma once
// Stopping, halting and broadcasting over a voice group's voices by their
// ids. Every operation walks the active list, then the pending list, reading
// the next node before it acts: a matching active voice gets a state request
// or the new parameters, a matching pending voice has not started yet and is
// taken off its list and destroyed (or has its delayed copy refreshed). The
// walks run inside the voice context's outer bracket, which the update pass
// holds too; the state requests take the inner bracket themselves. The two
// waiting members halt each matching active voice and wait until it has
// ended, leaving both brackets between tries, waking the update worker and
// sleeping a millisecond; they must not run on the update thread.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// How ProcessChildLists matches its id; other modes match nothing.
inline constexpr uint32_t kChildListsByFirstId = 0;
inline constexpr uint32_t kChildListsByKey = 1;

// Halts the voices whose first id (mode 0) or key (mode 1) is `id`; -1
// matches every voice.
void ProcessChildLists(uint32_t group, uint32_t mode, int32_t id);
// The voices one sound object started under the curve target's manager's
// current context ids: halted, or stopped.
void HaltContextVoices(uint32_t group, uint32_t curveTarget, int32_t callerId);
void StopContextVoices(uint32_t group, uint32_t curveTarget, int32_t callerId);
// Stops the voices whose first id is `id` (-1: all).
void StopVoicesById(uint32_t group, int32_t id);
// Halt and wait: return once every matching active voice is disposed of.
// The caller holds no bracket.
void HaltSoundVoicesAndWait(uint32_t group, uint32_t dataRecord);
void HaltVoicesByIdAndWait(uint32_t group, int32_t id);
// Hands the curve target to the context's voices: pushed to an active
// voice's sample sound under the inner bracket, stored into a pending
// voice's delayed copy.
void ApplySoundToContextVoices(uint32_t group, uint32_t curveTarget, int32_t callerId);
// Sets the loop word of the matching voices' sounds, or their delayed
// copies' loop byte.
void SetContextVoicesSoundMode(uint32_t group, int32_t first, int32_t second, int32_t third, uint32_t value);

std::span<const GuestFunctionDef> GroupStopGuestFunctions();

}  // namespace korvend::soundengine
