/*
 * Advances a spinning body by one step per update and derives from it the matrices and the
 * visibility that drawing needs. UpdateSpinningModel leaves its results in the instance's
 * ModelType33Area, and DrawSpinningModel takes its matrices from there, so a draw shows the state
 * of the last update. The matrix stack serves only as a workspace: each push is matched by a pop
 * in the same function.
 */
#include "game/scene/spinning_model.h"

#include "game/math/angles.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/math/matrix_inverse.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/views/view_position.h"
#include "game/views/view_table.h"
#include "game/scene/image_constants_model_types.h"
#include "game/scene/model_instance.h"
#include "game/scene/model_instance_types.h"
#include "game/scene/model_update_params.h"
#include "game/sprites/sprite_draw_entries.h"
#include "generated/default/guest_thread.h"

#include <cstring>

namespace korvend::scene {

GuestGlobal<SpinningModelOffset> gSpinningModelOffset{"SpinningModelOffset", PinnedAt{kSpinningModelOffsetAddress}};

namespace {

constexpr uint32_t kOffsetReady = 0x1;
// PushView resolves this id through its indirection to the default view.
constexpr int32_t kDefaultViewId = 8;

// Taken from the guest stack because the math and view calls work on guest pointers.
struct SpinScratch {
  be_f32 body_position[3];
  be_f32 view[3];
  be_f32 direction[3];
  be_f32 inverse[16];
  be_f32 view4[4];
  be_f32 local[4];
  be_f32 facing[3];
  be_f32 angles[2];
};

void EnsureOffset() {
  SpinningModelOffset& offset = *gSpinningModelOffset;
  if (uint32_t{offset.guard} & kOffsetReady) return;
  offset.offset[0] = *math::kZero;
  offset.offset[1] = *kSpinOffsetY;
  offset.offset[2] = *math::kZero;
  // Set after the three floats, and by OR so that the guard's other bits survive.
  offset.guard = uint32_t{offset.guard} | kOffsetReady;
}

// The angles of v, or zero angles when v is too short to give any.
void AnglesOf(be_f32* v, be_f32* angles) {
  // The update uses one angle pair for two vectors. Without this reset, a second vector too short
  // to give angles would keep those of the first.
  angles[0] = 0.0f;
  angles[1] = 0.0f;
  math::VectorToAngles(GuestPtrTo(v), GuestPtrTo(angles));
}

void AdvanceSpin(ModelType33Area& area) {
  const float angle = float{area.spin_angle} + float{*kSpinSpeed};
  // Past the limit the angle starts again from zero, not from the excess.
  area.spin_angle = double{*kSpinLimit} < static_cast<double>(angle) ? 0.0f : angle;
}

}  // namespace

void UpdateSpinningModel(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> params) {
  EnsureOffset();
  ModelType33Area& area = TypeArea<ModelType33Area>(*instance);
  AdvanceSpin(area);
  GuestStackScratch scratch(sizeof(SpinScratch));
  SpinScratch& s = *scratch.as<SpinScratch>();
  std::memset(static_cast<void*>(&s), 0, sizeof(s));

  const SpinningModelOffset& offset = *gSpinningModelOffset;
  math::MatrixPushLoadUnchecked(GuestPtrTo(&params->matrix[0]));
  // The offset comes before the rotation, so the body spins about a Y axis through the offset
  // point, not through the model's origin.
  math::MatrixTranslate(offset.offset[0], offset.offset[1], offset.offset[2]);
  math::MatrixRotateY(area.spin_angle);
  math::MatrixStore(GuestPtrTo(&area.body_matrix[0]));
  // Reads the top, so it has to come before the pop.
  math::MatrixGetTranslation(GuestPtrTo(&s.body_position[0]));
  math::MatrixPop();

  views::PushView(kDefaultViewId);
  views::GetViewPosition(GuestPtrTo(&s.view[0]));
  views::PopView();
  for (int i = 0; i < 3; ++i) s.direction[i] = s.body_position[i] - s.view[i];

  // The view position in the body's own space; a singular body stays
  // uninverted.
  std::memcpy(static_cast<void*>(s.inverse), area.body_matrix, sizeof(s.inverse));
  math::InvertMatrix4x4(GuestPtrTo(&s.inverse[0]));
  for (int i = 0; i < 3; ++i) s.view4[i] = s.view[i];
  // A fourth component of one lets the inverse's translation act on the position.
  s.view4[3] = *math::kOne;
  math::TransformVectorByMatrix(GuestPtrTo(&s.inverse[0]), GuestPtrTo(&s.view4[0]), GuestPtrTo(&s.local[0]));

  // Reorders the axes so that the turn about the body's Z comes out in angles[1]. A local view
  // position of (1, 2, 3) gives (1, -3, -2).
  s.facing[0] = s.local[0];
  s.facing[1] = -float{s.local[2]};
  s.facing[2] = -float{s.local[1]};
  AnglesOf(s.facing, s.angles);
  math::MatrixPushLoad(GuestPtrTo(&area.body_matrix[0]));
  math::MatrixRotateZ(s.angles[1]);
  math::MatrixStore(GuestPtrTo(&area.facing_matrix[0]));
  math::MatrixPop();

  AnglesOf(s.direction, s.angles);
  math::MatrixPushLoad(GuestPtrTo(&area.body_matrix[0]));
  // Drops the body's rotation, so this part keeps the body's place but not its spin, and the two
  // turns start from unturned axes.
  math::MatrixClearRotation();
  math::MatrixRotateY(s.angles[1]);
  math::MatrixRotateX(s.angles[0]);
  math::MatrixStore(GuestPtrTo(&area.tilt_matrix[0]));
  math::MatrixPop();

  area.visibility = (uint32_t{params->flags} & kParamsVisible) ? float{*math::kOne} : float{*math::kZero};
}

void DrawSpinningModel(GuestPtr<ModelInstance> instance) {
  ModelType33Area& area = TypeArea<ModelType33Area>(*instance);
  const float visibility = area.visibility;
  // The update stores exactly zero or one, so an exact comparison is enough.
  if (visibility == *math::kZero) return;
  auto draw = [visibility](uint32_t element) { sprites::DrawSpriteByIdAlt(ModelSpriteId(element), 1, visibility); };
  math::MatrixPushLoad(GuestPtrTo(&area.facing_matrix[0]));
  math::MatrixSubmitTop();
  draw(0x29);
  math::MatrixPop();
  // Loaded afresh from the stored matrix, so the extra turn applies to this copy alone.
  math::MatrixPushLoad(GuestPtrTo(&area.facing_matrix[0]));
  math::MatrixRotateY(*kFacingCopyTurn);
  math::MatrixSubmitTop();
  draw(0x29);
  math::MatrixPop();
  math::MatrixPushLoad(GuestPtrTo(&area.body_matrix[0]));
  // The top is submitted after its last change and before the draws; both sprites here share one
  // submission.
  math::MatrixSubmitTop();
  draw(0x28);
  draw(0x2A);
  math::MatrixPop();
  math::MatrixPushLoad(GuestPtrTo(&area.tilt_matrix[0]));
  math::MatrixSubmitTop();
  draw(0x2B);
  math::MatrixPop();
}

}  // namespace korvend::scene
