// The group families on the null backend over a pool of the effect manager
// with EF6's children: 16 trail bursts (12 trails, 12 scatter, 3 debris) and
// 16 spark clusters updated each frame, the clock crossing a unit every
// frame so every puff is due (this subsystem's routines at most 40 us a
// frame: measured with stand-in children, which take the calls but run no
// kind routine; the same frame with the real children is reported beside
// it), and one trail-burst spawn with its children and emitter (at most
// 15 us). Beside them 16 fan bursts (8 puffs a stage), 16 wave-list groups
// and 16 four-child groups updated on a frame that launches a stage, a
// wave of each list and both re-placements, with stand-in children (the fan, wave-list and four-child groups
// together at most 30 us a frame). And 8 spray effects with a matrix and
// 48 cone particles each updated, stand-in children (at most 120 us a
// frame), and one cone of 48 thrown (at most 0.25 us a particle).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/bench_sprite_data.h"
#include "bench/gl_bench_device.h"
#include "game/camera/effects/burst_records.h"
#include "game/camera/effects/effect_spawns.h"
#include "game/camera/effects/emitter_records.h"
#include "game/camera/effects/fan_bursts.h"
#include "game/camera/effects/four_child_groups.h"
#include "game/camera/effects/group_records.h"
#include "game/camera/effects/group_releases.h"
#include "game/camera/effects/model_clusters.h"
#include "game/camera/effects/image_constants_sprays.h"
#include "game/camera/effects/spray_effects.h"
#include "game/camera/effects/trail_bursts.h"
#include "game/camera/effects/wave_lists.h"
#include "game/effects/effect_manager_task.h"
#include "game/memory/heap_set.h"
#include "game/score/view_settings.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "game/views/view_manager.h"
#include "game/views/view_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"
#include "tests/game/effects/effect_pool_support.h"
#include "tests/support/model_registry_stage.h"

namespace korvend::camera {
namespace {

constexpr int32_t kGroups = 16;
constexpr int32_t kTrailKind = 5;    // 12 trails, 12 scatter, 3 debris
constexpr int32_t kClusterKind = 1;  // type 0: sparks drifting
constexpr int32_t kFanKind = 7;      // 8 puffs, 6 scatter, 3 debris
constexpr int32_t kWaveKind = 11;    // waves of 8 and 6 placements due at 36
constexpr int32_t kFourKind = 17;
constexpr int32_t kSprayKind = 3;  // jet 16, head, tail, cones of 48

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "group effects bench: %s\n", what);
  std::abort();
}

uint32_t Physical(uint32_t size) { return sprites::BenchZeroedBlock("group effects bench", size); }

// Made for each benchmark and taken down after it.
struct GroupScene {
  bool image_loaded = (LoadTitleImage(), true);  // before the thread takes a guest stack
  GuestThreadContext thread;
  bool heaps = (core::InitHeapSet(), true);
  sprites::BenchBlockScope blocks;
  effects::test::TestEffectPool pool;
  test::ModelRegistryStage registry;
  uint32_t bursts[kGroups] = {};
  uint32_t clusters[kGroups] = {};
  uint32_t fans[kGroups] = {};
  uint32_t waves[kGroups] = {};
  uint32_t fours[kGroups] = {};
  uint32_t sprays[8] = {};
  uint32_t position = 0;
  // Stand-ins for the children: live, no instance record, no definition.
  uint32_t stand_in = 0;

  views::ViewTable saved_views = *views::gViewTable;

