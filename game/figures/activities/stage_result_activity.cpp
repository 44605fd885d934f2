#include "game/figures/activities/stage_result_activity.h"

#include "game/figures/activities/activity_kinds.h"
#include "game/figures/activities/activity_result_tally.h"
#include "game/figures/activities/image_constants_results.h"
#include "game/figures/activities/keyed_activity_records.h"
#include "game/figures/activities/result_panels.h"
#include "game/figures/activities/stage_result_boards.h"
#include "game/figures/activities/stage_result_preparation.h"
#include "game/flow/game_state.h"
#include "game/player/player_records.h"
#include "game/scene/scene_object.h"
#include "generated/default/function_table.h"

#include <cstring>

namespace korvend::figures {
namespace {

constexpr uint32_t kGameMaskMuted = 3;
constexpr int32_t kFirstTwinMode = 1;
constexpr int32_t kLastTwinMode = 2;

ActivityBody& Body(uint32_t body) { return *GuestRecord<ActivityBody>(body); }

void CountDown(be_i32& counter) {
  if (counter.get() > 0) counter = counter.get() - 1;
}

}  // namespace

uint32_t StartStageResultActivity(uint32_t entry) {
  if (entry == 0u) return 0;
  Task47Entry& e = *GuestRecord<Task47Entry>(entry);
  e.init = GuestAddressOf<&InitStageResultActivity>();
  e.update = GuestAddressOf<&UpdateStageResultActivity>();
  e.exit = GuestAddressOf<&ExitStageResultActivity>();
  e.draw = GuestAddressOf<&DrawStageResultActivity>();
  return 1;
}

void InitStageResultActivity(uint32_t entry) {
  const uint32_t body = ActivityBodyOf(entry);
  ActivityBody& b = Body(body);
  std::memset(static_cast<void*>(&b), 0, sizeof(ActivityBody));
  b.player = player::PlayerGetId();
  b.key = GuestRecord<Task47Entry>(entry)->key.get();
  SelectActivityMode(body);
  TallyActivityResults(body);
  PrepareStageResult(body);
}

void UpdateStageResultActivity(uint32_t entry) {
  const uint32_t body = ActivityBodyOf(entry);
  ActivityBody& b = Body(body);
  CountDown(b.lifetime);
  CountDown(b.delay);
  if (b.delay.get() <= 0) {
    const int32_t mode = b.mode.get();
    if (mode == 0) {
      UpdateStageResultPanel(body);
    } else if (mode >= kFirstTwinMode && mode <= kLastTwinMode) {
      UpdateStageResultTwinPanels(body);
    }
  }
  if (static_cast<float>(b.lifetime.get()) <= kStageResultOutroLead->get()) b.ending = 1;
  if (b.lifetime.get() <= 0) {
    Task47Entry& e = *GuestRecord<Task47Entry>(entry);
    e.state = e.state.get() | kTask47Ending;
  }
}

void ExitStageResultActivity(uint32_t entry) {
  const uint32_t body = ActivityBodyOf(entry);
  for (int32_t slot = kFirstPanelSlot; slot <= kExtraObjectSlot; ++slot) {
    scene::DestroySceneObject(ResultSlotHandle(body, slot));
  }
}

void DrawStageResultActivity(uint32_t entry) {
  if (flow::TestGameMaskWord(kGameMaskMuted) != 0u) return;
  const uint32_t body = ActivityBodyOf(entry);
  const int32_t mode = Body(body).mode.get();
  if (mode == 0) {
    DrawStageResultBoard(body);
  } else if (mode >= kFirstTwinMode && mode <= kLastTwinMode) {
    DrawActivityPanelE(body);
  }
}

}  // namespace korvend::figures
