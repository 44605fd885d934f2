#pragma once
// The engine core's start count and its one engine-wide lock, and the lock
// records every engine object places in its own memory: a critical section
// at the first 8-byte boundary of a zeroed buffer, destroyed by zeroing it.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kLockBufferSize = 72;
inline constexpr uint32_t kLockRecordSize = 28;

extern GuestGlobal<be_i32> gEngineCoreStartCount;                              // 0x84B4049C
extern GuestGlobal<be_u32> gEngineLock;                                        // 0x84B404A0
extern GuestGlobal<std::array<uint8_t, kLockBufferSize>> gEngineLockBuffer;  // 0x84B404A4

// The first start installs the report log and creates the engine lock; the
// stop that brings the count to 0 clears it. A stop without a start only
// makes the count negative.
void StartEngineCore();
void StopEngineCore();

// Zeroes size bytes, initialises a lock at (buffer + 7) & ~7, answers it.
uint32_t CreateLockInBuffer(uint32_t buffer, uint32_t size);
uint32_t CreateLockInBufferSecond(uint32_t buffer, uint32_t size);
void ClearLock(uint32_t lock);
// A null lock is reported and nothing is entered or left.
void EnterLock(uint32_t lock);
void LeaveLock(uint32_t lock);
// 0, or -1 with a report while the core is stopped.
int32_t EnterEngineLock();
int32_t LeaveEngineLock();
// Reached only through function tables of the image.
uint32_t EngineCoreAnswerOne();
uint32_t EngineCoreAnswerOneSecond();

// For tests: the start count as the front end's tests read it.
uint32_t EngineCoreUses();

std::span<const GuestFunctionDef> EngineLockGuestFunctions();
std::span<GuestGlobalBase* const> EngineLockGuestGlobals();

}  // namespace korvend::soundengine
