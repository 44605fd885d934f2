/*
 * Counts down a record's hit timers and ends the states that depend on them. The feedback timers
 * drop before the re-arm step, so a hit in this frame leaves a full count and not one less. The
 * hit mode ends once its feedback timer has run out.
 */
#include "game/player/player_timers.h"

#include "game/math/image_constants_math.h"
#include "game/player/image_constants_player_hits.h"
#include "game/player/player_hits.h"
#include "game/stage/image_constants_stage_director.h"
#include "game/tasks/frame_timer.h"

namespace korvend::player {
namespace {

constexpr int32_t kBlinkPeriod = 6;
constexpr int32_t kBlinkShownFrom = 3;  // counts 3, 4 and 5 of each period show the model
constexpr int32_t kNoIndicator = -1;
constexpr int32_t kHeldMode = 2;        // the hold is re-armed only once it ran out
constexpr int32_t kLongFeedbackMode = 6;
constexpr int32_t kLastHitMode = 6;

int32_t Frames(float seconds) { return tasks::ScaleByFrameFactorToInt(seconds); }

// The model hides for three frames and shows for three, ending shown.
void Blink(PlayerRecord& r) {
  if (r.blink_timer <= 0) return;
  const int32_t n = r.blink_timer - 1;
  r.blink_timer = n;
  // A timer of 6 gives counts 5, 4, 3 shown, 2 and 1 hidden, then 0 shown; the zero test keeps the
  // model from staying hidden.
  const bool shown = n == 0 || n % kBlinkPeriod >= kBlinkShownFrom;
  r.flags = shown ? (r.flags | kPlayerVisible) : (r.flags & ~kPlayerVisible);
}

void RearmFeedback(PlayerRecord& r) {
  if (r.hit_mode < 1 || r.hit_mode > kLastHitMode) return;
  if ((r.flags & kPlayerHitThisFrame) != 0u) {
    if (r.hit_mode == kLongFeedbackMode) {
      r.feedback_timer = Frames(*stage::kDisplayLevel);
    } else {
      // A running hold is left alone, so repeated hits cannot extend it, whereas the feedback
      // timer restarts with each hit.
      if (r.hit_mode == kHeldMode && r.feedback_hold <= 0) r.feedback_hold = Frames(*math::kOne);
      r.feedback_timer = Frames(*math::kOne);
    }
  }
  if (r.feedback_timer < 1) r.hit_mode = 0;
}

void FadeIndicator(PlayerRecord& r) {
  if (r.indicator_id == kNoIndicator) return;
  const float t = r.indicator_timer - *kIndicatorStep;
  r.indicator_timer = t;
  if (t <= *math::kZero) {
    r.indicator_timer = *math::kZero;
    r.indicator_id = kNoIndicator;
  }
}

}  // namespace

void UpdatePlayerTimers(RecordPtr record) {
  PlayerRecord& r = *record;
  Blink(r);
  if (r.feedback_timer > 0) r.feedback_timer = r.feedback_timer - 1;
  if (r.feedback_hold > 0) r.feedback_hold = r.feedback_hold - 1;
  RearmFeedback(r);
  FadeIndicator(r);
}

}  // namespace korvend::player
