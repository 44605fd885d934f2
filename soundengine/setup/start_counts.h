#pragma once
// Three use counts on the engine core: the first use of each kind starts
// the core, the last stops it (and clears the engine status word). Beside
// them, six empty entries that only the image's tables reach.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

struct EngineCoreUseCounts {
  be_i32 a;
  be_i32 b;
  be_i32 c;
};

extern GuestGlobal<EngineCoreUseCounts> gEngineCoreUseCounts;
// The result word the engine's release hands to the core releases.
extern GuestGlobal<be_i32> gEngineStatusWord;

// Each writes 0 to the result word.
void AcquireEngineCoreA(GuestPtr<be_i32> result);
void AcquireEngineCoreB(GuestPtr<be_i32> result);
void AcquireEngineCoreC(GuestPtr<be_i32> result);
void ReleaseEngineCoreA(GuestPtr<be_i32> result);
void ReleaseEngineCoreB(GuestPtr<be_i32> result);
void ReleaseEngineCoreC(GuestPtr<be_i32> result);

void EmptyCoreEntryA();
void EmptyCoreEntryB();
void EmptyCoreEntryC();
void EmptyCoreEntryD();
void EmptyCoreEntryE();
void EmptyCoreEntryF();

std::span<const GuestFunctionDef> StartCountGuestFunctions();
std::span<GuestGlobalBase* const> StartCountGuestGlobals();

}  // namespace korvend::soundengine
