/*
 * Runs the node manager as a task: creation registers its handlers, init builds the node container
 * and state map in a cleared work area, update steps the nodes, draw draws them and exit takes
 * both structures down. The handlers share that work area, whose address also sits in a module
 * pointer so that other code can reach it without a task lookup. Update relies on the container
 * that init made, while draw and exit accept a missing one.
 */
#include "game/nodes/node_manager_task.h"

#include "game/math/image_constants_math.h"
#include "game/nodes/node_activation.h"
#include "game/nodes/node_census.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_frame_start.h"
#include "game/nodes/node_drawing.h"
#include "game/nodes/node_pass.h"
#include "game/nodes/node_release.h"
#include "game/nodes/node_states.h"
#include "game/nodes/stage_spawn_script.h"
#include "game/score/skwv_task.h"
#include "game/player/player_vector_queries.h"
#include "game/tasks/task_manager.h"
#include "game/tasks/task_record.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::nodes {
namespace {


NodeManagerWork& Work(uint32_t work) { return *GuestRecord<NodeManagerWork>(work); }

}  // namespace

GuestGlobal<be_u32> gLiveNodeManagerWork{"LiveNodeManagerWork"};

NodeManagerWork* LiveNodeManagerWork() {
  const uint32_t work = *gLiveNodeManagerWork;
  return work != 0u ? GuestRecord<NodeManagerWork>(work) : nullptr;
}

uint32_t CreateNodeManagerTask(uint32_t options) {
  uint32_t made = 1;
  const tasks::TaskPtr task = tasks::CreateTask(kNodeManagerTaskId, kNodeManagerWorkSize, kNodeManagerGroup);
  if (task) {
    tasks::SetTaskHandlers(task, GuestAddressOf<&InitNodeManagerTask>(), GuestAddressOf<&UpdateNodeManagerTask>(),
                           GuestAddressOf<&ExitNodeManagerTask>(), GuestAddressOf<&DrawNodeManagerTask>());
    tasks::SetTaskOptions(task, options);
  } else {
    VELA_LOG("nodes", spdlog::level::err, "CreateNodeManagerTask: no task record for task {}", kNodeManagerTaskId);
    made = 0;
  }
  // Runs even when task 7 was refused, and the result stays 1 only if both succeed: 1 & 0 gives 0.
  made &= score::CreateSkwvTask();
  return made;
}

void InitNodeManagerTask(uint32_t work) {
  *gLiveNodeManagerWork = work;
  NodeManagerWork& w = Work(work);
  // Clearing comes before the stores below, which it would otherwise wipe, and leaves the counts,
  // countdowns and flags at 0.
  std::memset(static_cast<void*>(&w), 0, sizeof(NodeManagerWork));
  w.progress = player::PlayerGetScalarA();
  player::PlayerGetVectorA(GuestPtrTo(&w.frame_origin[0]));
  w.container = CreateNodeContainer();
  w.node_states = CreateNodeStateMap();
  w.ratio_value = *math::kOne;
  ResetStageSpawnScript(w);
}

// Every pass, catch-up passes included, in this fixed order.
void UpdateNodeManagerTask(uint32_t work) {
  *gLiveNodeManagerWork = work;
  NodeManagerWork& w = Work(work);
  BeginNodeFrame(w);
  RunStageSpawnScript(w);
  RunNodeActivationPass(w);
  ForEachNode(w.container, [](Task7Node& node) { StepNode(node); });
  FinishNodeFrame(w);
}

void ExitNodeManagerTask(uint32_t work) {
  NodeManagerWork& w = Work(work);
  if (w.container != 0u) {
    // Retiring walks the nodes, so it has to come before the container is deleted.
    RetireAllNodes(w);
    CallVirtual<uint32_t>(w.container, kDeleteNodeListSlot, 1u);
  }
  // Zero tells DrawNodeManagerTask and FindTask7 that there is no node list any more.
  w.container = 0;
  if (w.node_states != 0u) DestroyNodeStateMap(w.node_states);
  w.node_states = 0;
  // Clears only this task's own address; if the pointer already holds another work area, that one
  // stays reachable.
  if (*gLiveNodeManagerWork == work) *gLiveNodeManagerWork = 0u;
}

void DrawNodeManagerTask(uint32_t work) {
  const NodeManagerWork& w = Work(work);
  if (w.container == 0u) return;
  ForEachNode(w.container, [](Task7Node& node) { DrawNode(GuestPtrTo(&node).address()); });
}

NodeManagerWork* FindNodeManagerWork() {
  // Goes by task id and not by the module pointer, so a task whose init has not yet stored its
  // address is found too. FindTask7 adds the container test for callers that need the node list.
  const tasks::TaskPtr task = tasks::FindLiveTask(kNodeManagerTaskId);
  const uint32_t work = task ? tasks::GetTaskWorkArea(task) : 0u;
  return work != 0u ? GuestRecord<NodeManagerWork>(work) : nullptr;
}

}  // namespace korvend::nodes
