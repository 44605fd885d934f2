// The trail, ribbon and oriented sprite emitters on the null backend: the
// trail emitters over 50 records of 100 particles with four gap sprites
// between neighbours (batched at most 70 ns a sprite; the separate form
// beside it over 8 records), DrawRibbonIndexed over 50 records of 100 particles (at most
// 80 ns a pair) and the oriented emitters over 50 records of 100
// particles, one benchmark a form (at most 90 ns a quad with the sphere
// test).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/bench_sprite_data.h"
#include "bench/emitter_bench_frames.h"
#include "game/effects/axial_quad_writers.h"
#include "game/effects/effect_definitions.h"
#include "game/effects/effect_instance_hooks.h"
#include "game/effects/facing_quad_writers.h"
#include "game/effects/instance_records.h"
#include "game/effects/oriented_quad_entries.h"
#include "game/effects/oriented_sprite_emitters.h"
#include "game/effects/particle_pool.h"
#include "game/effects/ribbon_emitters.h"
#include "game/effects/ribbon_pair_writer.h"
#include "game/effects/sprite_batch_reserve.h"
#include "game/effects/sprite_batch_resources.h"
#include "game/effects/sprite_batch_task.h"
#include "game/effects/trail_sprite_emitters.h"
#include "game/draw/asset_slots.h"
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
constexpr int32_t kParticles = 100;
constexpr int32_t kGapSprites = 4;
constexpr int32_t kDefinition = 10;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "emitter bench: %s\n", what);
  std::abort();
}

uint32_t Physical(uint32_t size) { return sprites::BenchZeroedBlock("emitter bench", size); }

enum class Layout { kTrail, kRibbon, kOriented };

// The batch, views and bank 7 for each benchmark, which then lays its
// records out; taken down after it, with the definition's table words and
// asset slot 7 put back.
struct EmitterBench {
  bool image_loaded = (LoadTitleImage(), true);
  GuestThreadContext thread;
  sprites::BenchBlockScope blocks;
  EmitterBenchBatch batch;
  uint32_t definition = 0;
  uint32_t saved_definition = (*kEffectDefinitionTable)[kDefinition];
  uint32_t saved_particle_init = (*kParticleInitTable)[kDefinition];
  uint32_t saved_draw_records = (*gDefinitionDrawRecords)[kDefinition];
  uint32_t saved_bank = draw::AssetSlotAt(7).block;

  EmitterBench() {
    if (!batch.open()) Fail("the batch did not open");
    sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
    definition = Physical(0x400);
    views::ViewTable& table = *views::gViewTable;
    views::ViewRecord& view = table.views[0];
    view.id = 0;
    for (int32_t i = 0; i < 16; ++i) view.view_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    view.near_dist = 1.0f;
    view.far_dist = 10000.0f;
    for (be_f32& p : view.side_planes) p = 0.0f;  // a view manager's planes would cull the outer sprites
    table.current = GuestPtrTo(&view);
    table.current_id = 0;
    table.default_view = GuestPtrTo(&view);
    const uint32_t bank = Physical(sizeof(draw::BankHeader) + sizeof(draw::ImageEntry));
    auto* header = GuestRecord<draw::BankHeader>(bank);
    header->entry_count = 1;
    header->entries = bank + sizeof(draw::BankHeader);
    GuestRecord<draw::ImageEntry>(header->entries)->values[2] = 1.0f;
    GuestRecord<draw::ImageEntry>(header->entries)->values[3] = 1.0f;
    draw::AssetSlotAt(7).block = bank;
  }
  ~EmitterBench() {
    (*kEffectDefinitionTable)[kDefinition] = saved_definition;
    (*kParticleInitTable)[kDefinition] = saved_particle_init;
    (*gDefinitionDrawRecords)[kDefinition] = saved_draw_records;
    draw::AssetSlotAt(7).block = saved_bank;
  }
  EmitterBench(const EmitterBench&) = delete;
  EmitterBench& operator=(const EmitterBench&) = delete;
  be_u32& Word(uint32_t offset) const { return GuestRecord<be_u32>(definition)[offset / 4]; }
  void Float(uint32_t offset, float v) const { Word(offset) = std::bit_cast<uint32_t>(v); }

