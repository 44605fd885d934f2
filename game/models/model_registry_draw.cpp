/*
 * Draws the registry's entries by walking each part tree, children by recursion and siblings by a
 * loop. DrawPartItself replaces the matrix on top of the stack with the part's world matrix,
 * applies the turns its flags ask for, works out the fade from the result and calls the part's
 * draw routine. Alpha and the face-view request travel down the tree as arguments, while sprite
 * settings and gModelSpecialDrawByte are global and are set around each entry. The turning helpers
 * all act on the top matrix, so the part's matrix must be loaded before they run.
 */
#include "game/models/model_registry_draw.h"

#include "game/math/angles.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/math/view_direction.h"
#include "game/models/image_constants_models.h"
#include "game/models/image_constants_models_draw.h"
#include "game/models/model_records.h"
#include "game/models/model_registry.h"
#include "game/sprites/sprite_draw_params.h"
#include "game/views/view_position.h"
#include "game/views/view_table.h"
#include "game/views/view_values.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace korvend::models {
namespace {

constexpr uint32_t kFadeModeShift = 30;
constexpr int32_t kNoSpriteParam = -1;
constexpr uint32_t kEntryByteAfterDraw = 16;
constexpr uint32_t kEntryDrawFlagsAfterDraw = 1;

// Three guest floats on the guest stack, filled with `value`.
struct Vec3Scratch {
  // The vector lives in guest memory because the math and view calls take guest pointers; the
  // index operator lets host code use the same three floats.
  GuestStackScratch memory{3 * sizeof(be_f32)};
  explicit Vec3Scratch(float value = ClearFloat->get()) {
    for (int i = 0; i < 3; ++i) (*this)[i] = value;
  }
  be_f32& operator[](int i) { return memory.as<be_f32>()[i]; }
  GuestPtr<be_f32> ptr() const { return GuestPtr<be_f32>(memory.address()); }
};

void Translation(GuestPtr<be_f32> matrix, Vec3Scratch& out) {
  const be_f32* m = matrix.get();
  // The matrix is stored in rows of four with the position in the last column, so x, y and z are
  // elements 3, 7 and 11.
  for (int i = 0; i < 3; ++i) out[i] = m[4 * i + 3];
}

// d = the matrix's position - the current view's.
void FromView(GuestPtr<be_f32> matrix, Vec3Scratch& d) {
  Vec3Scratch view;
  views::GetViewPosition(view.ptr());
  Translation(matrix, d);
  for (int i = 0; i < 3; ++i) d[i] = d[i] - view[i];
}

void AxisLengths(GuestPtr<be_f32> matrix, Vec3Scratch& lengths) { math::GetTopMatrixAxisLengths(lengths.ptr(), matrix); }

void TurnZToView(GuestPtr<be_f32> world) {
  Vec3Scratch lengths;
  AxisLengths(world, lengths);
  math::MatrixRotateZ(math::ViewDirectionAngle());
  math::MatrixScaleVec(lengths.ptr());
}

// Uses only the angle about Y, so the part swings round to the view without tilting up or down.
// The axis lengths are measured before the rotation is cleared, because that step drops the scale
// too.
void FaceViewY(GuestPtr<be_f32> world) {
  Vec3Scratch d;
  FromView(world, d);
  Vec3Scratch angles;
  math::VectorToAngles(d.ptr(), angles.ptr());
  Vec3Scratch lengths;
  AxisLengths(world, lengths);
  math::MatrixClearRotation();
  math::MatrixRotateY(angles[1]);
  math::MatrixScaleVec(lengths.ptr());
}

// 1 - d^k (k = 1, 2, 4 for modes 1..3), d how far the part's -Z axis lies
// along the view's direction.
float FadeFactor(uint32_t mode) {
  Vec3Scratch a;
  a[2] = FlipFloat->get();
  Vec3Scratch w;
  // The axis goes through the part's matrix and then through the view matrix, which is pushed only
  // for the second step so that the part's matrix is on top again for drawing.
  math::MatrixTransformVector(w.ptr(), a.ptr());
  math::MatrixPushLoad(views::CopyViewMatrix(GuestPtr<be_f32>()));
  math::MatrixTransformVector(w.ptr(), w.ptr());
  math::MatrixPop();
  const float x = w[0], y = w[1], z = w[2];
  const float length = std::sqrt(x * x + y * y + z * z);
  // A part scaled to nothing has no direction: it is not faded.
  const float inverse = length > 0.0f ? UnitFloat->get() / length : ClearFloat->get();
  const std::array<be_f32, 4>& offset = kModelFadeOffset.value();
  const float n[3] = {x * inverse + offset[0], y * inverse + offset[1], z * inverse + offset[2]};
  const float d = std::fabs(n[0] * a[0] + n[1] * a[1] + n[2] * a[2]);
  const float one = UnitFloat->get();
  // A part seen along its Z axis fades most and one seen edge-on least. With d = 0.5 the modes
  // give 0.5, 0.75 and 0.9375. The caller passes 1 to 3, so the default case is mode 3.
  switch (mode) {
    case 1: return one - d;
    case 2: return one - d * d;
    default: return one - (d * d) * (d * d);
  }
}

void DrawEntry(ModelEntry& entry) {
  *gModelSpecialDrawByte = entry.special;
  sprites::SpriteComputeDrawFlags(entry.draw_flags);
  sprites::SpriteSetParamByteA(entry.sprite_param & 0xFF);
  DrawModelPart(GuestPtrTo(&entry.root).address(), 0, entry.alpha);
  // These are fixed values, not ones saved before the entry was drawn.
  sprites::SpriteSetParamByteA(kEntryByteAfterDraw);
  sprites::SpriteComputeDrawFlags(kEntryDrawFlagsAfterDraw);
  *gModelSpecialDrawByte = 0;
}

// Steps 1..9 for a part with a sprite: the matrix, the facing, the fade and
// the draw routine; answers the alpha as the fade leaves it.
float DrawPartItself(uint32_t address, ModelPart& part, uint32_t inherit_face_view, float alpha) {
  const uint32_t flags = part.flags;
  const GuestPtr<be_f32> world(GuestPtrTo(part.world).address());
  // Overwrites the top instead of multiplying it, so turns made for an earlier part or a parent do
  // not carry over.
  math::MatrixLoad(world);
  if ((flags & kPartSpriteParam) != 0) sprites::SpriteSetParamWord(part.frame);
  if ((flags & kPartFaceView) != 0 || inherit_face_view != 0) FacePartToView(world);
  if ((flags & kPartTurnZ) != 0) TurnZToView(world);
  if ((flags & kPartFaceViewY) != 0) FaceViewY(world);
  if ((flags & kPartRoll) != 0) RollPartToView(world);
  // The top two bits of the mode word hold the fade mode, 0 to 3, with 0 for no fade. The factor
  // is taken after the turns because it reads the turned matrix.
  const uint32_t mode = part.mode >> kFadeModeShift;
  if (mode != 0) alpha = alpha * FadeFactor(mode);
  // With alpha 0.8, a fade of 0.5 and a part alpha of 0.5, the routine gets 0.2 and the function
  // returns 0.4; the part's own alpha stays out of the result.
  CallGuest<void>(part.draw.get(), address, part.alpha.get() * alpha);
  sprites::SpriteSetParamWord(kNoSpriteParam);
  return alpha;
}

}  // namespace