  GroupScene() {
    render::EnsureGlBenchDevice();
    tasks::InitTaskManager(0, 0);
    score::SetViewSize(1280.0f, 720.0f);
    views::ViewManagerInit(0);
    for (views::ViewRecord& view : views::gViewTable->views) {
      for (int i = 0; i < 16; ++i) {
        view.view_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
        view.inverse_view_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
      }
      view.position[2] = 20.0f;
    }
    tasks::gGameClock->rate = 1.0f;
    std::vector<tools::StageModelSpec> models(7);
    for (tools::StageModelSpec& m : models) m.groups[0] = {0.0f, 1000.0f, {tools::StageNodeSpec{}}};
    if (registry.LoadBank(2, models) != 7u) Fail("the cluster's model did not load");
    *gBurstRecordTable = Physical(kBurstRecordTableSize);
    gEmitterTableWords->table = Physical(kEmitterSlotTableSize);
    position = Physical(16);
    stand_in = pool.FakeObject(1000);
    *GuestRecord<be_u32>(stand_in + 32) = 0xFFFFu;  // no definition: no kind routine
    for (int32_t i = 0; i < kGroups; ++i) {
      GuestRecord<be_f32>(position)[0] = static_cast<float>(i % 4) - 2.0f;
      bursts[i] = SpawnEffectGroupDefault(kTrailKind, position, 0);
      clusters[i] = SpawnEffectGroupDefault(kClusterKind, position, 0);
      fans[i] = SpawnEffectGroupDefault(kFanKind, position, 0);
      waves[i] = SpawnEffectGroupDefault(kWaveKind, position, position);
      fours[i] = SpawnEffectGroupDefault(kFourKind, position, 0);
      if (i < 8) {
        const uint32_t d = Physical(sizeof(SprayDescriptor) + 64);
        const uint32_t m = d + sizeof(SprayDescriptor);
        for (int k = 0; k < 16; ++k) GuestRecord<be_f32>(m)[k] = k % 5 == 0 ? 1.0f : 0.0f;
        GuestRecord<be_f32>(position)[2] = -10.0f;
        *GuestRecord<SprayDescriptor>(d) = {be_u32{position}, be_u32{position}, be_u32{m}, be_u32{kSprayDistanceScaled}};
        sprays[i] = SpawnSprayEffect(kSprayKind, d);
        GuestRecord<be_f32>(position)[2] = 0.0f;
        if (sprays[i] == 0u) Fail("a spray was refused");
      }
      if (bursts[i] == 0u || clusters[i] == 0u || fans[i] == 0u || waves[i] == 0u || fours[i] == 0u) {
        Fail("a group was refused");
      }
    }
  }
  // Every puff due: the clock crosses unit 5 inside the window, unfaded.
  void RewindClocks() const {
    for (uint32_t b : bursts) {
      TrailBurstObject& o = ObjectAs<TrailBurstObject>(b);
      o.clock = 5.0f;
      o.prev_clock = 4.0f;
    }
  }
  // A stage due on every fan: the clock reaches stage 1's unit.
  void FanFrame() const {
    for (uint32_t b : fans) {
      TrailBurstObject& o = ObjectAs<TrailBurstObject>(b);
      o.clock = 6.0f;
      o.prev_clock = 5.0f;
      UpdateFanBurst(b);
    }
    for (uint32_t w : waves) {
      WaveListObject& o = ObjectAs<WaveListObject>(w);
      o.clock = 36.0f;
      o.wave_a = 1;
      o.wave_b = 1;
      UpdateWaveListGroup(w);
    }
    for (uint32_t g : fours) {
      FourChildObject& o = ObjectAs<FourChildObject>(g);
      o.elapsed = 6.0f;  // B re-placed, A jittered
      o.prev_elapsed = 5.0f;
      o.fade_mode = 1;
      o.fade_level = 1.0f;
      UpdateFourChildGroup(g);
    }
  }
  ~GroupScene() {
    tasks::DestroyAllTasks();
    *gBurstRecordTable = 0u;
    gEmitterTableWords->table = 0u;
    *views::gViewTable = saved_views;
  }
  GroupScene(const GroupScene&) = delete;
  GroupScene& operator=(const GroupScene&) = delete;
  void Frame() const {
    RewindClocks();
    for (uint32_t b : bursts) UpdateTrailBurst(b);
    for (uint32_t c : clusters) UpdateModelClusterDrift(c);
  }
};

