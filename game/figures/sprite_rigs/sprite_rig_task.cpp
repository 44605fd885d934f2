/*
 * Runs the life of the 24 figure slots as one task: creation registers four handlers and runs the
 * init at once, so figures can be allocated as soon as it returns. The update walks the slots in
 * use and leaves the Shown and OnScreen bits in their flags, which the draw then reads to pick
 * what to draw. Init and exit also manage the attachment records, whose address is shared through
 * gSpriteRigModule.
 */
#include "game/figures/sprite_rigs/sprite_rig_task.h"

#include "game/figures/rig_data/sprite_rig_module.h"
#include "game/figures/rig_players/rig_pose_pools.h"
#include "game/figures/sprite_rigs/sprite_rig_drawing.h"
#include "game/figures/sprite_rigs/sprite_rigs.h"
#include "game/math/matrix_stack.h"
#include "game/tasks/task_manager.h"
#include "game/ui/game_memory.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::figures {
namespace {

SpriteRigWork& Work(uint32_t work) { return *GuestRecord<SpriteRigWork>(work); }

// The same address AllocSpriteRig hands out: slot 2 lies at work + 2 * 2680 = work + 5360.
uint32_t FigureAddress(uint32_t work, uint32_t slot) { return work + slot * static_cast<uint32_t>(sizeof(SpriteRig)); }

void ClearWork(uint32_t work) { std::memset(static_cast<void*>(&Work(work)), 0, sizeof(SpriteRigWork)); }

}  // namespace

uint32_t CreateSpriteRigTask() {
  // A second call leaves the living task and its figures alone, since running the init again would
  // clear every slot.
  if (tasks::IsTaskAlive(kSpriteRigTaskId) != 0u) return 1;
  const tasks::TaskPtr task =
      tasks::CreateTask(kSpriteRigTaskId, static_cast<int32_t>(sizeof(SpriteRigWork)), kSpriteRigTaskGroup);
  if (!task) {
    VELA_LOG("figures", spdlog::level::err, "CreateSpriteRigTask: no task record for task {}", kSpriteRigTaskId);
    return 0;
  }
  tasks::SetTaskHandlers(task, GuestAddressOf<&InitSpriteRigTask>(), GuestAddressOf<&UpdateSpriteRigTask>(),
                         GuestAddressOf<&ExitSpriteRigTask>(), GuestAddressOf<&DrawSpriteRigTask>());
  tasks::RunTaskInitNow(task);
  return 1;
}

void InitSpriteRigTask(uint32_t work) {
  ClearWork(work);
  AllocRigPosePools(kRigPoseEntryCount);
  SpriteRigModule& module = *gSpriteRigModule;
  // A block already held is kept rather than allocated again. A new one takes 24 * 256 = 6144
  // bytes; if that fails the address stays 0, which ReleaseRigAttachment tests for.
  if (module.attachments.get() == 0u) {
    module.attachments =
        ui::AllocGameMemoryZeroed(static_cast<int32_t>(kRigAttachmentCount * sizeof(RigAttachment)), 0);
    if (module.attachments.get() == 0u) {
      VELA_LOG("figures", spdlog::level::err, "the {} attachment records cannot be had", kRigAttachmentCount);
    }
  }
}

void ExitSpriteRigTask(uint32_t work) {
  ClearWork(work);
  FreeRigPosePools();
  SpriteRigModule& module = *gSpriteRigModule;
  if (module.attachments.get() != 0u) ui::FreeGameMemory(module.attachments.get());
  // With the address back at 0, the next init allocates a new block instead of keeping the freed
  // one.
  module.attachments = 0u;
}

void UpdateSpriteRigTask(uint32_t work) {
  for (uint32_t slot = 0; slot < kSpriteRigCount; ++slot) {
    if (Work(work).rigs[slot].in_use != 0u) UpdateSpriteRig(FigureAddress(work, slot));
  }
}

void DrawSpriteRigTask(uint32_t work) {
  for (uint32_t slot = 0; slot < kSpriteRigCount; ++slot) {
    const SpriteRig& rig = Work(work).rigs[slot];
    const uint32_t flags = rig.flags;
    if (rig.in_use == 0u || (flags & kSpriteRigShown) == 0u) continue;
    // A new figure has culling on and OnScreen clear, so it is not drawn until an update's screen
    // test succeeds. With culling off, OnScreen is ignored.
    if ((flags & kSpriteRigCullOffScreen) != 0u && (flags & kSpriteRigOnScreen) == 0u) continue;
    math::MatrixPush();
    DrawSpriteRigFigure(FigureAddress(work, slot));
    math::MatrixPop();
  }
}

uint32_t SpriteRigWorkArea() {
  if (tasks::IsTaskAlive(kSpriteRigTaskId) == 0u) return 0;
  return tasks::FindTaskWorkArea(kSpriteRigTaskId);
}

}  // namespace korvend::figures
