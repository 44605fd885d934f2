/*
 * Drives one global service whose child screen, label set and panel are embedded in its own record
 * and reached by offset from its address. Init resets the parts and the state, Run starts the
 * child once and then polls until it has ended, and Finish stops both possible children. Start,
 * stop and the busy query hand the global's address to the core service calls, so
 * ConstructRankingService has to run before them.
 */
#include "game/ui/ranking_service.h"

#include "game/core/service_manager.h"
#include "game/memory/memory_api.h"
#include "game/render/clear_word.h"
#include "game/scene/scene_object.h"
#include "game/services/user_presence.h"
#include "game/settings/user_settings_io.h"
#include "game/ui/image_constants_ui.h"
#include "generated/default/function_table.h"
#include "platform/crt/exit_handlers.h"

#include <cstddef>

namespace korvend::ui {

GuestGlobal<RankingService> gRankingService{"RankingService", PinnedAt{0x825B4EDC}};

namespace {

uint32_t ScreenOf(RankingServicePtr service) { return service.address() + offsetof(RankingService, screen); }
UiLabelSetPtr BoxOf(RankingServicePtr service) {
  return UiLabelSetPtr(service.address() + offsetof(RankingService, box));
}
UiPanelPtr PanelOf(RankingServicePtr service) {
  return UiPanelPtr(service.address() + offsetof(RankingService, panel));
}

// Takes the parts down in the reverse of the order in which ConstructRankingService sets them up,
// the base last.
void DestructRankingService(RankingServicePtr service) {
  const UiPanelPtr panel = PanelOf(service);
  scene::DestroySceneObject(PanelHighlight(panel));
  scene::DestroySceneObject(PanelFrame(panel));
  UiLabelSetDestruct(BoxOf(service));
  RankingScreenDestruct(RankingScreenPtr(ScreenOf(service)));
  core::DestructBaseObject(service.address());
}

}  // namespace

uint32_t RankingServiceInit(RankingServicePtr service) {
  // Returns before anything is touched, so a refused init leaves no half-reset parts behind.
  if (!settings::IsSettingsContentIdle()) return 0;
  UiLabelSetReset(BoxOf(service));
  UiPanelInit(PanelOf(service));
  service->state = kRankingStartChild;
  services::UpdateUserPresence(services::kAllSignedInUsers);
  return 1;
}

uint32_t RankingServiceRun(RankingServicePtr service) {
  UiPanelUpdate(PanelOf(service));
  switch (service->state) {
    case kRankingStartChild:
      core::StartService(ScreenOf(service), kRankingScreenName.address());
      // Moving the state on in the same pass keeps the child from being started again; the next
      // pass only polls it.
      service->state = kRankingWaitForChild;
      return 0;
    case kRankingWaitForAnswer:
      // A negative result means no answer yet; 0 and above end the service.
      return UiLabelSetGetResult(BoxOf(service)) >= 0 ? 1u : 0u;
    case kRankingWaitForChild:
      return core::IsServiceBusy(ScreenOf(service)) ? 0u : 1u;
    default:
      return 1;
  }
}

uint32_t RankingServiceFinish(RankingServicePtr service) {
  // Both are stopped whatever the state, so this step need not know which one was running.
  core::StopService(ScreenOf(service));
  core::StopService(BoxOf(service).address());
  UiPanelReset(PanelOf(service));
  return 1;
}

void RankingServiceDraw(RankingServicePtr service) { UiPanelRefresh(PanelOf(service)); }

void RankingServiceDelete(RankingServicePtr service, uint32_t flags) {
  DestructRankingService(service);
  if (flags & 1) core::OperatorDelete(service.address());
}

void RankingServiceStart() { core::StartService(gRankingService.address(), kRankingServiceName.address()); }

void RankingServiceStop() { core::StopService(gRankingService.address()); }

uint32_t IsGlobalServiceBusy() { return core::IsServiceBusy(gRankingService.address()) ? 1u : 0u; }

void ConstructRankingService() {
  const RankingServicePtr service(gRankingService.address());
  core::ConstructService(service.address());
  service->base.class_table = kRankingServiceClass.address();
  RankingScreenConstruct(RankingScreenPtr(ScreenOf(service)));
  UiLabelSetConstruct(BoxOf(service));
  // The destruct step destroys both panel handles even if the service was never started and
  // UiPanelInit never ran, so they must hold zero from here on.
  render::ClearWord(GuestPtr<be_u32>(service.address() + offsetof(RankingService, panel) + offsetof(UiPanel, frame)));
  render::ClearWord(
      GuestPtr<be_u32>(service.address() + offsetof(RankingService, panel) + offsetof(UiPanel, highlight)));
  crt::atexit(GuestAddressOf<&ExitRankingService>());
}

void ExitRankingService() { DestructRankingService(RankingServicePtr(gRankingService.address())); }

}  // namespace korvend::ui
