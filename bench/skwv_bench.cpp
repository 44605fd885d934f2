// Task 'SKWV' on the null backend: one update of 64 growing spheres (at
// most 10 us) and the overlap query over 64 that none answers (at most
// 1 us). The spheres have no effect objects: the update measures the list
// walk, the growth and the expiry test.

#include <benchmark/benchmark.h>

#include "game/memory/heap_set.h"
#include "game/score/skwv_task.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <cstdio>
#include <cstdlib>

namespace korvend::score {
namespace {

// Made for each benchmark; its tasks end with it.
struct SphereScene {
  bool image_loaded = (LoadTitleImage(), true);  // before the thread takes a guest stack
  GuestThreadContext thread;
  uint32_t work = 0;

  SphereScene() {
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    tasks::gGameClock->rate = 1.0f;
    if (CreateSkwvTask() == 0u) Fail("no 'SKWV' task");
    const tasks::TaskPtr task = tasks::FindTaskByTag(kSkwvTag);
    tasks::RunTaskInitNow(task);
    work = tasks::GetTaskWorkArea(task);
    for (int32_t i = 0; i < kSkwvPoolSize; ++i) {
      const uint32_t element = AddSkwvElement(work);
      if (element == 0u) Fail("the pool refused a sphere");
      SkwvElement& e = *GuestRecord<SkwvElement>(element);
      e.position[0] = static_cast<float>(i) * 10.0f;
      e.kind = i % 4;
      e.growth_rate = 1e-6f;  // keeps growing for the whole run without expiring
      e.max_radius = 1e9f;
    }
  }
  ~SphereScene() { tasks::DestroyAllTasks(); }
  SphereScene(const SphereScene&) = delete;
  SphereScene& operator=(const SphereScene&) = delete;
  [[noreturn]] static void Fail(const char* what) {
    std::fprintf(stderr, "skwv bench: %s\n", what);
    std::abort();
  }
};

void BM_SkwvUpdate64(benchmark::State& state) {
  SphereScene s;
  for (auto _ : state) UpdateSkwvTask(s.work);
}
BENCHMARK(BM_SkwvUpdate64);

void BM_SkwvOverlapMiss64(benchmark::State& state) {
  SphereScene s;
  GuestStackScratch query(4 * sizeof(be_f32));
  be_f32* q = query.as<be_f32>();
  q[0] = 5.0f;
  q[1] = 1000.0f;
  q[2] = 0.0f;
  q[3] = 1.0f;
  for (auto _ : state) benchmark::DoNotOptimize(FindSkwvOverlap(query.address(), -1));
}
BENCHMARK(BM_SkwvOverlapMiss64);

}  // namespace
}  // namespace korvend::score
