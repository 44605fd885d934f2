/*
 * Draws the current player's score and a row of stage icons through one scratch draw item.
 * DrawScoreOverlay owns that item and passes it first to DrawScore and then to DrawStageIcons,
 * each of which initialises it again before filling it in. Both parts take their layer and their
 * height from the same overlay constants, so they move together.
 */
#include "game/score/score_overlay.h"

#include "game/draw/draw_item.h"
#include "game/draw/draw_screen.h"
#include "game/draw/draw_submit.h"
#include "game/draw/shared_factor.h"
#include "game/flow/game_state.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_records.h"
#include "game/score/image_constants_score.h"
#include "game/score/score_board_work.h"
#include "generated/default/guest_thread.h"

namespace korvend::score {
namespace {

constexpr int32_t kScoreDigitAdvance = 24;
constexpr float kStageIconSpacing = 26.0f;
// Stage 26 shows stage 0's icons.
constexpr int32_t kBorrowedIconStage = 26;

void DrawScore(GuestPtr<draw::DrawItem> item) {
  draw::InitDrawItemFull(item);
  draw::InitDrawItem(item);
  item->flags = draw::kDrawAnchorTopLeft;
  item->layer = *kScoreOverlayLayer;
  item->position[0] = (*kScoreOverlayPosition)[0];
  item->position[1] = (*kScoreOverlayPosition)[1];
  item->colour = draw::ApplySharedFactor(item->colour);
  const ScoreRecord& r = *GuestRecord<ScoreRecord>(player::PlayerGetBlock(player::PlayerGetId()));
  // Integer division drops the last digit: a total of 12347 is drawn as 12340.
  const int32_t tens = static_cast<int32_t>(r.total_score / 10u * 10u);
  draw::DrawFormattedItem(item, tens, kScoreOverlayFormat.address(), kScoreDigitAdvance,
                          GuestPtr<be_u32>(kScoreDigitSprites.address()));
}

void DrawStageIcons(GuestPtr<draw::DrawItem> item) {
  int32_t stage = flow::GetStageNumber();
  if (stage == kBorrowedIconStage) stage = 0;
  // The test follows the swap of stage 26 for 0, so that stage is not turned away here, and it
  // keeps a negative stage from becoming a huge table index.
  if (stage < 0 || stage >= kStageIconStages) return;
  for (int32_t j = 0; j < kStageIconsPerStage; ++j) {
    const int32_t icon = (*kStageIconTable)[static_cast<size_t>(stage * kStageIconsPerStage + j)];
    if (icon == kNoStageIcon) continue;
    draw::InitDrawItem(item);
    item->layer = *kScoreOverlayLayer;
    // The position follows j, not the number of icons drawn, so a skipped entry leaves its gap:
    // the icon for j = 2 sits 52 units right of the base even when j = 1 is empty.
    item->position[0] = *kStageIconBaseX + kStageIconSpacing * static_cast<float>(j);
    item->position[1] = (*kScoreOverlayPosition)[1];
    item->image_id = static_cast<uint32_t>(icon);
    item->colour = draw::ApplySharedFactor(item->colour);
    draw::SubmitDrawItem(item);
  }
}

}  // namespace

void DrawScoreOverlay() {
  if (player::PlayerGetCountUnlessOption() >= 1) return;
  GuestStackScratch scratch(sizeof(draw::DrawItem));
  const GuestPtr<draw::DrawItem> item(scratch.address());
  DrawScore(item);
  DrawStageIcons(item);
}

}  // namespace korvend::score
