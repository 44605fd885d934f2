/*
 * Runs one frame of the presentation chosen by the start-up state and reports whether it has
 * ended, then refreshes the caption in every case. Progress is kept in the work area's script
 * phase, which rises from start to the fade window and then to fading; the display show passes
 * through a wait and a drain first. The timed shows share one fade routine, which starts a fade
 * once and arms the frame limit with its length. The frame counter must be stepped before each
 * run, as fades and ends are measured against it.
 */
#include "game/stage/stage_script.h"

#include "game/audio/sound_calls.h"
#include "game/figures/rankings/variant_display_task.h"
#include "game/flow/key_table.h"
#include "game/flow/timed_effects.h"
#include "game/math/image_constants_math.h"
#include "game/object_pool/ground/key_registry.h"
#include "game/player/player_vector_queries.h"
#include "game/roster/roster.h"
#include "game/scene/scene_object.h"
#include "game/screen_effects/screen_effect_task.h"
#include "game/stage/image_constants_stage_director.h"
#include "game/stage/scene_layer/image_constants_scene_layer_elements.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"

namespace korvend::stage {
namespace {

constexpr uint32_t kFadeColour = 0xFFFFFFu;
constexpr uint32_t kFadeKeepColour = 0xFFFFFFFFu;
constexpr int32_t kScreenEffectValue = 10;
constexpr uint32_t kSceneLayerShowEntryKey = 0x18000Cu;
constexpr uint32_t kCaptionModel = 0x70001u;
constexpr int32_t kFillLevelLastFrame = 2560;
constexpr uint32_t kDisplayShowAuxFlag = 2;
constexpr int32_t kDisplayShowCounterStep = 15;
constexpr int32_t kLongDisplayEnd = 5600;
constexpr int32_t kShortDisplayEnd = 2800;
constexpr int32_t kDisplayShowMusic = 12;

scene::SceneHandlePtr Handle(scene::SceneObjectHandle& handle) { return GuestPtrTo(&handle); }

// Acts only in phase 64, and starting a fade moves on to 96, so one fade is started at most. With
// an end frame of 600 the closing fade starts at 600 - 15 = 585 and lasts 16 frames. The natural
// end is tested first and wins over a request in the same frame; a requested fade takes the length
// already stored in the frame limit.
void RunFadeWindow(StageDirectorWork& work, int32_t end_frame) {
  if (work.script_phase != kScriptPhaseFadeWindow) return;
  if (work.frame_counter >= end_frame - kFadeLead) {
    BeginDirectorFadeOut(work, kClosingFadeFrames);
  } else if (work.end_request != 0u) {
    BeginDirectorFadeOut(work, work.frame_limit);
  }
}

bool RunSceneLayerShow() {
  object_pool::FindOrAddTask12Entry(kSceneLayerShowEntryKey);
  return GetSceneLayerMode() == 0;
}

bool RunDemoStage(StageDirectorWork& work) {
  if (work.script_phase == kScriptPhaseStart) work.script_phase = kScriptPhaseFadeWindow;
  const int32_t end_frame = tasks::ScaleByFrameFactorToInt(*kDemoStageDuration);
  RunFadeWindow(work, end_frame);
  scene::AdvanceSceneObjectAnimation(Handle(work.backdrop));
  // Ends one frame later than the figure show would: with an end frame of 600 this is true from
  // frame 601, there from 600.
  return work.frame_counter > end_frame;
}

bool RunFigureShow(StageDirectorWork& work) {
  flow::SetTimedEffectOffset(*math::kZero, *kFigureShowEffectValue);
  if (work.script_phase == kScriptPhaseStart) work.script_phase = kScriptPhaseFadeWindow;
  const int32_t end_frame = tasks::ScaleByFrameFactorToInt(*kFigureShowDuration);
  RunFadeWindow(work, end_frame);
  RunFirstFigureTimeline(work);
  RunSecondFigureTimeline(work);
  RunThirdFigureTimeline(work);
  RunFourthFigureTimeline(work);
  for (scene::SceneObjectHandle& figure : work.figures) scene::AdvanceSceneObjectAnimation(Handle(figure));
  // The level rises in step with the frame counter and is left alone after frame 2560, so it keeps
  // its last value for the rest of the show.
  if (work.frame_counter <= kFillLevelLastFrame) {
    player::PlayerSetFillLevel(static_cast<float>(work.frame_counter.get()) * *kFigureShowScalarRate);
  }
  return work.frame_counter >= end_frame;
}

// The roster still waits for its players: the final phase without flag 1,
// and an entry byte other than 10, 8 and 0.
bool RosterStillWaiting() {
  if (roster::RosterIsFinalPhase() == 0u) return false;
  if (roster::RosterHasFlags(1) != 0u) return false;
  if (roster::RosterEntryByteC() == 10) return false;
  if (roster::RosterEntryByteC() == 8) return false;
  return roster::RosterEntryByteC() != 0;
}

// The phases are chained tests and not a switch, so one frame can fall through several of them
// when nothing holds it back.
bool RunDisplayShow(StageDirectorWork& work) {
  if (work.script_phase == kScriptPhaseStart) {
    roster::RosterSetAuxFlags(kDisplayShowAuxFlag);
    work.wait_countdown = tasks::ScaleByFrameFactorToInt(*kDisplayLevel);
    work.script_phase = kScriptPhaseWait;
  }
  if (work.script_phase == kScriptPhaseWait) {
    // The wait lasts only while all three conditions hold; the first to fail ends it.
    const bool waiting = RosterStillWaiting() && roster::RosterHasAuxFlags(kDisplayShowAuxFlag) == 0u &&
                         work.wait_countdown > 0;
    if (waiting) return false;
    roster::RosterAddToCounter(kDisplayShowCounterStep);
    work.script_phase = kScriptPhaseDrain;
  }
  if (work.script_phase == kScriptPhaseDrain) {
    // Holds the show until the gain from the step added above is used up.
    if (roster::RosterGetCounterGain() > 0) return false;
    roster::RosterClearAuxFlags(kDisplayShowAuxFlag);
    tasks::SetTaskHold(0);
    const bool final_phase = roster::RosterIsFinalPhase() != 0u;
    figures::CreateVariantDisplayTask(final_phase ? 3 : 2);
    work.end_frame = final_phase ? kLongDisplayEnd : kShortDisplayEnd;
    // Restarts the count so that the end frame is measured from here, however long the wait and
    // drain took. The fade then starts at 5600 - 15 = 5585, or at 2785 for the short display.
    work.frame_counter = 1;
    audio::SetMusicVolume(*kDisplayShowMusicVolume);
    audio::RestartMusic(kDisplayShowMusic);
    work.script_phase = kScriptPhaseFadeWindow;
  }
  if (work.script_phase == kScriptPhaseFadeWindow) RunFadeWindow(work, work.end_frame);
  if (work.script_phase < kScriptPhaseFadeWindow) return false;
  // The end frame only times the fade here; the script is done when the display task created above
  // is gone.
  return figures::IsVariantDisplayTaskAlive() == 0u;
}

}  // namespace

// Restarting the limit counter makes the limit run from the start of the fade, so the director
// ends as the fade does. A length of 0 arms no limit, which needs a value above 0.
void BeginDirectorFadeOut(StageDirectorWork& work, int32_t frames) {
  screen_effects::PostScreenEffect(kFadeColour, kFadeKeepColour, frames, kScreenEffectValue);
  work.frame_limit = frames;
  work.script_phase = kScriptPhaseFading;
  work.limit_counter = 0;
  audio::StopMusic(frames);
}

bool RunStageScript(StageDirectorWork& work) {
  bool done = false;
  switch (work.startup_state.get()) {
    case kSceneLayerShow:
      done = RunSceneLayerShow();
      break;
    case kDemoStage:
      done = RunDemoStage(work);
      break;
    case kFigureShow:
      done = RunFigureShow(work);
      break;
    case kDisplayShow:
      done = RunDisplayShow(work);
      break;
    // An unknown state never reports an end, but its caption is still updated.
    default:
      break;
  }
  UpdateDirectorCaption(work);
  return done;
}

// An open gate outranks the final phase: it gives 2, or 1 when flag 2 is set and 0x1000 is not.
// With the gate shut, the final phase without flag 1 gives 3, and anything else 0.
void UpdateDirectorCaption(StageDirectorWork& work) {
  int32_t last_phase_kind = 0;
  if (roster::RosterIsFinalPhase() != 0u) last_phase_kind = roster::RosterHasFlags(1) != 0u ? 0 : 3;
  int32_t kind = roster::RosterCheckGate() != 0u ? 2 : last_phase_kind;
  if (roster::RosterCheckGate() != 0u && roster::RosterHasFlags(0x1000) == 0u && roster::RosterHasFlags(2) != 0u) {
    kind = 1;
  }
  // The object is rebuilt only when the kind changes; doing so every frame would keep restarting
  // its looped animation. Kind 0 just destroys the old caption.
  if (kind != work.caption_kind) {
    work.caption_kind = kind;
    scene::DestroySceneObject(Handle(work.caption));
    if (kind >= 1 && kind <= kCaptionNodeCount) {
      scene::CreateSceneObjectFromData(Handle(work.caption), flow::LookupKeyTable(kCaptionModel), *kFadeLevel);
      scene::SelectSceneObjectNode(Handle(work.caption), CaptionNodeName(kind));
      scene::SetSceneObjectLoop(Handle(work.caption), 1);
    }
  }
  scene::AdvanceSceneObjectAnimation(Handle(work.caption));
}

}  // namespace korvend::stage
