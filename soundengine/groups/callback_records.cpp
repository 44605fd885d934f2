#include "soundengine/groups/callback_records.h"

namespace korvend::soundengine {
namespace {

GuestGlobal<CallbackRecord> gNullCallbackRecord{"NullCallbackRecord", PinnedAt{0x84B40244}};

}  // namespace

uint32_t GetNullCallbackRecord() { return gNullCallbackRecord.address(); }

uint32_t InvokeCallbackRecord(uint32_t record, uint32_t argument) {
  const CallbackRecord& r = *GuestRecord<CallbackRecord>(record);
  if (r.function == 0u) return 0;
  return CallGuest<uint32_t>(uint32_t{r.function}, argument, uint32_t{r.context});
}

std::span<const GuestFunctionDef> CallbackRecordGuestFunctions() {
  static const GuestFunctionDef functions[] = {GUEST_FUNCTION_AT(0x824A7820, GetNullCallbackRecord),
                                               GUEST_FUNCTION(InvokeCallbackRecord)};
  return functions;
}

std::span<GuestGlobalBase* const> CallbackRecordGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gNullCallbackRecord};
  return globals;
}

}  // namespace korvend::soundengine
