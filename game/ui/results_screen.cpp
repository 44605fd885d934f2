/*
 * Runs a paged view of one result record as a single global service. A start call stores the
 * record's address, or 0 to let Init pick settings record B, and does nothing while the service is
 * still listed. Init sets the cursor limits, opens the panel and creates three scene objects,
 * which Run animates while it takes input. Confirm or cancel, depending on whether the overlay
 * shows results, begins the closing, and Finish then resets the panel and destroys the objects.
 */
#include "game/ui/panel_steps.h"
#include "game/ui/results_screen.h"

#include "game/core/service_manager.h"
#include "game/memory/memory_api.h"
#include "game/figures/task47_entries.h"
#include "game/render/clear_word.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_animation.h"
#include "game/settings/settings_block.h"
#include "game/ui/game_overlay.h"
#include "game/ui/image_constants_front_end.h"
#include "game/ui/image_constants_results.h"
#include "generated/default/function_table.h"
#include "platform/crt/exit_handlers.h"
#include "platform/runtime/logging.h"

namespace korvend::ui {

GuestGlobal<ResultsScreen> gResultsScreen{"ResultsScreen", PinnedAt{0x825B5664}};

namespace {

constexpr int32_t kPanelValue = 13;
constexpr int32_t kStageEndKind = 19;
constexpr int32_t kMenuKind = 20;
constexpr uint32_t kTask47Key = 4;
constexpr int32_t kStageEndLegend = 28;
constexpr int32_t kMenuLegend = 5;
constexpr uint32_t kWrappingRow = 2;
constexpr int32_t kLastPageRow = 1;

ResultsScreenPtr Screen() { return ResultsScreenPtr(gResultsScreen.address()); }

// A page outside 0..14 counts as kind 0, the kind with a single row, and never indexes the table.
uint32_t ColumnKind(int32_t page) {
  if (page < 0 || page > kResultsLastPage) return 0;
  return (*ResultsColumnTable)[static_cast<size_t>(page)].get();
}

void ClearHandle(scene::SceneHandlePtr handle) { render::ClearWord(GuestPtr<be_u32>(handle.address())); }

void CreateWithAnimations(scene::SceneHandlePtr handle, uint32_t model, uint32_t node) {
  // Four consecutive names are passed from here, so the table must hold at least four UiName
  // entries.
  const uint32_t names = kResultsObjectAnimations.address();
  scene::CreateSceneObjectWithAnimations(handle, model, node, names, names + sizeof(UiName), names + 2 * sizeof(UiName),
                                         names + 3 * sizeof(UiName), *kResultsObjectLayer);
  scene::SetSceneObjectLoop(handle, 1);
}

void Start(uint32_t record) {
  // Checked before the record is written, so a second start cannot swap the record under a screen
  // that is already listed.
  if (core::IsServiceListed(gResultsScreen.address())) return;
  // Stored ahead of the start because Init reads it to choose between this record and the saved
  // best.
  gResultsScreen->record = record;
  if (!core::StartService(gResultsScreen.address(), kResultsScreenName.address())) {
    VELA_LOG("ui", spdlog::level::warn, "the results screen could not be started");
  }
}

}  // namespace

void ResultsScreenConstruct(ResultsScreenPtr screen) {
  UiScreenConstruct(ResultsBase(screen));
  screen->screen.base.class_table = kResultsScreenClass.address();
  // The five handles are cleared because ResultsScreenDestruct destroys them all, even on a screen
  // whose Init never ran.
  ClearHandle(ResultsBadge(screen));
  ClearHandle(ResultsBackground(screen));
  ClearHandle(ResultsRowCursor(screen));
  ClearHandle(PanelFrame(ResultsPanel(screen)));
  ClearHandle(PanelHighlight(ResultsPanel(screen)));
  screen->record = 0u;
}

void ResultsScreenDestruct(ResultsScreenPtr screen) {
  scene::DestroySceneObject(PanelHighlight(ResultsPanel(screen)));
  scene::DestroySceneObject(PanelFrame(ResultsPanel(screen)));
  scene::DestroySceneObject(ResultsRowCursor(screen));
  scene::DestroySceneObject(ResultsBackground(screen));
  scene::DestroySceneObject(ResultsBadge(screen));
  UiScreenDelete(ResultsBase(screen), 0);
}

void ResultsScreenDelete(ResultsScreenPtr screen, uint32_t flags) {
  ResultsScreenDestruct(screen);
  if (flags & 1) core::OperatorDelete(screen.address());
}

uint32_t ResultsScreenInit(ResultsScreenPtr screen) {
  const UiScreenPtr base = ResultsBase(screen);
  UiScreenShowLabelA(base, 0);
  UiScreenShowLabelB(base, 1);
  UiScreenStartLabels(base);
  // The first page starts as a single row without wrap; ResultsScreenMoveHorizontal sets the row
  // limits anew for the page it finds in horizontal_cursor.
  base->vertical_max = 0;
  base->vertical_wrap = 0;
  base->horizontal_max = kResultsLastPage;
  base->horizontal_wrap = 0;
  base->vertical_cursor = 0;
  base->horizontal_cursor = 0;
  const UiPanelPtr panel = ResultsPanel(screen);
  UiPanelInit(panel);
  UiPanelSetValue(panel, kPanelValue);
  UiPanelOpen(panel, GameOverlayShowsResults() != 0u ? kStageEndKind : kMenuKind, 0);
  screen->closing = 0;
  bool new_best = false;
  const ResultRecordPtr best = settings::GetSettingsRecordB();
  if (screen->record == 0u) {
    screen->record = best.address();
  } else {
    // The test is strict and needs the saved best as it was before this result: against a saved
    // 5000, a new 5000 gets no badge and 5001 does. A screen opened on the saved best itself skips
    // the test.
    new_best = best->values[2].get() < ResultRecordPtr(screen->record)->values[2].get();
  }
  // The badge is created even without a new best, only without a model, so the later steps can
  // treat all three objects alike.
  scene::CreateSceneObject(ResultsBadge(screen));
  scene::CreateSceneObject(ResultsBackground(screen));
  scene::CreateSceneObject(ResultsRowCursor(screen));
  if (new_best) CreateWithAnimations(ResultsBadge(screen), kResultsBadgeModel, kResultsBadgeNode.address());
  scene::CreateSceneObjectWithNode(ResultsBackground(screen), kResultsObjectModel, kResultsBackgroundNode.address(),
                                   *kResultsObjectLayer);
  scene::SetSceneObjectLoop(ResultsBackground(screen), 1);
  CreateWithAnimations(ResultsRowCursor(screen), kResultsObjectModel, kResultsCursorNode.address());
  figures::StartTask47Entry(kTask47Key);
  return 1;
}

uint32_t ResultsScreenRun(ResultsScreenPtr screen) {
  const UiScreenPtr base = ResultsBase(screen);
  UiPanelUpdate(ResultsPanel(screen));
  scene::AdvanceSceneObjectAnimation(ResultsBadge(screen));
  scene::AdvanceSceneObjectAnimation(ResultsBackground(screen));
  scene::AdvanceSceneObjectAnimation(ResultsRowCursor(screen));
  // Both texts are emptied on each pass and the legend is set again only while the screen is not
  // closing, so it disappears once closing begins.
  UiScreenSetTextA(base, kNoText);
  UiScreenSetTextB(base, kNoText);
  // Worked out before input is handled, so a close begun in this pass cannot change this pass's
  // return value.
  const bool done = UiScreenLabelsBusy(base) == 0u && UiPanelIsIdle(ResultsPanel(screen)) != 0u;
  // Once closing is set no further input is handled here, which keeps a repeated press from
  // closing the screen twice.
  if (screen->closing == 0) {
    UiScreenHandleInput(base);
    UiScreenSetTextB(base, GameOverlayShowsResults() != 0u ? kStageEndLegend : kMenuLegend);
  }
  return done ? 1u : 0u;
}

uint32_t ResultsScreenFinish(ResultsScreenPtr screen) {
  UiScreenStopLabelsAndReset(ResultsBase(screen));
  UiPanelReset(ResultsPanel(screen));
  scene::DestroySceneObject(ResultsBadge(screen));
  scene::DestroySceneObject(ResultsBackground(screen));
  scene::DestroySceneObject(ResultsRowCursor(screen));
  // Uses the same key as the StartTask47Entry call in Init.
  figures::MarkTask47Entry(kTask47Key);
  return 1;
}

uint32_t ResultsScreenMoveVertical(ResultsScreenPtr screen, int32_t direction) {
  const int32_t row = screen->screen.vertical_cursor;
  // These pages have vertical_wrap set to 1, yet this step turns away moves at either end row.
  // Direction 0 counts as down: refused on row 1, passed on row 0.
  if (ColumnKind(screen->screen.horizontal_cursor) == kWrappingRow) {
    if (row == 0 && direction < 0) return 0;
    if (row == 1 && direction >= 0) return 0;
  }
  return UiScreenMoveAccepted(ResultsBase(screen), direction);
}

// Treats horizontal_cursor as the page being entered and page - direction as the one just left, so
// it relies on the cursor having moved already.
uint32_t ResultsScreenMoveHorizontal(ResultsScreenPtr screen, int32_t direction) {
  UiScreen& base = screen->screen;
  const int32_t page = base.horizontal_cursor;
  const uint32_t kind = ColumnKind(page);
  if (kind == 0u) {
    base.vertical_cursor = 0;
    base.vertical_max = 0;
    base.vertical_wrap = 0;
  } else {
    // The current row survives if there is no record, or if the key is negative and neither case
    // below resets it.
    int32_t row = base.vertical_cursor;
    if (screen->record != 0u) {
      // A saved key that is no row of the page (0 or 1) puts the cursor on row 0.
      const int32_t key = ResultRecordPtr(screen->record)->entries[page].key;
      if (key > kLastPageRow) {
        row = 0;
      } else if (key >= 0) {
        row = key;
      } else if (kind == kWrappingRow) {
        row = 0;
      } else if (page > 0 && page < kResultsLastPage && ColumnKind(page - direction) == kWrappingRow) {
        // With a negative key, the row is also dropped when the page just left was a wrapping one:
        // entering page 6 with direction 1 looks at page 5. Pages 0 and 14 are left out of this
        // test and keep the row.
        row = 0;
      }
    }
    base.vertical_cursor = row;
    base.vertical_max = 1;
    base.vertical_wrap = kind == kWrappingRow ? 1 : 0;
  }
  return UiScreenMoveAccepted(ResultsBase(screen), direction);
}

// Only begins the closing: the handles stay for Run to advance and for Finish to destroy. Setting
// the closing flag is left to the callers.
void ResultsScreenClose(ResultsScreenPtr screen) {
  UiScreenStopLabels(ResultsBase(screen));
  CloseOrResetPanel(ResultsPanel(screen));
  scene::ResetSceneObject(ResultsBadge(screen));
  scene::ResetSceneObject(ResultsBackground(screen));
  scene::ResetSceneObject(ResultsRowCursor(screen));
}

void ResultsScreenCancel(ResultsScreenPtr screen, int32_t controller) {
  // While the overlay shows results the press is dropped before the sound, since only confirm
  // leaves the screen then.
  if (GameOverlayShowsResults() != 0u) return;
  UiScreenCancelSound(ResultsBase(screen), controller);
  ResultsScreenClose(screen);
  screen->closing = 1;
}

void ResultsScreenConfirm(ResultsScreenPtr screen, int32_t controller) {
  if (GameOverlayShowsResults() == 0u) return;
  UiScreenConfirm(ResultsBase(screen), controller);
  ResultsScreenClose(screen);
  screen->closing = 1;
}

void ResultsScreenStartFromMenu() { Start(0u); }
void ResultsScreenStartWithRecord(uint32_t record) { Start(record); }
void ResultsScreenStop() { core::StopService(gResultsScreen.address()); }
uint32_t ResultsScreenIsBusy() { return core::IsServiceBusy(gResultsScreen.address()) ? 1u : 0u; }
// After a start from the menu this is 0 until Init puts the saved best's address in its place.
uint32_t ResultsScreenGetRecord() { return gResultsScreen->record; }

void InitResultsScreenRow() {
  ResultsScreenConstruct(Screen());
  crt::atexit(GuestAddressOf<&ExitResultsScreen>());
}

void ExitResultsScreen() { ResultsScreenDestruct(Screen()); }

}  // namespace korvend::ui