  void Lay(Layout layout, uint32_t routine, uint32_t flags) {
    InitInstanceRecords();
    for (be_u32& word : gParticlePool->bits) word = 0u;
    std::memset(GuestRecord<uint8_t>(definition), 0, 0x400);
    (*kEffectDefinitionTable)[kDefinition] = definition;
    (*kParticleInitTable)[kDefinition] = 0u;
    (*gDefinitionDrawRecords)[kDefinition] = gBatchDrawRecords.address();
    Word(definition::kFlags) = flags;
    Word(definition::kImageId) = 0x00070000;
    Word(definition::kFrameCount) = 1;
    Word(definition::kFrameTexCoords) = definition + 0x300;
    Word(definition::kFrameMaterials) = definition + 0x3C0;
    GuestRecord<be_u32>(definition + 0x3C0)[0] = Physical(sizeof(EffectEntryValue));
    Float(108, 1.0f);  // trails: weight 1, sprites 1000, fade 1
    Word(112) = 1000;
    Float(152, 10.0f);
    Float(156, 1.0f);
    Float(304, 1.0f);
    Float(196, 1.0f);  // ribbons: fade 1, pairs 1000
    Word(204) = 1000;
    Float(228, 1.0f);  // oriented: fade 1, quads 1000
    Word(232) = 1000;
    const uint32_t locals = Physical(64);
    const float spacing = layout == Layout::kTrail ? kGapSprites + 0.5f : 1.0f;
    for (int32_t r = 0; r < kRecords; ++r) {
      InstanceRecord& record = InstanceRecordAt(r);
      record.definition = kDefinition;
      record.factor = 1.0f;
      record.vertex_routine = routine;
      for (int32_t i = 0; i < 16; ++i) record.matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
      for (int32_t k = 0; k < kParticles; ++k) {
        const uint32_t node = EmitInstanceNode(r, kDefinition, locals, locals + 16, locals + 32);
        if (node == 0u) Fail("the pool ran out");
        // The pool's particles keep what earlier benchmarks left in them
        // (a trail age, say, would weigh the trail differently).
        Particle& p = *GuestRecord<Particle>(NodeAt(node).particle);
        std::memset(static_cast<void*>(&p), 0, sizeof(p));
        p.position[0] = spacing * static_cast<float>(k) - 200.0f;
        p.position[1] = static_cast<float>(r % 10) - 5.0f;
        p.position[2] = -100.0f - static_cast<float>(r);
        p.velocity[0] = 1.0f;
        p.life = 10.0f;
        p.alpha = 200.0f;
        p.size = 1.0f;
        p.height = 2.0f;
      }
    }
  }
};

// The separate form over 8 records, whose draws (one a sprite) the sprite
// queue holds in one frame.
template <int32_t (*Draw)(int32_t), int32_t kDrawn>
void BM_DrawTrailSprites(benchmark::State& state) {
  EmitterBench bench;
  bench.Lay(Layout::kTrail, GuestAddressOf<&WriteFacingQuadPlain>(), 0u);
  DrawEmitterBenchFrames(state, kDrawn, Draw);
  // Four gap sprites toward each newer neighbour (the separate form none
  // for the oldest, which has no older one).
  const int32_t sprites = LiveSpriteBatch()->vertex_count / 4;
  if (sprites < kDrawn * (kParticles + (kParticles - 2) * kGapSprites)) Fail("not four gap sprites a neighbour");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * sprites);
}
BENCHMARK(BM_DrawTrailSprites<&DrawTrailSpritesBatched, kRecords>)->Name("BM_DrawTrailSpritesBatched50x100")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawTrailSprites<&DrawTrailSpritesSeparately, 8>)->Name("BM_DrawTrailSpritesSeparately8x100")
    ->Unit(benchmark::kMicrosecond);

void BM_DrawRibbonIndexed50x100(benchmark::State& state) {
  EmitterBench bench;
  bench.Lay(Layout::kRibbon, GuestAddressOf<&RibbonPairWriter>(), 0u);
  DrawEmitterBenchFrames(state, kRecords, DrawRibbonIndexed);
  if (sprites::gSpriteQueueState->records_used != kRecords) Fail("not one draw a ribbon");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRecords * kParticles);
}
BENCHMARK(BM_DrawRibbonIndexed50x100)->Unit(benchmark::kMicrosecond);

void BM_DrawOrientedSprites50x100(benchmark::State& state) {
  const uint32_t form = static_cast<uint32_t>(state.range(0));
  EmitterBench bench;  // loads the image, and so the function table, first
  const uint32_t writers[4] = {GuestAddressOf<&WriteFacingQuadPlain>(), GuestAddressOf<&WriteOrientedBeamQuadEntry>(),
                               GuestAddressOf<&AxialQuadWriter>(), GuestAddressOf<&WriteOrientedSpriteQuadEntry>()};
  bench.Lay(Layout::kOriented, writers[form], form << kOrientedFormShift);
  DrawEmitterBenchFrames(state, kRecords, DrawOrientedSprites);
  if (LiveSpriteBatch()->vertex_count != 4 * kRecords * kParticles) Fail("not a quad a particle");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRecords * kParticles);
}
BENCHMARK(BM_DrawOrientedSprites50x100)->ArgName("form")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::effects
