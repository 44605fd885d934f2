/*
 * Creates the application object and drives it through its virtual slots from start-up to
 * shutdown. GuestMain allocates and constructs it, then calls the run slot, and RunGameApp reaches
 * the other operations through the class table. Per frame, the pump refreshes settings, polls
 * input, updates services and runs the loop handler; drawing follows only if that handler is still
 * installed. Both handlers live in gAppState, as do the argc and argv that ConstructGameApp stores
 * for StartGameFromArgs.
 */
#include "game/core/game_app.h"

#include "game/core/app_state.h"
#include "game/controllers/controller_polling.h"
#include "game/memory/heap_set.h"
#include "game/core/image_constants_app.h"
#include "game/memory/memory_api.h"
#include "game/core/service_manager.h"
#include "game/memory/xmem_alloc.h"
#include "game/data/event_bus.h"
#include "game/stage/game_start.h"
#include "game/services/platform_services.h"
#include "game/settings/settings_block.h"
#include "game/tasks/input_map.h"
#include "generated/default/guest_atomic.h"
#include "generated/default/guest_class.h"
#include "platform/runtime/logging.h"

namespace korvend::core {
namespace {

// The base record sits at offset 0, so both pointers hold the same address.
GuestPtr<AppFramework> Base(GuestPtr<GameApp> app) { return GuestPtr<AppFramework>(app.address()); }

void ResetAllSettingsStep() { settings::ResetAllSettings(); }

// The game comes last, after the heap set, settings, input map and event table steps have run.
constexpr AppStep kGameStartupSteps[] = {
    {"heap set", InitHeapSet},
    {"settings", ResetAllSettingsStep},
    {"input map", tasks::InitInputMap},
    {"event table", data::InitEventTable},
    {"game", services::StartGameAndMarkStarted},
};

}  // namespace

int32_t GuestMain(int32_t argc, GuestPtr<GuestPtr<char>> argv) {
  InstallRuntimeAllocator();
  uint32_t app = OperatorNew(sizeof(GameApp));
  ConstructGameApp(GuestPtr<GameApp>(app), argc, argv);
  CallVirtual(app, kAppRunSlot);
  return 0;
}

void ConstructGameApp(GuestPtr<GameApp> app, int32_t argc, GuestPtr<GuestPtr<char>> argv) {
  ConstructAppFramework(Base(app));
  // Replaces the framework's table just written; that one has a null run slot, so GuestMain's call
  // needs this one.
  app->base.class_table = kGameAppClass.address();
  app->word3 = 0u;
  gAppState->argc = argc;
  gAppState->argv = argv.address();
}

void DestroyGameApp(GuestPtr<GameApp> app, uint32_t flags) {
  app->base.class_table = kGameAppClass.address();
  DestroyAppFramework(Base(app), flags);
}

// The loop handler is a shared word: a host thread may end the title's loop
// by clearing it while the pump runs.
void SetAppLoopHandler(uint32_t handler) { AtomicStore(gAppState->loop_handler, handler); }

void SetAppFrameHandler(uint32_t handler) { gAppState->frame_handler = handler; }

void StartGameFromArgs() {
  stage::StartGame(gAppState->argc, GuestPtr<GuestPtr<char>>(gAppState->argv));
}

void RunGameApp(GuestPtr<GameApp> app) {
  uint32_t self = app.address();
  if (!CallVirtual<bool>(self, kAppInitSlot)) return;
  while (!CallVirtual<bool>(self, kAppIsReadySlot)) {
  }
  while (CallVirtual<bool>(self, kAppPumpSlot)) {
    CallVirtual(self, kAppBeginFrameSlot);
    CallVirtual(self, kAppUpdateFrameSlot);
    CallVirtual(self, kAppEndFrameSlot);
  }
  CallVirtual(self, kAppShutdownSlot);
}

bool InitGameApp(GuestPtr<GameApp> app) {
  if (!InitAppFramework(Base(app))) return false;
  RunAppSteps(kGameStartupSteps, "Start-up");
  VELA_LOG("core", spdlog::level::info, "Title started: {}, {}", AppStepNames(FrameworkStartupSteps()),
           AppStepNames(kGameStartupSteps));
  return true;
}

bool PumpGameApp(GuestPtr<GameApp> app) {
  PumpAppFramework(Base(app));
  settings::RefreshSettingsOwner();
  PollInput();
  UpdateServices();
  // Loaded once, so the address tested is the address called even if another thread clears the
  // word in between.
  if (uint32_t handler = AtomicLoad(gAppState->loop_handler)) CallGuest(handler);
  // Read again because the handler itself may have cleared the word; false then sends RunGameApp
  // straight to shutdown, skipping this round's begin, update and end.
  return AtomicLoad(gAppState->loop_handler) != 0u;
}

void BeginGameAppFrame(GuestPtr<GameApp> app) {
  if (gAppState->frame_handler == 0u) BeginAppFrame(Base(app));
}

void UpdateGameAppFrame(GuestPtr<GameApp> /*app*/) {
  DrawServices();
  if (uint32_t handler = gAppState->frame_handler) CallGuest(handler);
  PostDrawServices();
}

void EndGameAppFrame(GuestPtr<GameApp> app) {
  if (gAppState->frame_handler == 0u) EndAppFrame(Base(app));
}

void ShutdownGameApp(GuestPtr<GameApp> app) {
  StopAllServices();
  // Updates at least once after the stop request, then until no service is finishing; only then is
  // the list cleared.
  do {
    UpdateServices();
  } while (AnyServiceFinishing());
  data::ShutdownEventTable();
  ClearServiceList();
  ShutdownAppFramework(Base(app));
}

}  // namespace korvend::core
