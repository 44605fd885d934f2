/*
 * Binds the work area's stage tracks one after another to a single animation handle, searches each
 * for the point whose z meets the query's, and then picks the track whose point lies nearest. The
 * handle and the points the animation routines write share one guest-stack record, SearchScratch,
 * because those routines take guest addresses. Binding a track replaces the one before it, so each
 * point is saved in results before the next bind, and the choice is made in a second loop.
 */
#include "game/object_pool/ground/track_search.h"

#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/vector_helpers.h"
#include "game/models/sprite_anim.h"
#include "game/models/sprite_anim_records.h"
#include "game/object_pool/ground/image_constants_ground_effects.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <cmath>

namespace korvend::object_pool {
namespace {

float R() { return math::kZero->get(); }
float U() { return math::kOne->get(); }

// The handle, three points the handle writes (the two end points and the
// frame) and one result per track, on the guest stack.
struct SearchScratch {
  models::SpriteAnimHandle handle;
  be_f32 first[3];
  be_f32 second[3];
  be_f32 frame[3];
  be_f32 results[kMaxStageTracks][3];
};

uint32_t At(be_f32 (&v)[3]) { return GuestPtrTo(&v[0]).address(); }

void Copy(be_f32 (&to)[3], const be_f32 (&from)[3]) {
  for (int i = 0; i < 3; ++i) to[i] = from[i];
}

float StepAfter(float step) { return step > U() ? std::floor(step) : step; }

int32_t SearchedTrackCount(const PoolWorkArea& work, int32_t count) {
  if (count <= kMaxStageTracks) return count;
  // Holds only the stage logged last, so coming back to a stage after another one logs it again.
  static int32_t logged_stage = -0x7FFFFFFF;
  if (logged_stage != work.stageNumber.get()) {
    logged_stage = work.stageNumber.get();
    VELA_LOG("object_pool", spdlog::level::warn, "stage {} has {} tracks; only the first {} are searched",
             logged_stage, count, kMaxStageTracks);
  }
  return kMaxStageTracks;
}

// The walk from t along the track while its z lies above g: prev the last
// point before the first one not above g, p that one (or the track's end).
void Walk(SearchScratch& s, float& t, float step, float g, be_f32 (&prev)[3]) {
  const uint32_t handle = GuestPtrTo(&s.handle).address();
  models::SetSpriteAnimPosition(handle, t);
  models::ApplySpriteAnimFrame(handle, At(s.frame), 0);
  Copy(prev, s.frame);
  while (s.frame[2].get() > g) {
    if (models::IsSpriteAnimAtLastFrame(handle) != 0u) break;
    // t follows prev, not the frame that ended the walk, so the next pass starts again before the
    // crossing and covers that stretch in finer steps. When the frame at t is not above g, the
    // loop body never runs and prev equals the frame.
    t = models::GetSpriteAnimPosition(handle);
    Copy(prev, s.frame);
    models::AdvanceSpriteAnim(handle, step);
    models::ApplySpriteAnimFrame(handle, At(s.frame), 0);
  }
}

// The track's point at depth g into result: passes of shrinking steps until
// one ends within the depth tolerance or the step falls below J.
void SearchTrack(SearchScratch& s, float g, be_f32 (&result)[3]) {
  const uint32_t handle = GuestPtrTo(&s.handle).address();
  // One factor sets three things: the first step's share of the track, how fast the steps shrink,
  // and the depth tolerance. It has to stay below 1 for the steps to shrink at all.
  const float k = kTrackSearchFactor->get();
  const float step0 = k * models::GetSpriteAnimLastFrame(handle);
  float step = step0 > U() ? std::floor(step0) : U();
  float t = R();
  be_f32 prev[3];
  for (;;) {
    Walk(s, t, step, g, prev);
    const float dp = std::fabs(prev[2].get() - g), df = std::fabs(s.frame[2].get() - g);
    if (dp <= k) {
      Copy(result, prev);
      return;
    }
    if (df <= k) {
      Copy(result, s.frame);
      return;
    }
    // Keeps the closer side of this pass's crossing, so a search that runs out of steps still
    // leaves a point.
    Copy(result, dp < df ? prev : s.frame);
    // With a factor of 0.25 and a last frame of 100, for example, the steps would be 25, 6, 1 and
    // 0.25.
    step = StepAfter(step * k);
    if (step < kTrackSmallestStep->get()) return;
  }
}

bool InDepthRange(const SearchScratch& s, float g) {
  const float a = s.first[2].get(), b = s.second[2].get();
  // The ends may come in either order and both count as inside: ends 5 and -3 accept 5, 0 and -3.
  return a < b ? (a <= g && g <= b) : (b <= g && g <= a);
}

}  // namespace

int32_t FindNearestTrackPoint(const PoolWorkArea* work, GuestPtr<be_f32> point, int32_t selector,
                              GuestPtr<be_f32> out) {
  GuestStackScratch scratch(sizeof(SearchScratch));
  SearchScratch& s = *scratch.as<SearchScratch>();
  const uint32_t handle = GuestPtrTo(&s.handle).address();
  models::ResetSpriteAnim(handle);
  for (auto& r : s.results) r[0] = r[1] = r[2] = R();
  if (work == nullptr || flow::GetStageTableFlag(work->stageNumber.get()) == 0u) return -1;
  // The unsigned cast turns a negative stage number into a huge one, so the single bound check
  // below rejects both ends.
  const auto stage = static_cast<uint32_t>(work->stageNumber.get());
  if (stage >= kStageTrackTableSize) return -1;
  const StageTrackEntry& entry = (*kStageTrackTable)[stage];
  if (entry.count.get() < 1) return -1;
  const int32_t count = SearchedTrackCount(*work, entry.count.get());
  const float g = point[2].get();
  bool candidate[kMaxStageTracks] = {};
  for (int32_t i = 0; i < count; ++i) {
    if (selector >= 0 && selector != i) continue;
    if (models::BindSpriteAnim(handle, entry.tracks[i].get()) == 0u) continue;
    models::GetSpriteAnimBasePose(handle, At(s.first), At(s.second));
    if (!InDepthRange(s, g)) continue;
    candidate[i] = true;
    SearchTrack(s, g, s.results[i]);
  }
  float best = kTrackMaxDistanceSquared->get();
  int32_t found = -1;
  for (int32_t i = 0; i < count; ++i) {
    if (!candidate[i]) continue;
    // The query is read again for each candidate after out may have been written, so out must not
    // overlap point.
    const float d = math::Vec3DistanceSquared(point, GuestPtrTo(&s.results[i][0]));
    if (d <= best) {
      best = d;
      found = i;
      if (out) {
        for (int c = 0; c < 3; ++c) out[c] = s.results[i][c];
      }
    }
  }
  return found;
}

}  // namespace korvend::object_pool
