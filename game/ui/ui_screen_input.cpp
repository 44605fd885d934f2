// The standard input step of a screen: the vertical cursor, else the
// horizontal one, else the cancel and confirm buttons; then the texts are
// fetched again for their ids.

#include "game/core/system_state.h"
#include "game/tasks/menu_input.h"
#include "game/ui/image_constants_ui.h"
#include "game/ui/ui_screen.h"
#include "generated/default/guest_class.h"

namespace korvend::ui {
namespace {

constexpr uint32_t kUpMask = 0x11000;
constexpr uint32_t kLeftMask = 0x88000;

using Stepper = int32_t (*)(GuestPtr<be_i32>, int32_t, uint8_t);

struct Axis {
  size_t cursor;
  size_t max;
  size_t wrap;
  Stepper step;
  uint32_t back_mask;
  uint32_t slot;
};

constexpr Axis kVertical{offsetof(UiScreen, vertical_cursor), offsetof(UiScreen, vertical_max),
                         offsetof(UiScreen, vertical_wrap), &tasks::StepMenuCursor, kUpMask, kScreenVerticalSlot};
constexpr Axis kHorizontal{offsetof(UiScreen, horizontal_cursor), offsetof(UiScreen, horizontal_max),
                           offsetof(UiScreen, horizontal_wrap), &tasks::StepMenuCursorHorizontal, kLeftMask,
                           kScreenHorizontalSlot};

// Steps the cursor until the screen's move operation accepts a position;
// refused positions are stepped over. True when a move was accepted;
// otherwise the cursor gets its old value back. A screen that refuses
// every position while the axis wraps would be stepped for ever, so the
// stepping ends after one full lap.
bool MoveAxis(UiScreenPtr screen, const Axis& axis) {
  const uint32_t base = screen.address();
  const int32_t max = *GuestRecord<be_i32>(base + axis.max);
  if (max <= 0) return false;
  const GuestPtr<be_i32> cursor(base + axis.cursor);
  const uint8_t wrap = *GuestRecord<uint8_t>(base + axis.wrap);
  const int32_t remembered = *cursor;
  for (int64_t steps = 0; steps <= int64_t{max}; ++steps) {
    if (!axis.step(cursor, max, wrap)) break;
    const int32_t direction = tasks::FindButtonMaskPress(axis.back_mask) >= 0 ? -1 : 1;
    if (CallVirtual<uint32_t>(base, axis.slot, direction) != 0u) return true;
  }
  *cursor = remembered;
  return false;
}

void PressButtons(UiScreenPtr screen) {
  const int32_t cancel = tasks::FindCancelPress();
  if (cancel >= 0) {
    CallVirtual(screen.address(), kScreenCancelSlot, cancel);
    return;
  }
  const int32_t confirm = tasks::FindConfirmPress();
  if (confirm >= 0) CallVirtual(screen.address(), kScreenConfirmSlot, confirm);
}

}  // namespace

uint32_t UiScreenHandleInput(UiScreenPtr screen) {
  if (!MoveAxis(screen, kVertical) && !MoveAxis(screen, kHorizontal)) PressButtons(screen);
  if (screen->text_id_a != kNoText) ScreenTextPanel(screen)->text = core::GetLocalizedText(screen->text_id_a);
  if (screen->text_id_b != kNoText) ScreenTextStrip(screen)->text = core::GetLocalizedText(screen->text_id_b);
  return 0;
}

}  // namespace korvend::ui
