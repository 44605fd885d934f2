/*
 * Keeps a list of scene objects that each show a level from 0 to 3 at a world point projected onto
 * the screen. The task's address is held in a global so that callers can add entries without
 * knowing the task; they then set a point and level or mark an entry for removal. Those calls only
 * store values. The task's update turns a changed level into rise or fall animations, places the
 * objects and afterwards frees the marked entries. All entries live in a pool owned by the task's
 * work area, so none outlives the task.
 */
#include "game/score/object_holder_task.h"

#include "game/effects/effect_pool_lists.h"
#include "game/math/view_projection.h"
#include "game/memory/memory_api.h"
#include "game/scene/scene_draw_conversions.h"
#include "game/scene/scene_nodes.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_animation.h"
#include "game/scene/scene_object_desc.h"
#include "game/score/image_constants_scene_tasks.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <cstddef>
#include <cstring>

namespace korvend::score {
namespace {

constexpr int32_t kHolderLevels = 4;
constexpr size_t kRisePair = 0, kFallPair = 1, kHoldPair = 2;  // shared pairs 1, 2, 3

struct ObjectHolderWork {
  be_u32 pool;  // the HolderEntryPool, 0 when its allocation failed
  be_u32 unused;
};
KORVEND_RECORD_SIZE(ObjectHolderWork, 8);

HolderNode& NodeAt(uint32_t node) { return *GuestRecord<HolderNode>(node); }
scene::SceneHandlePtr Handle(HolderEntry& e) { return GuestPtrTo(&e.object); }

uint32_t SharedName(size_t pair, size_t end) { return NameAt(SceneSharedPairs, 2 * pair + end); }
void SelectLevelNode(HolderEntry& e, int32_t level) {
  scene::SelectSceneObjectNode(Handle(e), NameAt(HolderLevelNodes, static_cast<size_t>(level)));
}
void StartSharedPair(HolderEntry& e, size_t pair) {
  scene::SetSceneObjectAnimation(Handle(e), SharedName(pair, 0), SharedName(pair, 1));
}

// The on-screen point on whole pixels, as the console's conversion gives it.
float WholePixel(float v) { return static_cast<float>(scene::TruncateToInt32(v)); }

template <typename F>
void ForEachNode(const HolderEntryList& list, F f) {
  // The next link is read before the callback runs, so the callback may unlink the node and give
  // it back. The walk stops at the address in head; when the first link already equals it, nothing
  // is called.
  for (uint32_t node = list.sentinel.links.next; node != list.head;) {
    const uint32_t next = NodeAt(node).links.next;
    f(node);
    node = next;
  }
}

}  // namespace

// Address of the running task, or 0. Set once the handlers are in place and cleared on exit;
// AddHolderEntry finds the pool through it.
GuestGlobal<be_u32> gObjectHolderTask{"ObjectHolderTask"};

uint32_t CreateObjectHolderTask(uint32_t options) {
  const tasks::TaskPtr task = tasks::CreateTask(kObjectHolderTaskId, sizeof(ObjectHolderWork), kObjectHolderTaskGroup);
  if (!task) {
    VELA_LOG("score", spdlog::level::err, "CreateObjectHolderTask: no task record for task {}", kObjectHolderTaskId);
    return 0;
  }
  tasks::SetTaskHandlers(task, GuestAddressOf<&InitObjectHolderTask>(), GuestAddressOf<&UpdateObjectHolderTask>(),
                         GuestAddressOf<&ExitObjectHolderTask>(), GuestAddressOf<&DrawObjectHolderTask>());
  tasks::SetTaskOptions(task, options);
  *gObjectHolderTask = task.address();
  return 1;
}

void InitObjectHolderTask(uint32_t work) {
  ObjectHolderWork& w = *GuestRecord<ObjectHolderWork>(work);
  // Clearing first means a failed allocation leaves the pool at 0, which the update, draw and exit
  // handlers test before touching the list.
  std::memset(static_cast<void*>(&w), 0, sizeof(w));
  const uint32_t pool = core::OperatorNew(sizeof(HolderEntryPool));
  if (pool == 0u) return;
  ConstructHolderEntryList(pool);
  // Set after the list is constructed, as the entry pool's own class table; update and exit make
  // virtual calls on the pool.
  GuestRecord<HolderEntryPool>(pool)->list.class_table = kHolderEntryPoolClass.address();
  ConstructHolderNodePool(pool);
  w.pool = pool;
}

void UpdateObjectHolderTask(uint32_t work) {
  const uint32_t pool = GuestRecord<ObjectHolderWork>(work)->pool;
  if (pool == 0u) return;
  HolderEntryList& list = GuestRecord<HolderEntryPool>(pool)->list;
  // A separate pass before removal, so an entry marked for removal still gets a last update.
  ForEachNode(list, [](uint32_t node) { UpdateHolderEntry(NodeAt(node).entry); });
  ForEachNode(list, [&](uint32_t node) {
    HolderEntry& e = NodeAt(node).entry;
    if (e.remove == 0u) return;
    // The object goes before its node, because the handle to it is stored in the node.
    scene::DestroySceneObject(Handle(e));
    // Unlinked before it is given back, so the list no longer leads to a node that the pool may
    // hand out again.
    effects::UnlinkNode(node);
    CallVirtual<void>(pool, effects::kPoolGiveBackSlot, node);
    list.count = list.count - 1;
  });
}

void DrawObjectHolderTask(uint32_t work) {
  const uint32_t pool = GuestRecord<ObjectHolderWork>(work)->pool;
  if (pool == 0u) return;
  ForEachNode(GuestRecord<HolderEntryPool>(pool)->list,
              [](uint32_t node) { scene::DrawSceneObject(Handle(NodeAt(node).entry)); });
}

void ExitObjectHolderTask(uint32_t work) {
  ObjectHolderWork& w = *GuestRecord<ObjectHolderWork>(work);
  if (w.pool != 0u) {
    // The pool's nodes hold the handles, so the scene objects must be destroyed while the pool
    // still exists.
    ForEachNode(GuestRecord<HolderEntryPool>(w.pool)->list,
                [](uint32_t node) { scene::DestroySceneObject(Handle(NodeAt(node).entry)); });
    CallVirtual<uint32_t>(w.pool, effects::kPoolDestroySlot, 1u);
    w.pool = 0;
  }
  *gObjectHolderTask = 0;
}

uint32_t AddHolderEntry(int32_t id) {
  const uint32_t task = *gObjectHolderTask;
  // Without a task the work area stays 0 and the add returns 0, as it does when no entry can be
  // had.
  const uint32_t work = task != 0u ? tasks::GetTaskWorkArea(tasks::TaskPtr(task)) : 0u;
  if (work == 0u) return 0;
  const uint32_t entry = AddEmptyHolderEntry(work);
  if (entry == 0u) return 0;
  HolderEntry& e = *GuestRecord<HolderEntry>(entry);
  GuestStackScratch scratch(sizeof(scene::SceneObjectDesc));
  scene::InitSceneObjectDescFull(scratch.address());
  scene::CreateSceneObject(Handle(e));
  scene::InitSceneObjectDesc(scratch.address());
  scene::SceneObjectDesc& desc = *scratch.as<scene::SceneObjectDesc>();
  // Added to the flags that the description's setup left, rather than replacing them.
  desc.flags = desc.flags | kHolderObjectFlags;
  desc.model_id = kHolderModel;
  scene::SetupSceneObject(Handle(e), GuestPtr<scene::SceneObjectDesc>(scratch.address()));
  e.id = id;
  // Lower than any valid level, so the first update counts as a rise: -1 to 2 starts the rise
  // animation on node 2. A first level of 0 also sets the rising state, but that case acts only on
  // levels 1 to 3.
  e.previous_level = -1;
  return entry;
}

void SetHolderEntry(uint32_t entry, uint32_t world_point, int32_t level) {
  // Lets a caller pass on the 0 of a failed add without testing it.
  if (entry == 0u) return;
  HolderEntry& e = *GuestRecord<HolderEntry>(entry);
  const be_f32* point = GuestRecord<be_f32>(world_point);
  // The point is copied, so the caller's memory need not last until the next update.
  for (int axis = 0; axis < 3; ++axis) e.world_point[axis] = point[axis];
  e.level = level;
}

// Only marks the entry; the next update destroys its object and gives the node back. The address
// must not be used after that. The result is 0 in either case.
uint32_t SetRecordFlagByte(uint32_t entry) {
  if (entry != 0u) GuestRecord<HolderEntry>(entry)->remove = 1;
  return 0;
}

void UpdateHolderEntry(HolderEntry& e) {
  const int32_t level = e.level;
  // Going from 1 to 3 rises and from 3 to 1 falls. A change during a fall overwrites the state, so
  // the new transition starts at once instead of waiting for the old one to end.
  if (level != e.previous_level) e.transition = e.previous_level >= level ? kHolderFalling : kHolderRising;
  switch (e.transition.get()) {
    case kHolderRising:
      if (level < 1 || level >= kHolderLevels) break;
      SelectLevelNode(e, level);
      // The rise and hold pairs are handed over together, so the state can go straight to steady;
      // the fall instead needs a state that waits for its end.
      scene::SetSceneObjectAnimations(Handle(e), SharedName(kRisePair, 0), SharedName(kRisePair, 1),
                                      SharedName(kHoldPair, 0), SharedName(kHoldPair, 1));
      scene::SetSceneObjectLoop(Handle(e), 1);
      e.transition = kHolderSteady;
      break;
    case kHolderFalling:
      if (level < 0 || level >= kHolderLevels - 1) break;
      // The fall plays on the node one above the new level: from 3 to 1 it runs on node 2, and
      // node 1 is selected when it ends. The bound above keeps level + 1 at 3 or less.
      SelectLevelNode(e, level + 1);
      StartSharedPair(e, kFallPair);
      // Looping is switched off because FinishHolderEntryFall waits for the animation to end.
      scene::SetSceneObjectLoop(Handle(e), 0);
      e.transition = kHolderFallPlaying;
      break;
    case kHolderFallPlaying:
      FinishHolderEntryFall(e);
      break;
    default:
      break;
  }
  GuestStackScratch screen(3 * sizeof(be_f32));
  // Projected again on each update, even without a level change, so the object stays on its point
  // when the view or the point moves.
  math::ScreenProjectPoint(GuestPtrTo(&e.world_point[0]), GuestPtr<be_f32>(screen.address()));
  const be_f32* projected = screen.as<be_f32>();
  e.screen[0] = WholePixel(projected[0]);
  e.screen[1] = WholePixel(projected[1]);
  e.screen[2] = *kHolderBase;
  scene::SetSceneObjectPosition(Handle(e), GuestPtrTo(&e.screen[0]));
  scene::AdvanceSceneObjectAnimation(Handle(e));
  // Stored last, since the comparison at the top needs the level of the update before.
  e.previous_level = level;
}

void FinishHolderEntryFall(HolderEntry& e) {
  const int32_t level = e.level;
  if (level < 0 || level >= kHolderLevels - 1) return;
  // Until the fall has ended the entry keeps its state, and this is tried again on the next
  // update.
  if (scene::IsSceneObjectAnimationDone(Handle(e)) == 0) return;
  SelectLevelNode(e, level);
  // Level 0 has a pair of its own that plays once, while levels 1 and 2 go on to the looping hold
  // pair.
  if (level == 0) {
    scene::SetSceneObjectAnimation(Handle(e), NameAt(HolderLevelZeroPair, 0), NameAt(HolderLevelZeroPair, 1));
    scene::SetSceneObjectLoop(Handle(e), 0);
  } else {
    StartSharedPair(e, kHoldPair);
    scene::SetSceneObjectLoop(Handle(e), 1);
  }
  // The update's switch has no case for this state, so no new animation starts until the level
  // changes.
  e.transition = kHolderSteady;
}

}  // namespace korvend::score
