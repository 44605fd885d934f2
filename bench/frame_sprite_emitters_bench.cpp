// The frame-sprite emitters on the null backend: DrawFrameSprites over 50
// records of 200 visible particles, one draw each (at most 60 ns a sprite),
// DrawSortedFrameSprites over 20 records of 200, a queued draw a sprite
// (at most 120 ns a sprite), and the format-4 and format-5 updates on one
// thread (at most 40 ns a particle).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/bench_sprite_data.h"
#include "bench/emitter_bench_frames.h"
#include "game/effects/effect_definitions.h"
#include "game/effects/effect_instance_hooks.h"
#include "game/effects/effect_step_time.h"
#include "game/effects/facing_quad_writers.h"
#include "game/effects/frame_sprite_emitters.h"
#include "game/effects/image_constants_sprite_effects.h"
#include "game/effects/instance_records.h"
#include "game/effects/particle_formats.h"
#include "game/effects/particle_pool.h"
#include "game/effects/sprite_batch_reserve.h"
#include "game/effects/sprite_batch_resources.h"
#include "game/effects/sprite_batch_task.h"
#include "game/sprites/sprite_queue.h"
#include "game/views/view_table.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"

#include <bit>

namespace korvend::effects {
namespace {

constexpr int32_t kRecords = 50;
constexpr int32_t kSortedRecords = 20;
constexpr int32_t kParticlesPerRecord = 200;

constexpr const char* kBench = "frame sprite bench";

[[noreturn]] void Fail(const char* what) { sprites::BenchFail(kBench, what); }

uint32_t Physical(uint32_t size) { return sprites::BenchZeroedBlock(kBench, size); }

// Made for each benchmark and taken down after it, definition 0 and its
// draw records put back.
struct EmitterScene {
  // Members are initialised in the order they are declared, so the steps that need the loaded
  // image have to stay below this one. The comma expression is there only to run the load as an
  // initialiser.
  bool image_loaded = (LoadTitleImage(), true);  // before the thread takes a guest stack
  GuestThreadContext thread;
  sprites::BenchBlockScope blocks;
  EmitterBenchBatch batch;
  uint32_t definition = 0;
  // Both saved words are read by member initialisers, which run before the constructor body
  // overwrites entry 0 of each table; the destructor writes them back.
  uint32_t saved_definition = (*kEffectDefinitionTable)[0];
  uint32_t saved_draw_records = (*gDefinitionDrawRecords)[0];

