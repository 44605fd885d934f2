/*
 * Plays a stage's ending as one step machine over the status record: delay, lead-in animation,
 * result show, main sequence, closing sequence with its music fade, then over. Steps fall through
 * as soon as their condition holds, so several can pass in one update. The result show runs
 * elsewhere and is reached through a shared state word, while both sequences are run by the scene
 * layer, whose mode returning to 0 means that they have ended. The closing also owes the game flow
 * a report, which is kept as a flag and retried until it is accepted.
 */
#include "game/stage_events/stage_ending.h"

#include "game/audio/sound_calls.h"
#include "game/flow/game_state.h"
#include "game/object_pool/ground/pool_task.h"
#include "game/figures/task47_entries.h"
#include "game/player/player_record_queries.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_animation.h"
#include "game/settings/user_settings_io.h"
#include "game/sprites/sprite_draw_params.h"
#include "game/sprites/sprite_package_load.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "game/stage_events/image_constants_stage_events.h"
#include "game/stage_events/stage_event_status.h"
#include "game/tasks/frame_timer.h"
#include "game/ui/front_end_mode.h"

namespace korvend::stage_events {
namespace {

constexpr int32_t kCurrentPlayer = -1;
constexpr int32_t kActiveUser = -1;
constexpr int32_t kNoTrack = -1;
constexpr int32_t kPlayerTypes = 3;
constexpr int32_t kVariants = 3;

constexpr uint32_t kLeadInSound = 0x100D3;
constexpr uint32_t kLeadInModel = 0x20009;
constexpr uint32_t kClosingModel = 0x2002D;
constexpr uint32_t kEndingActivity = 5;
constexpr int32_t kEndingPackage = 31;
constexpr int32_t kResultRequested = 1;
constexpr int32_t kResultDone = 3;
constexpr int32_t kMainSequenceStep = 9;
constexpr int32_t kClosingSequenceStep = 13;
constexpr int32_t kEndingTrack = 9;
// Step 10's fade of the music (out over 420, 120) and step 21's start of the
// ending track (the old one out over 15, 0; no fade-in).
constexpr int32_t kResultFadeOutA = 420;
constexpr int32_t kResultFadeOutB = 120;
constexpr int32_t kEndingTrackOutA = 15;
// Award bits 5, 6 and 7 by player type 0, 1 and 2.
constexpr uint32_t kFirstEndingAward = 5;
// Scene-layer modes: 40 + 6 × variant + type, the closing sequence 3 later.
constexpr int32_t kFirstEndingMode = 40;
constexpr int32_t kModesPerVariant = 6;
constexpr int32_t kClosingModeOffset = 3;

enum Step : int32_t {
  kStart = 0,
  kLeadInDelay = 1,
  kLeadIn = 2,
  kResultRequest = 10,
  kResultWait = 11,
  kReached = 20,
  kMainSequence = 21,
  kMainWait = 22,
  kFadeWatch = 23,
  kClosing = 24,
  kOver = 25,
};

bool KnownType(int32_t type) { return type >= 0 && type < kPlayerTypes; }

// Variant 2 with type 1 gives mode 40 + 12 + 1 = 53, and its closing 56. Valid input covers modes
// 40 to 57. For an unknown type or variant the mode is left alone, so if it is 0 the waiting step
// passes straight on.
void StartSequence(int32_t variant, int32_t type, int32_t offset) {
  if (!KnownType(type) || variant < 0 || variant >= kVariants) return;
  stage::SetSceneLayerMode(kFirstEndingMode + kModesPerVariant * variant + type + offset);
}

// The lead-in and closing models share this one slot, so the lead-in must be destroyed before the
// closing model is created.
scene::SceneHandlePtr ModeObject(StageEventStatus& s) { return GuestPtrTo(&s.intro_object); }

uint32_t Closing(StageEventStatus& s) {
  scene::AdvanceSceneObjectAnimation(ModeObject(s));
  if (stage::GetSceneLayerMode() != 0) return 0;
  scene::DestroySceneObject(ModeObject(s));
  // Leaving for kOver keeps the object from being advanced or destroyed a second time.
  s.mode_step = kOver;
  return 1;
}

void WatchFade(StageEventStatus& s) {
  const float end = stage::GetSceneLayerEndTime();
  const float now = stage::GetSceneLayerTime();
  if (!(end > *kEndingFadeMinimumEndTime)) return;
  const int32_t n = tasks::ScaleByFrameFactorToInt(*kEndingMusicFadeTime);
  // The fade length is also its lead time: with an end time of 300 and a fade of 120 frames, the
  // music starts to fade once the layer's time reaches 180.
  if (static_cast<float>(end - static_cast<float>(n)) > now) return;
  audio::StopMusic(n);
  // Leaves the watching step, so the stop is issued once and a later update cannot restart the
  // fade.
  s.mode_step = kClosing;
}

void StartMain(StageEventStatus& s, int32_t type) {
  flow::SignalStepDone(kMainSequenceStep);
  object_pool::ReleasePoolLiveLayer();
  // The award needs an inactive front end and a known type; type 2 gives bit 7.
  if (ui::FrontEndIsInactive() != 0u && KnownType(type)) {
    settings::AwardUserBit(kFirstEndingAward + static_cast<uint32_t>(type), kActiveUser);
  }
  const int32_t variant = s.end_result;
  if (variant != 0) {
    // The flag is raised just around this load and must be lowered again, or later loads would run
    // with it set.
    sprites::SpriteSetModelStepFlag(1);
    sprites::LoadSpritePackage(kEndingPackage);
    sprites::SpriteSetModelStepFlag(0);
  }
  StartSequence(variant, type, 0);
  // Same condition as the fade-out before the result show: the ending track replaces music that
  // was faded out there. Other variants, or byte H being set, leave the music alone in both
  // places.
  if (variant == 0 && flow::GetGameByteH() == 0u) audio::CrossfadeMusic(kEndingTrack, kEndingTrackOutA, 0, 0, 0);
  figures::StartTask47Entry(kEndingActivity);
  s.mode_step = kMainWait;
}

// The flow counts a report only while it requests the step, and its switch
// to a step clears the count; so the closing's report is made once the flow
// stands at step 13, on this or a later update, and only once.
void ReportClosing(StageEventStatus& s) {
  if ((s.flags & StageEventFlag::ClosingReportDue) == 0u) return;
  if (flow::GetGameStep() != kClosingSequenceStep) return;
  // A refused report leaves the flag set, so the next update tries again.
  if (flow::SignalStepDone(kClosingSequenceStep) == 0) return;
  s.flags = s.flags & ~StageEventFlag::ClosingReportDue;
}

void StartClosing(StageEventStatus& s, int32_t type) {
  figures::MarkTask47Entry(kEndingActivity);
  StartSequence(s.end_result, type, kClosingModeOffset);
  // Must be set before the call below, which returns at once while the flag is clear.
  s.flags = s.flags | StageEventFlag::ClosingReportDue;
  ReportClosing(s);
  scene::CreateSceneObjectFromData(ModeObject(s), kClosingModel, *kEndingClosingSpeed);
  scene::AdvanceSceneObjectAnimation(ModeObject(s));
  s.mode_step = kFadeWatch;
}

}  // namespace

uint32_t RunStageEnding(GuestPtr<StageEventStatus> status) {
  StageEventStatus& s = *status;
  const int32_t type = player::PlayerGetType(kCurrentPlayer);
  switch (s.mode_step.get()) {
    case kStart:
      s.ending_timer = tasks::ScaleByFrameFactorToInt(*kEndingLeadInDelay);
      s.mode_step = kLeadInDelay;
      [[fallthrough]];
    case kLeadInDelay:
      // Counts down in the same update that sets the timer. A delay of 60 frames starts the
      // lead-in on the 60th update, and a delay of 1 or less starts it at once.
      s.ending_timer = s.ending_timer - 1;
      if (s.ending_timer >= 1) return 0;
      audio::PlaySound(kLeadInSound);
      scene::CreateSceneObjectFromData(ModeObject(s), kLeadInModel, *kEndingLeadInSpeed);
      s.mode_step = kLeadIn;
      [[fallthrough]];
    case kLeadIn:
      scene::AdvanceSceneObjectAnimation(ModeObject(s));
      if (scene::IsSceneObjectAnimationDone(ModeObject(s)) == 0) return 0;
      scene::DestroySceneObject(ModeObject(s));
      s.mode_step = kResultRequest;
      [[fallthrough]];
    case kResultRequest:
      if (s.end_result == 0 && flow::GetGameByteH() == 0u) audio::CrossfadeMusic(kNoTrack, kResultFadeOutA, kResultFadeOutB, 0, 0);
      // Hands over to RunStageEventResultShow, which moves this word on to 3; the next step does
      // nothing but wait for that value.
      s.result_show_state = kResultRequested;
      s.mode_step = kResultWait;
      [[fallthrough]];
    case kResultWait:
      if (s.result_show_state != kResultDone) return 0;
      s.mode_step = kReached;
      [[fallthrough]];
    case kReached:
      s.flags = s.flags | StageEventFlag::SequenceFinished;
      s.mode_step = kMainSequence;
      [[fallthrough]];
    case kMainSequence:
      StartMain(s, type);
      [[fallthrough]];
    case kMainWait:
      // Reached directly from StartMain in the same update, so the mode must already read nonzero
      // once a sequence is set, or the closing would begin immediately.
      if (stage::GetSceneLayerMode() != 0) return 0;
      StartClosing(s, type);
      return 0;
    case kFadeWatch:
      ReportClosing(s);
      // The fade is watched only while the layer still runs. Closing follows in either case, so
      // the animation advances in the update that starts the fade too.
      if (stage::GetSceneLayerMode() != 0) WatchFade(s);
      return Closing(s);
    case kClosing:
      ReportClosing(s);
      return Closing(s);
    default:
      // The sequence can be over before the flow reaches step 13, so a report still due is tried
      // here as well. Step values without a case also end up here and return 1.
      ReportClosing(s);
      return 1;
  }
}

}  // namespace korvend::stage_events
