// Task 51's update with every level on: the sun against light entry 0, 16
// flash impulses and 4 bright models of the registry in view, each selected by its screen
// share, and the adaptive step. The record is put back before each update
// (a 548-byte copy) so that every update selects among all candidates.

#include "bench/gl_bench_device.h"
#include "game/flow/brightness_task.h"
#include "game/flow/frame_draw_state.h"
#include "game/flow/ltet_records.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/models/model_entries.h"
#include "game/score/view_settings.h"
#include "game/views/view_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/model_registry_stage.h"

#include <benchmark/benchmark.h>

namespace korvend::flow {
namespace {

void Identity(be_f32* m) {
  for (int i = 0; i < 16; ++i) m[i] = i % 5 == 0 ? 1.0f : 0.0f;
}

void SetUpScene() {
  score::SetViewSize(1280.0f, 720.0f);
  views::ViewTable& views = *views::gViewTable;
  views::ViewRecord& view = views.views[0];
  view.proj_scale = 100.0f;
  view.near_dist = 1.0f;
  view.far_dist = 1.0e6f;
  Identity(view.inverse_view_matrix);
  views.current = GuestPtrTo(&view);
  views.default_view = GuestPtrTo(&view);
  Identity(gFrameViewMatrix->data());
  LtetLightBlock& light = gLtetPool->entries[0].current;
  light.direction[0] = 0.1f;
  light.direction[2] = -1.0f;

  object_pool::ParamSetBody& body = object_pool::gCurrentParamSet->body;
  body.luminance.brightness = {1, 0.5f, 0.0f, 0.5f, 2.0f, 1.0f};
  body.sun_level = {1, 10.0f, 20.0f, 1.5f, 2.0f, 1.0f};
  for (object_pool::LevelParams* p : {&body.model_level, &body.flash_level}) *p = {1, 50, 1, 2.0f, 1.5f, 0.5f, 0.2f, 0.4f, 1.0f};

  BrightnessState& state = *gBrightnessState;
  state = BrightnessState{};
  state.adapted_scale = 1.0f;
  state.measured_level = 0.4f;
  state.model.output = 1.0f;
  state.flash.output = 1.0f;
  for (int i = 0; i < kFlashImpulseCount; ++i) {
    FlashImpulse& impulse = state.flash.impulses[i];
    impulse.duration = 2.0f;
    impulse.position[0] = static_cast<float>(i - 8);
    impulse.position[2] = -10.0f;
    impulse.radius = 6.0f + 0.1f * static_cast<float>(i);  // each above the minimum share
  }
  for (uint32_t k = 1; k <= kBrightModelSlotCount; ++k) {
    const uint32_t key = models::CreateModel(0x01000000 | (k - 1) << 16, GuestPtr<be_f32>(), GuestPtr<be_f32>());
    models::ModelEntry& entry = *models::LookupModelEntry(key);
    entry.root.flags = models::kPartPlaying;
    Identity(entry.root.world);
    entry.root.world[3] = static_cast<float>(k);
    entry.root.world[11] = -12.0f;
    GuestRecord<models::ModelHeader>(entry.header)->bound_radius = 8.0f;
    state.model.key_slots[k - 1] = key;
  }
}

void BM_BrightnessTaskUpdate(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  render::EnsureGlBenchDevice();
  test::ModelRegistryStage registry;
  registry.LoadBank(1, std::vector<tools::StageModelSpec>(kBrightModelSlotCount));
  SetUpScene();
  const BrightnessState start = *gBrightnessState;
  for (auto _ : bench) {
    *gBrightnessState = start;
    BrightnessTaskUpdate(0);
  }
  benchmark::DoNotOptimize(gFragmentParamVector->data());
}
BENCHMARK(BM_BrightnessTaskUpdate);

}  // namespace
}  // namespace korvend::flow
