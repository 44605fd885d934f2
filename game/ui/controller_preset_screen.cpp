#include "game/ui/controller_preset_screen.h"

#include "game/memory/memory_api.h"
#include "game/render/clear_word.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_animation.h"
#include "game/ui/image_constants_options.h"
#include "game/ui/options_main_menu.h"

namespace korvend::ui {
namespace {

constexpr int32_t kFirstRefusedRow = 4;
constexpr int32_t kSecondRefusedRow = 5;

bool PresetRefusesRow(int32_t preset, int32_t row) {
  return (preset == 0 || preset == 3) && (row == kFirstRefusedRow || row == kSecondRefusedRow);
}

}  // namespace

void ControllerPresetScreenConstruct(ControllerPresetPtr screen) {
  UiScreenConstruct(PresetBase(screen));
  screen->screen.base.class_table = kControllerPresetClass.address();
  render::ClearWord(GuestPtr<be_u32>(PresetLayout(screen).address()));
  ClearPanelHandles(PresetPanel(screen));
  UiArrowPairConstruct(PresetRowArrows(screen));
  UiArrowPairConstruct(PresetArrows(screen));
}

void ControllerPresetScreenDestruct(ControllerPresetPtr screen) {
  UiArrowPairDestruct(PresetArrows(screen));
  UiArrowPairDestruct(PresetRowArrows(screen));
  DestroyPanelObjects(PresetPanel(screen));
  scene::DestroySceneObject(PresetLayout(screen));
  UiScreenDelete(PresetBase(screen), 0);
}

void ControllerPresetScreenDelete(ControllerPresetPtr screen, uint32_t flags) {
  ControllerPresetScreenDestruct(screen);
  if (flags & 1) core::OperatorDelete(screen.address());
}

uint32_t ControllerPresetMoveV(ControllerPresetPtr screen, int32_t direction) {
  const int32_t row = screen->screen.vertical_cursor;
  if (row >= kControllerPresetRows) {
    screen->screen.horizontal_max = 0;
    screen->screen.horizontal_wrap = 0;
    return 1;
  }
  if (row < 0) return 0;
  const int32_t preset = screen->preset;
  const bool refused = PresetRefusesRow(preset, row);
  if (!refused && preset >= 0 && preset < kControllerPresetCount) {
    screen->screen.horizontal_max = kControllerButtonLast;
    screen->screen.horizontal_wrap = 1;
    screen->screen.horizontal_cursor = screen->maps[preset][row];
  }
  UiArrowPairEnable(PresetRowArrows(screen), -1, 1);
  UiArrowPairEnable(PresetRowArrows(screen), 1, 1);
  if (refused) return 0;
  return UiScreenMoveAccepted(PresetBase(screen), direction);
}

void ControllerPresetClose(ControllerPresetPtr screen) {
  UiScreenStopLabels(PresetBase(screen));
  CloseOrResetPanel(PresetPanel(screen));
  UiArrowPairHide(PresetRowArrows(screen));
  UiArrowPairHide(PresetArrows(screen));
  scene::SetSceneObjectAnimation(PresetLayout(screen), kPresetCloseStart.address(), kPresetCloseEnd.address());
  scene::SetSceneObjectLoop(PresetLayout(screen), 0);
}

}  // namespace korvend::ui
