/*
 * Steps the replica record from the roster's latest sample. Sample and step give a predicted
 * point, kept in course_anchor for the next call; that point gives a target offset from the
 * current player's record, and spare_vector is blended toward it. Position is rebuilt as the
 * current player's position plus spare_vector, so a push has to change both or the next call would
 * lose it. The display copies come last.
 */
#include "game/player/player_replica_flight.h"

#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/math/vector_helpers.h"
#include "game/player/image_constants_player_motion.h"
#include "game/roster/roster.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/views/view_angle.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::player {
namespace {

// The history index wraps at this length: 63 is followed by 0.
constexpr uint32_t kHistoryLength = 64;
constexpr int32_t kDestroyedState = 4;

// Guest space for the roster's vectors and the blends.
struct ReplicaScratch {
  be_f32 step[3];    // A
  be_f32 drift[3];   // D
  be_f32 angles[3];  // C
  be_f32 offset[3];  // O
  be_f32 predicted[3];
  be_f32 target[3];  // W
  be_f32 formation[3];
};

float Param(const PlayerRecord& r, int word) { return r.motion_params.words[word]; }
float Limit(float v, float h) { return v < -h ? -h : (v > h ? h : v); }

void Place(PlayerRecord& r, const PlayerRecord& l) {
  for (int i = 0; i < 3; ++i) r.position[i] = l.position[i] + r.spare_vector[i];
}

// Adds the push that moves `d` out to `reach` (along +x when d has no
// direction) to the offset and the position.
void PushOut(PlayerRecord& r, const float* d, float reach) {
  const float d2 = d[2] * d[2] + (d[1] * d[1] + d[0] * d[0]);
  // A point already at or beyond the reach is left alone; comparing squares saves the root when
  // there is nothing to do.
  if (!(reach * reach > d2)) return;
  float push[3] = {*math::kOne, *math::kZero, *math::kZero};
  // Dividing by a length near zero would give no usable direction, so the fixed push along x stays
  // in that case.
  if (!(std::fabs(d2) < *kDistanceEpsilon)) {
    const float length = std::sqrt(d2);
    // With d = (3, 0, 0) and reach 5 the push is (2, 0, 0), which brings the distance to exactly
    // 5.
    for (int i = 0; i < 3; ++i) push[i] = d[i] / length * (reach - length);
  }
  for (int i = 0; i < 3; ++i) {
    r.spare_vector[i] = r.spare_vector[i] + push[i];
    r.position[i] = r.position[i] + push[i];
  }
}

void Predict(PlayerRecord& r, ReplicaScratch& s, int32_t seq) {
  // An anchor behind the sample in z is replaced by the sample; one that is level or ahead is kept
  // and blended in below.
  if (r.course_anchor[2] < s.drift[2]) {
    for (int i = 0; i < 3; ++i) r.course_anchor[i] = s.drift[i];
  }
  for (int i = 0; i < 3; ++i) {
    r.course_anchor[i] = r.course_anchor[i] + s.step[i];
    s.drift[i] = s.drift[i] + s.step[i];
  }
  const bool same = seq == r.roster_sequence;
  // The jump wraps as the console's 32-bit subtraction does.
  const int32_t k = static_cast<int32_t>(static_cast<uint32_t>(seq) - static_cast<uint32_t>(int32_t{r.roster_sequence}));
  // The drift already holds one step here. A repeated sequence adds a second step; a jump of k
  // takes k - 1 steps off. For k = 3 the result is sample + step - 2 steps, one step before the
  // sample. A jump of 1, or a negative one, uses the drift as it is.
  for (int i = 0; i < 3; ++i) {
    if (same) {
      s.predicted[i] = s.drift[i] + s.step[i];
    } else if (k >= 2) {
      s.predicted[i] = s.drift[i] - static_cast<float>(k - 1) * s.step[i];
    } else {
      s.predicted[i] = s.drift[i];
    }
  }
  const GuestPtr<be_f32> p = GuestPtrTo(&s.predicted[0]);
  math::Vec3Lerp(p, p, GuestPtrTo(&r.course_anchor[0]), *kIdleThreshold);
  // Counts the calls since the sequence last changed; a new sequence sets it back to 0.
  r.sample_frames = same ? static_cast<int32_t>(static_cast<uint32_t>(int32_t{r.sample_frames}) + 1u) : 0;
  r.roster_sequence = seq;
  for (int i = 0; i < 3; ++i) r.course_anchor[i] = s.predicted[i];
}

void OffsetTarget(const PlayerRecord& r, const PlayerRecord& l, ReplicaScratch& s, uint32_t stage, bool events) {
  const bool here = static_cast<uint8_t>(flow::GetStageTableFlag(-1)) != 0;
  const bool there = static_cast<uint8_t>(flow::GetStageTableFlag(static_cast<int32_t>(stage))) != 0;
  be_f32* w = s.target;
  // With equal stage flags and no event the two anchors are directly comparable, so their
  // difference is the target and no view limit applies.
  if (here && !events && there == here) {
    for (int i = 0; i < 3; ++i) w[i] = s.predicted[i] - l.course_anchor[i];
    return;
  }
  w[1] = s.predicted[1] - l.course_anchor[1];
  // Here x and z grow from the current offset by the scaled difference of the two steps, so equal
  // steps leave them where they were; y still comes from the anchors.
  w[0] = r.spare_vector[0] + *kRollSmoothing * (s.step[0] - l.body_offset[0]);
  w[2] = r.spare_vector[2] + *kRollSmoothing * (s.step[2] - l.body_offset[2]);
  // Taken before z is limited, so the x and y bounds belong to the unlimited depth and widen with
  // it.
  const float depth = std::fabs(float{w[2]});
  const auto half_extent = [depth](float angle) {
    const float t = static_cast<float>(std::tan(static_cast<double>(*kPitchYawSmoothing * angle)));
    return t * depth + *kViewMargin;
  };
  const float hx = half_extent(views::GetViewHorizontalAngle());
  const float hy = half_extent(views::GetViewAngle());
  w[0] = Limit(w[0], hx);
  w[1] = Limit(w[1], hy);
  // In the destroyed state the current player's record puts no limit on the replica's depth.
  if (l.state != kDestroyedState) w[2] = Limit(w[2], events ? float{*kDepthLimitInEvent} : float{*kDepthLimit});
}

// Finds the formation point, the roster's offset carried to the replica's position, and pushes the
// replica if that point is too near the current player. The pop has to match the push to leave the
// matrix stack as it was.
void SeparateFromFormation(PlayerRecord& r, const PlayerRecord& l, ReplicaScratch& s) {
  math::MatrixPushIdentity();
  math::MatrixTranslateVecUnchecked(GuestPtrTo(&r.position[0]));
  math::MatrixTransformPointAlt(GuestPtrTo(&s.formation[0]), GuestPtrTo(&s.offset[0]));
  math::MatrixPop();
  float d[3];
  for (int i = 0; i < 3; ++i) d[i] = s.formation[i] - l.position[i];
  PushOut(r, d, Param(r, kBodyRadius) * *kIdleGainFactor + *math::kOne);
}

}  // namespace

