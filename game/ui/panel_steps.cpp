/*
 * Small panel operations shared by the screens, built on the panel's own close and reset.
 */
#include "game/ui/panel_steps.h"

#include "game/render/clear_word.h"
#include "game/scene/scene_object.h"
#include "game/tasks/menu_input.h"

namespace korvend::ui {

void CloseOrResetPanel(UiPanelPtr panel) {
  if (UiPanelClose(panel) == 0u) UiPanelReset(panel);
}

void ClearPanelHandles(UiPanelPtr panel) {
  render::ClearWord(GuestPtr<be_u32>(PanelFrame(panel).address()));
  render::ClearWord(GuestPtr<be_u32>(PanelHighlight(panel).address()));
}

void DestroyPanelObjects(UiPanelPtr panel) {
  scene::DestroySceneObject(PanelHighlight(panel));
  scene::DestroySceneObject(PanelFrame(panel));
}

void CountDownNotice(be_i32& frames, UiPanelPtr panel) {
  if (tasks::FindConfirmPress() >= 0) frames = 0;
  // A press set the count to 0, so this makes it -1 and closes at once; a count of 1 lasts one
  // more frame.
  frames = frames - 1;
  if (frames < 0) {
    // Holding -1 stops the count from falling further on later calls.
    frames = -1;
    CloseOrResetPanel(panel);
  }
}

}  // namespace korvend::ui
