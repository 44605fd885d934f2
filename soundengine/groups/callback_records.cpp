/*
 * Builds two callback records in guest memory on demand and calls through records of that shape.
 * Both getters pass their record, its guard word and the two field values to ConstructOnce, which
 * fills the record on the first call and afterwards only returns its address. InvokeCallbackRecord
 * takes such an address and calls the function stored there with the caller's argument and the
 * stored context.
 */
#include "soundengine/groups/callback_records.h"

#include "generated/default/function_table.h"
#include "platform/crt/exit_handlers.h"
#include "platform/crt/random.h"

namespace korvend::soundengine {
namespace {

constexpr uint32_t kGuardConstructed = 1;

// Each 8-byte record is followed directly by its guard word: 0x84B40238 + 8 = 0x84B40240. The
// second pair starts at the next word, 0x84B40244.
GuestGlobal<CallbackRecord> gRandomSource{"RandomSource", PinnedAt{0x84B40238}};
GuestGlobal<be_u32> gRandomSourceGuard{"RandomSourceGuard", PinnedAt{0x84B40240}};
GuestGlobal<CallbackRecord> gNullCallbackRecord{"NullCallbackRecord", PinnedAt{0x84B40244}};
GuestGlobal<be_u32> gNullCallbackRecordGuard{"NullCallbackRecordGuard", PinnedAt{0x84B4024C}};

// The records hold nothing to release at exit.
void ExitRandomSource() {}
void ExitNullCallbackRecord() {}

// Exit is a template parameter because GuestAddressOf takes the function as a template argument,
// so each getter gets its own instance.
template <void (*Exit)()>
uint32_t ConstructOnce(GuestGlobal<CallbackRecord>& record, GuestGlobal<be_u32>& guard, uint32_t function,
                       uint32_t context) {
  // Only bit 0 decides, and the other bits of the guard are kept. The exit function is registered
  // inside this branch, so later calls do not register it again.
  if ((*guard & kGuardConstructed) == 0u) {
    *guard = *guard | kGuardConstructed;
    record->function = function;
    record->context = context;
    crt::atexit(GuestAddressOf<Exit>());
  }
  return record.address();
}

}  // namespace

uint32_t GetRandomSource() {
  return ConstructOnce<&ExitRandomSource>(gRandomSource, gRandomSourceGuard, GuestAddressOf<&RandomSourceGenerator>(),
                                          kRandomSourceLargest);
}

uint32_t GetNullCallbackRecord() {
  return ConstructOnce<&ExitNullCallbackRecord>(gNullCallbackRecord, gNullCallbackRecordGuard, 0u, 0u);
}

int32_t RandomSourceGenerator(uint32_t) { return crt::rand(); }

uint32_t InvokeCallbackRecord(uint32_t record, uint32_t argument) {
  const CallbackRecord& r = *GuestRecord<CallbackRecord>(record);
  // The null record ends here with 0. The record address itself is not tested, so it must point to
  // a record.
  if (r.function == 0u) return 0;
  return CallGuest<uint32_t>(uint32_t{r.function}, argument, uint32_t{r.context});
}

void EmptyObjectOperationA(uint32_t) {}
void EmptyObjectOperationB(uint32_t) {}
void EmptyObjectOperationC(uint32_t) {}
void EmptyObjectOperationD(uint32_t) {}

std::span<const GuestFunctionDef> CallbackRecordGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x824A7798, GetRandomSource),
      GUEST_FUNCTION_AT(0x824A7768, RandomSourceGenerator),
      GUEST_FUNCTION_AT(0x824A7820, GetNullCallbackRecord),
      GUEST_FUNCTION_AT(0x82501730, ExitRandomSource),
      GUEST_FUNCTION_AT(0x82501738, ExitNullCallbackRecord),
      GUEST_FUNCTION(InvokeCallbackRecord),
      GUEST_FUNCTION(EmptyObjectOperationA),
      GUEST_FUNCTION(EmptyObjectOperationB),
      GUEST_FUNCTION(EmptyObjectOperationC),
      GUEST_FUNCTION(EmptyObjectOperationD),
  };
  return functions;
}

std::span<GuestGlobalBase* const> CallbackRecordGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gRandomSource, &gRandomSourceGuard, &gNullCallbackRecord,
                                             &gNullCallbackRecordGuard};
  return globals;
}

}  // namespace korvend::soundengine