void StepPlayerStateTwoOther(RecordPtr record) {
  PlayerRecord& r = *record;
  const PlayerRecord& l = *CurrentPlayerRecord();
  if (r.history_pending > 0) {
    r.history_pending = r.history_pending - 1;
    r.history_index = static_cast<int32_t>((static_cast<uint32_t>(int32_t{r.history_index}) + 1u) % kHistoryLength);
  }
  GuestStackScratch scratch(sizeof(ReplicaScratch));
  ReplicaScratch& s = *scratch.as<ReplicaScratch>();
  // The other scratch vectors need no clearing, as they are written before they are read.
  for (be_f32* v : {s.step, s.drift, s.angles, s.offset}) {
    for (int i = 0; i < 3; ++i) v[i] = *math::kZero;
  }
  // Without the roster there is nothing to follow: the player keeps its
  // drift point and offset and only moves with the main player.
  if (roster::RosterEntryCopyOffset(GuestPtrTo(&s.offset[0])) == 0) {
    Place(r, l);
    for (int i = 0; i < 3; ++i) r.display_position[i] = r.position[i];
    return;
  }
  roster::RosterEntryCopyStep(GuestPtrTo(&s.step[0]));
  roster::RosterEntryCopyVector(GuestPtrTo(&s.drift[0]));
  roster::RosterEntryCopyAngles(GuestPtrTo(&s.angles[0]));
  const uint32_t stage = roster::RosterEntryStage();
  const auto seq = static_cast<int32_t>(roster::RosterEntrySequence());
  // Has to run before OffsetTarget, which reads the predicted point.
  Predict(r, s, seq);
  const bool events = static_cast<uint8_t>(stage_events::IsStageEventTransitionRunning()) != 0;
  OffsetTarget(r, l, s, stage, events);
  const GuestPtr<be_f32> offset = GuestPtrTo(&r.spare_vector[0]);
  math::Vec3Lerp(offset, offset, GuestPtrTo(&s.target[0]), events ? float{*kIdleThreshold} : float{*kSnapDistance});
  Place(r, l);
  float d[3];
  for (int i = 0; i < 3; ++i) d[i] = r.position[i] - l.position[i];
  // The reach is the sum of both body radii, so the two bodies at most touch.
  PushOut(r, d, Param(l, kBodyRadius) + Param(r, kBodyRadius));
  SeparateFromFormation(r, l, s);
  r.rotation[0] = s.angles[0] * *kPitchYawSmoothing;
  r.rotation[1] = s.angles[1];
  r.rotation[2] = s.angles[2];
  for (int i = 0; i < 3; ++i) {
    r.display_position[i] = r.position[i];
    r.display_rotation[i] = r.rotation[i];
  }
}

}  // namespace korvend::player
