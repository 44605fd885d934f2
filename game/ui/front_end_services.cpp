/*
 * Starts, stops and tests two prebuilt screen services through the service manager. The public
 * functions only pair an object's address with its name; the shared helpers do the work. They let
 * a start of a listed service or a stop of an unlisted one do nothing.
 */
#include "game/ui/front_end_services.h"

#include "game/core/service_manager.h"
#include "game/ui/active_user_setup.h"
#include "game/ui/front_end_aux_service.h"
#include "game/ui/image_constants_ui.h"
#include "generated/default/guest_string.h"
#include "platform/runtime/logging.h"

namespace korvend::ui {

namespace {

// The object was constructed before main and keeps its class.
void StartConstructed(uint32_t service, uint32_t name) {
  if (core::IsServiceListed(service)) return;
  if (!core::StartService(service, name)) {
    // The failure goes no further than the log: the function returns nothing, so a caller can
    // learn the outcome only from the listed test.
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

}  // namespace korvend::ui
