// Task 13's passes over a full pool: the step and purge passes over 1,024
// live objects with an empty update handler (at most 25 us), and making and
// purging 1,024 objects (at most 40 us).

#include <benchmark/benchmark.h>

#include "game/effects/effect_manager_task.h"
#include "game/effects/effect_object_access.h"
#include "game/memory/heap_set.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <vector>

namespace korvend::effects {
namespace {

// Times the effect manager's update with a pool that stays full and with one that is filled and
// emptied in each pass. ManagerScene brings up the heap, the task manager and the manager task in
// that order, then keeps the work address so the benchmarks can call the update directly. Its
// destructor destroys the tasks while the guest thread member still exists. Each benchmark checks
// the object count after its loop, so lost or kept objects show up as an error.
struct ManagerScene {
  bool image_loaded = (LoadTitleImage(), true);  // before the thread takes a guest stack
  GuestThreadContext thread;
  uint32_t work = 0;

  ManagerScene() {
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    CreateEffectManagerTask(0);
    work = *gActiveEffectManager;
  }
  ~ManagerScene() { tasks::DestroyAllTasks(); }
};

void BM_EffectManagerUpdate1024(benchmark::State& bench) {
  ManagerScene scene;
  if (scene.work == 0u) return bench.SkipWithError("no effect manager");
  // A handler that does nothing leaves the cost of the passes themselves in the measurement, not
  // that of an effect.
  const uint32_t empty = GuestAddressOf<&tasks::NullTaskHandler>();
  for (int32_t i = 0; i < kEffectObjectCapacity; ++i) {
    GuestRecord<EffectObject>(AllocDefaultEffectObject())->update_handler = empty;
  }
  for (auto _ : bench) EffectManagerUpdate(scene.work);
  if (GuestRecord<EffectManagerWork>(scene.work)->object_count != 1024u) bench.SkipWithError("objects were lost");
}
BENCHMARK(BM_EffectManagerUpdate1024)->Unit(benchmark::kMicrosecond);

void BM_EffectObjectAllocAndPurge1024(benchmark::State& bench) {
  ManagerScene scene;
  if (scene.work == 0u) return bench.SkipWithError("no effect manager");
  // Sized before the loop, so the vector's own allocation isn't timed.
  std::vector<uint32_t> objects(kEffectObjectCapacity);
  for (auto _ : bench) {
    for (uint32_t& object : objects) object = AllocDefaultEffectObject();
    // Zero flags make the objects due for purging in the update below. The pool must be empty
    // again after it, because the next iteration allocates the full capacity once more.
    for (uint32_t object : objects) GuestRecord<EffectObject>(object)->flags = 0;
    EffectManagerUpdate(scene.work);
  }
  if (GuestRecord<EffectManagerWork>(scene.work)->object_count != 0u) bench.SkipWithError("objects were kept");
}
BENCHMARK(BM_EffectObjectAllocAndPurge1024)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::effects
