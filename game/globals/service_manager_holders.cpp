/*
 * Keeps the service manager alive through counted references taken before main and dropped at
 * exit. Templates turn each row of kHolderRows into an acquire function and a release function,
 * and the acquire registers the row's exit stub. One more pair takes and drops a reference without
 * a holder, and its drop does the teardown itself when the count reaches zero.
 */
#include "game/globals/service_manager_holders.h"

#include "game/core/app_state.h"
#include "game/core/service_manager.h"
#include "game/memory/memory_api.h"
#include "platform/crt/exit_handlers.h"

#include <cstddef>
#include <utility>

namespace korvend::globals {
namespace {

// The row number is a template argument because a guest function gets no parameter to tell it
// which holder it serves. The stub is registered after the acquire, so each registered release has
// a reference to drop.
template <size_t Row>
void AcquireHolder() {
  core::AcquireServiceManager(kHolderRows[Row].holder);
  crt::atexit(kHolderRows[Row].exit_stub);
}

template <size_t Row>
void ReleaseHolder() {
  core::ReleaseServiceManager(kHolderRows[Row].holder);
}

// Two entries per row plus the pair without a holder: 2 * 12 + 2 = 26. The size is spelled out, so
// a further fixed entry must raise the 2.
template <size_t... Rows>
constexpr auto HolderFunctionDefs(std::index_sequence<Rows...>) {
  return std::array<GuestFunctionDef, 2 * sizeof...(Rows) + 2>{
      GuestFunctionDef{"AcquireHolder", kHolderRows[Rows].initialiser, &GuestThunk<&AcquireHolder<Rows>>}...,
      GuestFunctionDef{"ReleaseHolder", kHolderRows[Rows].exit_stub, &GuestThunk<&ReleaseHolder<Rows>>}...,
      GUEST_FUNCTION_AT(kCreateManagerInitialiser, TakeServiceManagerReference),
      GUEST_FUNCTION_AT(kCreateManagerExitStub, DropServiceManagerReference),
  };
}

// The first holder is a byte of the core module's state record.
static_assert(core::kAppStateAddress + offsetof(core::AppState, service_manager_holder) == kHolderRows[0].holder);
// Each holder is exactly one byte: holders 1 and 2 lie side by side at 0x825B20F0 and 0x825B20F1.
// Row 0 gets no global of its own, since AppState already covers its byte.
GuestGlobal<uint8_t> gHolder1{"ServiceManagerHolder1", PinnedAt{kHolderRows[1].holder}};
GuestGlobal<uint8_t> gHolder2{"ServiceManagerHolder2", PinnedAt{kHolderRows[2].holder}};
GuestGlobal<uint8_t> gHolder3{"ServiceManagerHolder3", PinnedAt{kHolderRows[3].holder}};
GuestGlobal<uint8_t> gHolder4{"ServiceManagerHolder4", PinnedAt{kHolderRows[4].holder}};
GuestGlobal<uint8_t> gHolder5{"ServiceManagerHolder5", PinnedAt{kHolderRows[5].holder}};
GuestGlobal<uint8_t> gHolder6{"ServiceManagerHolder6", PinnedAt{kHolderRows[6].holder}};
GuestGlobal<uint8_t> gHolder7{"ServiceManagerHolder7", PinnedAt{kHolderRows[7].holder}};
GuestGlobal<uint8_t> gHolder8{"ServiceManagerHolder8", PinnedAt{kHolderRows[8].holder}};
GuestGlobal<uint8_t> gHolder9{"ServiceManagerHolder9", PinnedAt{kHolderRows[9].holder}};
GuestGlobal<uint8_t> gHolder10{"ServiceManagerHolder10", PinnedAt{kHolderRows[10].holder}};
GuestGlobal<uint8_t> gGameSequenceHolder{"GameSequenceHolder", PinnedAt{kHolderRows[11].holder}};

}  // namespace

void TakeServiceManagerReference() {
  core::CreateServiceManager();
  crt::atexit(kCreateManagerExitStub);
}

// Only the drop that brings the count to zero goes on to the teardown. The class word is set to
// the base class while the memory is still owned, then the block is freed, and the global pointer
// is cleared last so that it does not keep a freed address.
void DropServiceManagerReference() {
  if (--*core::gServiceManagerRefs != 0u) return;
  if (GuestPtr<core::ServiceManager> manager = *core::gServiceManager) {
    manager->class_table = core::kServiceManagerBaseClass.address();
    core::OperatorDelete(manager.address());
  }
  *core::gServiceManager = GuestPtr<core::ServiceManager>();
}

// Row 0's holder is absent from this list; a new row needs both a global above and an entry here.
std::span<GuestGlobalBase* const> ServiceManagerHolderGlobals() {
  static GuestGlobalBase* const globals[] = {&gHolder1, &gHolder2, &gHolder3,  &gHolder4,  &gHolder5,
                                             &gHolder6, &gHolder7, &gHolder8, &gHolder9, &gHolder10, &gGameSequenceHolder};
  return globals;
}

std::span<const GuestFunctionDef> ServiceManagerHolderFunctions() {
  static constexpr auto functions = HolderFunctionDefs(std::make_index_sequence<kServiceManagerHolderCount>());
  return functions;
}

}  // namespace korvend::globals
