/*
 * While the record is in flight and the tracked node reports a nonzero state, picks at most one
 * mark for that node per update. The throttle marks come first and return early, so a mark earned
 * by the status or lever checks is sent only when neither applies. The counters and the timer live
 * in the record and restart whenever those conditions fail.
 */
#include "game/player/player_node_marks.h"

#include "game/math/image_constants_math.h"
#include "game/nodes/tracked_node.h"
#include "game/player/image_constants_player.h"
#include "game/player/image_constants_player_special.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/game_clock.h"

namespace korvend::player {
namespace {

constexpr int32_t kFlightState = 2;
constexpr int32_t kRolling = 2;
constexpr int32_t kSecondKind = 20;

int32_t Frames(float seconds) { return tasks::ScaleByFrameFactorToInt(seconds); }
bool Has(const PlayerRecord& r, uint32_t bit) { return (r.flags & bit) != 0; }

// Counts the lever-hold flag's frames on (+416) and off (+412); true when
// it stayed on past the kind's limit.
bool CountLeverHold(PlayerRecord& r, int32_t code) {
  be_i32& off = r.node_frames[0];
  be_i32& on = r.node_frames[1];
  bool long_hold = false;
  if (Has(r, kPlayerLeverHeld)) {
    const int32_t limit = Frames(code >= kSecondKind ? *kNodeHoldLimitSecond : *kNodeHoldLimitFirst);
    on = on + 1;
    // The hold must exceed the limit: with a limit of 30 frames the 31st reports it, and the count
    // starts again from zero.
    if (static_cast<float>(limit) < static_cast<float>(int32_t{on})) {
      on = 0;
      long_hold = true;
    }
    off = 0;
  } else {
    off = off + 1;
    // A short release only pauses the hold count; it is dropped once the flag has been off for
    // more frames than the release limit.
    if (Frames(*kNodeReleaseLimit) < off) {
      on = 0;
      off = 0;
    }
  }
  return long_hold;
}

}  // namespace

void UpdatePlayerLate(RecordPtr record) {
  PlayerRecord& r = *record;
  const int32_t code = nodes::GetTask7TrackedNodeState(GuestPtr<be_f32>());
  const float cap = static_cast<float>(Frames(*math::kOne));
  if (r.state != kFlightState || code == 0) {
    r.node_frames[0] = 0;
    r.node_frames[1] = 0;
    r.aura_timer = cap;
    return;
  }
  if (r.aura_timer < cap) r.aura_timer = r.aura_timer + tasks::GetGameClockRate();
  bool mark = false;
  // True only on the update where the status bit has just gone off with nothing left in
  // fill_level.
  if (Has(r, kPlayerStatusBefore) && !Has(r, kPlayerStatus)) mark = !(r.fill_level > *math::kZero);
  if (CountLeverHold(r, code)) mark = true;
  if (!(r.speed_factor_target > *kMinusOne)) {
    if (code >= kSecondKind) {
      if (r.mode_b == kRolling || r.aura_timer < cap) {
        nodes::SetTask7TrackedNodeBits60();
        return;
      }
    } else if (r.mode_b == kRolling) {
      nodes::SetTask7TrackedNodeBit20();
      return;
    }
  }
  if (mark) nodes::SetTask7TrackedNodeBits18();
}

}  // namespace korvend::player
