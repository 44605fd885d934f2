/*
 * Builds two matrices and two levels in the instance's type area from the owner's matrix, the
 * mount node and the default view's position. The mount matrix has to be complete first, since its
 * inverse brings the camera into the mount frame, where both the turn and the facing level are
 * worked out. A model without mount nodes takes a short way out with the owner's matrix in both
 * places.
 */
#include "game/scene/facing_pose_matrices.h"

#include "game/flow/image_constants_game_state.h"
#include "game/math/angles.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/math/matrix_inverse.h"
#include "game/math/matrix_stack.h"
#include "game/views/view_position.h"
#include "game/views/view_table.h"
#include "game/scene/model_mount_matrix.h"
#include "generated/default/guest_thread.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace korvend::scene {
namespace {

constexpr int32_t kDefaultView = 8;

struct FacingScratch {
  NodeOverride defaults[3];  // node 49 without a transform, then the end
  be_f32 inverse[16];
  be_f32 camera[4];
  be_f32 local[4];
  be_f32 direction[3];
  be_f32 angles[2];
};

GuestPtr<NodeOverride> DefaultOverrides(FacingScratch& s) {
  // Entry 0 keeps the zeros of the cleared scratch, so the clear has to come first. The returned
  // list points into that scratch and ends with it.
  s.defaults[1].node_id = static_cast<int32_t>(kMountNodeId);
  s.defaults[2].node_id = -1;
  s.defaults[2].flags = 0xFFFFFFFFu;
  return GuestPtrTo(&s.defaults[0]);
}

// The default view's position; left at zero when there is no view to ask.
void CameraPosition(FacingScratch& s) {
  // A failed push returns without a pop, so the pop below matches only a push that succeeded.
  if (views::PushView(kDefaultView) == 0u) return;
  views::GetViewPosition(GuestPtrTo(&s.camera[0]));
  views::PopView();
}

// (u.x + u.y) x zero - u.z, one fused multiply-subtract in double, kept
// only where it is not negative.
float FacingLevel(const float u[3]) {
  const double sum = static_cast<double>(u[0]) + static_cast<double>(u[1]);
  // For finite input the sum drops out and minus u.z remains: a u.z of -0.8 gives 0.8, while 0.8
  // gives -0.8 and so zero. A NaN fails the comparison and also ends as zero.
  const float g = static_cast<float>(std::fma(sum, static_cast<double>(*math::kZero), -static_cast<double>(u[2])));
  return g >= 0.0f ? g : float{*math::kZero};
}

}  // namespace

void UpdateFacingPoseMatrices(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> params) {
  if (!instance || !params) return;
  ModelInstance& inst = *instance;
  ModelType24Area& area = TypeArea<ModelType24Area>(inst);
  const math::MatrixPtr owner = GuestPtrTo(&params->matrix[0]);
  const math::MatrixPtr a_matrix = GuestPtrTo(&area.mount_matrix[0]);

  GuestStackScratch scratch(sizeof(FacingScratch));
  FacingScratch& s = *scratch.as<FacingScratch>();
  std::memset(static_cast<void*>(&s), 0, sizeof(s));
  const GuestPtr<NodeOverride> list =
      (uint32_t{inst.flags} & kModelOwnerOverrides) != 0u ? params->overrides : DefaultOverrides(s);

  const float one = *math::kOne;
  // Copies the owner's matrix to both frames and sets both levels to one, without asking for the
  // camera.
  if (!FindMountNodes(list, inst.model).Found()) {
    const ModelUpdateParams& p = *params;
    for (int i = 0; i < 16; ++i) {
      area.mount_matrix[i] = p.matrix[i];
      area.facing_matrix[i] = p.matrix[i];
    }
    area.mount_level = one;
    area.facing_level = one;
    return;
  }
  math::MatrixPushLoadUnchecked(owner);
  ApplyMountMatrix(list, inst.model);
  math::MatrixStore(a_matrix);
  math::MatrixPop();

  CameraPosition(s);
  // The fourth component of one makes the camera a point, so the matrix's translation takes part
  // in the transform.
  s.camera[3] = one;
  // Inverted in place, so a copy is used; the mount matrix is needed again for the turned frame.
  std::copy(area.mount_matrix, area.mount_matrix + 16, s.inverse);
  math::InvertMatrix4x4(GuestPtrTo(&s.inverse[0]));
  math::TransformVectorByMatrix(GuestPtrTo(&s.inverse[0]), GuestPtrTo(&s.camera[0]), GuestPtrTo(&s.local[0]));
  const float c[3] = {s.local[0], s.local[1], s.local[2]};

  // A camera at the frame's origin gives no angles: no turn, B = A.
  s.direction[0] = c[0];
  // The second and third axes change places with their signs turned: a local camera of (1, 2, 3)
  // becomes (1, -3, -2).
  s.direction[1] = -c[2];
  s.direction[2] = -c[1];
  if (math::VectorToAngles(GuestPtrTo(&s.direction[0]), GuestPtrTo(&s.angles[0])) == 0) {
    std::copy(area.mount_matrix, area.mount_matrix + 16, area.facing_matrix);
  } else {
    math::MatrixPushLoad(a_matrix);
    // Only the second of the two angles is used, applied on top of the mount matrix.
    math::MatrixRotateZ(s.angles[1]);
    math::MatrixStore(GuestPtrTo(&area.facing_matrix[0]));
    math::MatrixPop();
  }

  const float length = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
  const auto& addend = *flow::kPointOffset;
  // A local camera of (3, 0, -4) has length 5 and gives (0.6, 0, -0.8) before the addend.
  const float u[3] = {c[0] / length + addend[0], c[1] / length + addend[1], c[2] / length + addend[2]};
  area.mount_level = one;
  area.facing_level = FacingLevel(u);
}

}  // namespace korvend::scene