// The children's words swapped for the stand-in while the body runs.
class StandInChildren {
 public:
  explicit StandInChildren(GroupScene& scene) : scene_(scene) {
    for (int32_t i = 0; i < kGroups; ++i) {
      TrailBurstObject& o = ObjectAs<TrailBurstObject>(scene.bursts[i]);
      for (int32_t p = 0; p < kPartEmitter; ++p) Swap(o.parts[p]);
      Swap(o.debris_a);
      Swap(DebrisObjectB(o));
      for (SparkSlot& s : ObjectAs<ModelClusterObject>(scene.clusters[i]).sparks) Swap(s.child);
      TrailBurstObject& fan = ObjectAs<TrailBurstObject>(scene.fans[i]);
      for (int32_t p = 0; p < kPartEmitter; ++p) Swap(fan.parts[p]);
      Swap(fan.debris_a);
      Swap(DebrisObjectB(fan));
      Swap(ObjectAs<WaveListObject>(scene.waves[i]).target_a);
      Swap(ObjectAs<WaveListObject>(scene.waves[i]).target_b);
      FourChildObject& four = ObjectAs<FourChildObject>(scene.fours[i]);
      for (be_u32* child : {&four.child_a, &four.child_b, &four.child_c, &four.child_d}) Swap(*child);
      if (i < 8) {
        SprayObject& spray = ObjectAs<SprayObject>(scene.sprays[i]);
        for (be_u32* child : {&spray.jet, &spray.tail, &spray.head, &spray.cone_a, &spray.cone_b}) Swap(*child);
      }
    }
  }
  ~StandInChildren() {
    for (auto& [word, value] : saved_) *word = value;
  }

 private:
  void Swap(be_u32& word) {
    saved_.push_back({&word, word});
    word = scene_.stand_in;
  }
  GroupScene& scene_;
  std::vector<std::pair<be_u32*, uint32_t>> saved_;
};

void BM_GroupFrame16Bursts16Clusters(benchmark::State& bench) {
  GroupScene scene;
  const StandInChildren stand_ins(scene);
  for (auto _ : bench) scene.Frame();
}
BENCHMARK(BM_GroupFrame16Bursts16Clusters)->Unit(benchmark::kMicrosecond);

void BM_GroupFrame16Bursts16ClustersWithChildren(benchmark::State& bench) {
  GroupScene scene;
  for (auto _ : bench) scene.Frame();
}
BENCHMARK(BM_GroupFrame16Bursts16ClustersWithChildren)->Unit(benchmark::kMicrosecond);

void BM_FanWaveListAndFourChildFrame16Each(benchmark::State& bench) {
  GroupScene scene;
  const StandInChildren stand_ins(scene);
  for (auto _ : bench) scene.FanFrame();
}
BENCHMARK(BM_FanWaveListAndFourChildFrame16Each)->Unit(benchmark::kMicrosecond);

void BM_SprayFrame8With48Cones(benchmark::State& bench) {
  GroupScene scene;
  const StandInChildren stand_ins(scene);
  for (auto _ : bench) {
    for (uint32_t s : scene.sprays) UpdateSprayEffect(s);
  }
}
BENCHMARK(BM_SprayFrame8With48Cones)->Unit(benchmark::kMicrosecond);

void BM_EmitSprayCone48(benchmark::State& bench) {
  GroupScene scene;
  const GuestStackScratch pair(8);
  const SprayEffectConfig& c = *SprayConfigOf(kSprayKind);
  for (auto _ : bench) {
    pair.as<be_f32>()[0] = c.scale;
    pair.as<be_f32>()[1] = c.scale;
    EmitSprayCone(scene.sprays[0], c, pair.address(), 0u);
  }
  bench.SetItemsProcessed(bench.iterations() * 48);
}
BENCHMARK(BM_EmitSprayCone48)->Unit(benchmark::kMicrosecond);

void BM_TrailBurstSpawn(benchmark::State& bench) {
  GroupScene scene;
  for (auto _ : bench) {
    const uint32_t object = SpawnEffectGroupDefault(kTrailKind, scene.position, 0);
    bench.PauseTiming();
    if (object == 0u) Fail("the spawn was refused");
    ReleaseDebrisAndSixParts(object);
    SpawnFrame& f = ObjectAs<SpawnFrame>(object);
    f.flags = f.flags & ~effects::kEffectLive;
    f.release_routine = 0u;
    effects::EffectManagerUpdate(scene.pool.work());  // purges the ended objects
    bench.ResumeTiming();
  }
}
BENCHMARK(BM_TrailBurstSpawn)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::camera
