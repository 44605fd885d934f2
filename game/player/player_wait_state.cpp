/*
 * Runs one frame of a waiting player. Start resets the ramp, offsets and course index once, then
 * Run builds up the speed and queries the course at the anchor plus the body offset. A found point
 * sets the offset and height; without one, Rise lifts the craft instead. The meter target is
 * tested last, so the frame that makes it positive also returns the record to play.
 */
#include "game/player/player_wait_state.h"

#include "game/camera/main_camera_task.h"
#include "game/core/float_truncation.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/object_pool/ground/pool_player_motion.h"
#include "game/player/image_constants_player_hits.h"
#include "game/player/image_constants_player_motion.h"
#include "game/player/player_motion.h"
#include "game/player/player_special_mode.h"
#include "game/settings/option_predicates.h"
#include "game/stage/twin_slot_task.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/guest_thread.h"

namespace korvend::player {
namespace {

constexpr int32_t kWaitStart = 0;
constexpr int32_t kWaitRunning = 1;
constexpr int32_t kBackInPlayState = 1;
constexpr uint32_t kWaiting = 0x20000000;
constexpr int kRiseRateWord = 7;

// The share of a 0-to-1 ramp covered in one frame: a duration that scales to 30 frames gives 1/30.
float PerFrame(float seconds) { return *math::kOne / static_cast<float>(tasks::ScaleByFrameFactorToInt(seconds)); }

void Start(PlayerRecord& r) {
  const float zero = *math::kZero;
  r.wait_ramp = zero;
  r.forward_speed = zero;
  r.speed_factor = *kRangeLow;
  for (int i = 0; i < 3; ++i) r.body_offset[i] = zero;
  r.course_blend = zero;
  r.course_index = -1;
  r.sub_state = kWaitRunning;
}

struct WaitScratch {
  be_f32 found[3];
  be_f32 query[3];
};

// Lifted toward the floor height at its rate; nothing moves at or above it.
void Rise(PlayerRecord& r) {
  const float ceiling = r.motion_params.words[kRiseCeiling];
  if (!(r.position[1] < ceiling)) return;
  float y = r.position[1] + r.motion_params.words[kRiseRateWord] * PerFrame(*kRiseTime);
  if (y > ceiling) y = ceiling;
  r.body_offset[0] = 0.0f;
  // Taken before position[1] is overwritten, or it would be zero. From 8 with a step of 3 and a
  // limit of 10, y is cut to 10 and the offset is 2.
  r.body_offset[1] = y - r.position[1];
  r.body_offset[2] = 0.0f;
  r.position[1] = y;
}

void Run(PlayerRecord& r) {
  const float one = *math::kOne;
  if (r.wait_ramp < one) {
    const float ramp = r.wait_ramp + PerFrame(*kWaitRampTime);
    r.wait_ramp = ramp < one ? ramp : one;
  }
  const float u = r.wait_ramp * r.motion_params.words[kCruiseSpeed];
  r.forward_speed = u;
  // Climbs toward 0 as the ramp fills: a ramp of 0.25 gives -0.75.
  r.speed_factor = r.wait_ramp - one;
  r.body_offset[2] = -u;

  GuestStackScratch scratch(sizeof(WaitScratch));
  WaitScratch& s = *scratch.as<WaitScratch>();
  for (int i = 0; i < 3; ++i) {
    s.found[i] = *math::kZero;
    s.query[i] = r.course_anchor[i] + r.body_offset[i];
  }
  const GuestPtr<be_f32> query = GuestPtrTo(s.query);
  const GuestPtr<be_f32> found = GuestPtrTo(s.found);
  int32_t i = object_pool::ComputeTask11Vector(query, r.course_index, found);
  if (r.course_index >= 0) {
    if (i < 0) {
      // The held index gave no point, so the search is repeated with -1; a hit starts a blend,
      // which spreads the move to the new point over several frames.
      i = object_pool::ComputeTask11Vector(query, -1, found);
      if (i >= 0) r.course_blend = one;
    }
    r.course_index = i;
  }
  if (r.course_blend > *math::kZero) {
    const float blend = r.course_blend - PerFrame(one);
    r.course_blend = blend > *math::kZero ? blend : float{*math::kZero};
    // The weight grows as the blend runs down: with a per-frame share of 0.25 it goes 0.25, 0.5,
    // 0.75, 1. Only x and y are blended; z keeps this frame's speed step.
    const float w = one - r.course_blend;
    s.found[0] = r.position[0] + w * (s.found[0] - r.position[0]);
    s.found[1] = r.position[1] + w * (s.found[1] - r.position[1]);
    s.found[2] = r.position[2] + r.body_offset[2];
  }
  if (i < 0) {
    Rise(r);
    return;
  }
  for (int k = 0; k < 3; ++k) r.body_offset[k] = s.found[k] - r.position[k];
  r.position[1] = s.found[1];
  // True only when no index was held on entry, because a point lost and found again has already
  // stored its new index above.
  if (r.course_index < 0 && (r.flags & kPlayerLocal) != 0u) camera::MainCameraResetPlacement();
  r.course_index = i;
}

}  // namespace

void UpdatePlayerWaitState(RecordPtr record) {
  PlayerRecord& r = *record;
  r.flags = r.flags | kWaiting;
  if (r.sub_state == kWaitStart) Start(r);
  // Tested anew rather than as an else, so the frame that starts the wait also runs it.
  if (r.sub_state == kWaitRunning) Run(r);
  if (flow::IsGameFlag30() != 0u) {
    r.meter_target = core::TruncateSaturating<int32_t>(static_cast<float>(int32_t{r.meter_max}) *
                                                       settings::OptionByteEightFloat());
  }
  if (r.meter_target <= 0) return;
  r.state = kBackInPlayState;
  AddPlayerGauge(*kMinorFactor);
  stage::TriggerTwinSlotEvent(r.index, kTwinSlotRefill);
}

}  // namespace korvend::player
