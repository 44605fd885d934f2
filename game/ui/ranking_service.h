#pragma once
// The ranking service: one global service that shows a panel and runs the
// ranking screen as its child (and a label set) until they are done. The
// pause menu and two front-end screens start, stop and poll it.

#include "game/core/service_object.h"
#include "game/ui/ranking_screen.h"
#include "game/ui/ui_label_set.h"
#include "game/ui/ui_panel.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::ui {

enum RankingServiceState : int32_t {
  kRankingStartChild = 0,
  kRankingWaitForAnswer = 1,
  kRankingWaitForChild = 2,
};

struct RankingService {
  core::ServiceObject base;
  be_i32 state;
  RankingScreen screen;
  UiLabelSet box;
  UiPanel panel;
};
KORVEND_RECORD_SIZE(RankingService, 1164);
KORVEND_FIELD_AT(RankingService, state, 76);
KORVEND_FIELD_AT(RankingService, screen, 80);
KORVEND_FIELD_AT(RankingService, box, 896);
KORVEND_FIELD_AT(RankingService, panel, 1128);

using RankingServicePtr = GuestPtr<RankingService>;

extern GuestGlobal<RankingService> gRankingService;  // 0x825B4EDC

// Class steps.
uint32_t RankingServiceInit(RankingServicePtr service);
uint32_t RankingServiceRun(RankingServicePtr service);
uint32_t RankingServiceFinish(RankingServicePtr service);
void RankingServiceDraw(RankingServicePtr service);
void RankingServiceDelete(RankingServicePtr service, uint32_t flags);

void RankingServiceStart();
void RankingServiceStop();
uint32_t IsGlobalServiceBusy();

// Its row of the initialiser table and the exit stub.
void ConstructRankingService();  // 0x824FA240
void ExitRankingService();       // 0x82500F70

}  // namespace korvend::ui
