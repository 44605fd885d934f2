/*
 * Creates the task that owns the actor nodes and supplies its init, exit and draw handlers; the
 * per-pass update comes from actor_pool_update. The task manager is given guest code addresses,
 * and each handler works on the work area whose address it receives. Init has to come first,
 * because a zeroed node is what counts as free. Spawning code later looks the work area up by task
 * id and takes 0 to mean that no pool is live.
 */
#include "game/actors/actor_pool_task.h"

#include "game/actors/actor_pool_update.h"
#include "game/actors/image_constants_actor_kinds.h"
#include "game/audio/object_sounds.h"
#include "game/camera/state/option_forwards.h"
#include "game/flow/light_set_stack.h"
#include "game/math/matrix_stack.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::actors {
namespace {

constexpr uint32_t kDrawContext = 2;

// The C++ remainder keeps the sign of the level: 7 gives entry 2, -5 gives 0 without a warning,
// and -3 stays -3, so it is logged and replaced by 0.
int32_t LevelIndex(int32_t level) {
  const int32_t index = level % kActorLevelCount;
  if (index >= 0) return index;
  VELA_LOG("actors", spdlog::level::warn, "ActorPoolInit: configured level {} has no level entry; entry 0 used",
           level);
  return 0;
}

}  // namespace

uint32_t CreateActorPoolTask(uint32_t options) {
  const tasks::TaskPtr task =
      tasks::CreateTask(kActorPoolTaskId, static_cast<int32_t>(sizeof(ActorPool)), kActorPoolTaskGroup);
  if (!task) {
    VELA_LOG("actors", spdlog::level::err, "CreateActorPoolTask: no task record for task {}", kActorPoolTaskId);
    return 0;
  }
  tasks::SetTaskHandlers(task, GuestAddressOf<&ActorPoolInit>(), GuestAddressOf<&ActorPoolUpdate>(),
                         GuestAddressOf<&ActorPoolExit>(), GuestAddressOf<&ActorPoolDraw>());
  tasks::SetTaskOptions(task, options);
  return task.address();
}

void ActorPoolInit(uint32_t work) {
  // Clearing drops kActorInUse in all nodes and empties the active list, so no separate list setup
  // is needed.
  std::memset(GuestRecord<uint8_t>(work), 0, sizeof(ActorPool));
  ActorPoolHeader& header = PoolAt(work).header;
  header.time_scale_a = ActorTimeScaleAInit->get();
  header.time_scale_b = ActorTimeScaleBInit->get();
  const ActorLevelEntry& level = ActorLevelTableEntry(LevelIndex(camera::GetConfiguredLevel()));
  header.level_speed_scale = level.speed_scale;
  header.level_lateral_scale = level.lateral_scale;
  header.level_value_scale = level.value_scale;
}

void ActorPoolExit(uint32_t work) {
  for (int32_t i = 0; i < kActorNodeCount; ++i) {
    const uint32_t node = NodeAddress(work, i);
    ActorNode& n = NodeAt(node);
    if (n.spawn.sound_handle != 0u) {
      audio::ReleaseObjectSound(node + static_cast<uint32_t>(offsetof(ActorNode, spawn.sound_handle)));
    }
    if (n.loop_sound_handle != 0u) {
      audio::ReleaseObjectSound(node + static_cast<uint32_t>(offsetof(ActorNode, loop_sound_handle)));
    }
  }
}

void ActorPoolDraw(uint32_t work) {
  math::MatrixPush();
  for (int32_t i = 0; i < kActorNodeCount; ++i) {
    const uint32_t node = NodeAddress(work, i);
    const uint32_t flags = NodeAt(node).node_flags;
    if ((flags & kActorInUse) == 0u || (flags & kActorHeld) != 0u) continue;
    // Push and pop stay paired even for a kind without a draw handler, which keeps the context
    // stack level.
    flow::ContextStackPushSet(kDrawContext);
    const uint32_t draw = KindOf(NodeAt(node)).on_draw;
    if (draw != 0u) CallGuest<void>(draw, node);
    flow::ContextStackPop();
  }
  math::MatrixPop();
}

uint32_t FindActorPoolWork() {
  const tasks::TaskPtr task = tasks::FindLiveTask(kActorPoolTaskId);
  return task ? tasks::GetTaskWorkArea(task) : 0u;
}

}  // namespace korvend::actors
