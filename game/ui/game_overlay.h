#pragma once
// The game overlay: the service that carries a stage's results from play to
// the front end. While a stage is played the gameplay code pushes nine
// values, up to fifteen entries and the collected items into its result
// record; when the stage is over and the front end asks it to stop, its run
// step shows the results screen on that record, merges the record into the
// saved best record (settings record B), posts the statistics write with a
// message panel, runs the ranking service and saves when the best record
// changed.

#include "game/core/service_object.h"
#include "game/ui/result_record.h"
#include "game/ui/ui_label_set.h"
#include "game/ui/ui_panel.h"
#include "game/ui/ui_text_members.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstddef>
#include <cstdint>

namespace korvend::ui {

enum GameOverlayState : int32_t {
  kOverlayWaiting = 0,
  kOverlayAbandoned = 1,
  kOverlayCollecting = 2,
  kOverlayResultsComplete = 3,
  kOverlayResultsShown = 4,
  kOverlayStatsPending = 5,
  kOverlayStatsPendingB = 6,
  kOverlayRankingRunning = 7,
  kOverlayBoxWaiting = 8,
  kOverlaySave = 9,
  kOverlaySaveWait = 10,
};

struct GameOverlay {
  core::ServiceObject base;
  be_i32 state;
  uint8_t stop_requested;
  uint8_t record_changed;
  uint8_t pad_82[2];
  UiLabelSet box;
  UiTextStrip strip;
  UiPanel panel;
  ResultRecord record;
};
// The object's last word (0x825B5660) is the service-manager holder of row
// 0x824FA2B8, pinned on its own.
KORVEND_RECORD_SIZE(GameOverlay, 756);
KORVEND_FIELD_AT(GameOverlay, state, 76);
KORVEND_FIELD_AT(GameOverlay, stop_requested, 80);
KORVEND_FIELD_AT(GameOverlay, record_changed, 81);
KORVEND_FIELD_AT(GameOverlay, box, 84);
KORVEND_FIELD_AT(GameOverlay, strip, 316);
KORVEND_FIELD_AT(GameOverlay, panel, 412);
KORVEND_FIELD_AT(GameOverlay, record, 448);

using GameOverlayPtr = GuestPtr<GameOverlay>;

inline UiPanelPtr OverlayPanel(GameOverlayPtr overlay) {
  return UiPanelPtr(overlay.address() + offsetof(GameOverlay, panel));
}
inline ResultRecordPtr OverlayRecord(GameOverlayPtr overlay) {
  return ResultRecordPtr(overlay.address() + offsetof(GameOverlay, record));
}

extern GuestGlobal<GameOverlay> gGameOverlay;  // 0x825B536C

void GameOverlayConstruct(GameOverlayPtr overlay);  // 0x8214D020
// Class steps.
void GameOverlayDelete(GameOverlayPtr overlay, uint32_t flags);
uint32_t GameOverlayInit(GameOverlayPtr overlay);
uint32_t GameOverlayRun(GameOverlayPtr overlay);
uint32_t GameOverlayFinish(GameOverlayPtr overlay);
void GameOverlayDraw(GameOverlayPtr overlay);

// The entries on the one overlay.
void GameOverlayStart();
void StopGameOverlay();  // 0x8214A538
uint32_t GameOverlayIsBusy();
// In state 2 only: the nine values, then state 3.
void GameOverlaySetValues(uint32_t v1, uint32_t v2, uint32_t v3, uint32_t v4, uint32_t v5, uint32_t v6, uint32_t v7,
                          uint32_t v8, uint32_t v9);
// In state 2 only: entry `index` (0..14; another index is ignored and logged).
void GameOverlaySetEntry(int32_t index, int32_t key, uint32_t value, uint32_t third);
// In state 2 only: a non-zero word n of the 32 at `items` sets item n.
void GameOverlaySetCollectedItems(uint32_t items);
// Whether the overlay still runs: 0 when it is not busy; 1 once the stop is
// requested (state 3 requests it); in any other state the overlay is
// stopped and 0 answered.
uint32_t GameOverlayRequestStop();
// Busy and in state 4 or later.
uint32_t GameOverlayShowsResults();
// Busy and in state 1: the stage was left before its results came.
uint32_t IsMenuLoadRequested();  // 0x8214A6E8
uint32_t GameOverlayGetRecord();

// Its row of the initialiser table and the exit stub.
void InitGameOverlayRow();  // 0x824FA2F0
void ExitGameOverlay();     // 0x82500FF8

}  // namespace korvend::ui
