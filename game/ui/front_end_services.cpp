#include "game/ui/front_end_services.h"

#include "game/core/service_manager.h"
#include "game/ui/active_user_setup.h"
#include "game/ui/front_end_aux_service.h"
#include "game/ui/image_constants_ui.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_string.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace korvend::ui {

GuestClassTable<core::kServiceClassSlotCount> kTimedScreenServiceClass{
    "kTimedScreenServiceClass",
    {GuestSlot<&core::DestroyBaseObject>(), GuestSlot<&TimedScreenInit>(), GuestSlot<&TimedScreenRun>(),
     GuestSlot<&core::ServiceStepDone>(), GuestSlot<&core::ServiceDrawNothing>(),
     GuestSlot<&core::ServiceDrawNothing>()}};

namespace {

// A service is built again at each start, so a stopped one starts afresh.
void StartAs(uint32_t service, uint32_t class_table, std::string_view name) {
  if (core::IsServiceListed(service)) return;
  core::ConstructService(service);
  core::ServiceObject& svc = *GuestRecord<core::ServiceObject>(service);
  svc.class_table = class_table;
  std::memset(svc.name, 0, sizeof(svc.name));
  std::memcpy(svc.name, name.data(), std::min(name.size(), sizeof(svc.name) - 1));
  if (!core::StartService(service, service + offsetof(core::ServiceObject, name))) {
    VELA_LOG("ui", spdlog::level::warn, "service {} could not be started", name);
  }
}

// The object was constructed before main and keeps its class.
void StartConstructed(uint32_t service, uint32_t name) {
  if (core::IsServiceListed(service)) return;
  if (!core::StartService(service, name)) {
    VELA_LOG("ui", spdlog::level::warn, "service {} could not be started", ReadGuestString(name));
  }
}

void Stop(uint32_t service) {
  if (core::IsServiceListed(service)) core::StopService(service);
}

uint32_t Listed(uint32_t service) { return core::IsServiceListed(service) ? 1u : 0u; }

}  // namespace

void StartStartScreenService() { StartConstructed(gStartScreenService.address(), kStartScreenName.address()); }
void StopStartScreenService() { Stop(gStartScreenService.address()); }
uint32_t IsStartScreenServiceListed() { return Listed(gStartScreenService.address()); }

void StartSecondScreenService() { StartConstructed(gSecondScreenService.address(), kSecondScreenName.address()); }
void StopSecondScreenService() { Stop(gSecondScreenService.address()); }
uint32_t IsSecondScreenServiceListed() { return Listed(gSecondScreenService.address()); }

void StartTimedScreenService(uint32_t service, const char* name) {
  StartAs(service, kTimedScreenServiceClass.address(), name);
}
void StopScreenService(uint32_t service) { Stop(service); }

bool TimedScreenInit(uint32_t service) {
  GuestRecord<TimedScreenService>(service)->frames_left = kScreenServiceStandInFrames;
  return true;
}

bool TimedScreenRun(uint32_t service) {
  TimedScreenService& screen = *GuestRecord<TimedScreenService>(service);
  screen.frames_left = screen.frames_left - 1;
  return screen.frames_left <= 0;
}

}  // namespace korvend::ui