void ModelRegistryDraw(uint32_t work) {
  // TakeShaderParamRecord counts up from here, so the records of the last pass are handed out
  // again from now on.
  GuestRecord<ModelRegistry>(work)->shader_records_used = 0;
  const uint32_t published = *gModelRegistryPointer;
  if (published == 0) return;
  math::MatrixPushIdentity();
  for (uint32_t address = GuestRecord<ModelRegistry>(published)->head; address != 0;) {
    ModelEntry& entry = *GuestRecord<ModelEntry>(address);
    if ((entry.root.flags & kPartHidden) == 0) DrawEntry(entry);
    if (entry.on_draw != 0u) CallGuest<void>(entry.on_draw.get(), entry.key.get(), address + offsetof(ModelEntry, user));
    address = entry.next;
  }
  math::MatrixPop();
}

void DrawModelPart(uint32_t address, uint32_t inherit_face_view, float alpha) {
  while (address != 0) {
    ModelPart& part = *GuestRecord<ModelPart>(address);
    const uint32_t flags = part.flags;
    // A hidden or suppressed part takes its whole subtree with it, but the walk still goes on to
    // its siblings.
    if ((flags & (kPartHidden | kPartSuppressed)) == 0) {
      // A part without a node or sprite draws nothing itself, yet its children are still visited.
      if (part.node != 0u && GuestRecord<ModelSourceNode>(part.node)->sprite_id != kNoSprite) {
        alpha = DrawPartItself(address, part, inherit_face_view, alpha);
      }
      // Once a part faces the view, its whole subtree does; its siblings keep the value passed in.
      const uint32_t child_inherit = inherit_face_view != 0 || (flags & kPartFaceView) != 0 ? 1 : 0;
      if (part.child != 0u) DrawModelPart(part.child, child_inherit, part.alpha.get() * alpha);
    }
    address = part.sibling;
  }
}

