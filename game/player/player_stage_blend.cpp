/*
 * Carries a record's motion parameters and the camera presets through a stage change. The
 * stage-event flags decide whether an update finishes the change, blends one step of it or leaves
 * the record alone. Finishing passes the next stage's entry as both ends with weight one, so
 * nothing of the old stage remains in the blended values.
 */
#include "game/player/player_stage_blend.h"

#include "game/camera/camera_settings.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/player/stage_motion_params.h"
#include "game/stage_events/stage_event_stand_ins.h"

#include <cmath>

namespace korvend::player {
namespace {

constexpr int kHeldWords[] = {kCeiling, kStartHeight, kRiseCeiling};

// The height's place between floor and ceiling, 0..1. Equal limits (or a
// quotient that is not a number) give 0: the player lands on the floor.
float RelativeHeight(const PlayerRecord& r) {
  const float floor = r.motion_params.words[kRiseCeiling];
  const float ceiling = r.motion_params.words[kCeiling];
  if (ceiling == floor) return *math::kZero;
  const float f = (float{r.position[1]} - floor) / (ceiling - floor);
  // A NaN fails both comparisons, so without the explicit test it would be returned as the height.
  if (std::isnan(f) || f < *math::kZero) return *math::kZero;
  return f > *math::kOne ? float{*math::kOne} : f;
}

void CompleteChange(PlayerRecord& r) {
  const GuestPtr<StageMotionEntry> next = StageMotionEntryFor(flow::GetNextStageNumber());
  // The place is measured before the blend replaces the limits: height 5 between 0 and 10 gives
  // 0.5, and new limits of 20 and 40 then put the player at 30.
  const float f = RelativeHeight(r);
  BlendPlayerMotionParams(GuestPtrTo(&r.motion_params), next, next, *math::kOne);
  r.scalar_c = *math::kZero;
  const float floor = r.motion_params.words[kRiseCeiling];
  const float ceiling = r.motion_params.words[kCeiling];
  r.position[1] = std::fmaf(ceiling - floor, f, floor);
  camera::BlendCameraPresets(next->camera_preset, next->camera_preset, *math::kOne);
  r.steer_weight_x = *math::kZero;
  r.steer_weight_y = *math::kZero;
  r.course_index = -1;
}

void BlendChange(PlayerRecord& r) {
  const StageParamBlock saved = r.motion_params;
  const GuestPtr<StageMotionEntry> from = StageMotionEntryFor(flow::GetStageNumber());
  const GuestPtr<StageMotionEntry> to = StageMotionEntryFor(flow::GetNextStageNumber());
  BlendPlayerMotionParams(GuestPtrTo(&r.motion_params), from, to, stage_events::GetStageEventFloat());
  camera::BlendCameraPresets(from->camera_preset, to->camera_preset, stage_events::GetStageEventFloat());
  // Has to be read before the loop below restores the held words, or the difference would be zero.
  // A blended start height of 12 against a held 10 gives 2.
  r.scalar_c = float{r.motion_params.words[kStartHeight]} - float{saved.words[kStartHeight]};
  for (int w : kHeldWords) r.motion_params.words[w] = saved.words[w];
}

}  // namespace

void UpdatePlayerStageBlend(GuestPtr<PlayerRecord> record) {
  const bool complete = stage_events::IsStageEventActive() != 0;
  if (complete) {
    CompleteChange(*record);
    return;
  }
  if (stage_events::IsStageEventFlagB() == 0 || stage_events::IsStageEventFlagA() != 0) return;
  BlendChange(*record);
}

}  // namespace korvend::player
