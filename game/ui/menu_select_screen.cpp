/*
 * Runs the entry selection as a service that drives two panel levels from the shared menu-result
 * record. Construct empties the object handles, Init gives them their models except for level
 * two's, Run returns 1 when the selection is over, and Finish destroys the objects. In Run the
 * record's state picks the level; that level hands the record to its input step and then acts on
 * what changed, starting animations and updating the arrows. The text panel is a service of its
 * own, started and stopped by the number level.
 */
#include "game/ui/menu_select_screen.h"

#include "game/core/system_state.h"
#include "game/core/service_manager.h"
#include "game/data/text_format.h"
#include "game/flow/key_table.h"
#include "game/memory/memory_api.h"
#include "game/scene/scene_nodes.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_animation.h"
#include "game/ui/image_constants_menu_select.h"
#include "game/ui/menu_result_screen.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "platform/crt/exit_handlers.h"

namespace korvend::ui {

GuestGlobal<MenuSelectScreen> gMenuSelectScreen{"MenuSelectScreen", PinnedAt{0x825B95D8}};

namespace {

constexpr uint32_t kAllNodes = 0;
constexpr uint32_t kNameBufferSize = 32;

using scene::SceneHandlePtr;

SceneHandlePtr BaseObject(MenuSelectScreenPtr s) { return MenuSelectHandle(s, offsetof(MenuSelectScreen, base_object)); }
SceneHandlePtr LevelOne(MenuSelectScreenPtr s) { return MenuSelectHandle(s, offsetof(MenuSelectScreen, level_one)); }
SceneHandlePtr LevelTwo(MenuSelectScreenPtr s) { return MenuSelectHandle(s, offsetof(MenuSelectScreen, level_two)); }
SceneHandlePtr Number(MenuSelectScreenPtr s) { return MenuSelectHandle(s, offsetof(MenuSelectScreen, number)); }
SceneHandlePtr Cursor(MenuSelectScreenPtr s) { return MenuSelectHandle(s, offsetof(MenuSelectScreen, cursor)); }

// Create, advance and destroy walk this list, so a handle added to the screen must be added here
// too. Destruct goes through it backwards.
constexpr size_t kHandles[] = {offsetof(MenuSelectScreen, base_object), offsetof(MenuSelectScreen, level_one),
                               offsetof(MenuSelectScreen, level_two), offsetof(MenuSelectScreen, number),
                               offsetof(MenuSelectScreen, cursor)};

uint32_t Animation(int32_t i) { return kMenuSelectAnimations.address() + static_cast<uint32_t>(i) * sizeof(UiName); }

void SetLooping(SceneHandlePtr handle) {
  scene::SetSceneObjectAnimations(handle, Animation(0), Animation(1), Animation(2), Animation(3));
  scene::SetSceneObjectLoop(handle, 1);
}

void CreateLooping(SceneHandlePtr handle, uint32_t model, uint32_t node) {
  scene::CreateSceneObjectWithAnimations(handle, model, node, Animation(0), Animation(1), Animation(2), Animation(3),
                                         *kMenuSelectLayer);
  scene::SetSceneObjectLoop(handle, 1);
}

// Looping is turned off so that the animation can come to an end, which StillLeaving waits for.
void PlayLeaving(SceneHandlePtr handle) {
  const uint32_t names = kMenuSelectLeaveAnimations.address();
  scene::SetSceneObjectAnimation(handle, names, names + sizeof(UiName));
  scene::SetSceneObjectLoop(handle, 0);
}

void PlayReturning(SceneHandlePtr handle) {
  const uint32_t names = kMenuSelectReturnAnimations.address();
  scene::SetSceneObjectAnimations(handle, names, names + sizeof(UiName), Animation(2), Animation(3));
  scene::SetSceneObjectLoop(handle, 1);
}

// The number as the display's two labels.
void ShowNumber(MenuSelectScreenPtr screen, int32_t number) {
  // Animation names are passed as guest addresses, so both labels are formatted into guest stack
  // memory, 32 bytes apiece.
  GuestStackScratch names(2 * kNameBufferSize);
  data::FormatToBuffer(names.address(), kNameBufferSize, kMenuSelectNumberStart.address(), number);
  data::FormatToBuffer(names.address() + kNameBufferSize, kNameBufferSize, kMenuSelectNumberEnd.address(), number);
  scene::SetSceneObjectAnimation(Number(screen), names.address(), names.address() + kNameBufferSize);
}

// With a range of 0..4, number 0 enables just the right arrow, 2 both and 4 just the left.
void SetArrows(MenuSelectScreenPtr screen, const MenuResultRecord& r) {
  const int32_t number = r.number;
  const int32_t low = MenuNumberMin(r.primary, r.secondary);
  const int32_t high = MenuNumberMax(r.primary, r.secondary);
  UiArrowPairEnable(MenuSelectArrows(screen), -1, low < number ? 1u : 0u);
  UiArrowPairEnable(MenuSelectArrows(screen), 1, number < high ? 1u : 0u);
}

void EnterNumberLevel(MenuSelectScreenPtr screen, const MenuResultRecord& r) {
  // Created on the first visit. After a cancel back to level one the object is not destroyed, so a
  // later confirm can just restart its animations.
  if (scene::IsSceneObjectActive(LevelTwo(screen)) == 0) {
    scene::CreateSceneObjectWithNode(LevelTwo(screen), flow::LookupKeyTable(kMenuSelectPanelKey),
                                     kMenuSelectLevelTwoNode.address(), *kMenuSelectLayer);
  }
  SetLooping(LevelTwo(screen));
  ShowNumber(screen, r.number);
  scene::SetSceneObjectNodeFlag(Number(screen), kAllNodes, 0);
  SetArrows(screen, r);
  const UiTextPanelPtr text = MenuSelectText(screen);
  core::StartService(text.address(), kMenuSelectTextPanelName.address());
  text->text = core::GetLocalizedText(kMenuSelectNumberText);
  text->depth = kMenuSelectTextPanelDepth;
}

void RunEntryLevel(MenuSelectScreenPtr screen, MenuResultPtr record) {
  // After a cancel from level two the text panel may still be closing. Input waits until it has
  // left the service list, so that EnterNumberLevel does not start it while it is listed.
  if (core::IsServiceListed(MenuSelectText(screen).address())) return;
  MenuEntryInput(record);
  if (record->state == kMenuResultChoosing) return;
  PlayLeaving(LevelOne(screen));
  if (record->state == kMenuResultNumber) EnterNumberLevel(screen, *record);
}

void RunNumberLevel(MenuSelectScreenPtr screen, MenuResultPtr record) {
  const int32_t before = record->number;
  MenuNumberInput(record);
  if (record->state == kMenuResultNumber) {
    // Labels and arrows are touched just on a new number: going from 3 to 2 nudges the left arrow.
    if (record->number == before) return;
    ShowNumber(screen, record->number);
    UiArrowPairNudge(MenuSelectArrows(screen), record->number < before ? -1 : 1);
    SetArrows(screen, *record);
    return;
  }
  PlayLeaving(LevelTwo(screen));
  scene::SetSceneObjectNodeFlag(Number(screen), kAllNodes, 1);
  UiArrowPairHide(MenuSelectArrows(screen));
  core::StopService(MenuSelectText(screen).address());
  // Level one returns after a cancel; after a confirm it stays away and Run waits for level two to
  // leave.
  if (record->state == kMenuResultChoosing) PlayReturning(LevelOne(screen));
}

// An inactive object counts as done. Level two has no model until an entry with a number range is
// confirmed, and it must not hold up the end of a cancel on level one.
bool StillLeaving(SceneHandlePtr handle) {
  return scene::IsSceneObjectActive(handle) != 0 && scene::IsSceneObjectAnimationDone(handle) == 0;
}

}  // namespace

void MenuSelectScreenConstruct(MenuSelectScreenPtr screen) {
  core::ConstructService(screen.address());
  screen->base.class_table = kMenuSelectScreenClass.address();
  for (size_t offset : kHandles) *MenuSelectHandle(screen, offset) = scene::SceneObjectHandle();
  UiArrowPairConstruct(MenuSelectArrows(screen));
  ConstructUiTextPanel(MenuSelectText(screen));
}

// Takes the members down in reverse order of construction; the text panel's highlight and frame go
// before its base object.
void MenuSelectScreenDestruct(MenuSelectScreenPtr screen) {
  const UiTextPanelPtr text = MenuSelectText(screen);
  scene::DestroySceneObject(PanelHighlight(TextPanelPanel(text)));
  scene::DestroySceneObject(PanelFrame(TextPanelPanel(text)));
  core::DestructBaseObject(text.address());
  UiArrowPairDestruct(MenuSelectArrows(screen));
  for (size_t i = std::size(kHandles); i-- > 0;) scene::DestroySceneObject(MenuSelectHandle(screen, kHandles[i]));
  core::DestructBaseObject(screen.address());
}

void MenuSelectScreenDelete(MenuSelectScreenPtr screen, uint32_t flags) {
  MenuSelectScreenDestruct(screen);
  // Bit 0 asks for the memory to be freed. The global screen must be deleted without it, as its
  // memory is pinned and not from the heap.
  if (flags & 1) core::OperatorDelete(screen.address());
}

uint32_t MenuSelectScreenInit(MenuSelectScreenPtr screen) {
  for (size_t offset : kHandles) scene::CreateSceneObject(MenuSelectHandle(screen, offset));
  scene::CreateSceneObjectWithNode(BaseObject(screen), kMenuSelectObjectModel, kMenuSelectBaseNode.address(),
                                   *kMenuSelectLayer);
  scene::SetSceneObjectLoop(BaseObject(screen), 1);
  const uint32_t panels = flow::LookupKeyTable(kMenuSelectPanelKey);
  CreateLooping(LevelOne(screen), panels, kMenuSelectLevelOneNode.address());
  scene::CreateSceneObjectWithNode(Number(screen), panels, kMenuSelectNumberNode.address(), *kMenuSelectLayer);
  scene::SetSceneObjectLoop(Number(screen), 1);
  scene::SetSceneObjectNodeFlag(Number(screen), kAllNodes, 1);
  CreateLooping(Cursor(screen), kMenuSelectObjectModel, kMenuSelectCursorNode.address());
  UiArrowPairOpen(MenuSelectArrows(screen));
  UiTextPanelResetParams(MenuSelectText(screen));
  return 1;
}

uint32_t MenuSelectScreenRun(MenuSelectScreenPtr screen) {
  // Animations move before input is read, so one started by a press is first advanced in the next
  // call.
  for (size_t offset : kHandles) scene::AdvanceSceneObjectAnimation(MenuSelectHandle(screen, offset));
  UiArrowPairAdvance(MenuSelectArrows(screen));
  const MenuResultPtr record(gMenuResult.address());
  switch (record->state) {
    case kMenuResultChoosing:
      RunEntryLevel(screen, record);
      return 0;
    case kMenuResultNumber:
      RunNumberLevel(screen, record);
      return 0;
    default:
      // Reached in the call after the cancel or confirm at the earliest, as the two cases above
      // return 0 even when they changed the state.
      return StillLeaving(LevelOne(screen)) || StillLeaving(LevelTwo(screen)) ? 0u : 1u;
  }
}

uint32_t MenuSelectScreenFinish(MenuSelectScreenPtr screen) {
  for (size_t offset : kHandles) scene::DestroySceneObject(MenuSelectHandle(screen, offset));
  UiArrowPairRelease(MenuSelectArrows(screen));
  UiTextPanelCloseNow(MenuSelectText(screen));
  return 1;
}

// The record is not reset here. If it still holds 2 or 4, Run goes to its default branch and reads
// no input.
void OpenMenuScreenService() { core::StartService(gMenuSelectScreen.address(), kMenuSelectScreenName.address()); }

void StopMenuScreenService() { core::StopService(gMenuSelectScreen.address()); }

void InitMenuSelectScreenRow() {
  MenuSelectScreenConstruct(MenuSelectScreenPtr(gMenuSelectScreen.address()));
  // Registered after construction, so the exit stub finds a constructed screen to take down.
  crt::atexit(GuestAddressOf<&ExitMenuSelectScreen>());
}

void ExitMenuSelectScreen() { MenuSelectScreenDestruct(MenuSelectScreenPtr(gMenuSelectScreen.address())); }

}  // namespace korvend::ui
