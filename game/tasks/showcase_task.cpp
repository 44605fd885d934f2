/*
 * Runs a task that plays a scene model's intro and loop with spinning sprites drawn over it.
 * StartShowcase writes the state and a restart request into the work record; ShowcaseUpdate waits
 * for the scene bank and asset slot, rebuilds the scene if asked, then steps either the timed
 * sequence or the presentation. Both advance the scene object's animation and take their cues from
 * its time, which ShowcaseDraw also reads to choose the sprite groups. Clearing active is how the
 * sequence tells IsShowcaseDone that it has ended. The slots acquired in ShowcaseInit are released
 * in ShowcaseExit.
 */
#include "game/tasks/showcase_task.h"

#include "game/audio/sound_calls.h"
#include "game/audio/sound_player_task.h"
#include "game/core/float_truncation.h"
#include "game/draw/asset_slots.h"
#include "game/draw/image_constants_draw.h"
#include "game/app_modes/app_mode_record.h"
#include "game/flow/frame_draw_state.h"
#include "game/flow/timed_effects.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "game/math/random_numbers.h"
#include "game/camera/state/sub_record_accessors.h"
#include "game/camera/effects/captured_frame_sprite.h"
#include "game/screen_effects/screen_effect_task.h"
#include "game/roster/roster.h"
#include "game/scene/scene_bank.h"
#include "game/sprites/sprite_draw_params.h"
#include "game/sprites/sprite_requests.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/image_constants_showcase.h"
#include "game/tasks/task_manager.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"

#include <cstring>

