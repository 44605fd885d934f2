/*
 * Accumulates a local record's progress from this frame's advance and body offset, then scores it.
 * The totals carry over from call to call, except during a stage event, when they restart from
 * zero on each call.
 */
#include "game/player/player_distance.h"

#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/nodes/manager_flags.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/player/image_constants_player_motion.h"
#include "game/score/player_scores.h"
#include "game/stage_events/stage_event_accessors.h"

#include <cmath>

namespace korvend::player {
namespace {

constexpr int kSpecialAdvanceFactor = 33;  // +1324
constexpr uint32_t kPlayEnded = 0x8;

// The node manager flags switch the advance on or off, and the speed factor scales it. A factor of
// 0.5 gives 1.5; a negative one is weighted by the brake factor first. Status replaces the lever's
// effect with a fixed parameter.
float Advance(const PlayerRecord& r) {
  float advance = *math::kZero;
  if (nodes::TestTask7Flag4() == 0 && nodes::TestTask7Flag2() != 0) advance = *math::kOne;
  if ((r.flags & kPlayerStatus) != 0) return advance * r.motion_params.words[kSpecialAdvanceFactor];
  const float s = r.speed_factor;
  if (s < *math::kZero) return advance * (s * *kBrakeFactor + *math::kOne);
  return advance * (*math::kOne + s);
}

}  // namespace

void UpdatePlayerDistance(RecordPtr record) {
  PlayerRecord& r = *record;
  if ((r.flags & kPlayerLocal) == 0) return;
  float hx = *math::kZero;
  float hz = *math::kZero;
  if (stage_events::IsStageEventActive() != 0) {
    r.scalar_g = *math::kZero;
    r.scalar_a = *math::kZero;
    for (be_f32& c : r.course_anchor) c = *math::kZero;
  }
  r.advance = *math::kZero;
  // In any other scene layer mode the advance and both drift offsets stay zero, so the totals
  // stand still.
  if (stage::GetSceneLayerMode() == 0) {
    hx = r.body_offset[0];
    hz = r.body_offset[2];
    r.advance = Advance(r);
  }
  r.scalar_g = r.scalar_g + r.advance;
  r.course_anchor[0] = r.course_anchor[0] + hx;
  // Height is copied rather than accumulated, unlike the two axes beside it.
  r.course_anchor[1] = r.position[1];
  r.course_anchor[2] = r.course_anchor[2] + hz;
  r.scalar_a = flow::GetStageTableFlag(-1) != 0 ? std::fabs(float{r.course_anchor[2]}) : float{r.scalar_g};
  if ((r.play_state & (kPlayOut | kPlayEnded)) != 0) return;
  if (stage_events::IsStageEventClockRunning() != 0 || (r.flags & kPlayerStageFlag) != 0) {
    score::AddScaledScore(r.index);
  }
}

}  // namespace korvend::player
