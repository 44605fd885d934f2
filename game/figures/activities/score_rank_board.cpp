/*
 * Steps and draws the one-player score rank board. The update moves one state word through intro
 * (0, 1), a single hand-over step (2), the loop (3), the outro (4) and destruction (5); front-end
 * mode 1 branches from the loop to 10 and 11, the second look, before reaching 5. Drawing changes
 * no state: it reads the same word to decide whether numbers or awards go on the panel. Both sides
 * find the panel, rank object and highlight through the body's side slots.
 */
#include "game/figures/activities/score_rank_board.h"

#include "game/audio/sound_calls.h"
#include "game/draw/draw_item.h"
#include "game/figures/activities/activity_result_grading.h"
#include "game/figures/activities/activity_result_panels.h"
#include "game/figures/activities/activity_result_reveal.h"
#include "game/figures/activities/activity_result_tally.h"
#include "game/figures/activities/image_constants_results.h"
#include "game/figures/activities/keyed_activity_records.h"
#include "game/figures/activities/result_board_items.h"
#include "game/figures/activities/result_panels.h"
#include "game/player/player_record_queries.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_animation.h"
#include "game/scene/scene_part_table.h"
#include "game/score/result_titles.h"
#include "game/settings/user_settings_io.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/game_overlay.h"
#include "game/ui/result_record.h"
#include "generated/default/guest_thread.h"

#include <array>
#include <cstddef>

