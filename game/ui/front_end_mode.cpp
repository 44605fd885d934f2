#include "game/ui/front_end_mode.h"

#include "game/app_modes/app_mode_record.h"

namespace korvend::ui {

GuestGlobal<be_i32> gFrontEndMode{"FrontEndMode", PinnedAt{0x825B32B8}};

int32_t GetFrontEndMode() { return gFrontEndMode->get(); }

namespace {
uint32_t gTakeFlag = 0;
constexpr int32_t kFrontEndAppMode = 7;
}  // namespace

uint32_t FrontEndTakeFlag() {
  const uint32_t taken = gTakeFlag;
  gTakeFlag = 0;
  return taken;
}

void SetFrontEndTakeFlag(uint32_t on) { gTakeFlag = on != 0 ? 1u : 0u; }

uint32_t FrontEndModeIsOneOrThree() {
  if (app_modes::GetAppMode() != kFrontEndAppMode) return 0;
  const int32_t mode = GetFrontEndMode();
  return mode == 1 || mode == 3 ? 1u : 0u;
}

}  // namespace korvend::ui
