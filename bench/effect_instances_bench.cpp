// The instance records with 50 records of 200 live format-1 particles: the
// record update routines on the main thread (at most 150 us), the two
// particle jobs on two workers (at most 300 us wall; the single-thread pass
// beside it), and one emission from an effect object (at most 300 ns).

#include <benchmark/benchmark.h>

#include "game/core/job_workers.h"
#include "game/effects/effect_instance_hooks.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/effect_step_time.h"
#include "game/effects/instance_records.h"
#include "game/effects/particle_emission.h"
#include "game/effects/particle_jobs.h"
#include "game/effects/particle_pool.h"
#include "game/effects/record_updates.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"

#include <cstring>

namespace korvend::effects {
namespace {

// Builds a scene of live particles and times the stages of a particle frame on it: the record
// updates, the particle jobs with and without workers, and a single emission. Each benchmark
// constructs its own InstanceScene, which emits through effect objects; the benchmarks then reach
// the records through the index kept in each object. The two job benchmarks run the record update
// once, untimed, for the tags.
constexpr int32_t kRecords = 50;
constexpr int32_t kParticlesPerRecord = 200;

struct InstanceScene {
  bool image_loaded = (LoadTitleImage(), true);  // before the thread takes a guest stack
  GuestThreadContext thread;
  uint32_t block = 0;
  uint32_t objects = 0;

  InstanceScene() {
    core::InitHeapSet();
    math::ConstructMatrixStack();
    block = xapi::XPhysicalAlloc(kInstanceRecordBlockSize, 0, 0, 0x20000404);
    *gInstanceRecords = block;
    // Takes no address, so the block must already be installed in the global when this runs.
    InitInstanceRecords();
    // The pool is a global and outlives a scene, so bits set by an earlier benchmark may still be
    // there and are cleared before the first emission.
    for (be_u32& word : gParticlePool->bits) word = 0u;
    *gEffectStepTime = 1e-6f;  // the particles age but never expire
    objects = core::OperatorNew(kRecords * sizeof(PlacedEffectObject));
    std::memset(GuestRecord<uint8_t>(objects), 0, kRecords * sizeof(PlacedEffectObject));
    for (int32_t i = 0; i < kRecords; ++i) {
      PlacedEffectObject& o = *GuestRecord<PlacedEffectObject>(Object(i));
      // Cycles through definitions 0 to 11: with 50 objects, 0 and 1 are used five times and the
      // others four times.
      o.definition = static_cast<uint32_t>(i % 12);
      o.kind_entry = -1;
      // No record yet. RecordOf later hands this field on as an index, so the emissions below must
      // have replaced the -1 by then.
      o.record_index = -1;
      o.direction[2] = -1.0f;
      o.scale = 1.0f;
      for (int32_t k = 0; k < kParticlesPerRecord; ++k) EmitObjectParticle(Object(i));
    }
  }
  // The global is cleared before the block is freed, so it doesn't point at freed memory between
  // scenes.
  ~InstanceScene() {
    *gInstanceRecords = 0u;
    xapi::XPhysicalFree(block);
  }
  // There is no range check: i must be 0 to 49, the objects allocated by the constructor.
  uint32_t Object(int32_t i) const { return objects + static_cast<uint32_t>(i) * sizeof(PlacedEffectObject); }
  int32_t RecordOf(int32_t i) const { return GuestRecord<PlacedEffectObject>(Object(i))->record_index; }
};

void BM_RecordUpdates50x200(benchmark::State& bench) {
  InstanceScene scene;
  int32_t live = 0;
  for (auto _ : bench) {
    live = 0;
    for (int32_t i = 0; i < kRecords; ++i) live += UpdateRecordType1(scene.RecordOf(i));
  }
  // Compares the last pass only, since the count restarts at 0 in each one; 50 records of 200 must
  // give 10,000.
  if (live != kRecords * kParticlesPerRecord) bench.SkipWithError("particles were lost");
}
BENCHMARK(BM_RecordUpdates50x200)->Unit(benchmark::kMicrosecond);

void BM_ParticleJobsSingleThread50x200(benchmark::State& bench) {
  InstanceScene scene;
  for (int32_t i = 0; i < kRecords; ++i) UpdateRecordType1(scene.RecordOf(i));  // tags
  for (auto _ : bench) {
    UpdateParticleRange(0, kParticleCount);
    UpdateParticleRange(1, kParticleCount);
  }
}
BENCHMARK(BM_ParticleJobsSingleThread50x200)->Unit(benchmark::kMicrosecond);

void BM_ParticleJobsTwoWorkers50x200(benchmark::State& bench) {
  InstanceScene scene;
  for (int32_t i = 0; i < kRecords; ++i) UpdateRecordType1(scene.RecordOf(i));
  core::ConstructJobSystem();
  const uint32_t config = core::OperatorNew(16);
  GuestRecord<be_u32>(config)[0] = 2;
  // The 16-byte block holds both header and list: word 1 is the address of offset 8, where words 2
  // and 3 follow as the two listed values.
  GuestRecord<be_u32>(config)[1] = config + 8;
  GuestRecord<be_u32>(config)[2] = 2;
  GuestRecord<be_u32>(config)[3] = 4;
  core::StartJobSystem(GuestPtr<core::JobWorkerConfig>(config));
  ConstructParticleJobs();
  for (auto _ : bench) {
    KickParticleJobs();
    // Waiting inside the loop keeps one iteration's jobs from overlapping the next kick and puts
    // their full run in the measured time.
    core::WaitForJobs();
  }
  // The workers must be stopped here, because the scene's destructor then frees the record block
  // that the jobs work on.
  core::StopJobSystem();
}
// Wall time is the measure, as the main thread's CPU time would leave out the work done on the
// workers.
BENCHMARK(BM_ParticleJobsTwoWorkers50x200)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_EmitObjectParticle(benchmark::State& bench) {
  InstanceScene scene;
  // Object 0 has already emitted 200 particles in the constructor, so this times emission from an
  // object in use, not its first one.
  for (auto _ : bench) EmitObjectParticle(scene.Object(0));
}
BENCHMARK(BM_EmitObjectParticle)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace korvend::effects
