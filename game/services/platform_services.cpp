#include "game/services/platform_services.h"

#include "game/core/game_app.h"
#include "game/core/system_notifications.h"
#include "game/core/system_state.h"
#include "game/services/content_tasks.h"
#include "generated/default/guest_thread.h"
#include "platform/xam/console_settings.h"
#include "platform/xapi/performance_counter.h"

namespace korvend::services {

GuestGlobal<uint8_t> gGameStarted{"GameStarted", PinnedAt{0x825B5E39}};

namespace {

int64_t PerformanceFrequency() {
  GuestStackScratch frequency(sizeof(be_i64));
  xapi::QueryPerformanceFrequency(GuestPtr<be_i64>(frequency.address()));
  return *frequency.as<be_i64>();
}

uint32_t RegionClass(uint32_t game_region) {
  if (game_region == 0xFF) return 1;
  if (game_region == 0x101) return 0;
  return 2;
}

// Japanese is the console's language setting 2.
uint32_t LanguageClass(uint32_t language) { return language == 2 ? 0 : 1; }

void ResetSystemState() {
  core::SystemState& state = *core::gSystemState;
  state = core::SystemState{};
  state.ticks_per_microsecond = PerformanceFrequency() / 1'000'000;
  state.region_class = RegionClass(xam::XGetGameRegion());
  state.language_class = LanguageClass(xam::XGetLanguage());
  state.startup_value = 12;
  state.platform_15[0] = 1;
  state.platform_15[1] = 1;
}

}  // namespace

void StartPlatformServices() {
  ResetSystemState();
  core::OpenNotificationListener(1, 1, 0, 1);
}

// The content step comes first, so whatever the notifications start waits
// for the next frame.
void PollSystemNotifications() {
  StepContentTasks();
  core::DispatchSystemNotification();
}

void StartGameAndMarkStarted() {
  core::StartGameFromArgs();
  *gGameStarted = 1;
}

}  // namespace korvend::services
