/*
 * Runs the spheres' container as a task: init allocates it, update grows and removes spheres, exit
 * destroys it. Other code finds the work area by the task's tag, then adds elements or searches
 * for an overlap. A container word of 0 means there is nothing to work on, and the functions that
 * use the container test for it first.
 */
#include "game/score/skwv_task.h"

#include "game/effects/effect_pool_lists.h"
#include "game/math/overlap_tests.h"
#include "game/memory/memory_api.h"
#include "game/score/skwv_waves.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <cstddef>

namespace korvend::score {
namespace {

SkwvWork& WorkAt(uint32_t work) { return *GuestRecord<SkwvWork>(work); }
SkwvNode& NodeAt(uint32_t node) { return *GuestRecord<SkwvNode>(node); }

}  // namespace

uint32_t CreateSkwvTask() {
  const tasks::TaskPtr task = tasks::CreateTaggedTask(kSkwvTag, sizeof(SkwvWork), kSkwvTaskGroup);
  if (!task) {
    VELA_LOG("score", spdlog::level::err, "CreateSkwvTask: no task record for tag {:#010x}", kSkwvTag);
    return 0;
  }
  tasks::SetTaskHandlers(task, GuestAddressOf<&InitSkwvTask>(), GuestAddressOf<&UpdateSkwvTask>(),
                         GuestAddressOf<&ExitSkwvTask>(), GuestAddressOf<&DrawSkwvTask>());
  return 1;
}

void InitSkwvTask(uint32_t work) {
  SkwvWork& w = WorkAt(work);
  w.container = 0;
  w.live_count = 0;
  const uint32_t container = core::OperatorNew(sizeof(SkwvContainer));
  if (container == 0u) return;
  ConstructSkwvContainer(container);
  // Stored only once constructed; after a failed allocation the 0 written above stays and the task
  // runs on without spheres.
  w.container = container;
}

void UpdateSkwvTask(uint32_t work) {
  SkwvWork& w = WorkAt(work);
  if (w.container == 0u) return;
  SkwvContainer& c = *GuestRecord<SkwvContainer>(w.container);
  // Growth runs over the whole list first, so a sphere that expires here is removed by the second
  // loop in the same update.
  for (uint32_t node = c.sentinel.links.next; node != c.head; node = NodeAt(node).links.next) {
    UpdateSkwvElement(node + offsetof(SkwvNode, element));
  }
  for (uint32_t node = c.sentinel.links.next; node != c.head;) {
    SkwvNode& n = NodeAt(node);
    // Read before the node is unlinked and given back, as its links can't be relied on afterwards.
    const uint32_t next = n.links.next;
    if ((n.element.flags & kSkwvExpired) != 0u) {
      // The effect goes first, while the node still belongs to this element. Giving the node back
      // only clears its taken bit, so the unlinking has to be done separately.
      ReleaseSkwvEffect(n.element);
      effects::UnlinkNode(node);
      CallVirtual<void>(w.container, effects::kPoolGiveBackSlot, node);
      c.count = c.count - 1u;
      w.live_count = w.live_count - 1u;
    }
    node = next;
  }
}

void ExitSkwvTask(uint32_t work) {
  SkwvWork& w = WorkAt(work);
  if (w.container != 0u) CallVirtual<uint32_t>(w.container, effects::kPoolDestroySlot, 1u);
  w.container = 0;
}

void DrawSkwvTask(uint32_t) {}

SkwvWork* FindSkwvWork() {
  const tasks::TaskPtr task = tasks::FindTaskByTag(kSkwvTag);
  const uint32_t work = task ? tasks::GetTaskWorkArea(task) : 0u;
  return work != 0u ? GuestRecord<SkwvWork>(work) : nullptr;
}

uint32_t AddSkwvElement(uint32_t work) {
  SkwvWork& w = WorkAt(work);
  if (w.container == 0u) return 0;
  // Starts from zeros so that no old effect handle or radius is left over from the pool node's
  // last use.
  SkwvElement element{};
  element.flags = kSkwvLive;
  const uint32_t added = AppendSkwvElement(w.container, element);
  // Raised only for a node really added, which keeps live_count level with the decrement in
  // UpdateSkwvTask.
  if (added != 0u) w.live_count = w.live_count + 1u;
  return added;
}

uint32_t FindSkwvOverlap(uint32_t query, int32_t kind) {
  const SkwvWork* w = FindSkwvWork();
  if (w == nullptr || w->container == 0u) return 0;
  const SkwvContainer& c = *GuestRecord<SkwvContainer>(w->container);
  // The overlap test takes guest addresses, so each candidate is copied into this one scratch
  // sphere.
  GuestStackScratch scratch(sizeof(math::Sphere));
  math::Sphere& sphere = *scratch.as<math::Sphere>();
  const GuestPtr<math::Sphere> q(query), s(scratch.address());
  for (uint32_t node = c.sentinel.links.next; node != c.head; node = NodeAt(node).links.next) {
    const SkwvElement& e = NodeAt(node).element;
    if ((e.flags & kSkwvExpired) != 0u) continue;
    if (kind >= 0 && e.kind != kind) continue;
    for (int axis = 0; axis < 3; ++axis) sphere.centre[axis] = e.position[axis];
    sphere.radius = e.radius;
    if (math::SpheresOverlap(q, s) != 0) return node + offsetof(SkwvNode, element);
  }
  return 0;
}

int32_t GetSkwvElementOwner(uint32_t element) {
  return element != 0u ? GuestRecord<SkwvElement>(element)->owner.get() : -1;
}

}  // namespace korvend::score
