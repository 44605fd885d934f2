/*
 * Runs the effect manager as a task: it owns the object pool, steps and draws the objects through
 * their handler addresses, and returns dead ones to the pool. Init publishes the work area in
 * gActiveEffectManager, which the runner and the access functions consult, and exit clears it. An
 * update waits for the particle jobs, steps the live objects, purges those without the live bit
 * and then starts the jobs again. The list is circular around a sentinel whose address is in head,
 * so every walk ends on returning there. A work area whose list is 0 is valid, and the walks are
 * then skipped.
 */
#include "game/effects/effect_manager_task.h"

#include "game/camera/effects/flare_services.h"
#include "game/core/job_workers.h"
#include "game/effects/effect_entries.h"
#include "game/effects/effect_instance_hooks.h"
#include "game/effects/effect_pool_lists.h"
#include "game/effects/image_constants_effects.h"
#include "game/math/image_constants_math.h"
#include "game/memory/memory_api.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::effects {
namespace {

EffectObjectList* ListOf(const EffectManagerWork& work) {
  return work.list == 0u ? nullptr : GuestRecord<EffectObjectList>(work.list);
}

EffectObject& ObjectOf(uint32_t node) { return GuestRecord<EffectObjectNode>(node)->object; }
uint32_t ObjectAddress(uint32_t node) { return node + offsetof(EffectObjectNode, object); }
uint32_t NextOf(uint32_t node) { return GuestRecord<ListLinks>(node)->next; }

// Suspension and run state hold back only the handler call; the removal rule and the age apply to
// every live object that gets here.
void StepObject(uint32_t node) {
  EffectObject& o = ObjectOf(node);
  if (o.run_state == 0u && o.update_handler != 0u && (o.flags & kEffectSuspended) == 0u) {
    CallGuest<void>(o.update_handler.get(), ObjectAddress(node));
  }
  // The flags are read after the handler, so an object that finishes in this step is dropped at
  // once. Both bits are needed: 0x08000000 and 0x20000000 together make 0x28000000. A finished
  // object without auto-remove stays live until its owner clears the bit.
  const uint32_t flags = o.flags;
  if ((flags & (kEffectAutoRemove | kEffectFinished)) == (kEffectAutoRemove | kEffectFinished)) {
    o.flags = flags & ~kEffectLive;
  }
  o.age = o.age + 1u;
}

// Needs a list, which the caller checks. Nothing is unlinked here; objects that die keep their
// place until PurgePass, so the node just stepped can still supply its successor.
void StepPass(const EffectManagerWork& work) {
  const uint32_t sentinel = ListOf(work)->head;
  for (uint32_t node = NextOf(sentinel); node != sentinel; node = NextOf(node)) {
    if ((ObjectOf(node).flags & kEffectLive) != 0u) StepObject(node);
  }
}

void PurgePass(EffectManagerWork& work) {
  EffectObjectList& list = *ListOf(work);
  const uint32_t sentinel = list.head;
  for (uint32_t node = NextOf(sentinel); node != sentinel;) {
    EffectObject& o = ObjectOf(node);
    if ((o.flags & kEffectLive) != 0u) {
      node = NextOf(node);
      continue;
    }
    // The handler runs while the node is still linked and its object intact, since it may need
    // fields such as the record index.
    if (o.release_handler != 0u) CallGuest<void>(o.release_handler.get(), ObjectAddress(node));
    // The successor is read after the release handler, so a node the handler links behind this one
    // is still visited, and before the node is unlinked and given back, when its links can no
    // longer be relied on.
    const uint32_t next = NextOf(node);
    UnlinkNode(node);
    GiveBackNodeOf(work.list, node);
    list.node_count = list.node_count - 1u;
    // Balances the increment in AllocEffectObject; the list keeps its own node_count beside it.
    work.object_count = work.object_count - 1u;
    node = next;
  }
}

void SetUpBuiltinEntries(EffectManagerWork& work, uint32_t address) {
  for (int32_t k = 0; k < kBuiltinEffectCount; ++k) {
    // Each built-in entry has 64 bytes of coordinates, and its two cursors point at the halves.
    // For k = 2 they are the start of uv_areas plus 128 and plus 160.
    const uint32_t area = address + offsetof(EffectManagerWork, uv_areas) + k * sizeof(EffectUvArea);
    work.uv_slots[k][0] = area;
    work.uv_slots[k][1] = area + sizeof(EffectUvArea::set[0]);
    const uint32_t record = kBuiltinEffectTable.address() + k * sizeof(BuiltinEffect);
    const uint32_t images = record + offsetof(BuiltinEffect, images);
    RegisterEffectEntry(address + offsetof(EffectManagerWork, entry_refs) + 4 * k,
                        GuestRecord<BuiltinEffect>(record)->entry_id, images);
    LoadEffectResourceList(address + offsetof(EffectManagerWork, uv_slots) + 8 * k, images);
  }
}

}  // namespace

GuestGlobal<be_u32> gActiveEffectManager{"ActiveEffectManager"};

EffectManagerWork* ActiveEffectManager() {
  const uint32_t work = *gActiveEffectManager;
  return work == 0u ? nullptr : GuestRecord<EffectManagerWork>(work);
}

