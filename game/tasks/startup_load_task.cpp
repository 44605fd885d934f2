/*
 * Runs the start-up task that shows a scene with a message while the shared game data loads.
 * Update walks through the states: wait for the draw assets, take and build the scene, poll the
 * shared loads, play the outro, then kill the task. One countdown serves them all, first as a
 * delay before the scene is requested and later as a hold after its animation ends. The task's
 * exit gives back only its own scene and image slots; the shared loads outlive it and have their
 * own ReleaseStartupLoads.
 */
#include "game/tasks/startup_load_task.h"

#include "game/audio/sound_banks.h"
#include "game/audio/sound_player_task.h"
#include "game/core/float_truncation.h"
#include "game/core/system_state.h"
#include "game/core/localized_text.h"
#include "game/data/load_request.h"
#include "game/draw/asset_slots.h"
#include "game/draw/draw_screen.h"
#include "game/draw/draw_services.h"
#include "game/draw/image_constants_draw.h"
#include "game/figures/draw_pass_switches.h"
#include "game/flow/frame_draw_state.h"
#include "game/models/model_package_data.h"
#include "game/models/sprite_batch_data.h"
#include "game/nodes/node_data.h"
#include "game/figures/rig_data/sprite_rig_data.h"
#include "game/collision/collision_groups.h"
#include "game/collision/transform_slots.h"
#include "game/screen_effects/screen_effect_pack.h"
#include "game/scene/scene_bank.h"
#include "game/sprites/sprite_package_load.h"
#include "game/sprites/sprite_package_table.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/image_constants_startup.h"
#include "game/tasks/menu_input.h"
#include "game/tasks/task_manager.h"
#include "game/text/draw_text_format.h"
#include "game/text/text_font.h"
#include "game/text/text_map.h"
#include "game/text/text_measure.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"

#include <cstddef>
#include <cstring>
#include <iterator>

