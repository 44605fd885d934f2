// The effect families on the null backend over a pool of the effect
// manager: the update pass of 64 bursts of 32 particles (at most 15 us) and
// their draw (at most 0.3 us per visible particle beyond the sprite queue's
// own cost, reported per particle), 32 emitters' update plus draw (at most
// 20 us), and four flare slots' update plus draw, 76 sprites (at most 40 us).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/bench_sprite_data.h"
#include "bench/gl_bench_device.h"
#include "bench/open_sprite_batch.h"
#include "game/camera/effects/burst_records.h"
#include "game/camera/effects/effect_spawns.h"
#include "game/camera/effects/emitter_records.h"
#include "game/camera/effects/emitter_slots.h"
#include "game/camera/effects/flare_records.h"
#include "game/camera/effects/flare_services.h"
#include "game/camera/effects/flares.h"
#include "game/camera/effects/image_constants_bursts.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/effect_manager_task.h"
#include "game/effects/effect_pool_lists.h"
#include "game/effects/sprite_batch_reserve.h"
#include "game/effects/sprite_batch_resources.h"
#include "game/effects/sprite_batch_task.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/score/view_settings.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/task_manager.h"
#include "game/views/view_manager.h"
#include "game/views/view_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"

namespace korvend::camera {
namespace {

// Times the update and draw routines of three effect families, bursts, emitters and flares,
// against one common scene. FamilyScene opens the sprite batch, sets up identity views, installs
// zeroed tables in the effect globals and only then spawns through them. The benchmarks pass the
// stored object addresses straight to the family routines, with no task pass in between. Those
// that draw empty the batch and queue at the start of each frame.
constexpr int32_t kBursts = 64;
constexpr int32_t kBurstKindOf32 = 3;  // 32 particles, a fixed seed
constexpr int32_t kEmitters = 32;

constexpr const char* kBench = "effect spawn bench";

// Doesn't return, so callers can use an address right after testing it for 0.
[[noreturn]] void Fail(const char* what) { sprites::BenchFail(kBench, what); }

uint32_t Physical(uint32_t size) { return sprites::BenchZeroedBlock(kBench, size); }

// Built for each benchmark and taken down after it: the blocks given back,
// the batch closed and the effect globals it set cleared.
struct FamilyScene {
  bool image_loaded = (LoadTitleImage(), true);  // before the thread takes a guest stack
  GuestThreadContext thread;
  // Members are initialised in declaration order, so the device and heap are ready before the
  // batch member opens.
  bool device_ready = (render::EnsureGlBenchDevice(), core::InitHeapSet(), true);
  // Declared ahead of the batch and so destroyed after it: the batch closes first, then the blocks
  // go back.
  sprites::BenchBlockScope blocks;
  bench::OpenSpriteBatch batch;
  uint32_t scratch = 0;
  uint32_t bursts[kBursts] = {};
  uint32_t emitters[kEmitters] = {};

