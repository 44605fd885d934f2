/*
 * Runs a message box as a service: it is reset and filled by its owner, stepped until the player
 * confirms, then stripped of its panel objects and lines. The run step follows the panel's state,
 * so a confirm counts only once the intro is over. The result is held back until the service has
 * left the list.
 */
#include "game/ui/ui_label_set.h"

#include "game/core/service_manager.h"
#include "game/memory/memory_api.h"
#include "game/scene/scene_object.h"
#include "game/tasks/menu_input.h"
#include "game/ui/image_constants_ui.h"

namespace korvend::ui {
namespace {

constexpr uint32_t kLineCount = 3;
constexpr int32_t kLastAnswer = 1;

void EmptyLines(UiLabelSetPtr box) {
  for (uint32_t line = kLineCount; line-- > 0;) ShortStringClear(LabelSetLine(box, line));
}

}  // namespace

void UiLabelSetConstruct(UiLabelSetPtr box) {
  core::ConstructService(box.address());
  box->base.class_table = kUiLabelSetClass.address();
  // Both handles start empty; UiPanelInit creates the objects in the open step.
  box->panel.frame = scene::SceneObjectHandle();
  box->panel.highlight = scene::SceneObjectHandle();
  for (uint32_t line = 0; line < kLineCount; ++line) ShortStringInit(LabelSetLine(box, line));
}

void UiLabelSetDestruct(UiLabelSetPtr box) {
  EmptyLines(box);
  scene::DestroySceneObject(PanelHighlight(LabelSetPanel(box)));
  scene::DestroySceneObject(PanelFrame(LabelSetPanel(box)));
  core::DestructBaseObject(box.address());
}

void UiLabelSetDelete(UiLabelSetPtr box, uint32_t flags) {
  UiLabelSetDestruct(box);
  // Bit 0 also frees the memory, so it must stay clear for a box embedded in its owner.
  if (flags & 1) core::OperatorDelete(box.address());
}

void UiLabelSetReset(UiLabelSetPtr box) {
  box->size_request = 0;
  box->mode = 0;
  box->value = 0;
  box->message = 0;
  box->answered = 0;
  box->flag = 0;
  ShortStringAssign(LabelSetLine(box, 0), kLabelSetLine1.address());
  ShortStringAssign(LabelSetLine(box, 1), kLabelSetLine2.address());
  ShortStringAssign(LabelSetLine(box, 2), kLabelSetLine3.address());
}

void UiLabelSetSetValue(UiLabelSetPtr box, int32_t value) {
  // Must follow UiLabelSetReset, which would put mode and value back to 0.
  box->value = value;
  box->mode = 1;
}

int32_t UiLabelSetGetResult(UiLabelSetPtr box) {
  // A confirmed message gives 0, the value from the reset, because the cursor is not stepped in
  // mode 0.
  if (core::IsServiceListed(box.address()) || box->answered == 0) return -1;
  return box->value;
}

uint32_t UiLabelSetRun(UiLabelSetPtr box) {
  const UiPanelPtr panel = LabelSetPanel(box);
  UiPanelUpdate(panel);
  // Once answered, input is ignored and the step only waits for the outro to bring the panel back
  // to idle.
  if (box->answered != 0) return panel->state == kPanelIdle ? 1u : 0u;
  if (panel->state != kPanelOpen) return 0;
  // When the cursor step reports a change, the confirm check is skipped for this frame.
  if (box->mode != 0 &&
      tasks::StepMenuCursor(GuestPtr<be_i32>(box.address() + offsetof(UiLabelSet, value)), kLastAnswer, 0)) {
    return 0;
  }
  if (tasks::FindConfirmPress() >= 0) {
    box->answered = 1;
    UiPanelClose(panel);
  }
  return 0;
}

uint32_t UiLabelSetFinish(UiLabelSetPtr box) {
  UiPanelReset(LabelSetPanel(box));
  EmptyLines(box);
  return 1;
}

}  // namespace korvend::ui
