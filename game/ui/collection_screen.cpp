/*
 * Runs a grid screen as a service, with a second panel that announces a completed set of items.
 * Init opens the grid and compares the saved record's item_mask with second_mask, which holds the
 * items as of the last look. Run moves both panels and both scene objects and lets input through
 * only when no announcement is up and the screen is not closing. Cancel starts the closing, Run
 * reports 1 when labels and panels are idle, and Finish stores the new mask, so that an
 * announcement does not come again.
 */
#include "game/ui/collection_screen.h"

#include "game/audio/sound_calls.h"
#include "game/core/service_manager.h"
#include "game/memory/memory_api.h"
#include "game/render/clear_word.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_animation.h"
#include "game/settings/settings_block.h"
#include "game/settings/user_settings_io.h"
#include "game/ui/image_constants_front_end.h"
#include "game/ui/image_constants_results.h"
#include "game/ui/panel_steps.h"
#include "game/ui/result_record.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "platform/crt/exit_handlers.h"
#include "platform/runtime/logging.h"

namespace korvend::ui {

GuestGlobal<CollectionScreen> gCollectionScreen{"CollectionScreen", PinnedAt{0x825B57F4}};

namespace {

constexpr int32_t kPanelValue = 13;
constexpr int32_t kGridKind = 26;
constexpr int32_t kCompleteValue = 16;
constexpr int32_t kCompleteKind = 25;
constexpr uint32_t kCompleteSound = 0x10042;
constexpr uint32_t kCompleteUserBit = 14;
constexpr int32_t kCurrentUser = -1;
constexpr int32_t kHelpText = 218;
constexpr int32_t kLegendText = 5;

CollectionScreenPtr Screen() { return CollectionScreenPtr(gCollectionScreen.address()); }

// Overwrites the word without destroying an object it may refer to, so it suits only a handle that
// owns nothing yet.
void ClearHandle(scene::SceneHandlePtr handle) { render::ClearWord(GuestPtr<be_u32>(handle.address())); }

void CreateObjects(CollectionScreenPtr screen) {
  const scene::SceneHandlePtr highlight = CollectionHighlight(screen);
  const scene::SceneHandlePtr cursor = CollectionCursor(screen);
  scene::CreateSceneObject(highlight);
  scene::CreateSceneObject(cursor);
  scene::CreateSceneObjectWithNode(highlight, kCollectionHighlightModel, kCollectionHighlightNode.address(),
                                   *kCollectionObjectLayer);
  scene::SetSceneObjectLoop(highlight, 1);
  // The four animation names lie one after the other from this address, each sizeof(UiName) long.
  const uint32_t names = kCollectionCursorAnimations.address();
  scene::CreateSceneObjectWithAnimations(cursor, kCollectionCursorModel, kCollectionCursorNode.address(), names,
                                         names + sizeof(UiName), names + 2 * sizeof(UiName),
                                         names + 3 * sizeof(UiName), *kCollectionObjectLayer);
  scene::SetSceneObjectLoop(cursor, 1);
}

// The announcement when the last item has come since the last look.
void AnnounceCompletion(CollectionScreenPtr screen) {
  const ResultRecord& best = *settings::GetSettingsRecordB();
  // Equal masks mean nothing has come since the last look. With item_mask 7 and second_mask 3
  // there is something new, and the next test decides whether the set is complete.
  if (best.item_mask.get() == best.second_mask.get()) return;
  if (ResultRecordHasAllItems(settings::GetSettingsRecordB().address()) == 0u) return;
  const UiPanelPtr panel = CollectionCompletePanel(screen);
  UiPanelSetValue(panel, kCompleteValue);
  UiPanelOpen(panel, kCompleteKind, 0);
  audio::PlaySound(kCompleteSound);
  // A timer of 0 or more is what makes Run hold back the input while the notice shows.
  screen->timer = kCollectionAnnouncementFrames;
  settings::AwardUserBit(kCompleteUserBit, kCurrentUser);
}

}  // namespace

// The base comes first, then its class table is replaced by this screen's. The handles are cleared
// so that the destructor finds no stale values, even if the screen was not opened.
void CollectionScreenConstruct(CollectionScreenPtr screen) {
  UiScreenConstruct(CollectionBase(screen));
  screen->screen.base.class_table = kCollectionScreenClass.address();
  ClearHandle(CollectionHighlight(screen));
  ClearHandle(CollectionCursor(screen));
  ClearPanelHandles(CollectionPanel(screen));
  ClearPanelHandles(CollectionCompletePanel(screen));
}

// Goes through the parts in the reverse of their construction and leaves the memory alone; flags
// of 0 keep the base from freeing it too.
void CollectionScreenDestruct(CollectionScreenPtr screen) {
  DestroyPanelObjects(CollectionCompletePanel(screen));
  DestroyPanelObjects(CollectionPanel(screen));
  scene::DestroySceneObject(CollectionCursor(screen));
  scene::DestroySceneObject(CollectionHighlight(screen));
  UiScreenDelete(CollectionBase(screen), 0);
}

void CollectionScreenDelete(CollectionScreenPtr screen, uint32_t flags) {
  CollectionScreenDestruct(screen);
  // Bit 0 frees the record, so it is not for the global screen, whose exit stub calls the
  // destructor directly.
  if (flags & 1) core::OperatorDelete(screen.address());
}

uint32_t CollectionScreenInit(CollectionScreenPtr screen) {
  const UiScreenPtr base = CollectionBase(screen);
  UiScreenOpenWrappingGrid(base, kCollectionLastRow, kCollectionLastColumn);
  base->vertical_cursor = 0;
  base->horizontal_cursor = 0;
  const UiPanelPtr panel = CollectionPanel(screen);
  UiPanelInit(panel);
  UiPanelSetValue(panel, kPanelValue);
  UiPanelOpen(panel, kGridKind, 0);
  screen->closing = 0;
  UiPanelInit(CollectionCompletePanel(screen));
  // This and the panel's init must precede AnnounceCompletion, which may open that panel and set
  // the timer; in the other order the notice would be lost.
  screen->timer = -1;
  AnnounceCompletion(screen);
  CreateObjects(screen);
  return 1;
}

uint32_t CollectionScreenRun(CollectionScreenPtr screen) {
  const UiScreenPtr base = CollectionBase(screen);
  UiPanelUpdate(CollectionPanel(screen));
  UiPanelUpdate(CollectionCompletePanel(screen));
  scene::AdvanceSceneObjectAnimation(CollectionHighlight(screen));
  scene::AdvanceSceneObjectAnimation(CollectionCursor(screen));
  // Both texts are cleared on each run and set again only where input is taken, so they vanish
  // during the announcement and while closing.
  UiScreenSetTextA(base, kNoText);
  UiScreenSetTextB(base, kNoText);
  // Worked out before the input is handled, so a cancel in this run can affect the result on the
  // next run at the earliest.
  const bool done = UiScreenLabelsBusy(base) == 0u && UiPanelIsIdle(CollectionPanel(screen)) != 0u &&
                    UiPanelIsIdle(CollectionCompletePanel(screen)) != 0u;
  if (screen->closing == 0) {
    // A negative timer means no announcement, and Init's -1 gives input from the first run.
    if (screen->timer < 0) {
      UiScreenHandleInput(base);
      UiScreenSetTextA(base, kHelpText);
      UiScreenSetTextB(base, kLegendText);
    } else {
      CountDownNotice(screen->timer, CollectionCompletePanel(screen));
    }
  }
  return done ? 1u : 0u;
}

uint32_t CollectionScreenFinish(CollectionScreenPtr screen) {
  UiScreenStopLabelsAndReset(CollectionBase(screen));
  UiPanelReset(CollectionPanel(screen));
  UiPanelReset(CollectionCompletePanel(screen));
  scene::DestroySceneObject(CollectionHighlight(screen));
  scene::DestroySceneObject(CollectionCursor(screen));
  // The record is changed in a scratch copy and handed back through the setter, not edited in
  // place.
  GuestStackScratch scratch(sizeof(ResultRecord));
  const ResultRecordPtr copy(scratch.address());
  *copy = *settings::GetSettingsRecordB();
  // Settings are written only when the masks differ, so a visit with nothing new causes no save.
  if (copy->second_mask.get() != copy->item_mask.get()) {
    copy->second_mask = copy->item_mask.get();
    settings::SetSettingsRecordB(copy);
    settings::SaveUserSettings(1, kCurrentUser);
  }
  return 1;
}

// Expects the column to have moved already, and uses its new value to detect a wrap, which also
// changes the row.
uint32_t CollectionScreenMoveHorizontal(CollectionScreenPtr screen, int32_t direction) {
  UiScreen& base = screen->screen;
  // A move left that ends on the last column can only have wrapped from column 0, so the row goes
  // up by one; from row 0 it goes to the last row.
  if (direction < 0 && base.horizontal_cursor == base.horizontal_max) {
    const int32_t row = base.vertical_cursor - 1;
    base.vertical_cursor = row < 0 ? base.vertical_max.get() : row;
  } else if (direction > 0 && base.horizontal_cursor == 0) {
    // A move right that ends on column 0 has wrapped, so the row goes down by one. With
    // vertical_max 3, row 3 gives 4, which is past the end and becomes 0.
    const int32_t row = base.vertical_cursor + 1;
    base.vertical_cursor = row > base.vertical_max ? 0 : row;
  }
  return UiScreenMoveAccepted(CollectionBase(screen), direction);
}

void CollectionScreenClose(CollectionScreenPtr screen) {
  UiScreenStopLabels(CollectionBase(screen));
  CloseOrResetPanel(CollectionPanel(screen));
  CloseOrResetPanel(CollectionCompletePanel(screen));
  // The objects are only reset here: Run goes on advancing them until the panels are idle, and
  // Finish destroys them.
  scene::ResetSceneObject(CollectionHighlight(screen));
  scene::ResetSceneObject(CollectionCursor(screen));
}

void CollectionScreenCancel(CollectionScreenPtr screen, int32_t controller) {
  UiScreenCancelSound(CollectionBase(screen), controller);
  CollectionScreenClose(screen);
  // From here Run takes no more input and shows no texts, but keeps updating the panels until they
  // are idle.
  screen->closing = 1;
}

void CollectionScreenStart() {
  // A screen that is already listed is left as it is, so a second call does not restart it.
  if (core::IsServiceListed(gCollectionScreen.address())) return;
  // A failed start is only logged; the caller gets no result and can ask CollectionScreenIsBusy.
  if (!core::StartService(gCollectionScreen.address(), kCollectionScreenName.address())) {
    VELA_LOG("ui", spdlog::level::warn, "the collection screen could not be started");
  }
}

void CollectionScreenStop() { core::StopService(gCollectionScreen.address()); }
uint32_t CollectionScreenIsBusy() { return core::IsServiceBusy(gCollectionScreen.address()) ? 1u : 0u; }

void InitCollectionScreenRow() {
  CollectionScreenConstruct(Screen());
  // Registered after the construction, so the exit stub has a constructed screen to take down.
  crt::atexit(GuestAddressOf<&ExitCollectionScreen>());
}

void ExitCollectionScreen() { CollectionScreenDestruct(Screen()); }

}  // namespace korvend::ui
