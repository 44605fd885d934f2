#include "game/ui/menu_result_screen.h"

#include "game/core/service_manager.h"
#include "game/flow/game_sequence_task.h"
#include "game/play/task47_entries.h"
#include "game/tasks/task_manager.h"

#include <cstring>

namespace korvend::ui {

GuestGlobal<MenuResultRecord> gMenuResult{"MenuResult", PinnedAt{0x825B9494}};
GuestGlobal<TimedScreenService> gMenuScreenService{"MenuScreenService", PinnedAt{0x825B95D8}};

namespace {
bool MenuServiceBusy() { return core::IsServiceBusy(gMenuScreenService.address()); }
}  // namespace

uint32_t MenuResultScreenBusy() {
  if (gMenuResult->state != kMenuResultShowing) return 1;
  return MenuServiceBusy() ? 1u : 0u;
}

void HandleMenuResultTwo() {
  if (gMenuResult->state != kMenuResultChosen || MenuServiceBusy()) return;
  tasks::KillCurrentTask();
  flow::RequestGameStep(kMenuResultGameStep);
  play::MarkTask47Entry(kMenuResultTask47Key);
}

// The settings record whose 8 bytes belong at +16 is not known yet, so they
// stay clear with the rest.
void ResetMenuResult() { std::memset(static_cast<void*>(gMenuResult.get()), 0, sizeof(MenuResultRecord)); }

void OpenMenuScreenService() { StartTimedScreenService(gMenuScreenService.address(), "MenuScreen"); }

void StopMenuScreenService() { StopScreenService(gMenuScreenService.address()); }

int32_t GetMenuResultPrimary() { return gMenuResult->primary; }

int32_t GetMenuResultSecondary() { return gMenuResult->secondary; }

}  // namespace korvend::ui
