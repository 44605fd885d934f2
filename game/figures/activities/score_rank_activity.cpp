#include "game/figures/activities/score_rank_activity.h"

#include "game/figures/activities/activity_kinds.h"
#include "game/figures/activities/activity_marker_drivers.h"
#include "game/figures/activities/activity_marker_setup.h"
#include "game/figures/activities/activity_result_panels.h"
#include "game/figures/activities/activity_result_reveal.h"
#include "game/figures/activities/activity_result_tally.h"
#include "game/figures/activities/image_constants_results.h"
#include "game/figures/activities/keyed_activity_records.h"
#include "game/figures/activities/result_panels.h"
#include "game/figures/activities/score_rank.h"
#include "game/figures/activities/score_rank_board.h"
#include "game/flow/game_state.h"
#include "game/player/player_records.h"
#include "game/scene/scene_object.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "generated/default/function_table.h"

#include <cstring>

namespace korvend::figures {
namespace {

constexpr uint32_t kGameMaskMuted = 3;

ActivityBody& Body(uint32_t body) { return *GuestRecord<ActivityBody>(body); }

void CountDown(be_i32& counter) {
  if (counter.get() > 0) counter = counter.get() - 1;
}

bool TwoPlayer(int32_t mode) { return mode == 1 || mode == 2; }

}  // namespace

uint32_t StartScoreRankActivity(uint32_t entry) {
  if (entry == 0u) return 0;
  Task47Entry& e = *GuestRecord<Task47Entry>(entry);
  e.init = GuestAddressOf<&InitScoreRankActivity>();
  e.update = GuestAddressOf<&UpdateScoreRankActivity>();
  e.exit = GuestAddressOf<&ExitScoreRankActivity>();
  e.draw = GuestAddressOf<&DrawScoreRankActivity>();
  return 1;
}

void InitScoreRankActivity(uint32_t entry) {
  const uint32_t body = ActivityBodyOf(entry);
  ActivityBody& b = Body(body);
  std::memset(static_cast<void*>(&b), 0, sizeof(ActivityBody));
  b.player = player::PlayerGetId();
  b.key = GuestRecord<Task47Entry>(entry)->key.get();
  SelectActivityMode(body);
  TallyActivityResults(body);
  ComputeScoreRank(body);
  SetupActivityMarkers(body);
}

void UpdateScoreRankActivity(uint32_t entry) {
  const uint32_t body = ActivityBodyOf(entry);
  ActivityBody& b = Body(body);
  CountDown(b.lifetime);
  CountDown(b.delay);
  if (b.mode.get() == 0) {
    UpdateScoreRankPanels(body);
  } else if (TwoPlayer(b.mode.get())) {
    UpdateResultReveal(body);
  }
  UpdateActivityMarkers(body);
  if (stage::GetSceneLayerMode() == 0) b.lifetime = 0;
  if (!(static_cast<float>(b.lifetime.get()) > kStageResultOutroLead->get())) b.ending = 1;
  if (b.lifetime.get() <= 0) {
    Task47Entry& e = *GuestRecord<Task47Entry>(entry);
    e.state = e.state.get() | kTask47Ending;
  }
}

void ExitScoreRankActivity(uint32_t entry) {
  const uint32_t body = ActivityBodyOf(entry);
  for (int32_t slot : {kFirstPanelSlot, kSecondPanelSlot, kFirstPanelSlot + 1, kSecondPanelSlot + 1, kExtraObjectSlot,
                       kRankObjectSlot}) {
    scene::DestroySceneObject(ResultSlotHandle(body, slot));
  }
  ReleaseActivityObjects(body);
}

void DrawScoreRankActivity(uint32_t entry) {
  if (flow::TestGameMaskWord(kGameMaskMuted) != 0u) return;
  DrawItemBoardActivity(entry);
  const uint32_t body = ActivityBodyOf(entry);
  const int32_t mode = Body(body).mode.get();
  if (mode == 0) {
    DrawScoreRankBoard(body);
  } else if (TwoPlayer(mode)) {
    DrawActivityResultColumnsD(body);
  }
}

}  // namespace korvend::figures
