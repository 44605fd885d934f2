// Task 55's frame, blending two sets of 28 lights and unchanged; task 12's
// update and draw of 35 entries (the sprite queue, null backend).

#include "bench/bench_sprite_package.h"
#include "bench/gl_bench_device.h"
#include "game/app_modes/app_mode_record.h"
#include "game/flow/game_state.h"
#include "game/globals/param_set_table.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/object_pool/ground/key_registry.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"
#include "game/stage_events/stage_event_status.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

namespace korvend::object_pool {
namespace {

constexpr int32_t kGameplayMode = 7;
constexpr uint32_t kFromSet = 5;
constexpr uint32_t kToSet = 13;

// Sets 5 and 13 with 28 lights each, slots 0..27 (the main light 3 among
// them), for stage 0 and stage 26 in play.
void PrepareSets() {
  // Every set is initialised first, so that sets 5 and 13 differ from a fresh set only in what the
  // loop below writes.
  for (uint32_t set = 0; set < globals::kParamSetCount; ++set) globals::InitParamSet(set);
  for (uint32_t set : {kFromSet, kToSet}) {
    ParamSetBody& body = (*globals::kParamSetTable)[set].body;
    for (uint32_t i = 0; i < 28; ++i) {
      // The rotation puts the same slot at a different index in each set: slot 5 is at index 0 in
      // set 5 but at index 20 in set 13, since (20 + 13) % 28 = 5. Matching the lights by index
      // would therefore pair the wrong ones.
      body.lights[i].slot = (i + set) % 28;
      // The first diffuse component carries the set's number, 5 or 13, so the two sets hold
      // different values for every slot.
      body.lights[i].diffuse[0] = static_cast<float>(set);
    }
    // The lights fill indices 0 to 27, so the end marker goes at 28.
    body.lights[28].slot = kParamSetLightEnd;
  }
  app_modes::gAppModeRecord->current_mode = kGameplayMode;
  flow::SetStageNumber(0);
  flow::SetNextStageNumber(26);
}

void BM_ParamSetBlendTwoSets(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  // A copy of the whole table, because PrepareSets rewrites every set in it; it is written back
  // after the loop.
  const globals::ParamSetTable saved = *globals::kParamSetTable;
  PrepareSets();
  ResetParamSetBlend();
  stage_events::StageEventStatus& status = *stage_events::gStageEventStatus;
  const stage_events::StageEventStatus saved_status = status;
  // The two flags are ORed in, so bits already set stay set, and saved_status restores the whole
  // record afterwards.
  status.flags = status.flags | stage_events::StageEventFlag::Fading | stage_events::StageEventFlag::DetourAhead;
  status.transition_step = 1;
  status.fade_level = 0.5f;
  for (auto _ : bench) UpdateParamSetBlend(0);
  benchmark::DoNotOptimize(gCurrentParamSet->body.lights[5].diffuse[0].get());
  status = saved_status;
  *globals::kParamSetTable = saved;
}
BENCHMARK(BM_ParamSetBlendTwoSets);

// Same sets, stages and timed call as BM_ParamSetBlendTwoSets, but the stage event status is left
// as it is found, so the two timings differ by the fade and detour input.
void BM_ParamSetUnchangedFrame(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const globals::ParamSetTable saved = *globals::kParamSetTable;
  PrepareSets();
  ResetParamSetBlend();
  for (auto _ : bench) UpdateParamSetBlend(0);
  benchmark::DoNotOptimize(gCurrentParamSet->key.get());
  *globals::kParamSetTable = saved;
}
BENCHMARK(BM_ParamSetUnchangedFrame);

// Task 12 with all 35 entries in use, keyed by the elements of sprite
// package 0 (the descriptors freed first, so each key claims its record).
void PrepareRegistry() {
  render::EnsureGlBenchDevice();
  core::InitHeapSet();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  math::ConstructMatrixStack();
  sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
  sprites::LoadBenchSpritePackage("BM_KeyRegistryDraw", kKeyRegistryEntryCount);
  CreateKeyRegistryTask(0);
  for (KeyRegistryDescriptor& d : *kKeyRegistryDescriptorTable) d.key = kKeyRegistryFreeKey;
  for (int32_t k = 0; k < static_cast<int32_t>(kKeyRegistryEntryCount); ++k) FindOrAddTask12Entry(k);
}

void BM_KeyRegistryUpdate(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  // Declared before PrepareRegistry runs, so its destructor comes after DestroyAllTasks at the end
  // of the body.
  const sprites::BenchBlockScope blocks;
  PrepareRegistry();
  for (auto _ : bench) UpdateKeyRegistryTask(gKeyRegistryBlock.address());
  // Index 34 is the last of the 35 entries.
  benchmark::DoNotOptimize(gKeyRegistryBlock->entries.get()[34].offsets[3][1].get());
  *kKeyRegistryDescriptorTable = kKeyRegistryDescriptorTable.value();
  tasks::DestroyAllTasks();
}
BENCHMARK(BM_KeyRegistryUpdate);

void BM_KeyRegistryDraw(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const sprites::BenchBlockScope blocks;
  PrepareRegistry();
  // No update runs here: the entries are drawn as PrepareRegistry left them.
  for (auto _ : bench) {
    DrawKeyRegistryTask(gKeyRegistryBlock.address());
    // The reset is inside the timed loop, so its cost counts in the result; without it the queued
    // sprites would pile up from one iteration to the next.
    sprites::SpriteResetQueue();
  }
  *kKeyRegistryDescriptorTable = kKeyRegistryDescriptorTable.value();
  tasks::DestroyAllTasks();
}
BENCHMARK(BM_KeyRegistryDraw);

}  // namespace
}  // namespace korvend::object_pool
