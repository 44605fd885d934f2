/*
 * Runs the game options composite as a plain base-class service at a pinned address. Start
 * constructs the object anew and hands it to the service manager; the busy test and the stop then
 * work on that same object.
 */
#include "game/ui/front_end_stand_ins.h"

#include "game/core/service_manager.h"
#include "game/ui/image_constants_front_end.h"
#include "generated/default/guest_string.h"
#include "platform/runtime/logging.h"

namespace korvend::ui {

GuestGlobal<core::ServiceObject> gGameOptionsComposite{"GameOptionsComposite", PinnedAt{0x825B20F8}};

namespace {

// Built as a base service at each start, so it ends at once.
void StartStandIn(uint32_t service, uint32_t name) {
  if (core::IsServiceListed(service)) return;
  // Comes after the listed test, since constructing over a service still in the list would
  // overwrite a record the manager is using.
  core::ConstructService(service);
  if (!core::StartService(service, name)) {
    VELA_LOG("ui", spdlog::level::warn, "service {} could not be started", ReadGuestString(name));
  }
}

void Stop(uint32_t service) {
  if (core::IsServiceListed(service)) core::StopService(service);
}

uint32_t Busy(uint32_t service) { return core::IsServiceBusy(service) ? 1u : 0u; }

}  // namespace

void GameOptionsCompositeStart() {
  StartStandIn(gGameOptionsComposite.address(), kGameOptionsCompositeName.address());
}
void GameOptionsCompositeStop() { Stop(gGameOptionsComposite.address()); }
uint32_t GameOptionsCompositeIsBusy() { return Busy(gGameOptionsComposite.address()); }

}  // namespace korvend::ui
