// The service manager's share of an idle frame: UpdateServices, the draw pass
// and the post-draw pass over 16 running services whose steps do nothing.

#include "game/core/memory_api.h"
#include "game/core/service_manager.h"
#include "game/core/service_object.h"
#include "game/core/system_state.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/performance_counter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace korvend::core {
namespace {

constexpr int kRunningServices = 16;

// A run step that never ends, so the services stay in their run phase.
bool KeepRunning(uint32_t /*service*/) { return false; }

constexpr GuestFunctionDef kBenchFunctions[] = {GUEST_FUNCTION(KeepRunning)};

// The title's functions at their addresses plus the bench's own.
void InstallBenchFunctions() {
  static const GuestFunctionTable table = [] {
    static std::vector<GuestFunctionDef> title_functions;
    for (const vela::PPCFuncMapping& row : LoadTitleImage().functions.entries()) {
      if (row.host_function) {
        title_functions.push_back({"title", static_cast<uint32_t>(row.guest_address), row.host_function});
      }
    }
    const std::span<const GuestFunctionDef> lists[] = {title_functions, kBenchFunctions};
    auto built = GuestFunctionTable::Build(lists);
    if (!built.error.empty()) std::abort();
    return std::move(built.table);
  }();
  InstallGuestFunctionTable(table);
}

uint32_t MakeIdleClassTable() {
  uint32_t table = OperatorNew(4 * kServiceClassSlotCount);
  be_u32* slots = GuestRecord<be_u32>(table);
  for (uint32_t i = 0; i < kServiceClassSlotCount; ++i) slots[i] = (*kServiceObjectClass)[i];
  slots[kServiceStepRunSlot] = GuestAddressOf<&KeepRunning>();
  return table;
}

void BM_IdleServiceFrame(benchmark::State& bench) {
  InstallBenchFunctions();
  GuestThreadContext thread;
  // The time base as the platform start-up sets it, so every step and draw is
  // timed as in the running game.
  gSystemState->ticks_per_microsecond = xapi::kPerformanceFrequency / 1'000'000;
  AcquireServiceManager(0);
  uint32_t table = MakeIdleClassTable();
  std::vector<uint32_t> services;
  for (int i = 0; i < kRunningServices; ++i) {
    uint32_t service = OperatorNew(sizeof(ServiceObject));
    ConstructService(service);
    GuestRecord<ServiceObject>(service)->class_table = table;
    StartServiceInTier(service, service + offsetof(ServiceObject, name), i % 3);
    services.push_back(service);
  }
  UpdateServices();  // through init into the run phase

  for (auto _ : bench) {
    UpdateServices();
    DrawServices();
    PostDrawServices();
  }

  StopAllServices();
  do {
    UpdateServices();
  } while (AnyServiceFinishing());
  ClearServiceList();
  ReleaseServiceManager(0);
  for (uint32_t service : services) OperatorDelete(service);
  OperatorDelete(table);
}
BENCHMARK(BM_IdleServiceFrame);

}  // namespace
}  // namespace korvend::core