  EmitterScene() {
    if (!batch.open()) Fail("the batch did not open");
    sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
    InitInstanceRecords();
    // Zeroed before the emit loop below, so no bits set by an earlier scene are left when this one
    // takes its nodes.
    for (be_u32& word : gParticlePool->bits) word = 0u;
    // Definition 0: plain frame sprites of one frame row with a material.
    definition = Physical(0x400);
    (*kEffectDefinitionTable)[0] = definition;
    (*gDefinitionDrawRecords)[0] = gBatchDrawRecords.address();
    // Word() addresses the block through the definition member, so it can be used only once that
    // member has been set above.
    Word(definition::kFlags) = kPlainSprite;
    Word(definition::kFrameCount) = 1;
    // The texture coordinates and the material list both live inside the 0x400-byte block, at
    // 0x200 and 0x300. The coordinates stay zero, as the block comes zeroed.
    Word(definition::kFrameTexCoords) = definition + 0x200;
    Word(definition::kFrameMaterials) = definition + 0x300;
    // With a frame count of 1 the list needs a single entry, the guest address of a zeroed
    // EffectEntryValue.
    GuestRecord<be_u32>(definition + 0x300)[0] = Physical(sizeof(EffectEntryValue));
    // Word() stores integers, so a float goes in as its bit pattern: 1.0f is written as
    // 0x3F800000.
    for (uint32_t offset : {196u, 212u}) Word(offset) = std::bit_cast<uint32_t>(1.0f);
    for (uint32_t offset : {204u, 216u}) Word(offset) = 1000;
    views::ViewTable& table = *views::gViewTable;
    views::ViewRecord& view = table.views[0];
    view.id = 0;
    // Indices 0, 5, 10 and 15 are the diagonal of a 4 x 4 matrix, so this writes the identity, as
    // does the record matrix below.
    for (int32_t i = 0; i < 16; ++i) view.view_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    table.current = GuestPtrTo(&view);
    table.current_id = 0;
    table.default_view = GuestPtrTo(&view);
    // One zeroed block serves as three vectors, at 0, 16 and 32 bytes. The first two stay zero and
    // the third gets 1.0 in its first two components.
    const uint32_t locals = Physical(64);
    GuestRecord<be_f32>(locals + 32)[0] = 1.0f;
    GuestRecord<be_f32>(locals + 32)[1] = 1.0f;
    for (int32_t r = 0; r < kRecords; ++r) {
      InstanceRecord& record = InstanceRecordAt(r);
      record.definition = 0;
      record.vertex_routine = GuestAddressOf<&WriteFacingQuadPlain>();
      for (int32_t i = 0; i < 16; ++i) record.matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
      for (int32_t k = 0; k < kParticlesPerRecord; ++k) {
        const uint32_t node = EmitInstanceNode(r, 0, locals, locals + 16, locals + 32);
        // A node of 0 means that none was to be had. Stopping here keeps the particle counts
        // exact, which the draw checks and the per-sprite times rely on.
        if (node == 0u) Fail("the pool ran out");
        Particle& p = *GuestRecord<Particle>(NodeAt(node).particle);
        // Lays each record's 200 particles out as a grid of 20 columns by 10 rows, x from -10 to 9
        // and y from -5 to 4. Particle 47, for example, is in column 7 of row 2, at (-3, -3).
        p.position[0] = static_cast<float>(k % 20) - 10.0f;
        p.position[1] = static_cast<float>(k / 20) - 5.0f;
        // All particles of a record share one depth, and each record lies one unit beyond the one
        // before: record 0 at -20, record 49 at -69.
        p.position[2] = -20.0f - static_cast<float>(r);
        p.life = 10.0f;
        p.alpha = 200.0f;
        p.size = 1.0f;
        p.frame = 0u;
      }
    }
  }
  ~EmitterScene() {
    (*kEffectDefinitionTable)[0] = saved_definition;
    (*gDefinitionDrawRecords)[0] = saved_draw_records;
  }
  EmitterScene(const EmitterScene&) = delete;
  EmitterScene& operator=(const EmitterScene&) = delete;
  // Takes a byte offset, which must be a multiple of 4, and returns the big-endian word there, so
  // that it can be assigned to.
  be_u32& Word(uint32_t offset) const { return GuestRecord<be_u32>(definition)[offset / 4]; }
};

void BM_DrawFrameSprites50x200(benchmark::State& bench) {
  EmitterScene scene;
  DrawEmitterBenchFrames(bench, kRecords, DrawFrameSprites);
  // Looks at the queue as the last frame left it: 50 records for 10,000 sprites shows that each
  // record's particles went out in one draw and that the count did not build up over the frames.
  if (sprites::gSpriteQueueState->records_used != kRecords) Fail("not one draw a record");
  // Items are sprites, 10,000 an iteration, so the reported rate can be set against the per-sprite
  // target.
  bench.SetItemsProcessed(static_cast<int64_t>(bench.iterations()) * kRecords * kParticlesPerRecord);
}
BENCHMARK(BM_DrawFrameSprites50x200)->Unit(benchmark::kMicrosecond);

void BM_DrawSortedFrameSprites20x200(benchmark::State& bench) {
  EmitterScene scene;
  DrawEmitterBenchFrames(bench, kSortedRecords, DrawSortedFrameSprites);
  // Here each sprite needs a draw of its own, so one frame has to leave 20 x 200 = 4000 records.
  if (sprites::gSpriteQueueState->records_used != kSortedRecords * kParticlesPerRecord) Fail("not a draw a sprite");
  bench.SetItemsProcessed(static_cast<int64_t>(bench.iterations()) * kSortedRecords * kParticlesPerRecord);
}
BENCHMARK(BM_DrawSortedFrameSprites20x200)->Unit(benchmark::kMicrosecond);

// The authored sparks (format 4) or flame (format 5) over 10,000 particles.
template <int32_t kFormat>
void BM_UpdateParticles(benchmark::State& bench) {
  EmitterScene scene;
  // Counted from slot 20000, where base points, these take slots 20000 to 29999 of the pool's
  // particle array.
  constexpr int32_t kCount = 10000;
  const uint32_t d = (*kEffectDefinitionTable)[kFormat == 4 ? kSparkIndices : kFlameIndices];
  *gEffectStepTime = 1e-3f;
  // Particles the emitters' records do not hold.
  const uint32_t base = gParticlePool.address() + offsetof(ParticlePool, particles) + 20000u * sizeof(Particle);
  const uint32_t locals = Physical(32);
  for (int32_t i = 0; i < kCount; ++i) {
    const uint32_t p = base + static_cast<uint32_t>(i) * sizeof(Particle);
    GuestRecord<Particle>(p)->owner_scale[0] = 1.0f;
    GuestRecord<Particle>(p)->owner_scale[1] = 1.0f;
    GuestRecord<be_f32>(locals + 16)[1] = 1.0f;
    // kFormat is a template argument, so each instance runs just one of the two inits, and the
    // same one of the two updates in the timed loop.
    if (kFormat == 4) InitParticleType4(p, locals, locals + 16, d, 1.0f);
    if (kFormat == 5) InitParticleType5(p, locals, locals + 16, d, 1.0f);
    // Set after the init, so that this value stands whatever life the init gave.
    GuestRecord<Particle>(p)->life = 5.0f;
  }
  for (auto _ : bench) {
    // The particles are set up once, before the timing, so each iteration carries on from the
    // state the last one left.
    for (int32_t i = 0; i < kCount; ++i) {
      const uint32_t p = base + static_cast<uint32_t>(i) * sizeof(Particle);
      if (kFormat == 4) UpdateParticleType4(p, d);
      if (kFormat == 5) UpdateParticleType5(p, d);
    }
  }
  bench.SetItemsProcessed(static_cast<int64_t>(bench.iterations()) * kCount);
}
BENCHMARK(BM_UpdateParticles<4>)->Name("BM_UpdateParticleType4")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateParticles<5>)->Name("BM_UpdateParticleType5")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::effects