  FamilyScene() {
    math::ConstructMatrixStack();
    if (!batch.open()) Fail("the batch did not open");
    sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
    tasks::InitTaskManager(0, 0);
    score::SetViewSize(1280.0f, 720.0f);
    views::ViewManagerInit(0);
    for (views::ViewRecord& view : views::gViewTable->views) {
      for (int i = 0; i < 16; ++i) {
        // Indices 0, 5, 10 and 15 are the diagonal of a 4x4 matrix, so this view matrix and its
        // inverse are both the identity.
        view.view_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
        view.inverse_view_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
      }
      view.axis[2] = -1.0f;
    }
    tasks::gGameClock->rate = 1.0f;
    const uint32_t work = Physical(sizeof(effects::EffectManagerWork));
    const uint32_t list = Physical(sizeof(effects::EffectObjectList));
    effects::ConstructEffectObjectList(list);
    // The list is constructed and linked before the work record is published in the global, as the
    // spawns below need a complete manager.
    GuestRecord<effects::EffectManagerWork>(work)->list = list;
    *effects::gActiveEffectManager = work;
    *gBurstRecordTable = Physical(kBurstRecordTableSize);
    // The record tables must be in place before the spawn loops, which give each object a record
    // index into them.
    gEmitterTableWords->table = Physical(kEmitterSlotTableSize);
    InitFlareTable();
    scratch = Physical(256);
    for (int32_t i = 0; i < kBursts; ++i) {
      // Lays the bursts out on an 8 by 8 grid with x and y from -4 to 3: burst 10 has column 2 and
      // row 1, which gives x = -2 and y = -3.
      const float x = static_cast<float>(i % 8) - 4.0f, y = static_cast<float>(i / 8) - 4.0f;
      bursts[i] = SpawnEffectByDescriptor(kBurstKindOf32, -1, Descriptor(x, y, -20.0f));
      if (bursts[i] == 0u) Fail("a burst was refused");
      BurstRecord& r = *BurstRecordAt(GuestRecord<SpawnFrame>(bursts[i])->record_index);
      // Puts each particle on frame 0, whose material is the one filled in after this loop, the
      // first entry of the kind's group.
      for (int32_t j = 0; j < r.particle_count; ++j) r.particles[j].frame = 0;
    }
    (*gBurstFrameMaterials)[kBurstResourcesPerKind * kBurstKindOf32] = Physical(sizeof(effects::EffectEntryValue));
    for (int32_t i = 0; i < kEmitters; ++i) {
      // Only x varies, and it repeats after eight, so emitters 0, 8, 16 and 24 share one position.
      emitters[i] = SpawnEmitterByDescriptor(1, -1, Descriptor(static_cast<float>(i % 8) - 4.0f, 0.0f, -15.0f));
      if (emitters[i] == 0u) Fail("an emitter was refused");
    }
  }
  // The body runs before the members are destroyed: tasks go while the tables are still installed,
  // and the globals are cleared before the block scope gives the memory back.
  ~FamilyScene() {
    tasks::DestroyAllTasks();
    (*gBurstFrameMaterials)[kBurstResourcesPerKind * kBurstKindOf32] = 0u;
    gEmitterTableWords->table = 0u;
    *gBurstRecordTable = 0u;
    *effects::gActiveEffectManager = 0u;
  }
  FamilyScene(const FamilyScene&) = delete;
  FamilyScene& operator=(const FamilyScene&) = delete;
  // A position-only descriptor (the emitters read two more words, 0).
  uint32_t Descriptor(float x, float y, float z) {
    // One 32-byte block holds the descriptor and its data: word 0 is the guest address of offset
    // 16, where x, y and z are stored. The remaining words stay 0 from the zeroed allocation.
    const uint32_t block = Physical(32);
    be_f32* p = GuestRecord<be_f32>(block + 16);
    p[0] = x;
    p[1] = y;
    p[2] = z;
    GuestRecord<be_u32>(block)[0] = block + 16;
    return block;
  }
  // Without this, sprites from earlier iterations would pile up in the queue and the counts would
  // no longer be those of one frame. It runs inside the timed loops, so its cost is part of the
  // results.
  static void ResetFrame() {
    effects::LiveSpriteBatch()->vertex_count = 0;
    sprites::SpriteResetQueue();
  }
};

void BM_BurstUpdate64x32(benchmark::State& bench) {
  FamilyScene scene;
  for (auto _ : bench) {
    // One pass covers 64 bursts of 32, which is 2,048 particles. Nothing is drawn, so no frame
    // reset is needed.
    for (uint32_t object : scene.bursts) UpdateBurstObject(object);
  }
}
BENCHMARK(BM_BurstUpdate64x32)->Unit(benchmark::kMicrosecond);

void BM_BurstDraw64x32(benchmark::State& bench) {
  FamilyScene scene;
  int32_t queued = 0;
  for (auto _ : bench) {
    FamilyScene::ResetFrame();
    for (uint32_t object : scene.bursts) DrawBurstObject(object);
    // Read after the draws of each frame, so the value left at the end is the last frame's count
    // and not a running total.
    queued = sprites::gSpriteQueueState->records_used;
  }
  if (queued == 0) bench.SkipWithError("no particle was drawn");
  bench.counters["particles"] = queued;
  // The flags multiply the count by the iterations, divide by the time and invert the result,
  // giving seconds per particle. For example, 2,000 queued particles in a 500 us frame give 0.25
  // us each.
  bench.counters["per_particle"] =
      benchmark::Counter(static_cast<double>(queued), benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_BurstDraw64x32)->Unit(benchmark::kMicrosecond);

void BM_Emitters32UpdateDraw(benchmark::State& bench) {
  FamilyScene scene;
  for (auto _ : bench) {
    FamilyScene::ResetFrame();
    for (uint32_t object : scene.emitters) {
      // The slots' age stays at the second step, so they keep drawing.
      EmitterSlotAt(GuestRecord<SpawnFrame>(object)->record_index)->slot_age = 1.0f;
      // The fade is written back before each update as well, so what one iteration leaves in these
      // two fields doesn't carry into the next.
      EmitterSlotAt(GuestRecord<SpawnFrame>(object)->record_index)->capture.fade = 1.0f;
      UpdateEmitterObject(object);
    }
    // Drawing starts only once all 32 emitters have been updated.
    for (uint32_t object : scene.emitters) DrawEmitterObject(object);
  }
}
BENCHMARK(BM_Emitters32UpdateDraw)->Unit(benchmark::kMicrosecond);

void BM_FourFlareSlotsUpdateDraw(benchmark::State& bench) {
  FamilyScene scene;
  // The source lives in the scene's scratch block, because SetFlareSource takes a guest address.
  const uint32_t source = scene.scratch;
  InitFlareSource(source);
  FlareSource& s = *GuestRecord<FlareSource>(source);
  s.size_factor = 1.0f;
  for (auto _ : bench) {
    FamilyScene::ResetFrame();
    for (int32_t i = 0; i < kFlareSlotCount; ++i) {
      // One source record serves all the slots: it is moved to x = 0, 1, 2 and 3 in turn, at z =
      // -10, and handed over after each move.
      s.position[0] = static_cast<float>(i);
      s.position[2] = -10.0f;
      SetFlareSource(i, source);
    }
    UpdateFlares();
    DrawFlares();
  }
  // Looks at slot 3, the last of the four, after the final frame. The 76 sprites of a frame are 19
  // for each slot.
  if (gFlareTable->slots[3].tint_count != kFlareSpriteCount) bench.SkipWithError("a slot drew no sprites");
}
BENCHMARK(BM_FourFlareSlotsUpdateDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::camera
