#include "game/app_modes/app_mode_task.h"

#include "game/flow/game_state.h"
#include "game/flow/input_state_block.h"
#include "game/render/frame_record_access.h"
#include "game/tasks/pad_input.h"
#include "game/ui/front_end_services.h"
#include "game/ui/game_overlay.h"

namespace korvend::app_modes {
namespace {

constexpr uint32_t kStartButton = 0x100;

// The error-message codes the system status codes stand for.
constexpr int32_t kGenericError = 1;
constexpr int32_t kStorageError = 3;
constexpr int32_t kNetworkError = 4;
constexpr int32_t kServiceError = 8;

int32_t ErrorCodeForStatus(int32_t status) {
  if (status == -104) return kStorageError;
  if (status >= -108 && status <= -105) return kNetworkError;
  if (status >= -124 && status <= -120) return kServiceError;
  return kGenericError;
}

// Modes whose frame handlers answer a sign-out by going to mode 13.
bool IsFrontEndMode(int32_t mode) {
  return mode == kStagePlaybackMode || mode == kPackageWaitMode || mode == kFrontEndTaskMode ||
         mode == kForwardModeB || mode == kForwardModeA;
}

}  // namespace

void AppModeEventListener(GuestPtr<AppModeRecord> record, uint32_t data) {
  int32_t mode = record->current_mode;
  if (!IsFrontEndMode(mode) && mode != kGameplayMode) {
    ui::StopGameOverlay();
    return;
  }
  if (data != 0) return;
  record->sign_out_byte = 1;
  if (mode == kGameplayMode) flow::SetGameResetFlag();
  ui::StopGameOverlay();
}

uint32_t CheckForcedModeChange(GuestPtr<AppModeRecord> record) {
  int32_t frame_code = render::GetForcedModeRequest();
  int32_t mode = record->current_mode;
  if (mode == kBootTestMode || mode == kErrorMessageMode) return 0;
  if (frame_code != 0) return 1;
  int32_t status = flow::GetSystemStatusCode();
  if (status == 0) return 0;
  int32_t code = ErrorCodeForStatus(status);
  // Gameplay is never cut short: a generic error resets the game, and every
  // code waits until the gameplay mode has been left.
  if (mode == kGameplayMode) {
    if (code == kGenericError) flow::SetGameResetFlag();
    return 0;
  }
  render::LatchForcedModeRequest(code);
  return 1;
}

uint32_t AppModeTestStartPress(GuestPtr<AppModeRecord> record) {
  if (record->deferred_mode != kNoMode) return 0;
  if (ui::FrontEndManagerIsListed()) return 0;
  if ((tasks::PadInputSlot(0)->pressed & kStartButton) == 0) return 0;
  record->start_press_byte = 1;
  return 1;
}

void AppModeEmptyHandler(GuestPtr<AppModeRecord> /*record*/) {}

}  // namespace korvend::app_modes
