// One frame of the loading screen 'GSWT' once it is set up: the update of its
// fourteen objects, the travelling figure with its model instance and the
// hold effects (button 5 held), then the draw of the objects, the figure, the
// hold marker and the caption, on the stand-ins and the recording backend.
// The measure: at most 30 us a frame.

#include "bench/gl_bench_device.h"
#include "bench/screen_frame_side.h"
#include "game/audio/sound_slots.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/flow/gswt_task.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/player/player_records.h"
#include "game/scene/scene_bank.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/pad_input.h"
#include "game/tasks/task_manager.h"
#include "game/text/draw_state.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/recorder.h"
#include "tests/support/effect_model_bank.h"
#include "tests/support/installed_scene_banks.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::flow {
namespace {

constexpr uint32_t kHoldButtonHeld = 0x400;
constexpr float kTravelling = 0.25f;

void BM_GswtFrame(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  render::EnsureGlBenchDevice();
  d3d::D3DRecorder recorder;
  d3d::SetD3DBackend(&recorder);
  PrepareScreenFrame();
  sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
  korvend::test::InstalledSceneBanks banks;
  banks.Install(kGswtSceneBankSlot, tools::DemoSceneBanks()[kGswtSceneBankSlot].second);
  std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0, sizeof(player::PlayerRecord));
  player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
  tasks::PadStateSlot(0)->held = kHoldButtonHeld;

  const GswtWorkPtr work(core::OperatorNew(sizeof(GswtWork)));
  std::memset(static_cast<void*>(work.get()), 0, sizeof(GswtWork));
  GswtTaskUpdate(work);
  // The set-up's registry has no stage model file; the hold effects' models
  // come from a registry of small models in its place.
  const korvend::test::EffectModelBank effect_models;
  GswtTaskUpdate(work);
  GswtFigure& figure = work->figures[0];
  if (!figure.model || figure.effect_a == 0u) bench.SkipWithError("the figure or its hold effects are missing");
  for (auto _ : bench) {
    draw::ResetDrawLayers();
    sprites::SpriteResetQueue();
    figure.progress = kTravelling;
    GswtTaskUpdate(work);
    GswtDraw(work);
  }
  bench.SetItemsProcessed(bench.iterations());
  tasks::DestroyAllTasks();
  audio::ShutdownSoundSlots();  // the screen's music player
  d3d::SetD3DBackend(nullptr);
}
BENCHMARK(BM_GswtFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::flow