void FacePartToView(GuestPtr<be_f32> matrix) {
  Vec3Scratch d;
  FromView(matrix, d);
  Vec3Scratch angles;
  math::VectorToAngles(d.ptr(), angles.ptr());
  Vec3Scratch lengths;
  AxisLengths(matrix, lengths);
  math::MatrixClearRotation();
  math::MatrixRotateY(angles[1]);
  math::MatrixRotateX(angles[0]);
  math::MatrixScaleVec(lengths.ptr());
}

void RollPartToView(GuestPtr<be_f32> matrix) {
  Vec3Scratch view;
  if (stage::GetSceneLayerMode() != 0) {
    // A refused push leaves the current view; then nothing is popped.
    const uint32_t pushed = views::PushView(static_cast<int32_t>(stage::GetSceneLayerWord()));
    views::GetViewPosition(view.ptr());
    if (pushed != 0) views::PopView();
  } else {
    views::GetViewPosition(view.ptr());
  }
  Vec3Scratch d;
  Translation(matrix, d);
  // This runs from the part to the view, opposite to the direction FromView gives.
  for (int i = 0; i < 3; ++i) d[i] = view[i] - d[i];
  Vec3Scratch e;
  math::MatrixGetEulerAngles(matrix, e.ptr());
  math::MatrixPushIdentity();
  // Negated angles on a fresh identity undo the part's rotation, which brings the direction into
  // the part's own axes.
  math::MatrixRotateZYX(-e[0], -e[1], -e[2]);
  math::MatrixTransformPoint(d.ptr(), d.ptr());
  math::MatrixPop();
  // The angle below has no sign, so the side comes from x. For a local direction of (1, 0, 5), z
  // is dropped, the angle to Y is a quarter turn and the sign is negative, which swings Y towards
  // +X.
  const float s = d[0] > ClearFloat->get() ? FlipFloat->get() : UnitFloat->get();
  d[2] = ClearFloat->get();
  Vec3Scratch up;
  up[1] = UnitFloat->get();
  math::MatrixRotateZ(s * AngleBetweenVectorsClamped(d.ptr(), up.ptr()));
}

float AngleBetweenVectorsClamped(GuestPtr<be_f32> a, GuestPtr<be_f32> b) {
  const be_f32* u = a.get();
  const be_f32* v = b.get();
  float uu = 0.0f, vv = 0.0f, uv = 0.0f;
  for (int i = 0; i < 3; ++i) {
    uu += u[i] * u[i];
    vv += v[i] * v[i];
    uv += u[i] * v[i];
  }
  const float length = std::sqrt(uu) * std::sqrt(vv);
  // Tested before the division, which a zero length would break. RollPartToView then makes no turn
  // when the view lies straight along the part's Z axis.
  if (std::fabs(length) < kModelAngleEpsilon->get()) return ClearFloat->get();
  float c = uv / length;
  // Rounding can push the cosine of parallel vectors just past 1 or -1, where acos gives NaN.
  if (c < FlipFloat->get()) {
    c = FlipFloat->get();
  } else if (c >= UnitFloat->get()) {
    c = UnitFloat->get();
  }
  return std::acos(c);
}

}  // namespace korvend::models
