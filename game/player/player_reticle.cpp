/*
 * Runs a local player's reticle from aim point to screen. An update turns the record's rotation
 * into a point ahead, projects and clamps it, steps the fade, then steps the object's animation,
 * which reads that fade while releasing. Drawing is separate: it reads the stored pixel place and
 * sub-state and changes neither. CreatePlayerMainObject has to come first, since the other
 * functions work on the object it sets up.
 */
#include "game/player/player_reticle.h"

#include "game/draw/draw_item.h"
#include "game/draw/draw_screen.h"
#include "game/draw/draw_submit.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/interpolation.h"
#include "game/math/matrix_builders.h"
#include "game/math/view_projection.h"
#include "game/nodes/node_counts.h"
#include "game/player/image_constants_player_display.h"
#include "game/scene/scene_nodes.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_animation.h"
#include "game/score/view_settings.h"
#include "game/settings/option_predicates.h"
#include "game/core/float_truncation.h"
#include "game/tasks/frame_timer.h"
#include "game/ui/ui_scene_desc.h"
#include "generated/default/guest_thread.h"

#include <algorithm>
#include <cmath>

namespace korvend::player {
namespace {

constexpr uint32_t kReticleDescFlag = 0x04000000;
constexpr uint32_t kCounterColour = 0xFFFFFFFF;
constexpr uint32_t kCounterReachedColour = 0xFFFFFF00;
constexpr int32_t kCounterAdvance = 13;
constexpr uint32_t kCountLabelImage = 0x00020095;
constexpr uint32_t kTotalLabelImage = 0x000200A5;
// Motion states in which the reticle is not drawn.
constexpr int32_t kHiddenStates[] = {0, 1, 4, 5, 6};

// The order matters: kIdle moves on by adding one, and the counters are drawn for the range
// kStartEngage to kEngaged.
enum ReticleStep : int32_t { kChooseIdle, kIdle, kStartEngage, kEngaging, kEngaged, kStartRelease, kReleasing };

// Points at the handle field inside the record, so scene calls work on the record's own handle.
scene::SceneHandlePtr Reticle(PlayerRecord& r) { return scene::SceneHandlePtr(GuestPtrTo(&r.reticle.handle).address()); }

float Clamp(float v, float limit) { return std::min(std::max(v, -limit), limit); }

float Pixel(float v) { return static_cast<float>(core::TruncateSaturating<int32_t>(v)); }

// The aim point: (0, height factor x aim height, aim distance - offset) in
// the aim frame turned by Y, then X, then Z, from the frame's origin.
void PlaceAimPoint(PlayerRecord& r) {
  GuestStackScratch scratch(16 * sizeof(be_f32));
  const GuestPtr<be_f32> m(scratch.address());
  // The rotations below change the matrix in place, so they work on a copy of the shared identity.
  for (uint32_t i = 0; i < 16; ++i) m[i] = (*math::IdentityMatrix)[i];
  math::ApplyRotationY(m, r.rotation[1]);
  math::ApplyRotationX(m, r.rotation[0]);
  math::ApplyRotationZ(m, r.rotation[2]);
  const float o[3] = {*math::kZero, *kReticleHeightFactor * r.motion_params.words[kAimHeightWord],
                      r.motion_params.words[kAimDistanceWord] - *kReticleDistanceOffset};
  // A row has four entries, hence row * 4; the fourth column is skipped because the origin is
  // added from previous_position.
  for (uint32_t row = 0; row < 3; ++row) {
    float sum = r.previous_position[row];
    for (uint32_t col = 0; col < 3; ++col) sum += m[row * 4 + col] * o[col];
    r.aim_point[row] = sum;
  }
}

void PlaceOnScreen(PlayerRecord& r) {
  // Screen offsets are measured from the centre with y upwards, while the pixel place has y
  // downwards. With half sizes 640 and 360, an offset of (100, 50) becomes pixel (740, 310).
  const float half_w = *kReticleHalfScreen * score::GetViewWidth();
  const float half_h = *kReticleHalfScreen * score::GetViewHeight();
  GuestStackScratch scratch(3 * sizeof(be_f32));
  const GuestPtr<be_f32> screen(scratch.address());
  math::ViewProjectPoint(GuestPtrTo(&r.aim_point[0]), screen);
  const float x = Clamp(screen[0], half_w * *kReticleMargin);
  // The vertical limit is widened by a word of the record's parameters; the horizontal one is not.
  const float y = Clamp(screen[1], r.motion_params.words[kAimRangeWord] + half_h * *kReticleMargin);
  // The stored offset is clamped but not cut to whole pixels, unlike the position below.
  r.reticle_offset[0] = x;
  r.reticle_offset[1] = y;
  r.reticle.position[2] = *math::kZero;
  r.reticle.position[0] = Pixel(half_w + x);
  r.reticle.position[1] = Pixel(half_h - y);
}

// Converts the ease time to frames with the current frame factor, so fade and release agree on the
// length.
int32_t EaseFrames() { return tasks::ScaleByFrameFactorToInt(*kReticleEaseTime); }

void StepFade(PlayerRecord& r, bool special, bool option) {
  if (special) {
    const auto n = static_cast<float>(EaseFrames());
    // The counter is capped at n, so t stops at 1: with n = 20, a counter of 5 gives 0.25 and one
    // of 30 gives 1.
    const float t = std::min(float{r.effect_radius}, n) / n;
    r.reticle_fade = math::CosineInterpolate(*math::kZero, *kReticleFullFade, t);
  } else if (option) {
    // The option has no ramp; the interpolation is taken at its end at once.
    r.reticle_fade = math::CosineInterpolate(*math::kZero, *kReticleFullFade, *math::kOne);
  } else {
    // Removes a fixed share of what is left, so the fade nears zero without a definite end;
    // kReleasing therefore tests against an epsilon. The same constant scales the aim height, so
    // changing it affects both.
    r.reticle_fade = r.reticle_fade - r.reticle_fade * *kReticleHeightFactor;
  }
}

void Select(PlayerRecord& r, const ImageConstant<DisplayName>& node, bool loop) {
  scene::SelectSceneObjectNode(Reticle(r), node.address());
  scene::SetSceneObjectLoop(Reticle(r), loop ? 1u : 0u);
}

uint32_t IdleNodeName(const PlayerRecord& r) {
  if (flow::IsGameFlag23() == 0) return kReticleIdleNode.address();
  return kReticlePlayerIdleNodes.address() + (r.index == 0 ? 0u : sizeof(DisplayName));
}

// Steps the reticle through idle, engage, loop and release. Loss of the engaged state during the
// opening animation is acted on when that animation is done, so the opening is not cut short.
void StepReticle(PlayerRecord& r, bool engaged) {
  be_i32& step = r.reticle.sub_state;
  switch (step) {
    case kChooseIdle:
      scene::SelectSceneObjectNode(Reticle(r), IdleNodeName(r));
      scene::SetSceneObjectLoop(Reticle(r), 1);
      step = kIdle;
      // The fall-through lets the call that picks the idle form also react to an engage.
      [[fallthrough]];
    case kIdle:
      if (engaged) step = step + 1;
      break;
    case kStartEngage:
      Select(r, kReticleEngageNode, false);
      step = kEngaging;
      break;
    case kEngaging:
      if (scene::IsSceneObjectAnimationDone(Reticle(r)) != 0) {
        Select(r, kReticleLoopNode, true);
        step = kEngaged;
        // Skips the engaged step if the cause has already gone.
        if (!engaged) step = kStartRelease;
      }
      break;
    case kEngaged:
      if (!engaged) step = kStartRelease;
      break;
    case kStartRelease:
      Select(r, kReticleReleaseNode, false);
      step = kReleasing;
      break;
    case kReleasing: {
      const auto n = static_cast<float>(EaseFrames());
      const uint32_t node = scene::FindSceneObjectNode(Reticle(r), kReticleReleaseNode.address());
      // The fade drives the release animation in place of its own clock: with n = 20, a fade of
      // 0.5 sets time 10, and the time runs down toward 0 as the fade does.
      scene::SetSceneObjectNodeTime(Reticle(r), node, 1, r.reticle_fade * n);
      if (engaged) step = kStartEngage;
      // Tested last, so a finished fade wins over a new engage; kChooseIdle then passes the engage
      // on through kIdle.
      if (std::fabs(float{r.reticle_fade}) < *math::kEpsilon) step = kChooseIdle;
      break;
    }
    default:
      break;
  }
}

bool ReticleShown(const PlayerRecord& r) {
  if ((r.play_state & kPlayOut) != 0) return false;
  if (std::find(std::begin(kHiddenStates), std::end(kHiddenStates), int32_t{r.state}) != std::end(kHiddenStates)) {
    return false;
  }
  return (r.flags & kPlayerTopFlag) != 0;
}

// Initialises the item afresh, so the image has to be set after this call. The place is the
// reticle's pixel position plus the k-th offset, taken relative to the screen centre.
void PlaceCounter(PlayerRecord& r, GuestPtr<draw::DrawItem> item, int k, uint32_t colour) {
  const float cx = score::GetViewWidth() * *kReticleCentreFactor;
  const float cy = score::GetViewHeight() * *kReticleCentreFactor;
  draw::InitDrawItem(item);
  item->colour = colour;
  item->position[0] = r.reticle.position[0] + (*kReticleCounterOffsets)[k][0] - cx;
  item->position[1] = r.reticle.position[1] + (*kReticleCounterOffsets)[k][1] - cy;
}

void DrawCounters(PlayerRecord& r) {
  const int32_t a = nodes::GetTask7HudCountA();
  const int32_t b = nodes::GetTask7HudCountB();
  // With a = 10 the first three items keep the plain colour up to b = 9 and change at b = 10; the
  // last number is drawn in the reached colour regardless.
  const uint32_t colour = b < a ? kCounterColour : kCounterReachedColour;
  GuestStackScratch scratch(sizeof(draw::DrawItem));
  const GuestPtr<draw::DrawItem> item(scratch.address());
  const GuestPtr<be_u32> digits(kDisplayDigits.address());
  PlaceCounter(r, item, 0, colour);
  item->image_id = kCountLabelImage;
  draw::SubmitDrawItem(item);
  PlaceCounter(r, item, 1, colour);
  draw::DrawFormattedItem(item, b, kDisplayNumberFormat.address(), kCounterAdvance, digits);
  PlaceCounter(r, item, 2, colour);
  item->image_id = kTotalLabelImage;
  draw::SubmitDrawItem(item);
  PlaceCounter(r, item, 3, kCounterReachedColour);
  draw::DrawFormattedItem(item, a, kDisplayNumberFormat.address(), kCounterAdvance, digits);
}

}  // namespace

void CreatePlayerMainObject(RecordPtr record) {
  PlayerRecord& r = *record;
  ui::DefaultSceneDesc desc;
  r.reticle_offset[0] = *math::kZero;
  r.reticle_offset[1] = *math::kZero;
  scene::CreateSceneObject(Reticle(r));
  desc->flags = desc->flags | kReticleDescFlag;
  desc->model_id = *kReticleModel;
  desc->layer = *kReticleLayer;
  scene::SetupSceneObject(Reticle(r), desc.ptr());
  // Makes the next update choose the idle form for the new object.
  r.reticle.sub_state = kChooseIdle;
}

void UpdatePlayerReticle(RecordPtr record) {
  PlayerRecord& r = *record;
  if ((r.flags & kPlayerLocal) == 0) return;
  PlaceAimPoint(r);
  PlaceOnScreen(r);
  // Read from the current player's record, which need not be the record passed in.
  const bool special = (CurrentPlayerRecord()->flags & kPlayerStatus) != 0;
  const bool option = settings::OptionByteTwoIsOne() != 0;
  StepFade(r, special, option);
  StepReticle(r, special || option);
  scene::SetSceneObjectPosition(Reticle(r), GuestPtrTo(&r.reticle.position[0]));
  scene::AdvanceSceneObjectAnimation(Reticle(r));
}

void DrawPlayerReticle(RecordPtr record) {
  if (!record) return;
  PlayerRecord& r = *record;
  if (!ReticleShown(r)) return;
  // The option value two leaves out the reticle's object but not the counters.
  if (settings::OptionByteTwoIsTwo() == 0) scene::DrawSceneObject(Reticle(r));
  const int32_t step = r.reticle.sub_state;
  if (step >= kStartEngage && step <= kEngaged) DrawCounters(r);
}

}  // namespace korvend::player