uint32_t CreateEffectManagerTask(uint32_t options) {
  const tasks::TaskPtr task =
      tasks::CreateTask(kEffectManagerTaskId, sizeof(EffectManagerWork), kEffectManagerTaskGroup);
  if (!task) {
    VELA_LOG("effects", spdlog::level::err, "CreateEffectManagerTask: no task record for task {}",
             kEffectManagerTaskId);
    return 0;
  }
  tasks::SetTaskHandlers(task, GuestAddressOf<&EffectManagerInit>(), GuestAddressOf<&EffectManagerUpdate>(),
                         GuestAddressOf<&EffectManagerExit>(), GuestAddressOf<&EffectManagerDraw>());
  tasks::SetTaskOptions(task, options);
  // Init has to run now because the runner created next looks up this task's work area and
  // attaches it.
  tasks::RunTaskInitNow(task);
  return CreateEffectObjectRunner(options);
}

uint32_t CreateEffectObjectRunner(uint32_t options) {
  const uint32_t work = tasks::FindTaskWorkArea(kEffectManagerTaskId);
  // The runner is created with a work area of size 0 and is given task 13's below, so both tasks
  // walk the same list.
  const tasks::TaskPtr runner = tasks::CreateTaggedTask(kEffectObjectRunnerTag, 0, kEffectObjectRunnerGroup);
  if (!runner) {
    VELA_LOG("effects", spdlog::level::err, "CreateEffectObjectRunner: no task record for 'EOSO'");
    return 0;
  }
  const uint32_t null_handler = GuestAddressOf<&tasks::NullTaskHandler>();
  tasks::SetTaskHandlers(runner, null_handler, GuestAddressOf<&RunEffectObjects>(), null_handler, null_handler);
  tasks::AttachTaskWorkArea(runner, work);
  tasks::SetTaskOptions(runner, options);
  return 1;
}

void EffectManagerInit(uint32_t address) {
  EffectManagerWork& work = *GuestRecord<EffectManagerWork>(address);
  const uint32_t list = core::OperatorNew(sizeof(EffectObjectList));
  if (list != 0u) ConstructEffectObjectList(list);
  // A failed allocation is stored as 0, which the update, draw, exit and allocation paths test
  // before touching the list.
  work.list = list;
  *gActiveEffectManager = address;
  for (EffectKindEntry& entry : work.kind_entries) {
    // The identity is its own inverse, so each entry starts with a matching pair, as
    // SetEffectKindMatrix later keeps it.
    std::memcpy(entry.matrix, math::IdentityMatrix->data(), sizeof(entry.matrix));
    std::memcpy(entry.derived_matrix, math::IdentityMatrix->data(), sizeof(entry.derived_matrix));
  }
  work.time_scale = *kEffectStartTimeScale;
  ResetEffectEntryWarnings();
  InitEffectInstanceSystem();
  camera::RegisterBurstResources();
  camera::InitFlareTable();
  camera::AllocEmitterSlotTable();
  SetUpBuiltinEntries(work, address);
}

void EffectManagerUpdate(uint32_t address) {
  EffectManagerWork& work = *GuestRecord<EffectManagerWork>(address);
  // Jobs started by the previous update must be done before handlers change or release what they
  // may be using.
  core::WaitForJobs();
  if (work.list != 0u) {
    StepPass(work);
    PurgePass(work);
  }
  // The jobs start after the purge, and they start even when there is no object list.
  KickParticleJobs();
  camera::UpdateFlares();
  work.pass_count = work.pass_count + 1u;
}

void EffectManagerDraw(uint32_t address) {
  const EffectManagerWork& work = *GuestRecord<EffectManagerWork>(address);
  core::WaitForJobs();
  if (work.list != 0u) {
    const uint32_t sentinel = ListOf(work)->head;
    for (uint32_t node = NextOf(sentinel); node != sentinel; node = NextOf(node)) {
      const EffectObject& o = ObjectOf(node);
      // The masked value must equal the live bit alone: 0x80000000 draws, while 0x84000000 is
      // suspended and does not. The finished bit plays no part.
      if ((o.flags & (kEffectLive | kEffectSuspended)) == kEffectLive && o.draw_handler != 0u) {
        CallGuest<void>(o.draw_handler.get(), ObjectAddress(node));
      }
    }
  }
  camera::DrawFlares();
}

void EffectManagerExit(uint32_t address) {
  const EffectManagerWork& work = *GuestRecord<EffectManagerWork>(address);
  camera::ClearFlareTable();
  camera::FreeEmitterSlotTable();
  // The pool is destroyed through its class table while the global still names this work area; the
  // global is cleared last.
  if (work.list != 0u) CallVirtual<uint32_t>(work.list, kPoolDestroySlot, 1u);
  *gActiveEffectManager = 0;
}

void RunEffectObjects(uint32_t address) {
  // The runner may outlive task 13 (or have been made without it): its work
  // area then holds no list to walk.
  if (address == 0u || *gActiveEffectManager != address) return;
  const EffectManagerWork& work = *GuestRecord<EffectManagerWork>(address);
  if (work.list == 0u) return;
  // Ageing and removal are left to StepObject, so an object that finishes in this handler is
  // dropped by task 13's next step pass.
  for (uint32_t node = NextOf(ListOf(work)->head); node != ListOf(work)->head; node = NextOf(node)) {
    const EffectObject& o = ObjectOf(node);
    if ((o.flags & kEffectLive) != 0u && o.run_state == 1u && o.update_handler != 0u) {
      CallGuest<void>(o.update_handler.get(), ObjectAddress(node));
    }
  }
}

}  // namespace korvend::effects
