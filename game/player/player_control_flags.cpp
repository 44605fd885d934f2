/*
 * Prepares a record for the frame: it wipes last frame's hit results, then rebuilds the control
 * bits from scratch. The bits are first granted and then withdrawn by a chain of tests, so the
 * order of those lines decides the result. Roster records finish by copying the current record's
 * top flag, while local records finish by easing their speed scale.
 */
#include "game/player/player_control_flags.h"

#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/player/image_constants_player_motion.h"
#include "game/roster/roster.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/tasks/pad_input.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"

#include <cmath>

namespace korvend::player {
namespace {

constexpr uint32_t kFrameEventFlags = 0x00100000 | kPlayerContact | 0x00040000 | kPlayerHitSourceA;
constexpr uint32_t kFrameHitFlag = 0x00020000;
constexpr uint32_t kControlFlags = kPlayerTopFlag | kPlayerVisible;
constexpr uint32_t kInputHold = 0x00002000;
constexpr int32_t kFlightState = 2;
constexpr uint32_t kControlBlockingPlay = kPlayOut | 0x8;
constexpr int32_t kPad = 0;
constexpr int32_t kAxisCodes[] = {6, 7, 8};
constexpr int32_t kButtonCodes[] = {5, 1, 3};

// Must run before anything moves the record this frame, because it saves the present position as
// the previous one.
void ClearFrame(PlayerRecord& r) {
  const float zero = *math::kZero;
  r.flags = r.flags & ~kFrameEventFlags;
  for (int i = 0; i < 3; ++i) {
    r.previous_position[i] = r.position[i];
    r.display_origin[i] = r.display_position[i];
  }
  r.hit_actor = 0u;
  r.contact_attribute = 0;
  for (be_f32& f : r.contact_offset) f = zero;
  r.damage_total = 0;
  r.flags = r.flags & ~kFrameHitFlag;
  for (be_f32& f : r.collision_push) f = zero;
}

bool InputActive(const PlayerRecord& r) {
  const bool local = (r.flags & kPlayerLocal) != 0;
  // A record that is not local counts as active whatever the inputs read, so its hold runs its
  // full length.
  bool active = !local;
  for (int32_t code : kAxisCodes) {
    const float v = local ? tasks::GetPadAxis(kPad, code) : roster::RosterEntryFloatByKind(0, code);
    if (std::fabs(v) > *kAxisDeadZone) active = true;
  }
  for (int32_t code : kButtonCodes) {
    if (tasks::TestPadButton(kPad, code) != 0) active = true;
  }
  return active;
}

// Holds input for a limited time, and ends early once a local player lets go of everything. With
// 30 left and no input, the count becomes 0, then -1, and the bit is cleared in the same call.
// Both 0 and -1 mean finished.
void StepInputHold(PlayerRecord& r) {
  if (r.hold_countdown <= 0) return;
  const bool active = InputActive(r);
  r.flags = r.flags | kInputHold;
  if (!active) r.hold_countdown = 0;
  r.hold_countdown = r.hold_countdown - 1;
  if (r.hold_countdown <= 0) r.flags = r.flags & ~kInputHold;
}

// A roster record follows the current record's control; record 0 stands in
// while no record is current.
const PlayerRecord& CurrentRecordOrFirst() { return *CurrentPlayerRecord(); }

void EaseTopSpeed(PlayerRecord& r) {
  if (roster::RosterFlagGate() != 0) {
    const bool pushing = r.spare_vector[2] > *math::kZero;  // the control value
    const float target = pushing ? float{*kTopSpeedTarget} : float{*math::kOne};
    const float rate = pushing ? float{*kTopSpeedRiseRate} : float{*kTopSpeedFallRate};
    const float f = r.top_speed_scale;
    // Moves the scale by a fraction of the remaining gap: from 1.0 towards 1.5 at a rate of 0.1 it
    // becomes 1.05.
    r.top_speed_scale = std::fmaf(target - f, rate, f);
  }
  for (be_f32& v : r.separation) v = *math::kZero;
}

}  // namespace

void UpdatePlayerControlFlags(GuestPtr<PlayerRecord> record) {
  PlayerRecord& r = *record;
  ClearFrame(r);
  // Clears the hold bit too, so StepInputHold has to come after this line to set it again.
  r.flags = (r.flags & ~(0xE0000000u | kInputHold)) | kControlFlags;
  if (stage_events::IsStageEventModeBit() == 0) r.flags = r.flags & ~kPlayerTopFlag;
  StepInputHold(r);
  if (stage_events::IsStageEventIntroMode() != 0) r.flags = r.flags & ~kPlayerTopFlag;
  if (stage::GetSceneLayerMode() != 0) r.flags = r.flags & ~kControlFlags;
  // This hold has no countdown; it lasts as long as the game flag is set, since the bit is rebuilt
  // on each call.
  if (flow::IsGameFlag30() != 0) r.flags = (r.flags & ~kPlayerTopFlag) | kInputHold;
  if (r.state != kFlightState) r.flags = r.flags & ~kPlayerTopFlag;
  if ((r.play_state & kControlBlockingPlay) != 0) r.flags = r.flags & ~kPlayerTopFlag;
  if ((r.flags & kPlayerLocal) == 0) {
    // Copies the flag as it stands now, so it is this frame's value only if the current record was
    // updated first.
    const uint32_t top = CurrentRecordOrFirst().flags & kPlayerTopFlag;
    r.flags = (r.flags & ~kPlayerTopFlag) | top;
    if (r.count_a <= 0) r.flags = r.flags & ~kPlayerVisible;
    return;
  }
  EaseTopSpeed(r);
}

}  // namespace korvend::player
