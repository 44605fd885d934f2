// The game's whole frame in the play step, on the recorder backend and the
// stand-ins: one update pass over task 37 (in step 8), task 44, task 'LTET'
// with 100 lit records, task 51 with its three levels and the adaptive
// step on (so the composer measures the scene) and task 53, then
// GameDrawFrame with the frame composer. The measure: at most 150 us per
// frame. The counters give each task's share of the update pass and the
// draw's share, in microseconds per frame.

#include "bench/game_frame_side.h"
#include "game/flow/brightness_task.h"
#include "game/flow/game_frame_handlers.h"
#include "game/flow/game_sequence_task.h"
#include "game/flow/game_state.h"
#include "game/flow/ltet_points.h"
#include "game/flow/ltet_pool_task.h"
#include "game/flow/ltet_records.h"
#include "game/flow/step_handlers.h"
#include "game/flow/timed_effect_task.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/player/player_records.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_calls.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/recorder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

namespace korvend::flow {
namespace {

constexpr int64_t kFramesPerClear = 256;
constexpr int32_t kLitRecords = 100;

// Task 37 brought into the play step without the player setup's loads: step
// 0 stays idle for the first pass, then the machine is sent to step 8.
void StartPlayStep() {
  player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
  const be_u32 setup = (*GameStepTable)[kStepPlayerSetup];
  (*GameStepTable)[kStepPlayerSetup] = 0;
  CreateGameSequenceTask();
  tasks::RunTaskPass();
  (*GameStepTable)[kStepPlayerSetup] = setup;
  gGameState->requested_step = kStepPlay;
  tasks::RunTaskPass();
}

// The first records of the pool, claimed and offered near point 0, as an
// object would offer them every frame.
void LightRecords() {
  for (int32_t j = 0; j < kLitRecords && j < gLtetPointArea->record_count; ++j) {
    LtetRecord& record = gLtetRecords->records[j];
    record.claimed = 1;
    record.offered = 1;
    record.block.position[0] = 0.5f * j;
  }
}

// Every level of task 51 on, with the adaptive step; the working set is
// given back afterwards.
object_pool::ParamSetBody BrightnessLevelsOn() {
  object_pool::ParamSetBody& body = object_pool::gCurrentParamSet->body;
  const object_pool::ParamSetBody saved = body;
  body.luminance.brightness = {1, 0.5f, 0.0f, 0.5f, 2.0f, 1.0f};
  body.sun_level = {1, 10.0f, 20.0f, 1.5f, 2.0f, 1.0f};
  for (object_pool::LevelParams* p : {&body.model_level, &body.flash_level}) *p = {1, 50, 1, 2.0f, 1.5f, 0.5f, 0.2f, 0.4f, 1.0f};
  return saved;
}

// A task's counter name: its id, or its tag's characters (first in the low byte).
std::string ShareName(tasks::TaskPtr r) {
  const uint32_t key = r->key2;
  if (key < 0x100u) return "task_" + std::to_string(key) + "_us";
  std::string tag;
  for (int shift = 0; shift < 32; shift += 8) tag += static_cast<char>((key >> shift) & 0xFFu);
  return "task_" + tag + "_us";
}

void BM_GamePlayFrame(benchmark::State& bench) {
  InstallGuestFunctionTable(LoadTitleImage().functions);
  GuestThreadContext thread;
  const GameFrameSide side;
  CreateLtetPoolTask();
  CreateLtetTask();
  CreateBrightnessTask();
  CreateTimedEffectTask();
  const object_pool::ParamSetBody saved_set = BrightnessLevelsOn();
  StartPlayStep();
  if (gGameState->step != kStepPlay) {
    object_pool::gCurrentParamSet->body = saved_set;
    bench.SkipWithError("task 37 did not reach the play step");
    return;
  }
  d3d::D3DRecorder recorder;
  d3d::SetD3DBackend(&recorder);
  std::map<std::string, double> task_us;
  double draw_us = 0.0;
  int64_t frames = 0;
  for (auto _ : bench) {
    LightRecords();
    tasks::RunTaskPass();
    const auto draw_start = std::chrono::steady_clock::now();
    GameDrawFrame();
    draw_us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - draw_start).count();
    for (tasks::TaskPtr r = tasks::TaskState().list_head; r; r = r->next) {
      task_us[ShareName(r)] += r->update_time_us.get();
      r->update_time_us = 0.0f;
    }
    if (++frames % kFramesPerClear == 0) recorder.Clear();
  }
  d3d::SetD3DBackend(nullptr);
  const double n = static_cast<double>(frames > 0 ? frames : 1);
  for (const auto& [name, us] : task_us) bench.counters[name] = us / n;
  bench.counters["draw_us"] = draw_us / n;
  tasks::DestroyAllTasks();
  object_pool::gCurrentParamSet->body = saved_set;
}
BENCHMARK(BM_GamePlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::flow
