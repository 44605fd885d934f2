// Task 12, the key registry: adding by key, the offsets' velocities, the
// draw flags and the sprite hooks.

#include "game/flow/frame_draw_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/object_pool/ground/key_registry.h"
#include "game/player/player_records.h"
#include "game/render/gl/gl_program_state.h"
#include "game/sprites/sprite_queue.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/game/render/gl/gl_device_fixture.h"

#include <gtest/gtest.h>

namespace korvend::object_pool {
namespace {

// The low halves, 7 and 12, are also the indices of the entry and the descriptor that the tests
// expect for these keys.
constexpr int32_t kKey7 = 0x00180007;
constexpr int32_t kKey12 = 0x0018000C;

// Each test starts with a live registry task and a clock rate of 2, and calls the task's update
// and draw handlers itself instead of running frames.
class KeyRegistryTest : public render::test::GlDeviceFixture {
 protected:
  void SetUp() override {
    GlDeviceFixture::SetUp();
    math::ConstructMatrixStack();
    core::InitHeapSet();
    // The task manager has to be there before CreateKeyRegistryTask below can add its task to it.
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    *kKeyRegistryDescriptorTable = kKeyRegistryDescriptorTable.value();
    saved_rate_ = tasks::gGameClock->rate;
    // With a rate other than 1, an update that left out the clock shows: a velocity of 1 must move
    // an offset by 2.
    tasks::gGameClock->rate = 2.0f;
    ASSERT_EQ(CreateKeyRegistryTask(0), 1u);
  }
  void TearDown() override {
    // The tasks go first, while the descriptors are still as the test left them; the base fixture
    // is torn down last, the reverse of SetUp.
    tasks::DestroyAllTasks();
    *kKeyRegistryDescriptorTable = kKeyRegistryDescriptorTable.value();
    tasks::gGameClock->rate = saved_rate_;
    GlDeviceFixture::TearDown();
  }
  // The array is reached through the registry block on each call, so this needs the live task; the
  // index is not checked and must stay below kKeyRegistryEntryCount.
  static KeyRegistryEntry& Entry(uint32_t i) { return gKeyRegistryBlock->entries.get()[i]; }
  static KeyRegistryDescriptor& Descriptor(uint32_t i) { return (*kKeyRegistryDescriptorTable)[i]; }
  static void Update() { UpdateKeyRegistryTask(gKeyRegistryBlock.address()); }
  static void Draw() { DrawKeyRegistryTask(gKeyRegistryBlock.address()); }
  // Layer 0 of descriptor 7 with distinct velocities, the speed applied.
  static void AuthorLayer(bool apply_speed) {
    // Only the first component gets velocities. The second is zeroed, so the tests of the motion
    // need to read offsets[0][0] alone.
    KeyRegistryLayer& l = Descriptor(7).layers[0];
    l.apply_speed = apply_speed ? 1 : 0;
    l.low[0] = -3.0f;
    l.mid[0] = 1.0f;
    l.high[0] = 5.0f;
    l.low[1] = l.mid[1] = l.high[1] = 0.0f;
  }

