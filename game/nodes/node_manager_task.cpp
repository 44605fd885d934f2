#include "game/nodes/node_manager_task.h"

#include "game/math/image_constants_math.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_states.h"
#include "game/score/skwv_task.h"
#include "game/tasks/task_manager.h"
#include "game/tasks/task_record.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::nodes {
namespace {

uint32_t gScriptFrames = kDefaultNodeScriptFrames;
// The live task's frames since the stage start, up to the script's end.
uint32_t gFramesSinceStart = 0;

NodeManagerWork& Work(uint32_t work) { return *GuestRecord<NodeManagerWork>(work); }

}  // namespace

GuestGlobal<be_u32> gLiveNodeManagerWork{"LiveNodeManagerWork"};

uint32_t CreateNodeManagerTask(uint32_t options) {
  uint32_t made = 1;
  const tasks::TaskPtr task = tasks::CreateTask(kNodeManagerTaskId, kNodeManagerWorkSize, kNodeManagerGroup);
  if (task) {
    std::memset(GuestRecord<uint8_t>(tasks::GetTaskWorkArea(task)), 0, kNodeManagerWorkSize);
    const uint32_t none = GuestAddressOf<&tasks::NullTaskHandler>();
    tasks::SetTaskHandlers(task, GuestAddressOf<&InitNodeManagerTask>(), GuestAddressOf<&UpdateNodeManagerTask>(),
                           GuestAddressOf<&ExitNodeManagerTask>(), none);
    tasks::SetTaskOptions(task, options);
  } else {
    VELA_LOG("nodes", spdlog::level::err, "CreateNodeManagerTask: no task record for task {}", kNodeManagerTaskId);
    made = 0;
  }
  made &= score::CreateSkwvTask();
  return made;
}

void InitNodeManagerTask(uint32_t work) {
  *gLiveNodeManagerWork = work;
  NodeManagerWork& w = Work(work);
  std::memset(static_cast<void*>(&w), 0, sizeof(NodeManagerWork));
  w.container = CreateNodeContainer();
  w.node_states = CreateNodeStateMap();
  w.ratio_value = *math::kOne;
  gFramesSinceStart = 0;
}

void ExitNodeManagerTask(uint32_t work) {
  NodeManagerWork& w = Work(work);
  if (w.container != 0u) CallVirtual<uint32_t>(w.container, kDeleteNodeListSlot, 1u);
  w.container = 0;
  if (w.node_states != 0u) DestroyNodeStateMap(w.node_states);
  w.node_states = 0;
}

// Every pass, catch-up passes included: the frame is counted, then the
// frame end recomputes the two status bits.
void UpdateNodeManagerTask(uint32_t work) {
  *gLiveNodeManagerWork = work;
  NodeManagerWork& w = Work(work);
  if (gFramesSinceStart < gScriptFrames) ++gFramesSinceStart;
  uint32_t flags = w.manager_flags & ~(kNoBlockers | kScriptComplete);
  if (gFramesSinceStart >= gScriptFrames) flags |= kScriptEndReached;
  flags |= kNoBlockers;  // no record has been spawned
  if ((flags & kScriptEndReached) != 0) flags |= kScriptComplete;
  w.manager_flags = flags;
}

NodeManagerWork* FindNodeManagerWork() {
  const tasks::TaskPtr task = tasks::FindLiveTask(kNodeManagerTaskId);
  const uint32_t work = task ? tasks::GetTaskWorkArea(task) : 0u;
  return work != 0u ? GuestRecord<NodeManagerWork>(work) : nullptr;
}

void SetNodeScriptFrames(uint32_t frames) { gScriptFrames = frames; }

}  // namespace korvend::nodes
