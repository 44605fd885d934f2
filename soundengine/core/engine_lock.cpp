/*
 * Counts starts and stops of the engine core and keeps one critical section ready from the first
 * start until the stop that brings the count back to 0. The engine-wide lock is built by the same
 * buffer routine that is offered for other locks, and it is entered or left by address like them.
 * The engine-wide calls first look that address up in gEngineLock, where 0 means stopped, and
 * answer -1 instead of touching a lock that does not exist.
 */
#include "soundengine/core/engine_lock.h"

#include "platform/xapi/critical_section.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/engine_texts.h"

#include <cstring>

namespace korvend::soundengine {

GuestGlobal<be_i32> gEngineCoreStartCount{"gEngineCoreStartCount", PinnedAt{0x84B4049C}};
GuestGlobal<be_u32> gEngineLock{"gEngineLock", PinnedAt{0x84B404A0}};
GuestGlobal<std::array<uint8_t, kLockBufferSize>> gEngineLockBuffer{"gEngineLockBuffer", PinnedAt{0x84B404A4}};

void StartEngineCore() {
  *gEngineCoreStartCount = *gEngineCoreStartCount + 1;
  // Only the step from 0 to 1 sets anything up. A nested start must not get past this line,
  // because creating the lock again would zero a critical section that a thread may be holding.
  if (*gEngineCoreStartCount != 1) return;
  InstallEngineReportLog();
  *gEngineLock = CreateLockInBuffer(gEngineLockBuffer.address(), kLockBufferSize);
}

void StopEngineCore() {
  *gEngineCoreStartCount = *gEngineCoreStartCount - 1;
  // After two starts the first stop leaves 1 and returns here, and the second reaches 0 and clears
  // the lock.
  if (*gEngineCoreStartCount != 0 || *gEngineLock == 0u) return;
  ClearLock(*gEngineLock);
  *gEngineLock = 0u;
}

uint32_t CreateLockInBuffer(uint32_t buffer, uint32_t size) {
  std::memset(GuestRecord<uint8_t>(buffer), 0, size);
  // Rounds up to a multiple of 8: a buffer at 20 gives 27 & ~7 = 24, and one at 24 stays there. Up
  // to 7 bytes are lost in front, so an unaligned buffer needs kLockRecordSize + 7 = 35 bytes.
  const uint32_t lock = (buffer + 7u) & ~7u;
  xapi::RtlInitializeCriticalSection(GuestPtr<xapi::CriticalSection>(lock));
  return lock;
}

uint32_t CreateLockInBufferSecond(uint32_t buffer, uint32_t size) { return CreateLockInBuffer(buffer, size); }

// Zeroes the record without entering it, so no thread may hold the lock or wait for it at this
// point.
void ClearLock(uint32_t lock) { std::memset(GuestRecord<uint8_t>(lock), 0, kLockRecordSize); }

void EnterLock(uint32_t lock) {
  if (lock == 0u) return ReportEngineError(kReportError, kTextEnterNullLock.address());
  xapi::RtlEnterCriticalSection(GuestPtr<xapi::CriticalSection>(lock));
}

void LeaveLock(uint32_t lock) {
  if (lock == 0u) return ReportEngineError(kReportError, kTextLeaveNullLock.address());
  xapi::RtlLeaveCriticalSection(GuestPtr<xapi::CriticalSection>(lock));
}

namespace {

// Runs `op` on the engine lock, or reports `stopped` and answers -1.
int32_t OnEngineLock(void (*op)(uint32_t), const GuestGlobalBase& stopped) {
  // Read once, so that the address tested is also the one handed to op.
  const uint32_t lock = *gEngineLock;
  if (lock == 0u) {
    ReportEngineError(kReportError, stopped.address());
    return -1;
  }
  op(lock);
  return 0;
}

}  // namespace

int32_t EnterEngineLock() { return OnEngineLock(&EnterLock, kTextEnterEngineLockStopped); }

int32_t LeaveEngineLock() { return OnEngineLock(&LeaveLock, kTextLeaveEngineLockStopped); }

uint32_t EngineCoreAnswerOne() { return 1; }
uint32_t EngineCoreAnswerOneSecond() { return 1; }

uint32_t EngineCoreUses() { return static_cast<uint32_t>(int32_t{*gEngineCoreStartCount}); }

std::span<const GuestFunctionDef> EngineLockGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x824B6470, StartEngineCore),
      GUEST_FUNCTION_AT(0x824B60C0, StopEngineCore),
      GUEST_FUNCTION(CreateLockInBuffer),
      GUEST_FUNCTION(CreateLockInBufferSecond),
      GUEST_FUNCTION(ClearLock),
      GUEST_FUNCTION(EnterLock),
      GUEST_FUNCTION(LeaveLock),
      GUEST_FUNCTION(EnterEngineLock),
      GUEST_FUNCTION(LeaveEngineLock),
      GUEST_FUNCTION(EngineCoreAnswerOne),
      GUEST_FUNCTION(EngineCoreAnswerOneSecond),
  };
  return functions;
}

std::span<GuestGlobalBase* const> EngineLockGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gEngineCoreStartCount, &gEngineLock, &gEngineLockBuffer};
  return globals;
}

}  // namespace korvend::soundengine
