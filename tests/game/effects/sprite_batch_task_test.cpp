// Task 41: the record the init publishes with its buffers, the counts every
// pass clears and the set the frame's first pass flips, the exit, and an
// init that finds a stream block missing.

#include "game/effects/sprite_batch_issue.h"
#include "game/effects/sprite_batch_task.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_calls.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "tests/game/effects/sprite_batch_fixture.h"

#include <gtest/gtest.h>

namespace korvend::effects::test {
namespace {

class SpriteBatchTaskTest : public SpriteBatchFixture {
 protected:
  // The update reads the pass index from the shared task state, so it is set before each call.
  // Index 0 marks the first pass of a frame.
  void Pass(int32_t index) {
    tasks::TaskState().pass_index = index;
    SpriteBatchUpdate(record_);
  }
  // Puts non-zero values in the three fields a pass must clear, so that fields already at 0 cannot
  // hide a missing reset.
  void Dirty() {
    Batch().vertex_count = 40;
    Batch().uploaded = 1;
    Batch().index_count = 60;
  }
};

TEST_F(SpriteBatchTaskTest, InitCopiesTheStaticsAndFillsOneBufferPerStream) {
  const SpriteBatchRecord& batch = Batch();
  EXPECT_EQ(batch.capacity, 128000);
  EXPECT_EQ(batch.vertex_programs[3].get(), 13u);
  EXPECT_EQ(batch.fragment_programs[1].get(), 21u);
  // Compares the stream table as one block, which covers all twelve addresses at once.
  EXPECT_EQ(std::memcmp(&batch.streams, &gSpriteBatchStatics->streams, sizeof(batch.streams)), 0);
  for (uint32_t set = 0; set < kSpriteBatchSetCount; ++set) {
    for (uint32_t k = 0; k < kStreamsPerSet; ++k) {
      SCOPED_TRACE(testing::Message() << "set " << set << " stream " << k);
      const uint32_t name = BufferName(set, k);
      ASSERT_NE(name, 0u);
      EXPECT_EQ(render::glIsBuffer(name), 1u);
      // Buffer records start at index 0 and names at 1. The size must cover the full capacity, not
      // just what is reserved: a position stream takes 12 x 128,000 = 1,536,000 bytes.
      EXPECT_EQ(render::BufferState().records[name - 1].size.get(),
                StreamSlotAt(Batch().streams, set, k).stride * 128000u);
    }
  }
  EXPECT_EQ(render::GetBoundBufferName(render::BufferState(), render::kGlArrayBuffer), 0u) << "unbound at the end";
}

TEST_F(SpriteBatchTaskTest, TheSetFlipsOnceAFrameAndEveryPassClearsTheCounts) {
  // The starting set is read once, before the loop. Pass 0 flips it, and passes 1 and 2 must leave
  // it there, so all three compare against the same flipped value. The frame counter likewise
  // moves by one over the three passes.
  const uint32_t set = Batch().set;
  for (int32_t pass = 0; pass < 3; ++pass) {
    Dirty();
    Pass(pass);
    EXPECT_EQ(Batch().vertex_count, 0) << pass;
    EXPECT_EQ(Batch().uploaded.get(), 0u) << pass;
    EXPECT_EQ(Batch().index_count, 0) << pass;
    EXPECT_EQ(Batch().set.get(), set ^ 1u) << "only the first pass flips: " << pass;
  }
  EXPECT_EQ(Batch().frame_counter.get(), 1u);
  Pass(0);
  EXPECT_EQ(Batch().set.get(), set) << "the next frame flips back";
  // The pass index is shared with other tests and is put back.
  tasks::TaskState().pass_index = 0;
}

TEST_F(SpriteBatchTaskTest, ExitDeletesTheBuffersAndUnpublishes) {
  const uint32_t command = Physical(sizeof(SpriteBatchCommand));
  const uint32_t material = Physical(sizeof(EffectEntryValue));
  // A marker value that shows whether the setter writes to the command once the batch has gone.
  GuestRecord<SpriteBatchCommand>(command)->material = 0x1234u;
  // Stream 5 of set 1 is the last of the twelve. Its name is taken before the exit, so the check
  // does not depend on what the exit leaves in the record.
  const uint32_t name = BufferName(1, 5);
  SpriteBatchExit(record_);
  EXPECT_EQ(gSpriteBatchStatics->live_record.get(), 0u);
  EXPECT_EQ(render::glIsBuffer(name), 0u);
  EXPECT_EQ(StreamWord(0, 0), 0u) << "the record lets go of the streams";
  EXPECT_EQ(SetBatchCommandMaterial(command, material), 0u);
  EXPECT_EQ(GuestRecord<SpriteBatchCommand>(command)->material.get(), 0x1234u) << "left as it was";
}

// A batch started again counts its frames from 0 again: the refused command
// and the cursor overflow of its first frame are each logged once more.
TEST_F(SpriteBatchTaskTest, ARestartedBatchLogsItsFirstFramesRefusalsAgain) {
  const uint32_t command = Physical(sizeof(SpriteBatchCommand));
  SetBatchCommandMaterial(command, Physical(sizeof(EffectEntryValue)));
  // Vertex -1 lies before the set, so the command is refused although eight vertices are reserved.
  GuestRecord<SpriteBatchCommand>(command)->first = -1;
  GuestRecord<SpriteBatchCommand>(command)->count = 4;
  for (uint32_t start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    Batch().vertex_count = 8;
    IssueSpriteBatchDraws(command, 0, 0);
    // Stepping back from index 0 is held at 0 and logs the round's second warning. The running
    // total is therefore 2 after the first start and 4 after the second; a last-logged frame kept
    // across the restart would silence the second round.
    AdvanceBatchCursor(-1);
    EXPECT_EQ(log_.Texts("effects", spdlog::level::warn).size(), 2u * start);
    SpriteBatchExit(record_);
    SpriteBatchInit(record_);
  }
}

TEST_F(SpriteBatchTaskTest, AMissingStreamBlockLeavesTheBatchClosed) {
  SpriteBatchExit(record_);
  // One missing block out of twelve, the colour stream of set 1, is enough to refuse the start.
  // The fixture keeps its own list of blocks, so the one dropped here is still freed.
  gSpriteBatchStatics->streams.colour[1] = 0u;
  SpriteBatchInit(record_);
  EXPECT_EQ(gSpriteBatchStatics->live_record.get(), 0u);
  EXPECT_EQ(ReserveBatchVertices(0, 4), -1);
  EXPECT_EQ(log_.Texts("effects", spdlog::level::err).size(), 1u);
}

TEST_F(SpriteBatchTaskTest, RunningOutOfBufferNamesLeavesTheBatchClosed) {
  SpriteBatchExit(record_);
  // Leave ten names free: the eleventh and twelfth streams get none.
  std::vector<uint32_t> held;
  // The exit above has released the batch's twelve names. Counting the names that are not buffers
  // gives the number still free, and generating all but ten of them leaves two too few for the
  // init.
  for (uint32_t name = 1; name <= render::kGlBufferCount; ++name) {
    if (render::glIsBuffer(name) == 0u) held.push_back(name);
  }
  ASSERT_GT(held.size(), 10u);
  const uint32_t names = Physical(4 * static_cast<uint32_t>(held.size() - 10));
  render::glGenBuffers(static_cast<int32_t>(held.size() - 10), names);
  SpriteBatchInit(record_);
  EXPECT_EQ(gSpriteBatchStatics->live_record.get(), 0u) << "a stream without a buffer would draw from address 0";
  EXPECT_EQ(BufferName(1, 5), 0u);
  EXPECT_EQ(log_.Texts("effects", spdlog::level::err).size(), 2u);
  // Called directly because live_record is 0, and TearDown would skip the exit and leave the ten
  // buffers behind.
  SpriteBatchExit(record_);  // the task's exit still deletes the ten it made
  EXPECT_EQ(render::glIsBuffer(BufferName(0, 0)), 0u);
}

TEST_F(SpriteBatchTaskTest, TheCreatorMakesTask41RunningItsInitAtOnceAndWhilePaused) {
  SpriteBatchExit(record_);
  const uint32_t none = GuestAddressOf<&tasks::NullTaskHandler>();
  // The manager is given the null handler for both of its arguments, so the sprite batch task is
  // the one under test.
  tasks::InitTaskManager(none, none);
  CreateSpriteBatchTask(2);
  const tasks::TaskPtr task = tasks::FindTaskById(kSpriteBatchTaskId);
  ASSERT_TRUE(task);
  // The published record is now the task's own work area, no longer the fixture's record_.
  EXPECT_EQ(gSpriteBatchStatics->live_record.get(), tasks::GetTaskWorkArea(task)) << "the init ran at once";
  EXPECT_EQ(task->group.get(), 6);
  EXPECT_EQ(task->draw_handler.get(), 0u);
  EXPECT_EQ(task->update_handler.get(), GuestAddressOf<&SpriteBatchUpdate>());
  EXPECT_NE(task->flags & tasks::kTaskRunsWhilePaused, 0u);
  EXPECT_NE(task->flags & tasks::kTaskHeld, 0u);
  // Destroying the task runs its exit on the work area. That also leaves live_record at 0, so
  // TearDown does not exit record_ for a batch it no longer holds.
  tasks::DestroyAllTasks();
  EXPECT_EQ(gSpriteBatchStatics->live_record.get(), 0u) << "the exit unpublished";
}

}  // namespace
}  // namespace korvend::effects::test
