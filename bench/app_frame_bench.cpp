// The application's idle frame: the pump (no notification waiting, no input,
// 16 running services, no game tasks) and the frame's begin and update with
// the game's draw handler installed. The frame's end, which waits for the
// vertical blank, is left out: it measures the display, not the title.

#include "game/core/app_state.h"
#include "game/core/game_app.h"
#include "game/core/memory_api.h"
#include "game/core/service_manager.h"
#include "game/core/service_object.h"
#include "game/flow/game_frame_handlers.h"
#include "game/services/platform_services.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace korvend::core {
namespace {

constexpr int kRunningServices = 16;

// A run step that never ends, so the services stay in their run phase.
bool StayRunning(uint32_t /*service*/) { return false; }

constexpr GuestFunctionDef kBenchFunctions[] = {GUEST_FUNCTION(StayRunning)};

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

void BM_IdleAppFrame(benchmark::State& bench) {
  InstallBenchFunctions();
  GuestThreadContext thread;
  static const bool platform_started = [] {
    services::StartPlatformServices();  // the notification listener and the clock
    return true;
  }();
  benchmark::DoNotOptimize(platform_started);
  AcquireServiceManager(0);
  uint32_t table = OperatorNew(4 * kServiceClassSlotCount);
  for (uint32_t i = 0; i < kServiceClassSlotCount; ++i) GuestRecord<be_u32>(table)[i] = (*kServiceObjectClass)[i];
  GuestRecord<be_u32>(table)[kServiceStepRunSlot] = GuestAddressOf<&StayRunning>();
  std::vector<uint32_t> services;
  for (int i = 0; i < kRunningServices; ++i) {
    uint32_t service = OperatorNew(sizeof(ServiceObject));
    ConstructService(service);
    GuestRecord<ServiceObject>(service)->class_table = table;
    StartServiceInTier(service, service + offsetof(ServiceObject, name), i % 3);
    services.push_back(service);
  }
  uint32_t app_address = OperatorNew(sizeof(GameApp));
  GuestPtr<GameApp> app(app_address);
  ConstructGameApp(app, 0, GuestPtr<GuestPtr<char>>(0));
  // No loop handler: the game's update is where the frame waits for the blank.
  SetAppLoopHandler(0);
  SetAppFrameHandler(GuestAddressOf<&flow::GameDrawFrame>());
  PumpGameApp(app);  // the services through init into the run phase

  for (auto _ : bench) {
    PumpGameApp(app);
    BeginGameAppFrame(app);
    UpdateGameAppFrame(app);
  }

  StopAllServices();
  do {
    UpdateServices();
  } while (AnyServiceFinishing());
  ClearServiceList();
  ReleaseServiceManager(0);
  for (uint32_t service : services) OperatorDelete(service);
  OperatorDelete(table);
  OperatorDelete(app_address);
  SetAppFrameHandler(0);
}
BENCHMARK(BM_IdleAppFrame)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace korvend::core
