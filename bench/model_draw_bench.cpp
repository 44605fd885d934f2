// Task 14's draw pass on the null backend (the program's): 64 entries of 16
// sprite parts, a quarter of them faded and a quarter with shader-parameter
// tracks (512 draws for the 256 shader records: half of them are skipped),
// each pass starting with the sprite queue's reset. The measure: at
// most 80 us a pass. The sprite queue's share is reported apart: the same
// 1,024 DrawSpriteById alone. And one ApplySpriteAnimFrame with both outputs
// over the demo sprite-animation table: at most 150 ns.

#include "bench/bench_sprite_package.h"
#include "bench/gl_bench_device.h"
#include "game/memory/heap_set.h"
#include "game/models/model_entries.h"
#include "game/models/model_registry.h"
#include "game/models/model_registry_draw.h"
#include "game/models/sprite_anim.h"
#include "game/models/sprite_anim_table.h"
#include "game/models/sprite_batch_data.h"
#include "tests/support/collision_groups.h"
#include "game/sprites/sprite_draw_entries.h"
#include "game/sprites/sprite_model_access.h"
#include "game/sprites/sprite_model_convert.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/hand_made_view.h"
#include "tests/support/model_registry_stage.h"
#include "tools/model_package_writer.h"
#include "tools/sprite_anim_writer.h"
#include "tools/sprite_package_writer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace korvend::models {
namespace {

constexpr const char* kBench = "model draw bench";
constexpr uint32_t kElements = 16;
constexpr int kEntriesPerModel = 16;  // four models: 64 entries
constexpr int kPartsPerEntry = 16;

std::string ElementName(uint32_t i) { return sprites::BenchElementName(i); }

// A group root with 15 children, all sprites; `tracks` on every node.
tools::StageModelSpec Model(const std::vector<tools::StageTrackSpec>& tracks) {
  tools::StageNodeSpec root;
  root.name = ElementName(0);
  root.flags = kNodeLoop;
  root.tracks = tracks;
  for (int i = 1; i < kPartsPerEntry; ++i) {
    tools::StageNodeSpec child;
    child.name = ElementName(static_cast<uint32_t>(i));
    child.position = {static_cast<float>(i) * 0.1f, 0.0f, 0.0f};
    child.tracks = tracks;
    root.children.push_back(child);
  }
  tools::StageModelSpec model;
  model.groups[0] = {0.0f, 60.0f, {root}};
  return model;
}

tools::StageTrackSpec Constant(uint32_t kind, float value) { return {kind, {{0.0f, value}}}; }

struct DrawStage {
  bool image_loaded = (LoadTitleImage(), true);  // before the thread's stack
  GuestThreadContext thread;
  sprites::BenchBlockScope blocks;
  std::unique_ptr<test::ModelRegistryStage> stage;

  DrawStage() {
    render::EnsureGlBenchDevice();
    sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
    sprites::SpriteResetQueue();
    core::InitHeapSet();
    korvend::test::ClearCollisionBlock();
    sprites::LoadBenchSpritePackage(kBench, kElements);
    test::MakeCurrentView(0);
    stage = std::make_unique<test::ModelRegistryStage>();
    std::vector<tools::StageTrackSpec> shaded;
    for (uint32_t k = 0; k < 8; ++k) shaded.push_back(Constant(11 + k, 0.1f * static_cast<float>(k)));
    const std::vector<tools::StageModelSpec> models = {Model({}), Model({Constant(10, 0.5f)}), Model(shaded),
                                                       Model({})};
    if (stage->LoadBank(1, models) != models.size()) sprites::BenchFail(kBench, "model bank refused");
    const GuestPtr<be_f32> none;
    for (uint32_t m = 0; m < models.size(); ++m) {
      for (int i = 0; i < kEntriesPerModel; ++i) CreateModel(0x01000000 | m << 16, none, none);
    }
    ModelRegistryUpdate(stage->work());
  }
};

void BM_ModelRegistryDraw64x16(benchmark::State& bench) {
  DrawStage draw;
  for (auto _ : bench) {
    sprites::SpriteResetDrawParams();
    ModelRegistryDraw(draw.stage->work());
  }
  // The faded and the shaded quarters want 512 shader records of the 256:
  // the second half of them draws nothing.
  if (sprites::gSpriteQueueState->records_used != kEntriesPerModel * 3 * kPartsPerEntry) {
    sprites::BenchFail(kBench, "the plain parts and 256 recorded ones should queue their sprites");
  }
  bench.SetItemsProcessed(static_cast<int64_t>(bench.iterations()) * kEntriesPerModel * 4 * kPartsPerEntry);
}
BENCHMARK(BM_ModelRegistryDraw64x16)->Unit(benchmark::kMicrosecond);

// The sprite queue's share of the pass: its 768 requests alone.
void BM_ModelRegistryDrawQueueShare(benchmark::State& bench) {
  DrawStage draw;
  for (auto _ : bench) {
    sprites::SpriteResetDrawParams();
    for (int n = 0; n < kEntriesPerModel * 3 * kPartsPerEntry; ++n) {
      sprites::DrawSpriteById(static_cast<uint32_t>(n) % kElements);
    }
  }
}
BENCHMARK(BM_ModelRegistryDrawQueueShare)->Unit(benchmark::kMicrosecond);

void BM_ApplySpriteAnimFrame(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const sprites::BenchBlockScope blocks;
  const std::vector<uint8_t> bytes = tools::BuildSpriteAnimTable(tools::DemoSpriteAnimTable());
  const uint32_t block = sprites::BenchGuestCopy(kBench, bytes);
  *gSpriteAnimTable = SpriteAnimTable{};
  FixupSpriteAnimTable(gSpriteAnimTable.address(), block);
  GuestStackScratch memory(sizeof(SpriteAnimHandle) + 6 * sizeof(be_f32));
  const uint32_t handle = memory.address();
  if (BindSpriteAnim(handle, 3) != 1) sprites::BenchFail(kBench, "bind refused");
  SetSpriteAnimPosition(handle, 12.5f);
  const uint32_t a = handle + sizeof(SpriteAnimHandle);
  for (auto _ : bench) benchmark::DoNotOptimize(ApplySpriteAnimFrame(handle, a, a + 12));
  *gSpriteAnimTable = SpriteAnimTable{};
}
BENCHMARK(BM_ApplySpriteAnimFrame);

}  // namespace
}  // namespace korvend::models
