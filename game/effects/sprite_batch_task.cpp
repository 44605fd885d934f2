/*
 * Runs the batch's life as a task: the init copies the statics, creates the buffers and publishes
 * the record, each update empties the current set, and the exit takes the record back. Writers
 * reach the record only through LiveSpriteBatch, so a null there closes the batch for them. The
 * live word is set as the init's last step, after all twelve blocks and buffers are known to
 * exist.
 */
#include "game/effects/sprite_batch_task.h"

#include "game/effects/sprite_batch_issue.h"
#include "game/effects/sprite_batch_reserve.h"
#include "game/effects/sprite_batch_resources.h"
#include "game/render/gl/gl_buffer_objects.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::effects {
namespace {

constexpr uint32_t kGlStaticDraw = 0x88E4;

uint32_t AddressOf(be_u32& word) { return GuestPtrTo(&word).address(); }

// Creates the set's six buffers, each filled with its whole stream; false
// when a name could not be had.
bool CreateSetBuffers(SpriteBatchRecord& batch, uint32_t set) {
  bool complete = true;
  for (uint32_t k = 0; k < kStreamsPerSet; ++k) {
    StreamSlot memory = StreamSlotAt(batch.streams, set, k);
    StreamSlot buffer = StreamSlotAt(batch.buffers, set, k);
    render::glGenBuffers(1, AddressOf(buffer.word));
    if (buffer.word == 0u) {
      VELA_LOG("effects", spdlog::level::err, "SpriteBatchInit: no buffer name for the {} stream of set {}",
               memory.name, set);
      complete = false;
      // Goes on with the other streams, so each missing name is logged and the exit can delete
      // those that were created.
      continue;
    }
    render::glBindBuffer(render::kGlArrayBuffer, buffer.word);
    render::glBufferData(render::kGlArrayBuffer, memory.stride * static_cast<uint32_t>(kSpriteBatchCapacity),
                         memory.word, kGlStaticDraw);
  }
  return complete;
}

bool StreamsHeld(const SpriteBatchStreams& streams) {
  // Walks the twelve words as one array, which relies on SpriteBatchStreams being nothing but
  // consecutive words.
  const be_u32* words = &streams.position[0];
  for (uint32_t i = 0; i < kSpriteBatchStreamCount; ++i) {
    if (words[i] == 0u) return false;
  }
  return true;
}

}  // namespace

SpriteBatchRecord* LiveSpriteBatch() {
  const uint32_t live = gSpriteBatchStatics->live_record;
  return live == 0u ? nullptr : GuestRecord<SpriteBatchRecord>(live);
}

void CreateSpriteBatchTask(uint32_t options) {
  const tasks::TaskPtr task = tasks::CreateTask(kSpriteBatchTaskId, sizeof(SpriteBatchRecord), kSpriteBatchTaskGroup);
  if (!task) {
    VELA_LOG("effects", spdlog::level::err, "CreateSpriteBatchTask: no task record for task {}", kSpriteBatchTaskId);
    return;
  }
  // The handlers must be in place before RunTaskInitNow, which runs the init among them.
  tasks::SetTaskHandlers(task, GuestAddressOf<&SpriteBatchInit>(), GuestAddressOf<&SpriteBatchUpdate>(),
                         GuestAddressOf<&SpriteBatchExit>(), 0);
  tasks::SetTaskOptions(task, options);
  tasks::RunTaskInitNow(task);
  tasks::SetTaskRunsWhilePaused(task, 1);
}

void SpriteBatchInit(uint32_t record) {
  SpriteBatchRecord& batch = *GuestRecord<SpriteBatchRecord>(record);
  const SpriteBatchStatics& statics = *gSpriteBatchStatics;
  // Comes before the copies below, which it would erase. It also zeroes the buffer names, so an
  // exit after an early return deletes nothing.
  std::memset(static_cast<void*>(&batch), 0, sizeof(batch));
  ForgetLoggedRefusalFrame();
  ForgetLoggedIndexOverflowFrame();
  batch.streams = statics.streams;
  batch.capacity = kSpriteBatchCapacity;
  std::memcpy(batch.vertex_programs, statics.vertex_programs, sizeof(batch.vertex_programs));
  std::memcpy(batch.fragment_programs, statics.fragment_programs, sizeof(batch.fragment_programs));
  if (!StreamsHeld(batch.streams)) {
    VELA_LOG("effects", spdlog::level::err, "SpriteBatchInit: a stream block is missing; the batch stays closed");
    return;
  }
  bool complete = true;
  // The call stands left of the &&, so set 1 still gets its buffers when set 0 failed.
  for (uint32_t set = 0; set < kSpriteBatchSetCount; ++set) complete = CreateSetBuffers(batch, set) && complete;
  render::glBindBuffer(render::kGlArrayBuffer, 0);
  if (complete) gSpriteBatchStatics->live_record = record;
}

void SpriteBatchUpdate(uint32_t record) {
  SpriteBatchRecord& batch = *GuestRecord<SpriteBatchRecord>(record);
  batch.vertex_count = 0;
  batch.uploaded = 0;
  batch.index_count = 0;
  // Later passes of a frame keep the set and refill it from vertex 0; clearing the uploaded word
  // above lets their data be uploaded again.
  if (tasks::GetTaskPassIndex() != 0) return;
  batch.frame_counter = batch.frame_counter + 1;
  // The sets alternate: counter 0 after the init becomes 1 and selects set 1, the next frame's 2
  // selects set 0.
  batch.set = batch.frame_counter & 1u;
}

void SpriteBatchExit(uint32_t record) {
  SpriteBatchRecord& batch = *GuestRecord<SpriteBatchRecord>(record);
  // Drops only the copied addresses; the blocks stay with the statics until
  // FreeSpriteBatchBuffers.
  std::memset(static_cast<void*>(&batch.streams), 0, sizeof(batch.streams));
  for (uint32_t set = 0; set < kSpriteBatchSetCount; ++set) {
    for (uint32_t k = 0; k < kStreamsPerSet; ++k) {
      StreamSlot buffer = StreamSlotAt(batch.buffers, set, k);
      if (buffer.word != 0u) render::glDeleteBuffers(1, AddressOf(buffer.word));
    }
  }
  gSpriteBatchStatics->live_record = 0;
}

}  // namespace korvend::effects
