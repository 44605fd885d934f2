// Settings record B comes from a save file: whatever its 308 bytes hold, the
// game overlay's merge of a stage into it, every page and row of the results
// screen's draw and the collection's draw end, touch guest memory only in
// the records and tables they read (any other access is a guest fault that
// ends the program), and queue only sprites of their tables.
//
// Input: the record's bytes (shorter inputs are padded with zeros), then
// the stage record merged into it (the same bytes when absent).

#include "game/core/service_manager.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/settings/settings_block.h"
#include "game/tasks/frame_timer.h"
#include "game/text/draw_state.h"
#include "game/services/online/online_operation_service.h"
#include "game/ui/collection_screen.h"
#include "game/ui/game_overlay.h"
#include "game/ui/image_constants_results.h"
#include "game/ui/results_screen.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

using namespace korvend;
using namespace korvend::ui;

namespace {

std::set<uint32_t> TableSprites() {
  std::set<uint32_t> ids = {kResultsDashSprite};
  for (const auto* table : {&kResultsLargeDigits, &kResultsMediumDigits, &kResultsSmallDigits}) {
    for (const be_u32& id : **table) ids.insert(id);
  }
  for (const be_u32& id : *kResultsRankSprites) ids.insert(id);
  for (const be_u32& id : *kResultsSeparators) ids.insert(id);
  for (const be_i32& id : *kResultsRowTitles) ids.insert(static_cast<uint32_t>(id.get()));
  for (const be_i32& id : *AwardFlagSprites) ids.insert(static_cast<uint32_t>(id.get()));
  return ids;
}

void Prepare() {
  static const bool ready = [] {
    for (const char* category : {"ui", "io", "scene", "text", "draw"}) {
      vela::SetLogLevel(vela::RegisterLogCategory(category), spdlog::level::off);
    }
    InstallGuestFunctionTable(LoadTitleImage().functions);
    static GuestThreadContext thread;
    core::InitHeapSet();
    math::ConstructMatrixStack();
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
    std::memset(GuestRecord<uint8_t>(text::gFirstDrawState.address()), 0, 2 * sizeof(text::DrawState));
    *text::gCurrentDrawState = GuestPtrTo(text::gFirstDrawState.get());
    tasks::gFrameTimer->step_factor = 60.0f;
    tasks::gFrameTimer->rate_factor = 1.0f / 60.0f;
    settings::ResetAllSettings();
    core::CreateServiceManager();
    services::ConstructOnlineOperationService();
    GameOverlayConstruct(GameOverlayPtr(gGameOverlay.address()));
    ResultsScreenConstruct(ResultsScreenPtr(gResultsScreen.address()));
    CollectionScreenConstruct(CollectionScreenPtr(gCollectionScreen.address()));
    GameOverlayStart();
    core::UpdateServices();
    return true;
  }();
  (void)ready;
}

void CheckQueued(const std::set<uint32_t>& allowed) {
  for (int32_t n = 0; n < draw::kDrawLayerCount; ++n) {
    const GuestPtr<draw::DrawLayerEntry> sentinel = draw::DrawLayerAt(n)->head;
    for (GuestPtr<draw::DrawLayerEntry> e = sentinel->next; e != sentinel; e = e->next) {
      if (allowed.count(e->item.image_id) == 0) {
        std::fprintf(stderr, "sprite %#x is in none of the tables\n", uint32_t{e->item.image_id});
        std::abort();
      }
    }
  }
  draw::ResetDrawLayers();
}

void Fill(ResultRecord& record, const uint8_t* data, size_t size) {
  uint8_t bytes[sizeof(ResultRecord)] = {};
  std::memcpy(bytes, data, std::min(size, sizeof(bytes)));
  std::memcpy(GuestRecord<uint8_t>(GuestPtrTo(&record).address()), bytes, sizeof(bytes));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Prepare();
  static const std::set<uint32_t> allowed = TableSprites();
  GameOverlay& overlay = *gGameOverlay;
  Fill(*settings::GetSettingsRecordB(), data, size);
  if (size > sizeof(ResultRecord)) {
    Fill(overlay.record, data + sizeof(ResultRecord), size - sizeof(ResultRecord));
  } else {
    Fill(overlay.record, data, size);
  }
  // The merge of state 4, once the results screen has ended.
  overlay.state = kOverlayResultsShown;
  overlay.record_changed = 0;
  UiPanelReset(OverlayPanel(GuestPtrTo(&overlay)));
  GameOverlayRun(GuestPtrTo(&overlay));
  // Every page and row of the results draw on the merged record, with the
  // overlay's results shown.
  const ResultsScreenPtr results(gResultsScreen.address());
  ResultsPanel(results)->state = kPanelOpen;
  results->record = settings::GetSettingsRecordB().address();
  for (int32_t page = 0; page <= kResultsLastPage; ++page) {
    for (int32_t row = 0; row <= 1; ++row) {
      results->screen.horizontal_cursor = page;
      results->screen.vertical_cursor = row;
      ResultsScreenDraw(results);
      CheckQueued(allowed);
    }
  }
  const CollectionScreenPtr collection(gCollectionScreen.address());
  CollectionPanel(collection)->state = kPanelOpen;
  CollectionScreenDraw(collection);
  CheckQueued(allowed);
  return 0;
}
