#pragma once
// The player's stage with task 4 and the actor pool made, slot 0 active and
// the player in free play (the top flag up, the record in play), pad 0
// released, the score board started and the recorders of sounds and
// targets cleared.

#include "game/actors/actor_accessors.h"
#include "game/actors/actor_pool_task.h"
#include "game/actors/actor_records.h"
#include "game/audio/sound_calls.h"
#include "game/nodes/pending_targets.h"
#include "tests/game/nodes/live_nodes.h"
#include "game/player/player_record_queries.h"
#include "game/scene/image_constants_model_types.h"
#include "game/score/player_scores.h"
#include "game/score/record_counts.h"
#include "game/stage/image_constants_launchers.h"
#include "game/stage/twin_slot_task.h"
#include "game/tasks/pad_input.h"
#include "tests/game/player/player_stage_fixture.h"
#include "tests/game/score/score_board_helpers.h"
#include "tests/support/cue_requests.h"

#include <algorithm>
#include <vector>

namespace korvend::stage::test {

// Pad 0's buttons as the codes read them: 0x100 (modes 1 and 2) and 0x200
// (modes 3 and 4).
inline constexpr uint32_t kMainButton = 0x100;
inline constexpr uint32_t kTargetButton = 0x200;

class TwinSlotFixture : public player::PlayerStageFixture {
 protected:
  void SetUp() override {
    PlayerStageFixture::SetUp();
    saved_params_ = *LauncherKindParams;
    saved_types_ = *scene::ModelInstanceTypeTable;
    ASSERT_EQ(CreateTwinSlotTask(0), 1u);
    ASSERT_NE(actors::CreateActorPoolTask(0), 0u);
    Record(0).flags = Record(0).flags | player::kPlayerTopFlag;
    Record(0).state = 2;
    Record(0).play_state = player::kPlayInPlay;
    Release();
    korvend::test::ResetCueRequests();
    nodes::test::StartLiveTask7();
    ASSERT_TRUE(static_cast<bool>(score::StartScoreBoard()));
    ASSERT_EQ(ActivateTwinSlot(0), 1u);
  }
  void TearDown() override {
    *LauncherKindParams = saved_params_;
    *scene::ModelInstanceTypeTable = saved_types_;
    PlayerStageFixture::TearDown();
  }

  static SlotLauncher& Launcher(int32_t which) { return *GetSlotLauncher(0, which); }
  static void Press(uint32_t buttons) {
    tasks::gPadInputModule->states[0].pressed = buttons;
    tasks::gPadInputModule->states[0].held = buttons;
  }
  static void Hold(uint32_t buttons) {
    tasks::gPadInputModule->states[0].pressed = 0u;
    tasks::gPadInputModule->states[0].held = buttons;
  }
  static void Release() { Hold(0u); }

  static std::vector<uint32_t> Sounds() { return korvend::test::PlayedCues(); }
  static int32_t Plays(uint32_t cue) {
    const std::vector<uint32_t> cues = Sounds();
    return static_cast<int32_t>(std::count(cues.begin(), cues.end(), cue));
  }
  // The actor pool's nodes in use, newest first.
  static std::vector<actors::ActorSpawnRecord> Shots() {
    std::vector<actors::ActorSpawnRecord> shots;
    GuestStackScratch out(4);
    actors::FindFirstActorByMask(out.address(), 0xFFFFFFFFu);
    for (uint32_t node = *out.as<be_u32>(); node != 0u; node = actors::FindActorByMask(node, 0xFFFFFFFFu)) {
      shots.push_back(GuestRecord<actors::ActorNode>(node)->spawn);
    }
    return shots;
  }
  static void RunFrame() { TwinSlotUpdate(tasks::GetTaskWorkArea(tasks::FindLiveTask(kTwinSlotTaskId))); }

  std::array<LauncherKindParamsEntry, kLauncherKindCount> saved_params_{};
  scene::ModelInstanceTypeEntries saved_types_{};
};

}  // namespace korvend::stage::test
