#include "game/ui/front_end_stand_ins.h"

#include "game/core/service_manager.h"
#include "game/ui/image_constants_front_end.h"
#include "generated/default/guest_string.h"
#include "platform/runtime/logging.h"

namespace korvend::ui {

GuestGlobal<core::ServiceObject> gGameOptionsComposite{"GameOptionsComposite", PinnedAt{0x825B20F8}};
GuestGlobal<core::ServiceObject> gResultsScreen{"ResultsScreen", PinnedAt{0x825B5664}};
GuestGlobal<core::ServiceObject> gCollectionScreen{"CollectionScreen", PinnedAt{0x825B57F4}};
GuestGlobal<core::ServiceObject> gGameOverlayService{"GameOverlayService", PinnedAt{0x825B536C}};

namespace {

constexpr uint32_t kAwardMaskOffset = 300;
constexpr uint32_t kSeenMaskOffset = 304;

// Built as a base service at each start, so it ends at once.
void StartStandIn(uint32_t service, uint32_t name) {
  if (core::IsServiceListed(service)) return;
  core::ConstructService(service);
  if (!core::StartService(service, name)) {
    VELA_LOG("ui", spdlog::level::warn, "service {} could not be started", ReadGuestString(name));
  }
}

void Stop(uint32_t service) {
  if (core::IsServiceListed(service)) core::StopService(service);
}

uint32_t Busy(uint32_t service) { return core::IsServiceBusy(service) ? 1u : 0u; }

bool HasAwardItem(uint32_t mask, int32_t n) { return n != 9 && n != 26 && (mask >> n) & 1u; }

}  // namespace

void GameOptionsCompositeStart() {
  StartStandIn(gGameOptionsComposite.address(), kGameOptionsCompositeName.address());
}
void GameOptionsCompositeStop() { Stop(gGameOptionsComposite.address()); }
uint32_t GameOptionsCompositeIsBusy() { return Busy(gGameOptionsComposite.address()); }

void ResultsScreenStartFromMenu() { StartStandIn(gResultsScreen.address(), kResultsScreenName.address()); }
void ResultsScreenStop() { Stop(gResultsScreen.address()); }
uint32_t ResultsScreenIsBusy() { return Busy(gResultsScreen.address()); }

void CollectionScreenStart() { StartStandIn(gCollectionScreen.address(), kCollectionScreenName.address()); }
void CollectionScreenStop() { Stop(gCollectionScreen.address()); }
uint32_t CollectionScreenIsBusy() { return Busy(gCollectionScreen.address()); }

void GameOverlayStart() { StartStandIn(gGameOverlayService.address(), kGameOverlayName.address()); }
void StopGameOverlay() { Stop(gGameOverlayService.address()); }
uint32_t GameOverlayIsBusy() { return Busy(gGameOverlayService.address()); }

uint32_t GameOverlayRequestStopGlobal() {
  if (!core::IsServiceListed(gGameOverlayService.address())) return 0;
  core::StopService(gGameOverlayService.address());
  return 1;
}

uint32_t ResultRecordIsNewItem(uint32_t record, int32_t n) {
  const uint32_t items = *GuestRecord<be_u32>(record + kAwardMaskOffset);
  const uint32_t seen = *GuestRecord<be_u32>(record + kSeenMaskOffset);
  if (n < 0 || n > 31) return items != seen ? 1u : 0u;
  return HasAwardItem(items, n) && !((seen >> n) & 1u) ? 1u : 0u;
}

}  // namespace korvend::ui
