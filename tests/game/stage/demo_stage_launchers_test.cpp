// The demo stage's launchers on the real director: the director makes task 4
// among the stage tasks; once the player's set-up has started slot 0 and
// raised the controls flag, fire presses on pad 0 launch main-gun shots at
// the aim point and missiles at a locked node, and the stock counts down and
// refills.

#include "game/actors/actor_accessors.h"
#include "game/actors/actor_records.h"
#include "game/math/matrix_stack.h"
#include "game/tasks/image_constants_timer.h"
#include "game/nodes/pending_targets.h"
#include "game/player/player_module_flags.h"
#include "game/stage/twin_slot_task.h"
#include "tests/game/nodes/live_nodes.h"
#include "tests/game/stage/stage_director_fixture.h"

namespace korvend::stage::test {
namespace {

class DemoStageLaunchersTest : public StageDirectorTest {
 protected:
  static std::vector<actors::ActorSpawnRecord> Shots() {
    std::vector<actors::ActorSpawnRecord> shots;
    GuestStackScratch out(4);
    actors::FindFirstActorByMask(out.address(), 0xFFFFFFFFu);
    for (uint32_t node = *out.as<be_u32>(); node != 0u; node = actors::FindActorByMask(node, 0xFFFFFFFFu)) {
      shots.push_back(GuestRecord<actors::ActorNode>(node)->spawn);
    }
    return shots;
  }
  static void Pad(uint32_t pressed, uint32_t held) {
    tasks::gPadInputModule->states[0].pressed = pressed;
    tasks::gPadInputModule->states[0].held = held;
  }
};

TEST_F(DemoStageLaunchersTest, FirePressesLaunchShotsAndTheStockCountsDownAndRefills) {
  math::ConstructMatrixStack();  // as the title's initialisers build it
  Start(1);  // the demo stage, stage index 0
  // Sixty frames a second, as the running program's timer starts.
  tasks::gFrameTimer->step_factor = *tasks::kFrameStepFactor;
  Update();
  ASSERT_EQ(Work().stage_tasks_created, 1);
  const tasks::TaskPtr task = tasks::FindTaskById(kTwinSlotTaskId);
  ASSERT_TRUE(task) << "task 4 is among the stage tasks";
  const uint32_t work = tasks::GetTaskWorkArea(task);

  // What the player's stage set-up does.
  player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
  player::PlayerRecord& p = *player::PlayerRecordAt(0);
  p.flags = p.flags | player::kPlayerLocal | player::kPlayerTopFlag;
  p.state = 2;
  p.play_state = player::kPlayInPlay;
  p.aim_point[2] = 100.0f;
  ASSERT_EQ(ActivateTwinSlot(0), 1u);

  // The main gun: a press, then the button held.
  Pad(0x100, 0x100);
  TwinSlotUpdate(work);
  Pad(0, 0x100);
  for (int i = 0; i < 8; ++i) TwinSlotUpdate(work);
  Pad(0, 0);
  std::vector<actors::ActorSpawnRecord> shots = Shots();
  ASSERT_GE(shots.size(), 2u);
  for (const auto& s : shots) {
    EXPECT_EQ(s.kind_index, 1) << "stage 0 is a marked stage";
    EXPECT_EQ(s.requested_attach_mode, 2);
    EXPECT_GT(float{s.spawn_direction[2]}, 0.99f) << "toward the aim point ahead";
  }
  const size_t gun_shots = shots.size();

  // A missile at a node of the director's task 7, locked for one shot.
  nodes::test::LockLiveNode(nodes::test::PlaceLiveNode(5), 1);
  Pad(0x200, 0x200);
  TwinSlotUpdate(work);
  Pad(0, 0);
  shots = Shots();
  ASSERT_EQ(shots.size(), gun_shots + 1);
  EXPECT_EQ(shots[0].kind_index, 2);
  EXPECT_EQ(shots[0].owner_id, 5) << "the missile chases the node";
  SlotLauncher& second = *GetSlotLauncher(0, 1);
  EXPECT_EQ(second.stock.count, 7);

  // The timed refill brings it back.
  int32_t frames = 0;
  while (second.stock.count < 8 && frames < 200) {
    TwinSlotUpdate(work);
    ++frames;
  }
  EXPECT_EQ(second.stock.count, 8);
  EXPECT_LE(frames, 48);
}

}  // namespace
}  // namespace korvend::stage::test
