/*
 * Counts the users of the engine core in three separate counters and turns their edges into
 * StartEngineCore and StopEngineCore calls. The exported functions differ only in the counter they
 * pass to Acquire or Release. The counters do not know of each other, so a first use of A and a
 * first use of B call StartEngineCore twice, and their last releases call StopEngineCore twice.
 */
#include "soundengine/setup/start_counts.h"

#include "soundengine/core/engine_lock.h"

namespace korvend::soundengine {
namespace {

// From a count of 0 the first call makes it 1 and starts the core; a second call makes it 2 and
// starts nothing.
void Acquire(be_i32& count, GuestPtr<be_i32> result) {
  *result = 0;
  count = count + 1;
  if (count == 1) StartEngineCore();
}

// Pairs with an Acquire on the same counter: a count of 2 becomes 1 and the core runs on, a count
// of 1 becomes 0 and the core is stopped.
void Release(be_i32& count, GuestPtr<be_i32> result) {
  *result = 0;
  count = count - 1;
  if (count != 0) return;
  *gEngineStatusWord = 0;
  StopEngineCore();
}

}  // namespace

GuestGlobal<EngineCoreUseCounts> gEngineCoreUseCounts{"gEngineCoreUseCounts"};
GuestGlobal<be_i32> gEngineStatusWord{"gEngineStatusWord"};

void AcquireEngineCoreA(GuestPtr<be_i32> result) { Acquire(gEngineCoreUseCounts->a, result); }
void AcquireEngineCoreB(GuestPtr<be_i32> result) { Acquire(gEngineCoreUseCounts->b, result); }
void AcquireEngineCoreC(GuestPtr<be_i32> result) { Acquire(gEngineCoreUseCounts->c, result); }
void ReleaseEngineCoreA(GuestPtr<be_i32> result) { Release(gEngineCoreUseCounts->a, result); }
void ReleaseEngineCoreB(GuestPtr<be_i32> result) { Release(gEngineCoreUseCounts->b, result); }
void ReleaseEngineCoreC(GuestPtr<be_i32> result) { Release(gEngineCoreUseCounts->c, result); }

void EmptyCoreEntryA() {}
void EmptyCoreEntryB() {}
void EmptyCoreEntryC() {}
void EmptyCoreEntryD() {}
void EmptyCoreEntryE() {}
void EmptyCoreEntryF() {}

std::span<const GuestFunctionDef> StartCountGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(AcquireEngineCoreA), GUEST_FUNCTION(AcquireEngineCoreB), GUEST_FUNCTION(AcquireEngineCoreC),
      GUEST_FUNCTION(ReleaseEngineCoreA), GUEST_FUNCTION(ReleaseEngineCoreB), GUEST_FUNCTION(ReleaseEngineCoreC),
      GUEST_FUNCTION(EmptyCoreEntryA),    GUEST_FUNCTION(EmptyCoreEntryB),    GUEST_FUNCTION(EmptyCoreEntryC),
      GUEST_FUNCTION(EmptyCoreEntryD),    GUEST_FUNCTION(EmptyCoreEntryE),    GUEST_FUNCTION(EmptyCoreEntryF),
  };
  return functions;
}

std::span<GuestGlobalBase* const> StartCountGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gEngineCoreUseCounts, &gEngineStatusWord};
  return globals;
}

}  // namespace korvend::soundengine
