/*
 * Runs a left and a right arrow plus a third nudge object, all scene objects in one record.
 * Callers open the pair, then place it either around a span or at two points, and advance and draw
 * it. Placement may be repeated freely: the enabled bytes hold the wanted look, the shown words
 * the look last set up, and a standing arrow is rebuilt only when there is a reason. A nudge is a
 * one-shot request that the next placement uses up.
 */
#include "game/ui/ui_arrow_pair.h"

#include "game/math/image_constants_math.h"
#include "game/render/clear_word.h"
#include "game/scene/image_constants_scene_draw.h"
#include "game/scene/scene_object.h"
#include "game/text/text_measure.h"
#include "game/ui/image_constants_ui.h"
#include "game/ui/ui_scene_desc.h"
#include "generated/default/guest_thread.h"

namespace korvend::ui {
namespace {

enum Side : int32_t { kLeft = 0, kRight = 1 };

scene::SceneHandlePtr Handle(UiArrowPairPtr pair, size_t offset) {
  return scene::SceneHandlePtr(pair.address() + static_cast<uint32_t>(offset));
}
scene::SceneHandlePtr ArrowOf(UiArrowPairPtr pair, Side side) {
  return Handle(pair, side == kLeft ? offsetof(UiArrowPair, left) : offsetof(UiArrowPair, right));
}
scene::SceneHandlePtr NudgeOf(UiArrowPairPtr pair) { return Handle(pair, offsetof(UiArrowPair, nudge)); }
uint8_t& EnabledOf(UiArrowPairPtr pair, Side side) {
  return side == kLeft ? pair->left_enabled : pair->right_enabled;
}
// Holds 0 or 1 for the look last set up. UiArrowPairPlace writes -1, which equals neither and so
// forces a rebuild.
be_i32& ShownOf(UiArrowPairPtr pair, Side side) { return side == kLeft ? pair->left_shown : pair->right_shown; }
// A direction of 0 matches neither side.
bool NudgedTowards(UiArrowPairPtr pair, Side side) {
  return side == kLeft ? pair->nudge_direction < 0 : pair->nudge_direction > 0;
}

void ForEachObject(UiArrowPairPtr pair, void (*fn)(scene::SceneHandlePtr)) {
  fn(ArrowOf(pair, kLeft));
  fn(ArrowOf(pair, kRight));
  fn(NudgeOf(pair));
}

void Open(UiArrowPairPtr pair, uint8_t enabled) {
  pair->nudge_direction = 0;
  ForEachObject(pair, &scene::CreateSceneObject);
  pair->left_enabled = enabled;
  pair->right_enabled = enabled;
  // Needs no special value: an arrow that is not active is set up whatever this holds.
  pair->left_shown = 0;
  pair->right_shown = 0;
}

// Placing around a span: one arrow rebuilt when it must be.
void PlaceSide(UiArrowPairPtr pair, Side side, float offset, int32_t depth) {
  const scene::SceneHandlePtr arrow = ArrowOf(pair, side);
  const int32_t enabled = EnabledOf(pair, side) != 0 ? 1 : 0;
  bool pulse = false;
  if (scene::IsSceneObjectActive(arrow)) {
    // A nudge rebuilds the arrow even when its look is unchanged, because the pulse is another
    // node of the same model. Only an arrow already standing pulses; one that appears for the
    // first time gets the normal node.
    if (NudgedTowards(pair, side)) {
      scene::ResetSceneObject(arrow);
      pulse = true;
    } else if (ShownOf(pair, side) != enabled) {
      scene::ResetSceneObject(arrow);
    }
  }
  // An arrow still active here needs no change; leaving it alone lets its animation run on instead
  // of restarting at each placement.
  if (scene::IsSceneObjectActive(arrow)) return;
  ShownOf(pair, side) = enabled;
  const float one = *math::kOne;
  DefaultSceneDesc desc;
  desc->model_id = kArrowModel;
  desc->position[0] = side == kLeft ? pair->x - offset : pair->x + offset;
  desc->position[1] = pair->y + float(*scene::kHermiteTwo);
  // The span layout uses one model for both sides and turns the left arrow by its x scale. SetUpAt
  // picks a node per side instead.
  desc->scale[0] = side == kLeft ? float(*scene::kMirrorFactor) : one;
  desc->scale[1] = one;
  desc->scale[2] = one;
  desc->alpha = enabled ? one : float(*kArrowDisabledAlpha);
  desc->layer = static_cast<float>(depth + 1);
  scene::SetupSceneObject(arrow, desc.ptr());
  scene::SelectSceneObjectNode(arrow, pulse ? kArrowPulseNode.address() : kArrowNormalNode.address());
}

// Placing at points: one object set up at (x, y) on its side's node.
void SetUpAt(scene::SceneHandlePtr object, Side side, float x, float y, int32_t depth) {
  DefaultSceneDesc desc;
  desc->model_id = kArrowModel;
  desc->position[0] = x;
  desc->position[1] = y;
  desc->position[2] = *kArrowDepthCoordinate;
  desc->layer = static_cast<float>(depth);
  scene::SetupSceneObject(object, desc.ptr());
  scene::SelectSceneObjectNode(object, side == kLeft ? kArrowLeftNode.address() : kArrowRightNode.address());
}

}  // namespace

// Only empties the three handles, as the record holds no objects yet. The enabled and shown fields
// get their values when the pair is opened.
void UiArrowPairConstruct(UiArrowPairPtr pair) {
  render::ClearWord(GuestPtr<be_u32>(pair.address() + offsetof(UiArrowPair, left)));
  render::ClearWord(GuestPtr<be_u32>(pair.address() + offsetof(UiArrowPair, right)));
  render::ClearWord(GuestPtr<be_u32>(pair.address() + offsetof(UiArrowPair, nudge)));
  pair->x = *math::kZero;
  pair->y = *math::kZero;
  pair->nudge_direction = 0;
}

void UiArrowPairOpen(UiArrowPairPtr pair) {
  Open(pair, 1);
  pair->x = *math::kZero;
  pair->y = *math::kZero;
}

// Unlike UiArrowPairOpen this leaves x and y as they were.
void UiArrowPairOpenDisabled(UiArrowPairPtr pair) { Open(pair, 0); }

// The sign picks the side, and 0 changes neither. The new look appears at the next placement,
// which compares it with the shown word.
void UiArrowPairEnable(UiArrowPairPtr pair, int32_t side, uint32_t enabled) {
  if (side < 0) pair->left_enabled = static_cast<uint8_t>(enabled);
  if (side > 0) pair->right_enabled = static_cast<uint8_t>(enabled);
}

// Only stored here; a second nudge before the next placement replaces the first.
void UiArrowPairNudge(UiArrowPairPtr pair, int32_t direction) { pair->nudge_direction = direction; }

void UiArrowPairAdvance(UiArrowPairPtr pair) { ForEachObject(pair, &scene::AdvanceSceneObjectAnimation); }

void UiArrowPairDraw(UiArrowPairPtr pair) { ForEachObject(pair, &scene::DrawSceneObject); }

// The enabled bytes are kept, so the next placement brings the arrows back with the same look.
void UiArrowPairHide(UiArrowPairPtr pair) {
  ForEachObject(pair, &scene::ResetSceneObject);
  pair->left_shown = 0;
  pair->right_shown = 0;
  pair->nudge_direction = 0;
}

// Placing the pair after this still shows arrows, but with the disabled look, until a side is
// enabled again.
void UiArrowPairClear(UiArrowPairPtr pair) {
  UiArrowPairHide(pair);
  pair->left_enabled = 0;
  pair->right_enabled = 0;
}

void UiArrowPairRelease(UiArrowPairPtr pair) { ForEachObject(pair, &scene::DestroySceneObject); }

void UiArrowPairDestruct(UiArrowPairPtr pair) {
  scene::DestroySceneObject(NudgeOf(pair));
  scene::DestroySceneObject(ArrowOf(pair, kRight));
  scene::DestroySceneObject(ArrowOf(pair, kLeft));
}

void UiArrowPairPlace(UiArrowPairPtr pair, float x, float y, float width, int32_t alignment, int32_t depth) {
  const float half = float(*scene::kPivotFraction) * width;
  const float offset = half + float(*kArrowGap);
  // Brings x to the middle of the span. With half = 20, x = 100 becomes 120 for alignment 1 and 80
  // for alignment 4; other values take x as the middle already.
  if (alignment == 1) x += half;
  if (alignment == 4) x -= half;
  if (pair->x != x || pair->y != y) {
    // A scene object gets its position only when set up, so a moved pair has to be rebuilt on both
    // sides.
    pair->left_shown = -1;
    pair->right_shown = -1;
  }
  pair->x = x;
  pair->y = y;
  PlaceSide(pair, kLeft, offset, depth);
  PlaceSide(pair, kRight, offset, depth);
  // Cleared after both sides have looked at it; otherwise the arrow would pulse anew at each
  // placement.
  pair->nudge_direction = 0;
}

void UiArrowPairPlaceAroundText(UiArrowPairPtr pair, float x, float y, int32_t alignment, int32_t depth,
                                uint32_t text) {
  // The measuring call takes a guest pointer, so the rectangle lives in guest stack scratch and
  // not in a host local.
  GuestStackScratch scratch(sizeof(text::TextBoxRect));
  const GuestPtr<text::TextBoxRect> rect(scratch.address());
  *rect = text::TextBoxRect{};
  text::MeasureTextRect(rect, GuestPtr<char>(text));
  const float width = static_cast<float>(static_cast<int32_t>(rect->right - rect->left));
  UiArrowPairPlace(pair, x, y, width, alignment, depth);
}

void UiArrowPairPlaceAt(UiArrowPairPtr pair, int32_t depth, float left_x, float left_y, float right_x,
                        float right_y) {
  // Views the same record through a second layout that holds a point for each arrow instead of one
  // shared centre.
  UiArrowPairAt& at = *GuestRecord<UiArrowPairAt>(pair.address());
  const float lift = *kArrowPointOffset;
  at.left_x = left_x;
  at.left_y = left_y + lift;
  at.right_x = right_x;
  at.right_y = right_y + lift;
  for (Side side : {kLeft, kRight}) {
    const scene::SceneHandlePtr arrow = ArrowOf(pair, side);
    const int32_t enabled = EnabledOf(pair, side) != 0 ? 1 : 0;
    // A changed look resets the arrow, and the next test then finds it inactive and sets it up
    // again. An unchanged one is skipped and keeps looping.
    if (scene::IsSceneObjectActive(arrow) && ShownOf(pair, side) != enabled) scene::ResetSceneObject(arrow);
    if (scene::IsSceneObjectActive(arrow)) continue;
    ShownOf(pair, side) = enabled;
    SetUpAt(arrow, side, side == kLeft ? at.left_x : at.right_x, side == kLeft ? at.left_y : at.right_y, depth);
    if (enabled) {
      scene::SetSceneObjectAnimation(arrow, kArrowEnabledStart.address(), kArrowEnabledEnd.address());
    } else {
      scene::SetSceneObjectAnimation(arrow, kArrowDisabledStart.address(), kArrowDisabledEnd.address());
    }
    scene::SetSceneObjectLoop(arrow, 1);
  }
  // Here the nudge plays on the third object at the arrow's own point, so the arrow beneath is
  // neither reset nor interrupted. No loop is requested for it, unlike the arrows.
  if (pair->nudge_direction != 0) {
    const Side side = pair->nudge_direction < 0 ? kLeft : kRight;
    SetUpAt(NudgeOf(pair), side, side == kLeft ? at.left_x : at.right_x, side == kLeft ? at.left_y : at.right_y,
            depth);
    scene::SetSceneObjectAnimation(NudgeOf(pair), kArrowNudgeStart.address(), kArrowNudgeEnd.address());
  }
  pair->nudge_direction = 0;
}

}  // namespace korvend::ui
