#pragma once
// Callback records: two words {function, context}. The null record (no
// function) is the voice pools' default steal callback.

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

// The address of the process-wide null record.
uint32_t GetNullCallbackRecord();
// The function's result, or 0 without calling anything when it has none.
uint32_t InvokeCallbackRecord(uint32_t record, uint32_t argument);

std::span<const GuestFunctionDef> CallbackRecordGuestFunctions();
std::span<GuestGlobalBase* const> CallbackRecordGuestGlobals();

}  // namespace korvend::soundengine
