/*
 * Keeps one pinned overlay service that carries a stage's results from gameplay to the front end,
 * and covers its construction, start, drawing and teardown. GameOverlayInit puts the state word
 * back to waiting and the run step advances it from there. The three setters write into the record
 * only while the service is busy and collecting; the nine-value setter also ends that state, so
 * entries and items have to be pushed before it. The stop request and the query functions answer
 * from the same state word.
 */
#include "game/ui/game_overlay.h"

#include "game/core/float_truncation.h"
#include "game/core/service_manager.h"
#include "game/core/system_state.h"
#include "game/memory/memory_api.h"
#include "game/render/clear_word.h"
#include "game/scene/scene_object.h"
#include "game/settings/settings_block.h"
#include "game/text/draw_text_format.h"
#include "game/text/text_font.h"
#include "game/text/text_measure.h"
#include "game/text/text_pen.h"
#include "game/ui/image_constants_front_end.h"
#include "game/ui/image_constants_results.h"
#include "game/ui/panel_points.h"
#include "game/ui/results_screen.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "platform/crt/exit_handlers.h"
#include "platform/runtime/logging.h"

#include <cstddef>

namespace korvend::ui {

GuestGlobal<GameOverlay> gGameOverlay{"GameOverlay", PinnedAt{0x825B536C}};

namespace {

constexpr int32_t kStripText = 4;
constexpr int32_t kMessageText = 806;
constexpr int32_t kMessageFont = 5;
constexpr uint32_t kCentredMode = 1;

GameOverlayPtr Overlay() { return GameOverlayPtr(gGameOverlay.address()); }
UiLabelSetPtr BoxOf(GameOverlayPtr overlay) { return UiLabelSetPtr(overlay.address() + offsetof(GameOverlay, box)); }
UiTextStripPtr StripOf(GameOverlayPtr overlay) {
  return UiTextStripPtr(overlay.address() + offsetof(GameOverlay, strip));
}

// The busy test comes first because GameOverlayFinish leaves the state word as it was: without it,
// a state of 2 left by an earlier run would let the setters write.
bool Collecting() { return GameOverlayIsBusy() != 0u && gGameOverlay->state == kOverlayCollecting; }

// Shared by the delete step and the exit stub. The scene objects go first, while the panel and
// strip that hold them still stand, then the strip, the box and the base, in the reverse of the
// order GameOverlayConstruct builds them.
void DestroyOverlayParts(GameOverlayPtr overlay) {
  const UiPanelPtr panel = OverlayPanel(overlay);
  scene::DestroySceneObject(PanelHighlight(panel));
  scene::DestroySceneObject(PanelFrame(panel));
  scene::DestroySceneObject(TextStripObject(StripOf(overlay)));
  core::DestructBaseObject(StripOf(overlay).address());
  UiLabelSetDestruct(BoxOf(overlay));
  core::DestructBaseObject(overlay.address());
}

using Point = UiPoint;
Point MessagePoint(UiPanelPtr panel, uint32_t key) { return ReadPanelPoint(panel, key, *kOverlayPointPreset); }

}  // namespace

// The class table is written after ConstructService, so the overlay's own table is the one that
// stays. The three words cleared at the end are the scene object slots that DestroyOverlayParts
// later hands to DestroySceneObject, so teardown before any Init does not meet leftover memory.
void GameOverlayConstruct(GameOverlayPtr overlay) {
  core::ConstructService(overlay.address());
  overlay->base.class_table = kGameOverlayClass.address();
  UiLabelSetConstruct(BoxOf(overlay));
  ConstructUiTextStrip(StripOf(overlay));
  render::ClearWord(GuestPtr<be_u32>(TextStripObject(StripOf(overlay)).address()));
  render::ClearWord(GuestPtr<be_u32>(PanelFrame(OverlayPanel(overlay)).address()));
  render::ClearWord(GuestPtr<be_u32>(PanelHighlight(OverlayPanel(overlay)).address()));
}

// Bit 0 of the flags decides whether the memory is released as well: 1 or 3 frees it, 0 or 2 only
// destroys the parts.
void GameOverlayDelete(GameOverlayPtr overlay, uint32_t flags) {
  DestroyOverlayParts(overlay);
  if (flags & 1) core::OperatorDelete(overlay.address());
}

// The run step sets record_changed but does not clear it, so the reset here keeps the merge of an
// earlier run from causing a save in this one.
uint32_t GameOverlayInit(GameOverlayPtr overlay) {
  overlay->state = kOverlayWaiting;
  overlay->stop_requested = 0;
  overlay->record_changed = 0;
  UiLabelSetReset(BoxOf(overlay));
  UiResetDisplayParams(StripOf(overlay));
  StripOf(overlay)->text = core::GetLocalizedText(kStripText);
  UiPanelInit(OverlayPanel(overlay));
  settings::InitSettingsRecordB(OverlayRecord(overlay));
  return 1;
}

// The run step starts the results screen and then only waits for it to end, so an overlay that
// finishes early depends on the stop made here.
uint32_t GameOverlayFinish(GameOverlayPtr overlay) {
  UiPanelReset(OverlayPanel(overlay));
  ResultsScreenStop();
  core::StopService(BoxOf(overlay).address());
  core::StopService(StripOf(overlay).address());
  return 1;
}

// Message 806 wrapped between the panel's two message points and placed
// between them by the placement factor.
void GameOverlayDraw(GameOverlayPtr overlay) {
  const UiPanelPtr panel = OverlayPanel(overlay);
  // The refresh comes before the open check, so it also runs on draws where the panel is closed.
  UiPanelRefresh(panel);
  if (UiPanelIsOpen(panel) == 0u) return;
  const Point a = MessagePoint(panel, kOverlayMessagePartA.address());
  const Point b = MessagePoint(panel, kOverlayMessagePartB.address());
  text::DrawSelectFont(kMessageFont);
  const uint32_t message = core::GetLocalizedText(kMessageText);
  float height = 0.0f;
  // The wrap width is the horizontal distance between the two points, so point b has to lie to the
  // right of a. Without a message the height stays 0.
  if (message != 0u) text::MeasureWrappedText(GuestPtr<char>(message), &height, b.x - a.x);
  const float k = *kOverlayMessagePlacement;
  GuestStackScratch scratch(sizeof(text::TextBoxRect));
  const GuestPtr<text::TextBoxRect> box(scratch.address());
  // A factor of 0 puts the text's top on a.y and 1 puts its bottom on b.y. With a.y 100, b.y 200,
  // height 40 and factor 0.5 the top is 100 + 50 - 20 = 130, which centres it.
  const float top = a.y + (b.y - a.y) * k - height * k;
  const int32_t y0 = core::TruncateSaturating<int32_t>(top);
  box->left = core::TruncateSaturating<int32_t>(a.x);
  box->right = core::TruncateSaturating<int32_t>(b.x);
  box->top = y0;
  // Built from the truncated top, so the box keeps the text's height whatever fraction was cut
  // off: top 130.7 and height 40.5 give 130 and 170, not 171.
  box->bottom = core::TruncateSaturating<int32_t>(static_cast<float>(y0) + height);
  text::DrawSetTextBox(box);
  text::DrawSetMode(kCentredMode);
  // The message is passed as an argument and not as the format itself, so a percent sign in the
  // localized text is not read as a conversion.
  if (message != 0u) text::DrawTextFormat(kOverlayMessageFormat.address(), text::FormatArg::String(message));
}

// A second start while the service is listed changes nothing, so results being collected survive
// it. A failed start is only logged; a caller learns of it through GameOverlayIsBusy.
void GameOverlayStart() {
  if (core::IsServiceListed(gGameOverlay.address())) return;
  if (!core::StartChildService(gGameOverlay.address(), 0, kGameOverlayName.address())) {
    VELA_LOG("ui", spdlog::level::warn, "the game overlay could not be started");
  }
}

void StopGameOverlay() { core::StopService(gGameOverlay.address()); }

uint32_t GameOverlayIsBusy() { return core::IsServiceBusy(gGameOverlay.address()) ? 1u : 0u; }

void GameOverlaySetValues(uint32_t v1, uint32_t v2, uint32_t v3, uint32_t v4, uint32_t v5, uint32_t v6, uint32_t v7,
                          uint32_t v8, uint32_t v9) {
  if (!Collecting()) return;
  const uint32_t values[settings::kResultValueCount] = {v1, v2, v3, v4, v5, v6, v7, v8, v9};
  // The values are stored before the state moves on. That move makes Collecting() fail, so a
  // second call in the same stage is dropped.
  for (int32_t i = 0; i < settings::kResultValueCount; ++i) gGameOverlay->record.values[i] = values[i];
  gGameOverlay->state = kOverlayResultsComplete;
}

// Pushing the same index again overwrites the earlier entry.
void GameOverlaySetEntry(int32_t index, int32_t key, uint32_t value, uint32_t third) {
  if (!Collecting()) return;
  if (index < 0 || index >= settings::kResultEntryCount) {
    VELA_LOG("ui", spdlog::level::warn, "result entry {} ignored: entries are 0..{}", index,
             settings::kResultEntryCount - 1);
    return;
  }
  ResultEntry& entry = gGameOverlay->record.entries[index];
  entry.key = key;
  entry.value = value;
  entry.third = third;
}

void GameOverlaySetCollectedItems(uint32_t items) {
  if (!Collecting()) return;
  const GuestPtr<be_u32> words(items);
  // Starts from the stored mask, so calls add up and a zero word clears nothing. With mask 0x2 and
  // non-zero words 0 and 3, both valid items, the result is 0x2 | 0x1 | 0x8 = 0xB.
  uint32_t mask = gGameOverlay->record.item_mask;
  for (int32_t n = 0; n < kResultItemBits; ++n) {
    if (IsResultItem(n) && words.get()[n] != 0u) mask |= 1u << n;
  }
  gGameOverlay->record.item_mask = mask;
}

// Meant to be asked repeatedly until it answers 0. The flag is tested before the state because the
// run step moves past state 3 once the flag is set; with the tests swapped, the next request would
// stop the overlay in the middle of its results.
uint32_t GameOverlayRequestStop() {
  if (GameOverlayIsBusy() == 0u) return 0;
  GameOverlay& overlay = *gGameOverlay;
  if (overlay.stop_requested != 0) return 1;
  if (overlay.state == kOverlayResultsComplete) {
    overlay.stop_requested = 1;
    return 1;
  }
  StopGameOverlay();
  return 0;
}

// Relies on the order of the enum: the states from the results screen through the save wait are
// numbered 4 and up, so a state inserted among them must keep that order.
uint32_t GameOverlayShowsResults() {
  return GameOverlayIsBusy() != 0u && gGameOverlay->state >= kOverlayResultsShown ? 1u : 0u;
}

// True only until the play step comes round again, when the run step turns state 1 into a new
// collection.
uint32_t IsMenuLoadRequested() {
  return GameOverlayIsBusy() != 0u && gGameOverlay->state == kOverlayAbandoned ? 1u : 0u;
}

// Gives the address whether or not the overlay is busy. The contents are reset by GameOverlayInit
// and again at the start of each stage.
uint32_t GameOverlayGetRecord() { return OverlayRecord(Overlay()).address(); }

void InitGameOverlayRow() {
  GameOverlayConstruct(Overlay());
  crt::atexit(GuestAddressOf<&ExitGameOverlay>());
}

// Does not free the overlay's memory, since the object is a pinned global and not a heap
// allocation.
void ExitGameOverlay() { DestroyOverlayParts(Overlay()); }

}  // namespace korvend::ui