namespace korvend::tasks {

namespace {

constexpr uint32_t kShowcaseTint = 0xF1F1F1;
constexpr uint32_t kShowcaseSound = 0x100F2;
constexpr int32_t kShowcaseMusicTrack = 0x5501430D;
constexpr int32_t kTallyCounterAmount = 30;
constexpr uint32_t kTallyAuxFlag = 4;
constexpr uint32_t kExitAuxFlags = 12;
// The intro time at which the music track starts.
constexpr int32_t kShowcaseMusicCueTime = 316;

// Scene calls take a guest pointer, so the handle is formed from the record's guest address plus
// the field offset.
scene::SceneHandlePtr SceneOf(ShowcasePtr work) {
  return scene::SceneHandlePtr(work.address() + offsetof(ShowcaseWork, scene));
}

uint32_t TextAddress(const ImageConstant<core::ImageText<16>>& text) { return text.address(); }

// The intro's music cue: the first frame at or past the cue time starts the
// track, once per scene restart, however far a frame steps.
void CheckMusicCue(ShowcaseWork& work, float time) {
  // The time is truncated first: 315.9 still waits and 316.0 starts the track. The flag is set
  // before playing, so later frames of the intro return here.
  if (work.music_started || core::TruncateSaturating<int32_t>(time) < kShowcaseMusicCueTime) return;
  work.music_started = 1;
  audio::PlayMusic(kShowcaseMusicTrack);
}

void StartLoopAnimation(ShowcasePtr work) {
  scene::SetSceneObjectAnimation(SceneOf(work), TextAddress(kShowcaseLoopFirst), TextAddress(kShowcaseLoopSecond));
}

// The steps are tested by successive ifs, so the frame that ends the intro also starts the loop.
// The step then rests at kShowcaseStepFadeStart, which nothing here handles: the loop plays on
// without a fade and active stays 1.
void UpdatePresentation(ShowcasePtr work) {
  ShowcaseWork& w = *work;
  scene::AdvanceSceneObjectAnimation(SceneOf(work));
  float time = scene::GetSceneObjectTime(SceneOf(work));
  if (w.step == kShowcaseStepIntro) {
    CheckMusicCue(w, time);
    if (!scene::IsSceneObjectAnimationDone(SceneOf(work))) return;
    w.step = kShowcaseStepLoop;
  }
  if (w.step == kShowcaseStepLoop) {
    StartLoopAnimation(work);
    scene::SetSceneObjectLoop(SceneOf(work), 1);
    w.step = kShowcaseStepFadeStart;
  }
}

// Evaluated anew each frame. If it turns false in the middle of a tally, steps 11 to 13 stop
// waiting and the sequence runs on to the fade.
bool TallyApplies() {
  return roster::RosterIsFinalPhase() && !roster::RosterHasFlags(1) && roster::RosterEntryByteC() == 5 &&
         app_modes::GetAppModeByte() != 0;
}

// The screen effects of the intro, by its time.
void TriggerIntroEffect(float time) {
  // The first bound above the time decides, so a time equal to a bound belongs to the next
  // interval. From bounds[4] on, nothing is triggered.
  const auto& bounds = *kShowcaseEffectBounds;
  if (time < bounds[0]) {
    flow::TriggerTimedEffect(4, 1);
  } else if (time < bounds[1]) {
    flow::TriggerMaskedEffect(6, 1);
  } else if (time < bounds[2]) {
    flow::TriggerMaskedEffect(0, 1);
  } else if (time < bounds[3]) {
    flow::TriggerMaskedEffect(6, 1);
  } else if (time < bounds[4]) {
    flow::TriggerMaskedEffect(0, 1);
  }
}

// One step of the timed sequence; false when the sequence waits for a later
// frame, true when the next step follows in this one.
bool RunSequenceStep(ShowcasePtr work, float time, bool tally) {
  ShowcaseWork& w = *work;
  switch (w.step) {
    case kShowcaseStepIntro:
      TriggerIntroEffect(time);
      CheckMusicCue(w, time);
      if (!scene::IsSceneObjectAnimationDone(SceneOf(work))) return false;
      w.step = kShowcaseStepLoop;
      return true;
    case kShowcaseStepLoop:
      StartLoopAnimation(work);
      w.step = tally ? kShowcaseStepTallyStart : kShowcaseStepFadeStart;
      // Without a tally the fade starts in this same frame; with one, step 10 begins in the next
      // frame.
      return !tally;
    case 10:
      // ShowcaseUpdate counts this timer down once per frame, after the sequence has stepped.
      w.tally_timer = ScaleByFrameFactorToInt(*kShowcaseTallyTime);
      roster::RosterSetAuxFlags(kTallyAuxFlag);
      w.step = 11;
      return true;
    case 11:
      if (tally && !roster::RosterHasAuxFlags(kTallyAuxFlag) && w.tally_timer > 0) return false;
      roster::RosterAddToCounter(kTallyCounterAmount);
      w.step = 12;
      return true;
    case 12:
      // The second amount is added only once the gain is no longer positive, or at once when the
      // tally no longer applies. Step 13 then waits in the same way before the fade.
      if (tally && roster::RosterGetCounterGain() > 0) return false;
      roster::RosterClearAuxFlags(kTallyAuxFlag);
      roster::RosterAddToCounter(kTallyCounterAmount);
      w.step = 13;
      return true;
    case 13:
      if (tally && roster::RosterGetCounterGain() > 0) return false;
      w.step = kShowcaseStepFadeStart;
      return false;
    case 14:
      w.step = kShowcaseStepFadeStart;
      return false;
    case kShowcaseStepFadeStart: {
      // The fall-through tests the timer in the frame that sets it. A count of 30 is tested as 30
      // now, is lowered at the end of each update, and reaches 0 thirty frames later; a count of 0
      // ends the sequence immediately.
      int32_t frames = ScaleByFrameFactorToInt(*draw::kHalf);
      w.fade_timer = frames;
      screen_effects::PostScreenEffect(0xFFFFFF, 0xFFFFFFFFu, frames + 1, 10);
      w.step = kShowcaseStepFading;
      [[fallthrough]];
    }
    default:
      // The end request goes out in every frame after the fade, as the game
      // does, until the task is restarted or removed.
      if (w.fade_timer <= 0) {
        w.active = 0;
        screen_effects::PostScreenEffect(0xFFFFFFFFu, 0xFFFFFFFFu, 1, 10);
      }
      return false;
  }
}

// Each of the four scales has its own start and end time in the ramp table. With base 2 and a ramp
// from 10 to 20, time 15 gives 1; before 10 and from 20 on the scale is the full 2. A ramp with
// equal ends never matches, so the division by zero cannot occur.
void ShrinkScales(float time, float base, float (&scales)[4]) {
  const auto& ramps = *kShowcaseRamps;
  for (int i = 0; i < 4; ++i) {
    float start = ramps[2 * i];
    float end = ramps[2 * i + 1];
    scales[i] = base;
    if (start <= time && time < end) scales[i] = base * (1.0f - (time - start) / (end - start));
  }
}

// What the sprite queue's callback kind reads: the routine with its
// parameter record, translucency and depth.
struct SpriteCallbackDescriptor {
  be_u32 routine;
  be_u32 params;
  be_u32 translucent;
  be_f32 word;
};
KORVEND_RECORD_SIZE(SpriteCallbackDescriptor, 16);

struct SpriteDescriptors {
  uint32_t first;
  uint32_t second;
};

// Applies its transform to the top of the matrix stack, so callers put an identity there before
// each sprite; otherwise a sprite would inherit the transform of the one before. A negative sx
// mirrors the sprite horizontally.
void DrawSpinningSprite(float angle, float sx, float s, uint32_t byte, uint32_t descriptor) {
  math::MatrixTranslate(*math::kZero, *math::kZero, *kShowcaseSpriteDepth);
  math::MatrixRotateZ(angle);
  math::MatrixScale(sx, s, s);
  math::MatrixSubmitTop();
  sprites::SpriteSetParamByteA(byte);
  sprites::QueueSpriteCallback(descriptor);
}

// Draws a plain and a mirrored sprite for each of the four scales, spinning in opposite
// directions. The shared progress runs from 0 at the window start to 1 at the end of this group.
void DrawFirstGroup(ShowcaseWork& w, float time, const SpriteDescriptors& d, float spin) {
  float progress = (time - *kShowcaseWindowStart) / (*kShowcaseFirstGroupEnd - *kShowcaseWindowStart);
  w.effect[0].progress = progress;
  w.effect[1].progress = progress;
  float scales[4];
  ShrinkScales(time, *kShowcaseSpriteScale, scales);
  for (float s : scales) {
    math::MatrixPushIdentity();
    DrawSpinningSprite(-spin, s, s, 31, d.first);
    math::MatrixLoadIdentity();
    DrawSpinningSprite(spin, -s, s, 31, d.second);
    math::MatrixPop();
  }
}

// Here the progress runs back from 1 to 0 while the sprites grow from the base scale. Each
// orientation is drawn at the grown size and at a second size derived from it, with parameter
// bytes 28 to 31 in drawing order.
void DrawSecondGroup(ShowcaseWork& w, float time, const SpriteDescriptors& d, float spin) {
  float q = (time - *kShowcaseSecondGroupStart) / (*kShowcaseWindowEnd - *kShowcaseSecondGroupStart);
  w.effect[0].progress = 1.0f - q;
  w.effect[1].progress = 1.0f - q;
  float grown = *kShowcaseSpriteScale * (1.0f + q * *draw::kHalf);
  float inner = grown * *kShowcaseSecondFactor;
  math::MatrixPushIdentity();
  DrawSpinningSprite(-spin, grown, grown, 28, d.first);
  math::MatrixLoadIdentity();
  DrawSpinningSprite(-spin, inner, inner, 29, d.first);
  math::MatrixLoadIdentity();
  DrawSpinningSprite(spin, -grown, grown, 30, d.second);
  math::MatrixLoadIdentity();
  DrawSpinningSprite(spin, -inner, inner, 31, d.second);
  math::MatrixPop();
}

}  // namespace

void CreateShowcaseTask() {
  // A task that cannot be created is logged by CreateTask; the calls below
  // pass over a null record.
  TaskPtr record = CreateTask(kShowcaseTaskId, sizeof(ShowcaseWork), kShowcaseTaskGroup);
  SetTaskHandlers(record, GuestAddressOf<&ShowcaseInit>(), GuestAddressOf<&ShowcaseUpdate>(),
                  GuestAddressOf<&ShowcaseExit>(), GuestAddressOf<&ShowcaseDraw>());
  // Init has to run before StartShowcase fills the record, because ShowcaseInit zeroes the whole
  // work area and would wipe the state and restart request if it ran later.
  RunTaskInitNow(record);
}

void StartShowcase(int32_t mode, int32_t argument) {
  if (!IsTaskAlive(kShowcaseTaskId)) CreateShowcaseTask();
  // A failed creation leaves no work area, so the request is dropped and only the clear colour is
  // set.
  if (uint32_t address = FindTaskWorkArea(kShowcaseTaskId)) {
    ShowcaseWork& w = *GuestRecord<ShowcaseWork>(address);
    if (mode == 5) w.state = kShowcaseTimedSequence;
    if (mode == 13) w.state = kShowcasePresentation;
    w.start_argument = argument;
    w.active = 1;
    w.restart_request = 1;
  }
  flow::SetClearColorPacked(kShowcaseTint);
}

int32_t IsShowcaseDone() {
  uint32_t address = FindTaskWorkArea(kShowcaseTaskId);
  return !address || GuestRecord<ShowcaseWork>(address)->active == 0;
}

void ShowcaseInit(ShowcasePtr work) {
  std::memset(static_cast<void*>(work.get()), 0, sizeof(ShowcaseWork));
  scene::AcquireSceneBankSlot(kShowcaseSceneBank);
  draw::AcquireAssetSlot(kShowcaseAssetSlot);
  if (!camera::IsSceneFlagSet()) audio::SetSoundPlayerRequestBit(1);
  flow::SetClearColorPacked(kShowcaseTint);
}

void RestartShowcaseScene(ShowcasePtr work) {
  ShowcaseWork& w = *work;
  w.frame_count = 0;
  w.music_started = 0;
  scene::CreateSceneObject(SceneOf(work));
  int32_t pick = math::RandomIntRange(0, 3);
  scene::CreateSceneObjectWithNode(SceneOf(work), (*kShowcaseModelIds)[pick], TextAddress(kShowcaseNodeName),
                                   *math::kZero);
  scene::SetSceneObjectAnimation(SceneOf(work), TextAddress(kShowcaseIntroFirst), TextAddress(kShowcaseIntroSecond));
  audio::PlaySound(kShowcaseSound);
}

// The early return while data loads leaves the counters and the restart request untouched, so a
// request made during loading is served in the first frame after it.
void ShowcaseUpdate(ShowcasePtr work) {
  if (scene::GetSceneBankSlotState(kShowcaseSceneBank) != 0 || draw::IsAssetSlotLoading(kShowcaseAssetSlot) != 0) {
    return;
  }
  ShowcaseWork& w = *work;
  if (w.state == kShowcaseTimedSequence || w.state == kShowcasePresentation) {
    if (w.restart_request) RestartShowcaseScene(work);
    w.restart_request = 0;
    if (w.state == kShowcaseTimedSequence) {
      StepShowcaseSequence(work);
    } else {
      UpdatePresentation(work);
    }
  }
  w.frame_count = w.frame_count + 1;
  if (w.tally_timer > 0) w.tally_timer = w.tally_timer - 1;
  if (w.fade_timer > 0) w.fade_timer = w.fade_timer - 1;
}

// Time and tally are read once, so all steps taken in one frame judge the same values. The loop
// ends because each step that returns true has first moved to a later step.
void StepShowcaseSequence(ShowcasePtr work) {
  scene::AdvanceSceneObjectAnimation(SceneOf(work));
  float time = scene::GetSceneObjectTime(SceneOf(work));
  bool tally = TallyApplies();
  while (RunSequenceStep(work, time, tally)) {
  }
}

void ShowcaseExit(ShowcasePtr work) {
  int32_t state = work->state;
  if (state == kShowcaseTimedSequence || state == kShowcasePresentation) {
    audio::StopSoundById(kShowcaseSound);
    flow::SetTimedEffectHideBits(2);
  }
  // The mask 12 includes the tally flag 4, so a task removed in the middle of a tally does not
  // leave that flag set.
  roster::RosterClearAuxFlags(kExitAuxFlags);
  scene::DestroySceneObject(SceneOf(work));
  scene::ReleaseSceneBankSlot(kShowcaseSceneBank);
  draw::ReleaseAssetSlot(kShowcaseAssetSlot);
  audio::SetSoundPlayerRequestBit(0);
}

void ShowcaseDraw(ShowcasePtr work) {
  int32_t state = work->state;
  if (state == kShowcaseTimedSequence || state == kShowcasePresentation) DrawShowcaseEffects(work);
}

void DrawShowcaseEffects(ShowcasePtr work) {
  ShowcaseWork& w = *work;
  scene::DrawSceneObject(SceneOf(work));
  float time = scene::GetSceneObjectTime(SceneOf(work));
  for (ShowcaseEffectParams& params : w.effect) {
    params.kind = 0x00150014;
    params.effect = *kShowcaseEffectConstant;
  }
  w.effect[0].flags = 0;
  // Only bit 31 is added here and the other bits are kept, while the first block's flags are
  // cleared.
  w.effect[1].flags = w.effect[1].flags | 0x80000000u;

  // The descriptors are passed on as 32-bit guest addresses, so they are built in guest memory and
  // not in host locals.
  GuestStackScratch scratch(2 * sizeof(SpriteCallbackDescriptor));
  auto* descriptors = scratch.as<SpriteCallbackDescriptor>();
  uint32_t routine = GuestAddressOf<&camera::DrawCapturedFrameEffect>();
  for (uint32_t i = 0; i < 2; ++i) {
    descriptors[i].routine = routine;
    // This points into the work record, so the progress that the group functions write afterwards
    // is found through the same address.
    descriptors[i].params = work.address() + offsetof(ShowcaseWork, effect) + i * sizeof(ShowcaseEffectParams);
    descriptors[i].translucent = 1;
    descriptors[i].word = *kShowcaseDescriptorWord;
  }
  SpriteDescriptors d{scratch.address(), scratch.address() + uint32_t{sizeof(SpriteCallbackDescriptor)}};

  if (time >= *kShowcaseWindowStart && time <= *kShowcaseWindowEnd) {
    // The angle follows the frame count, which a scene restart sets to 0, and not the animation
    // time that selects the group.
    float spin = *kShowcaseSpinRate * static_cast<float>(int32_t{w.frame_count});
    if (time <= *kShowcaseFirstGroupEnd) DrawFirstGroup(w, time, d, spin);
    if (time >= *kShowcaseSecondGroupStart) DrawSecondGroup(w, time, d, spin);
  }
  sprites::SpriteSetParamByteA(16);
}

}  // namespace korvend::tasks
