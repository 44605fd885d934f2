#pragma once
// Callback records: two words {function, context}. Two live in the engine's
// data, each built on first use behind a guard word: the random source
// (its function draws from the C run-time's rand, its context is the
// largest value drawn) and the null record (no function), the voice pools'
// default steal callback. The empty operations of the engine's dispatch
// tables are here too.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

struct CallbackRecord {
  be_u32 function;  // (argument, context), 0 for none
  be_u32 context;
};
KORVEND_RECORD_SIZE(CallbackRecord, 8);

inline constexpr uint32_t kRandomSourceLargest = 0x7FFF;

// The address of the process-wide random source, built on first call.
uint32_t GetRandomSource();
// The address of the process-wide null record, built on first call.
uint32_t GetNullCallbackRecord();
// The random source's function: rand (), 0..32,767; the argument is unused.
int32_t RandomSourceGenerator(uint32_t argument);
// The function's result, or 0 without calling anything when it has none.
uint32_t InvokeCallbackRecord(uint32_t record, uint32_t argument);

// Dispatch-table entries whose operation has no work.
void EmptyObjectOperationA(uint32_t object);
void EmptyObjectOperationB(uint32_t object);
void EmptyObjectOperationC(uint32_t object);
void EmptyObjectOperationD(uint32_t object);

std::span<const GuestFunctionDef> CallbackRecordGuestFunctions();
std::span<GuestGlobalBase* const> CallbackRecordGuestGlobals();

}  // namespace korvend::soundengine
