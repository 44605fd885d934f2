/*
 * Places score markers in the score board's work area and steps each one until its animation ends.
 * AddScoreMarker only fills a free slot; the next update finds no active object there and builds
 * it. StepMarker then drifts the world position, projects it and hands the screen point and alpha
 * to the scene object. The in_use word ties this together, since it decides which slots are
 * stepped and drawn.
 */
#include "game/score/score_markers.h"

#include "game/collision/segment_queries.h"
#include "game/figures/brmv_points.h"
#include "game/flow/game_state.h"
#include "game/math/view_projection.h"
#include "game/player/player_vector_queries.h"
#include "game/scene/scene_object.h"
#include "game/score/image_constants_score.h"
#include "game/score/score_objects.h"
#include "game/tasks/task_manager.h"
#include "generated/default/guest_thread.h"


namespace korvend::score {
namespace {

// The drift point's group: a styled marker's, a stage's of the table flag
// and the rest.
constexpr uint32_t kStyledDriftGroup = 1;
constexpr uint32_t kFlaggedStageDriftGroup = 2;
constexpr uint32_t kPlainDriftGroup = 0;

scene::SceneHandlePtr Object(ScoreMarker& marker) { return GuestPtrTo(&marker.object); }
GuestPtr<be_f32> Position(ScoreMarker& marker) { return GuestPtrTo(&marker.position[0]); }

void SetUpMarker(ScoreMarker& marker) {
  GuestStackScratch scratch(sizeof(scene::SceneObjectDesc));
  scene::SetupSceneObject(Object(marker), FreshScoreObjectDesc(scratch, kScoreMarkerModel, kScoreMarkerDescFlag));
  scene::SelectSceneObjectNode(Object(marker), NameAt(kScoreMarkerNodes, marker.player == 1 ? 1 : 0));
}

void Drift(ScoreMarker& marker) {
  uint32_t group = kPlainDriftGroup;
  // Style is tested first, so a styled marker keeps its own group on a flagged stage too.
  if (marker.style != 0u) {
    group = kStyledDriftGroup;
  } else if (flow::GetStageTableFlag(-1) != 0u) {
    group = kFlaggedStageDriftGroup;
  }
  GuestStackScratch scratch(12);
  be_f32* v = scratch.as<be_f32>();
  // Zeroed so that the marker stays in place if the call below writes nothing.
  for (int c = 0; c < 3; ++c) v[c] = 0.0f;
  figures::GetBrmvGroupPointPosition(kScoreMarkerDriftPoint, group, math::Vec3Ptr(scratch.address()));
  // The point serves as a step, not a place: a steady 0.5 on one axis moves the marker 5 units in
  // ten updates.
  for (int c = 0; c < 3; ++c) marker.position[c] = marker.position[c] + v[c];
}

// The floor hides the marker: behind the view, below the lowest z or with
// geometry between it and the player.
float AlphaOf(ScoreMarker& marker, float depth) {
  // One constant is the depth limit, the hidden alpha and, in StepMarker, the z given to the
  // object; changing it shifts all three. The two plain comparisons come first and spare the
  // segment test.
  if (depth > *kChainTimerFloor) return *kChainTimerFloor;
  if (marker.position[2] < *kScoreMarkerLowestZ) return *kChainTimerFloor;
  GuestStackScratch scratch(12);
  player::PlayerGetPosition(player::FloatOut(scratch.address()));
  const bool hidden = collision::TestSegmentAgainstSlots(Position(marker), GuestPtr<be_f32>(scratch.address())) != 0;
  return hidden ? float{*kChainTimerFloor} : float{*kScoreFullAlpha};
}

void StepMarker(ScoreMarker& marker) {
  // Comes before the animation test because a slot just taken has no object of its own yet.
  if (scene::IsSceneObjectActive(Object(marker)) == 0) SetUpMarker(marker);
  if (scene::IsSceneObjectAnimationDone(Object(marker)) != 0) {
    scene::DestroySceneObject(Object(marker));
    marker.in_use = 0;
    // The object is gone, so the steps below must not touch it; the slot can be taken again at
    // once.
    return;
  }
  Drift(marker);
  GuestStackScratch scratch(12);
  be_f32* s = scratch.as<be_f32>();
  math::ScreenProjectPoint(Position(marker), GuestPtr<be_f32>(scratch.address()));
  // The projected z must be read here, before the next line overwrites it.
  scene::SetSceneObjectAlpha(Object(marker), AlphaOf(marker, s[2]));
  s[2] = *kChainTimerFloor;
  scene::SetSceneObjectPosition(Object(marker), GuestPtr<be_f32>(scratch.address()));
  // An end reached here is noticed by the next update, so the marker is still drawn in this frame.
  scene::AdvanceSceneObjectAnimation(Object(marker));
}

}  // namespace

int32_t AddScoreMarker(int32_t player, GuestPtr<be_f32> position, uint8_t style) {
  const uint32_t area = tasks::FindTaskWorkArea(kScoreBoardTaskId);
  if (area == 0u || (player != 0 && player != 1)) return 0;
  for (ScoreMarker& marker : GuestRecord<ScoreBoardWork>(area)->markers) {
    if (marker.in_use != 0) continue;
    for (int c = 0; c < 3; ++c) marker.position[c] = position[c];
    marker.style = style;
    marker.player = player;
    marker.in_use = 1;
    return 1;
  }
  return 0;
}

void UpdateScoreMarkers(ScoreBoardWorkPtr work) {
  for (ScoreMarker& marker : work->markers) {
    if (marker.in_use != 0) StepMarker(marker);
  }
}

}  // namespace korvend::score