  be_f32 saved_rate_{};
};

TEST_F(KeyRegistryTest, AddingFillsTheEntryOfItsDescriptorRecordOnce) {
  for (uint32_t i = 0; i < kKeyRegistryEntryCount; ++i) EXPECT_EQ(Entry(i).key.get(), kKeyRegistryFreeKey);
  FindOrAddTask12Entry(kKey12);
  KeyRegistryEntry& e = Entry(12);
  ASSERT_EQ(e.key.get(), kKey12);
  EXPECT_EQ(e.descriptor.address(), GuestPtrTo(&Descriptor(12)).address());
  EXPECT_EQ(e.scale[1].get(), 1.0f);
  EXPECT_EQ(e.colour[3].get(), 1.0f);
  // A mark that no fresh entry has: if the second add filled the entry again, the 5 would be lost.
  e.offsets[0][0] = 5.0f;
  FindOrAddTask12Entry(kKey12);
  EXPECT_EQ(e.offsets[0][0].get(), 5.0f) << "a second add leaves the entry";

  // Entry 7 belongs to descriptor 7 whatever it held before.
  Entry(7).key = 0x00990000;
  FindOrAddTask12Entry(kKey7);
  EXPECT_EQ(Entry(7).key.get(), kKey7);

  // A key of no descriptor claims the first free record.
  Descriptor(20).key = kKeyRegistryFreeKey;
  FindOrAddTask12Entry(0x00420001);
  // The entry's index follows the claimed record's index, here 20, not the low half of the key,
  // which is 1.
  EXPECT_EQ(Entry(20).key.get(), 0x00420001);
  EXPECT_EQ(Descriptor(20).key.get(), 0x00420001) << "the record is claimed";
  FindOrAddTask12Entry(0x00420002);  // nothing free or matching: no entry
  EXPECT_FALSE(FindKeyRegistryEntry(0x00420002));
}

TEST_F(KeyRegistryTest, RemovedKeysIgnoreTheSettersUntilAddedAgain) {
  FindOrAddTask12Entry(kKey12);
  GuestStackScratch v(12);
  // The vector is 4, 5, 6, so the third position component must read 6 and the first scale
  // component 4.
  for (int i = 0; i < 3; ++i) v.as<be_f32>()[i] = 4.0f + static_cast<float>(i);
  SetKeyRegistryEntryPosition(kKey12, GuestPtr<be_f32>(v.address()));
  SetKeyRegistryEntryScale(kKey12, GuestPtr<be_f32>(v.address()));
  SetKeyRegistryEntryAlpha(kKey12, 0.25f);
  EXPECT_EQ(Entry(12).position[2].get(), 6.0f);
  EXPECT_EQ(Entry(12).scale[0].get(), 4.0f);
  EXPECT_EQ(Entry(12).colour[3].get(), 0.25f);
  RemoveKeyRegistryEntry(kKey12);
  SetKeyRegistryEntryAlpha(kKey12, 0.75f);
  // Entry() reads the record by index, without looking for its key, so the old alpha can still be
  // read after the removal.
  EXPECT_EQ(Entry(12).colour[3].get(), 0.25f) << "no entry: nothing";
  FindOrAddTask12Entry(kKey12);
  EXPECT_EQ(Entry(12).colour[3].get(), 1.0f) << "added again afresh";
  EXPECT_EQ(Entry(12).position[2].get(), 0.0f);
  ClearKeyRegistry();
  ClearKeyRegistry();  // already free: fine
  EXPECT_FALSE(FindKeyRegistryEntry(kKey12));
  tasks::KillTask(tasks::FindTaskById(kKeyRegistryTaskId));
  tasks::DestroyAllTasks();
  FindOrAddTask12Entry(kKey12);  // no task 12: nothing, and no stale array touched
  EXPECT_FALSE(FindKeyRegistryEntry(kKey12));
}

TEST_F(KeyRegistryTest, OffsetsMoveWithTheSteeringBlendAndTheSpeedFactor) {
  FindOrAddTask12Entry(kKey7);
  AuthorLayer(true);
  Update();  // no task 6: w = s = R, the mid velocity times U + R, by the clock rate 2
  EXPECT_EQ(Entry(7).offsets[0][0].get(), 2.0f);

  // From here on the steering and the speed come from the player record instead of the neutral
  // values used without task 6.
  ASSERT_TRUE(tasks::CreateTask(6, 0, 0));
  player::PlayerRecord& player = *player::CurrentPlayerRecord();
  struct Case {
    float steering, speed, velocity;
  };
  Descriptor(7).speed_weight = 3.0f;
  // Steering blends from mid to high or low: 0.5 lies half way from 1 to 5, which is 3, and -0.5
  // half way from 1 to -3, which is -1. A speed of 0.5 goes half way from factor 1 to the weight
  // 3, so 5 * 2 = 10; a speed of -0.5 halves it, so 5 * 0.5 = 2.5.
  for (const Case c : {Case{1.0f, 0.0f, 5.0f}, Case{-1.0f, 0.0f, -3.0f}, Case{0.5f, 0.0f, 3.0f},
                       Case{-0.5f, 0.0f, -1.0f}, Case{1.0f, 0.5f, 10.0f}, Case{1.0f, -0.5f, 2.5f}}) {
    SCOPED_TRACE(testing::Message() << "w " << c.steering << " s " << c.speed);
    player.spin_values[1] = c.steering;
    player.speed_factor = c.speed;
    // Update adds to the offset, so each case has to start from zero.
    Entry(7).offsets[0][0] = 0.0f;
    Update();
    EXPECT_FLOAT_EQ(Entry(7).offsets[0][0].get(), 2.0f * c.velocity);
  }
  AuthorLayer(false);
  Entry(7).offsets[0][0] = 0.0f;
  // The last case left steering 1 and speed -0.5 in the record. With the speed applied this would
  // give 5 again; the expected 10 shows that the factor is left out.
  Update();
  EXPECT_FLOAT_EQ(Entry(7).offsets[0][0].get(), 2.0f * 5.0f) << "a layer without the speed";
}

TEST_F(KeyRegistryTest, OnlyDrawnDescriptorsDrawButTheDirectDrawAlways) {
  FindOrAddTask12Entry(kKey7);
  Descriptor(7).flags = 0;
  sprites::SpriteDrawParams& params = sprites::gSpriteQueueState->params;
  // The draw leaves the entry's address in this word, so a zero that survives means that nothing
  // was drawn.
  params.pre_draw_arg = 0;
  Update();
  Draw();
  EXPECT_EQ(params.pre_draw_arg.get(), 0u) << "bit 0 clear: not drawn";
  EXPECT_NE(Entry(7).offsets[0][1].get(), 0.0f) << "but advanced";
  // The flags are still 0 here, so this draw goes past the drawn bit; its second argument ends up
  // as the entry's alpha.
  DrawKeyRegistryEntryNow(kKey7, 0.5f);
  EXPECT_EQ(params.pre_draw_arg.get(), GuestPtrTo(&Entry(7)).address());
  EXPECT_EQ(Entry(7).colour[3].get(), 0.5f);
  Descriptor(7).flags = kKeyRegistryDrawnFlag;
  // The direct draw left the same address here, so it has to be cleared before the next check can
  // mean anything.
  params.pre_draw_arg = 0;
  Draw();
  EXPECT_EQ(params.pre_draw_arg.get(), GuestPtrTo(&Entry(7)).address());
  EXPECT_EQ(params.post_draw_arg.get(), GuestPtrTo(&Entry(7)).address());
}

TEST_F(KeyRegistryTest, TheHooksHandOverTheOffsetsAndScaleTheFragmentColourThenRestore) {
  FindOrAddTask12Entry(kKey12);
  KeyRegistryEntry& e = Entry(12);
  for (uint32_t k = 0; k < kKeyRegistryLayerCount; ++k) {
    // The added half keeps layer 0 away from zero, so that the clearing at the end can be seen in
    // its row too.
    e.offsets[k][0] = static_cast<float>(k) + 0.5f;
    e.offsets[k][1] = -static_cast<float>(k);
  }
  for (int i = 0; i < 4; ++i) e.colour[i] = 0.5f;
  flow::FrameVector& colour = *flow::gFragmentParamVector;
  // 0.8 times the entry's 0.5 gives the 0.4 expected below.
  for (int i = 0; i < 4; ++i) colour[i] = 0.8f;
  ApplyKeyRegistryEntryParams(GuestPtrTo(&e));
  const render::GlProgramState& state = render::ProgramState();
  for (uint32_t k = 0; k < kKeyRegistryLayerCount; ++k) {
    EXPECT_EQ(state.vertex_env_params[10 + k][0].get(), static_cast<float>(k) + 0.5f);
    EXPECT_EQ(state.vertex_env_params[10 + k][1].get(), -static_cast<float>(k));
    EXPECT_EQ(state.vertex_env_params[10 + k][2].get(), 0.0f);
  }
  EXPECT_FLOAT_EQ(colour[2].get(), 0.4f);
  // The colour from before the scaling is kept in the entry itself, so the restore must be given
  // the same entry as the apply.
  EXPECT_FLOAT_EQ(e.saved_colour[2].get(), 0.8f);
  ResetKeyRegistryEntryParams(GuestPtrTo(&e));
  EXPECT_FLOAT_EQ(colour[2].get(), 0.8f);
  for (uint32_t k = 0; k < kKeyRegistryLayerCount; ++k) EXPECT_EQ(state.vertex_env_params[10 + k][0].get(), 0.0f);
}

}  // namespace
}  // namespace korvend::object_pool