namespace korvend::tasks {
namespace {

// Requested in this order and released in the reverse one.
constexpr int32_t kStartupSpritePackages[] = {39, 42, 24, 21, 22, 20, 36, 4, 3, 5, 10, 15};
constexpr uint32_t kStartPressMask = 0x200;
constexpr uint32_t kHoldBOrAMask = 6;
constexpr uint32_t kWhite = 0xFFFFFF;

StartupLoadWork& WorkAt(uint32_t work) { return *GuestRecord<StartupLoadWork>(work); }

scene::SceneHandlePtr SceneOf(uint32_t work) {
  return scene::SceneHandlePtr(work + offsetof(StartupLoadWork, scene));
}

// The all-packages option is 0 while the requests are made and goes to 1 after the last one, so
// the requests have to stay between the two calls.
void StartSharedLoads() {
  audio::CreateSoundPlayerTask();
  sprites::SetAllSpritePackagesOption(0);
  screen_effects::StartScreenEffectPackLoad();
  text::RequestTextMapFile();
  models::AcquireModelRegistryData();
  nodes::AcquireNodeData();
  core::StartTextTableLoad();
  audio::InitSoundPlayer();
  sprites::InitSpritePackageTable();
  figures::BeginSpriteRigDataLoad();
  collision::ResetTransformSlotTables();
  // Stays 1 until PollSharedLoads finds the shared loads finished and puts it back to 0.
  sprites::SpriteSetPackageByte(1);
  for (int32_t package : kStartupSpritePackages) sprites::RequestSpritePackage(package);
  models::AcquireSpriteBatchData();
  sprites::SetAllSpritePackagesOption(1);
}

// The composer passes the boot switched off, on again once the start-up
// loads are taken: the draw layers' two passes and the last 2D pass.
constexpr uint32_t kStartupLoadPasses[] = {3, 8, 9};

// State 0, then state 1 in the same frame once the scene data is there.
bool TakeOwnLoads(StartupLoadWork& w) {
  // Both conditions must hold: assets that are ready early still wait for the countdown, and a
  // finished countdown still waits for the assets.
  if (w.countdown > 0 || !AreStartupAssetsReady()) return false;
  for (uint32_t pass : kStartupLoadPasses) figures::SetBrmvFlagByte(pass, 1);
  scene::AcquireSceneBankSlot(kStartupSceneBank);
  draw::AcquireAssetSlot(kStartupImageBank);
  w.state = kStartupWaitScene;
  return true;
}

void BuildScene(uint32_t work) {
  StartupLoadWork& w = WorkAt(work);
  if (scene::GetSceneBankSlotState(kStartupSceneBank) != 0 || draw::IsAssetSlotLoading(kStartupImageBank) != 0) return;
  // Model and animation split the regions differently: class 0 has its own model, while class 1
  // has its own first animation. A class of 2, for instance, gets model 0x80001 with the standard
  // animation.
  const uint32_t model = core::GetRegionClass() == 0 ? 0x80000u : 0x80001u;
  scene::CreateSceneObjectWithNode(SceneOf(work), model, kStartupSceneNode.address(), kStartupSceneLayer.value());
  const uint32_t first =
      core::GetRegionClass() == 1 ? kStartupAnimationFirstAlt.address() : kStartupAnimationFirst.address();
  scene::SetSceneObjectAnimation(SceneOf(work), first, kStartupAnimationSecond.address());
  scene::ResumeSceneObject(SceneOf(work));
  // Started only after the scene is running, so the animation can play while these loads are
  // polled.
  StartSharedLoads();
  w.state = kStartupWaitLoads;
}

// Buttons are looked at in one frame only, the first at or past the cue time; the cue then counts
// as handled whether or not music started. Only PollSharedLoads calls this, so there is no cue if
// the loads finish earlier.
void HandleMusicCue(uint32_t work) {
  StartupLoadWork& w = WorkAt(work);
  if (w.cue_handled != 0) return;
  const float cue = core::GetRegionClass() == 0 ? kStartupCueTime.value() : kStartupCueTimeOtherRegions.value();
  if (scene::GetSceneObjectTime(SceneOf(work)) < cue) return;
  if (FindButtonMaskPress(kHoldBOrAMask) >= 0) audio::StartDefaultMusicStream(kStartupMusicTrack);
  w.cue_handled = 1;
}

// The loads whose poll ends the frame at once, end-of-frame step included.
bool EarlyReturnLoadsBusy() {
  // The polls differ in sense: for the first, third and fourth 0 means still busy, for the text
  // map non-zero does. Evaluation stops at the first busy one, so later loads are not polled until
  // the earlier ones are done.
  return screen_effects::PollScreenEffectPackLoad() == 0 || text::PollTextMapFileForward() != 0 ||
         models::IsModelRegistryDataLoaded() == 0 || nodes::IsNodeDataLoaded() == 0;
}

bool SharedLoadsBusy() {
  if (core::FinishTextTableLoad() || scene::GetSceneBank2State() != 0 || audio::IsSoundPlayerLoading() != 0 ||
      sprites::IsSpriteNameDirectoryLoading() != 0 || figures::IsSpriteRigDataLoading() != 0 ||
      collision::IsTransformDataLoading() != 0) {
    return true;
  }
  for (int32_t package : kStartupSpritePackages) {
    if (sprites::IsSpritePackageLoading(package) != 0) return true;
  }
  return false;
}

// Answers false when the frame ends without its end-of-frame step.
bool PollSharedLoads(uint32_t work) {
  HandleMusicCue(work);
  // The update then returns before its decrement, so the countdown stands still while these loads
  // are busy.
  if (EarlyReturnLoadsBusy()) return false;
  if (SharedLoadsBusy()) return true;
  sprites::SpriteSetPackageByte(0);
  // Tested last, on its own; until it finishes, the state stays and all the polls above run again
  // next frame.
  if (models::IsSpriteBatchDataLoading() != 0) return true;
  WorkAt(work).state = kStartupOutro;
  return true;
}

void RunOutro(uint32_t work) {
  StartupLoadWork& w = WorkAt(work);
  if (!scene::IsSceneObjectAnimationDone(SceneOf(work))) return;
  // A press counts only when the countdown has dropped below the skip window. With a hold of 120
  // frames and a window of 90, it is ignored until the countdown reads 89. Zeroing the countdown
  // lets the next test end the outro in the same frame.
  if (w.countdown < ScaleByFrameFactorToInt(kStartupSkipWindow.value()) && FindButtonPress(kStartPressMask, 0) >= 0) {
    w.countdown = 0;
  }
  if (w.countdown <= 0) w.state = kStartupEnd;
}

// Truncation drops the fraction towards zero, so the offset is applied away from zero. With an
// offset of 0.5, 2.6 becomes 3 and -2.6 becomes -3.
int32_t RoundCoordinate(float value) {
  const float offset = kStartupRoundingOffset.value();
  return core::TruncateSaturating<int32_t>(value < 0.0f ? value - offset : value + offset);
}

// Two locator parts of the scene model mark opposite corners of the message area, so the text
// follows the animation. If either part is not found, no message is drawn.
void DrawMessage(uint32_t work) {
  const uint32_t part_a = scene::FindSceneObjectPart(SceneOf(work), kStartupLocatorA.address());
  const uint32_t part_b = scene::FindSceneObjectPart(SceneOf(work), kStartupLocatorB.address());
  if (part_a == 0 || part_b == 0) return;
  const be_f32* a = GuestRecord<be_f32>(part_a);
  const be_f32* b = GuestRecord<be_f32>(part_b);
  const int32_t xa = RoundCoordinate(a[0]);
  const int32_t ya = RoundCoordinate(a[1]);
  const int32_t xb = RoundCoordinate(b[0]);
  const int32_t yb = RoundCoordinate(b[1]);

  text::DrawSelectFont(5);
  text::DrawSetLayerOnce(kStartupTextLayer.value());
  const uint32_t message = core::GetLocalizedText(kStartupMessageId);
  float height = 0.0f;
  // The width is subtracted in 64 bits because the rounded coordinates can be saturated 32-bit
  // values whose difference would overflow.
  text::MeasureWrappedText(GuestPtr<char>(message), &height, static_cast<float>(int64_t{xb} - xa));

  const float half = draw::kHalf.value();
  // Centres the measured text vertically between the locators. For ya 100, yb 200, height 40 and a
  // half of 0.5, the centre is 150 and the box runs from 130 to 170.
  const float centre = static_cast<float>(ya) + static_cast<float>(int64_t{yb} - ya) * half;
  const int32_t top = core::TruncateSaturating<int32_t>(centre - height * half);
  const int32_t bottom = core::TruncateSaturating<int32_t>(static_cast<float>(top) + height);
  GuestStackScratch box(sizeof(text::TextBoxRect));
  text::TextBoxRect& rect = *box.as<text::TextBoxRect>();
  rect.left = xa;
  rect.top = top;
  rect.right = xb;
  rect.bottom = bottom;
  text::DrawSetTextBox(GuestPtr<text::TextBoxRect>(box.address()));

  // The fifth float of the second locator drives the fade. Only the low byte of the scaled value
  // is kept and becomes the top byte of the colour: 128 gives 0x80000000.
  const int64_t alpha = core::TruncateSaturating<int64_t>(kStartupAlphaScale.value() * float(b[4]));
  text::DrawSwapColor(static_cast<uint32_t>(alpha & 0xFF) << 24);
  text::DrawTextFormat(kStartupMessageFormat.address(), crt::FormatArg::String(message));
}

}  // namespace

void CreateStartupLoadTask() {
  TaskPtr task = CreateTask(kStartupLoadTaskId, sizeof(StartupLoadWork), 6);
  SetTaskHandlers(task, GuestAddressOf<&StartupLoadTaskInit>(), GuestAddressOf<&StartupLoadTaskUpdate>(),
                  GuestAddressOf<&StartupLoadTaskExit>(), GuestAddressOf<&StartupLoadTaskDraw>());
}

uint32_t AreStartupAssetsReady() {
  if (draw::IsAssetSlotLoading(2) != 0 || draw::IsAssetSlotLoading(3) != 0 || draw::IsAssetSlotLoading(7) != 0) {
    return 0;
  }
  // The directory request must exist as well as be finished; a zero handle counts as not ready.
  const uint32_t directory = draw::gDrawAssetModule->directory_request;
  return directory != 0 && !data::LoadRequestStatusForward(directory) ? 1u : 0u;
}

// Covers the sprite batch data, the sprite packages and the model registry data. Other loads begun
// by StartSharedLoads, such as the node data and the text table, are not dropped here.
void ReleaseStartupLoads() {
  models::ReleaseSpriteBatchData();
  for (auto it = std::rbegin(kStartupSpritePackages); it != std::rend(kStartupSpritePackages); ++it) {
    sprites::ReleaseSpritePackage(*it);
  }
  models::ReleaseModelRegistryData();
}

void StartupLoadTaskInit(uint32_t work) {
  std::memset(GuestRecord<uint8_t>(work), 0, sizeof(StartupLoadWork));
  StartupLoadWork& w = WorkAt(work);
  w.state = kStartupWaitAssets;
  w.countdown = kStartupFirstCountdown;
  draw::InitDrawServices();
  // Created before any state runs, because the exit handler destroys the scene object in every
  // state.
  scene::CreateSceneObject(SceneOf(work));
  w.cue_handled = 0;
  flow::SetClearColorPacked(kWhite);
}

void StartupLoadTaskUpdate(uint32_t work) {
  StartupLoadWork& w = WorkAt(work);
  if (w.state > kStartupWaitAssets) {
    scene::AdvanceSceneObjectAnimation(SceneOf(work));
    // Reloaded each frame while the animation plays, so the hold time starts to run only once the
    // animation is done.
    if (!scene::IsSceneObjectAnimationDone(SceneOf(work))) w.countdown = ScaleByFrameFactorToInt(kStartupHoldTime.value());
  }
  switch (int32_t(w.state)) {
    case kStartupWaitAssets:
      if (TakeOwnLoads(w)) BuildScene(work);
      break;
    case kStartupWaitScene:
      BuildScene(work);
      break;
    case kStartupWaitLoads:
      if (!PollSharedLoads(work)) return;
      break;
    case kStartupOutro:
      RunOutro(work);
      break;
    case kStartupEnd:
      KillCurrentTask();
      break;
    default:
      break;
  }
  if (w.countdown > 0) w.countdown = w.countdown - 1;
}

void StartupLoadTaskExit(uint32_t work) {
  scene::DestroySceneObject(SceneOf(work));
  // Killed while still in state 0 (the mode's exit kills its children), the
  // task holds neither reference: dropping them would take another holder's.
  if (WorkAt(work).state == kStartupWaitAssets) return;
  scene::ReleaseSceneBankSlot(kStartupSceneBank);
  draw::ReleaseAssetSlot(kStartupImageBank);
}

void StartupLoadTaskDraw(uint32_t work) {
  const int32_t state = WorkAt(work).state;
  // The asset test applies in every state. In kStartupWaitScene the backdrop can already be drawn,
  // although BuildScene has not yet given the scene object its model.
  if (!AreStartupAssetsReady() || state < kStartupWaitScene || state > kStartupEnd) return;
  draw::DrawItemAtScreen(0xFFFFFFFF, kStartupBackdropLayer.value());
  scene::DrawSceneObject(SceneOf(work));
  DrawMessage(work);
}

}  // namespace korvend::tasks