namespace korvend::figures {
namespace {

constexpr int32_t kOverlayFrontEndMode = 1;
// These two are the states 3 and 11 that UpdateScoreRankPanels writes as plain numbers;
// renumbering one side alone would hide the numbers or the awards.
constexpr uint32_t kLoopingPanel = 3;
constexpr uint32_t kSecondLookPanel = 11;
constexpr uint32_t kGradeSignFlags = 0x40;
constexpr int32_t kAwardCount = 32;
constexpr int32_t kAwardsPerRow = 5;
constexpr int32_t kMaxAwardIcons = 10;
constexpr int32_t kBestGrade = 0;

ActivityBody& Body(uint32_t body) { return *GuestRecord<ActivityBody>(body); }
uint32_t Label(uint32_t k) { return kResultPanelLabels.address() + k * static_cast<uint32_t>(sizeof(core::ImageText<8>)); }
// Address of a name inside the ScoreRankNodes block. The index steps on from the offset by whole
// names, so it suits only a member that is an array, such as the rank names.
uint32_t Node(size_t offset, int32_t index = 0) {
  return kScoreRankNodes.address() + static_cast<uint32_t>(offset) + static_cast<uint32_t>(index) * sizeof(ResultName);
}
// The labels come in pairs that bound a stretch of animation: 0 and 1 the intro, 2 and 3 the loop,
// 4 and 5 the outro.
void Play(scene::SceneHandlePtr h, uint32_t first) { scene::SetSceneObjectAnimation(h, Label(first), Label(first + 1)); }
void Leave(scene::SceneHandlePtr h) {
  // The loop is switched off first because the states after Leave wait for the animation to be
  // done, and the outro has to run to an end for that.
  scene::SetSceneObjectLoop(h, 0);
  Play(h, 4);
}

struct Grades {
  int32_t b, c, d;
};
// A lower grade is better, with 0 the best. The grades are computed from the columns at each call
// and not stored in the body.
Grades GradesOf(uint32_t body, int32_t p) {
  const ActivityBody& a = Body(body);
  return {GradeActivityTallyA(body, a.columns[p][kColumnStatB].get()),
          GradeActivityTallyB(body, a.columns[p][kColumnStatC].get()),
          GradeActivityTime(body, static_cast<int32_t>(a.columns[p][kColumnTime].get()))};
}

// State 2: the loop, the rank object, the grades' hand-overs.
void StartLoop(uint32_t body, scene::SceneHandlePtr panel, scene::SceneHandlePtr rank) {
  // State 2 lasts one step, so the cue, the titles, the overlay values and the award bit are
  // handed over once per board and not on each looping frame.
  const ActivityBody& b = Body(body);
  const int32_t p = b.player.get();
  scene::SetSceneObjectLoop(panel, 1);
  Play(panel, 2);
  const int32_t r = b.rank_class.get();
  // Class -1 gets no rank object and no cue. ComputeScoreRank leaves -1 in front-end mode 1 and
  // for a score below every entry. The bound of 4 matches its highest class, 3.
  if (r >= 0 && r < 4) {
    SetupResultObject(rank, Node(offsetof(ScoreRankNodes, rank), r), kScoreRankLayer->get(), true);
    // The rank object gets intro and loop together, so unlike the panel it needs no state of its
    // own to pass from one to the other.
    scene::SetSceneObjectAnimations(rank, Label(0), Label(1), Label(2), Label(3));
    audio::PlaySound(kCueRankBadge);
  }
  const Grades g = GradesOf(body, p);
  if (ui::GetFrontEndMode() == kOverlayFrontEndMode) {
    score::AwardCurrentPlayerTitles();
    ui::GameOverlaySetValues(static_cast<uint32_t>(player::PlayerGetType(-1)),
                             static_cast<uint32_t>(player::PlayerGetVariant(-1)), b.columns[p][kColumnTotal].get(),
                             b.columns[p][kColumnStatB].get(), b.columns[p][kColumnStatC].get(),
                             b.columns[p][kColumnTime].get(), static_cast<uint32_t>(g.b), static_cast<uint32_t>(g.c),
                             static_cast<uint32_t>(g.d));
  }
  // One best grade is enough: grades 2, 0 and 3 set the bit.
  if (ui::FrontEndIsInactive() != 0u && (g.b == kBestGrade || g.c == kBestGrade || g.d == kBestGrade)) {
    settings::AwardUserBit(kBestGradeAwardBit, -1);
  }
}

void DrawAwards(uint32_t body, GuestPtr<draw::DrawItem> item, scene::SceneHandlePtr panel) {
  const uint32_t part = scene::FindSceneObjectPart(panel, kAwardsPartName.address());
  // The awards have no fallback position, so without the part none are drawn.
  if (part == 0u) return;
  const float x0 = GuestRecord<be_f32>(part)[0].get();
  float x = x0, y = GuestRecord<be_f32>(part)[1].get();
  const float opacity = GuestRecord<be_f32>(part)[4].get();
  // The part's opacity becomes the top byte of the sign's colour over plain white, so the icons
  // fade together with the panel.
  const uint32_t alpha = static_cast<uint32_t>(opacity * kAwardAlphaScale->get()) & 0xFFu;
  const uint32_t record = ui::GameOverlayGetRecord();
  const scene::SceneHandlePtr highlight = ResultSlotHandle(body, kExtraObjectSlot);
  int32_t drawn = 0;
  for (int32_t n = 0; n < kAwardCount && drawn < kMaxAwardIcons; ++n) {
    const int32_t sprite = (*kAwardSprites)[static_cast<size_t>(n)].get();
    // A skipped award takes up no cell: if only 0, 3 and 4 are held and have sprites, they fill
    // the first three columns without gaps.
    if (ui::ResultRecordHasItem(record, n) == 0u || sprite < 0) continue;
    DrawPanelSign(item, static_cast<uint32_t>(sprite), x, y, kPanelBank->get(), kGradeSignFlags,
                  alpha << 24 | 0x00FFFFFFu);
    // One highlight object serves all new awards: it is moved to the icon and drawn at once,
    // before the next icon moves it again. The position is built in guest stack memory because the
    // scene call takes a guest pointer.
    if (ui::ResultRecordIsNewItem(record, n) != 0u) {
      GuestStackScratch at(3 * sizeof(be_f32));
      be_f32* xyz = at.as<be_f32>();
      xyz[0] = x;
      xyz[1] = y + kAwardHighlightOffset->get();
      xyz[2] = 0.0f;
      scene::SetSceneObjectPosition(highlight, GuestPtr<be_f32>(at.address()));
      scene::SetSceneObjectAlpha(highlight, opacity);
      scene::DrawSceneObject(highlight);
    }
    ++drawn;
    x += kAwardColumnStep->get();
    // After the fifth icon x returns to the start and y moves down one row. The tenth ends the
    // loop, so no third row is begun.
    if (drawn == kAwardsPerRow) {
      x = x0;
      y += kAwardRowStep->get();
    }
  }
}

}  // namespace

void UpdateScoreRankPanels(uint32_t body) {
  ActivityBody& b = Body(body);
  const int32_t p = b.player.get();
  // The array counts from 0 while slot numbers count from 1: player 1 has slot 2, which is
  // side_slots[1].
  ActivitySideSlot& s = b.side_slots[kFirstPanelSlot - 1 + p];
  const scene::SceneHandlePtr panel = ResultSlotHandle(body, kFirstPanelSlot + p);
  const scene::SceneHandlePtr rank = ResultSlotHandle(body, kRankObjectSlot);
  const scene::SceneHandlePtr extra = ResultSlotHandle(body, kExtraObjectSlot);
  switch (s.state.get()) {
    case 0:
      SetupResultObject(panel, Node(offsetof(ScoreRankNodes, panel)), kScoreRankLayer->get(), false);
      Play(panel, 0);
      s.state = 1;
      break;
    case 1:
      if (scene::IsSceneObjectAnimationDone(panel) != 0) s.state = 2;
      break;
    case 2:
      StartLoop(body, panel, rank);
      s.state = 3;
      break;
    case 3:
      // Tested before the ending word, so in front-end mode 1 the second look wins when both hold.
      // A lifetime of 390 still loops; 389 leaves.
      if (ui::GetFrontEndMode() == kOverlayFrontEndMode && b.lifetime.get() < kSecondLookFrames) {
        Leave(panel);
        Leave(rank);
        s.state = 10;
      } else if (b.ending.get() != 0) {
        Leave(panel);
        Leave(rank);
        s.state = 4;
      }
      break;
    case 4:
      if (scene::IsSceneObjectAnimationDone(panel) != 0) s.state = 5;
      break;
    case 5:
      // The state stays at 5, so these calls repeat on each pass until the activity exits.
      scene::DestroySceneObject(panel);
      scene::DestroySceneObject(rank);
      break;
    case 10:
      if (scene::IsSceneObjectAnimationDone(panel) == 0) break;
      // The second look reuses the panel's slot, so it must wait until the outro is done. It does
      // not loop, since state 11 waits for its end.
      SetupResultObject(panel, Node(offsetof(ScoreRankNodes, second_look)), kScoreRankLayer->get(), false);
      scene::SetSceneObjectLoop(panel, 0);
      s.state = 11;
      // The highlight is created in the same step that sets state 11, the only state in which
      // DrawAwards uses it.
      scene::CreateSceneObjectWithNode(extra, kSecondLookModelId, Node(offsetof(ScoreRankNodes, highlight)),
                                       kScoreRankLayer->get());
      scene::SetSceneObjectLoop(extra, 1);
      break;
    case 11:
      if (scene::IsSceneObjectAnimationDone(panel) != 0) s.state = 5;
      break;
    default:
      break;
  }
  // Advanced after the switch, so an animation started in this step also moves in this step.
  scene::AdvanceSceneObjectAnimation(panel);
  scene::AdvanceSceneObjectAnimation(rank);
  scene::AdvanceSceneObjectAnimation(extra);
}

void DrawScoreRankBoard(uint32_t body) {
  GuestStackScratch scratch(sizeof(draw::DrawItem));
  const GuestPtr<draw::DrawItem> item(scratch.address());
  draw::InitDrawItemFull(item);
  const int32_t p = Body(body).player.get();
  const scene::SceneHandlePtr panel = ResultSlotHandle(body, kFirstPanelSlot + p);
  scene::DrawSceneObject(panel);
  const uint32_t state = ResultSlotState(body, kFirstPanelSlot + p);
  // Numbers and grades show only in the loop; during intro and outro the panel is drawn bare.
  if (state == kLoopingPanel) DrawResultPanelItems(body, item);
  if (state == kSecondLookPanel) DrawAwards(body, item, panel);
  scene::DrawSceneObject(ResultSlotHandle(body, kRankObjectSlot));
}

}  // namespace korvend::figures
