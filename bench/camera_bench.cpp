// The main camera's update following the player in roll-follow with a
// running shake, task 54's update and draw while it shows a three-line text,
// and the sprite drawn over the captured frame with the copy already made.
// On the null backend, renderer calls included.

#include "bench/gl_bench_device.h"
#include "game/camera/camera_records.h"
#include "game/camera/camera_shake.h"
#include "game/camera/effects/captured_frame_sprite.h"
#include "game/camera/effects/overlay_effect_calls.h"
#include "game/camera/effects/overlay_effect_task.h"
#include "game/camera/main_camera_task.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/memory/heap_set.h"
#include "game/score/view_settings.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_records.h"
#include "game/screen_effects/render_targets.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/task_manager.h"
#include "game/text/draw_init.h"
#include "game/views/view_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::camera {
namespace {

void SetUpGame() {
  render::EnsureGlBenchDevice();
  core::InitHeapSet();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  tasks::InitFrameTimer();
  score::SetViewSize(1280.0f, 720.0f);
  views::ViewManagerInit(0);
}

void SetPlayer(uint32_t offset, float value) {
  *GuestRecord<be_f32>(GuestPtrTo(player::PlayerRecordAt(0)).address() + offset) = value;
}

void BM_MainCameraUpdateRollFollowShaking(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  SetUpGame();
  player::InitPlayerModuleHeader();
  std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0, sizeof(player::PlayerRecord));
  player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
  SetPlayer(1216, -1000.0f);  // floor
  SetPlayer(1208, 1000.0f);   // ceiling
  SetPlayer(1196, 1.0f);      // middle rate
  SetPlayer(552, 0.3f);       // roll angle
  SetPlayer(536, 0.5f);       // roll scalar
  *GuestRecord<be_u32>(GuestPtrTo(player::PlayerRecordAt(0)).address() + 512) = 2u;  // roll request
  CreateMainCameraTask(0);
  const uint32_t work = tasks::GetTaskWorkArea(tasks::FindTaskByTag(kMainCameraTag));
  MainCameraInit(work);
  MainCameraUpdate(work);  // placed: the loop follows
  uint32_t frame = 0;
  for (auto _ : bench) {
    if ((++frame & 15u) == 0) MainCameraStartShake(0);
    SetPlayer(108, static_cast<float>(frame & 63u));
    MainCameraUpdate(work);
  }
  tasks::DestroyAllTasks();
}
BENCHMARK(BM_MainCameraUpdateRollFollowShaking);

// The lines go into draw layers of the benchmark's own, emptied before each
// draw as the frame empties them and after the last.
void BM_OverlayEffectShowingThreeLines(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  SetUpGame();
  draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
  draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
  text::DrawInit();
  CreateOverlayEffectTask(0);
  const uint32_t work = tasks::FindTaskWorkArea(kOverlayEffectTaskId);
  OverlayEffectInit(work);
  StartOverlayEffectDirect(0x55003204, 0);  // three lines, never ends by itself
  SetOverlayShowModel(0);
  OverlayEffectUpdate(work);
  for (auto _ : bench) {
    draw::ResetDrawLayers();
    OverlayEffectUpdate(work);
    OverlayEffectDraw(work);
  }
  draw::ResetDrawLayers();
  tasks::DestroyAllTasks();
}
BENCHMARK(BM_OverlayEffectShowingThreeLines);

void BM_DrawCapturedFrameEffectWithoutCapture(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  SetUpGame();
  GuestStackScratch scratch(sizeof(CaptureRecord));
  CaptureRecord& record = *scratch.as<CaptureRecord>();
  record.sprite_id = -1;
  record.fade = 1.0f;
  record.warp_strength = 0.5f;
  record.flags = kCaptureClockwise;
  for (auto _ : bench) {
    *screen_effects::gRenderTargetFlag = 1u;  // the frame is copied already
    DrawCapturedFrameEffect(scratch.address());
  }
}
BENCHMARK(BM_DrawCapturedFrameEffectWithoutCapture);

}  // namespace
}  // namespace korvend::camera
