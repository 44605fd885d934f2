/*
 * Turns a view's pose and projection values into matrices and loads stored ones into the renderer.
 * Building runs as a chain: the view matrix gives the inverse, the inverse gives the axis, and the
 * projection is computed on the renderer's own stack. ApplyViewMatrices only reads what was
 * stored, so changed settings show up after the next UpdateView. Matrices are kept row-major here
 * and transposed on the way to and from GL.
 */
#include "game/views/view_matrices.h"

#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/math/matrix_inverse.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_matrix_builders.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_program_parameters.h"
#include "game/render/gl/gl_state_queries.h"
#include "game/render/gl/gl_view_helpers.h"
#include "game/render/gl/matrix_multiply.h"
#include "game/views/image_constants_views.h"
#include "game/views/view_pose.h"
#include "game/views/view_table.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace korvend::views {
namespace {

// The ARB program matrix names are consecutive, so matrix 1 is matrix 0 plus one.
constexpr uint32_t kGlMatrix1Arb = render::kGlMatrix0Arb + 1;

// Applies the negated angles in Z, X, Y order, the reverse of the Y, X, Z order in
// UpdateOrbitPose, so the rotation undoes the camera's own.
void BuildViewMatrix(ViewRecord& view) {
  be_f32* m = view.view_matrix;
  const GuestPtr<be_f32> matrix = GuestPtrTo(m);
  std::memcpy(static_cast<void*>(m), math::IdentityMatrix.get(), 16 * sizeof(be_f32));
  math::ApplyRotationZ(matrix, -view.angles[2]);
  math::ApplyRotationX(matrix, -view.angles[0]);
  math::ApplyRotationY(matrix, -view.angles[1]);
  const float px = -view.position[0], py = -view.position[1], pz = -view.position[2];
  // Adds the translation by minus the position after the rotation is in place. With no rotation
  // and the eye at (10, 0, 5), column 3 becomes (-10, 0, -5, 1).
  for (int r = 0; r < 4; ++r) m[4 * r + 3] = m[4 * r + 3] + TranslationDot(m + 4 * r, px, py, pz);
}

// The inverse's upper 3 x 3 applied to (0, 0, -1).
void BuildAxis(ViewRecord& view) {
  // With factors 0 and -1 this is the negated third column of the inverse, the viewing direction
  // in world space; a view without rotation gets (0, 0, -1).
  const float clear = *ClearFloat, flip = *FlipFloat;
  for (int i = 0; i < 3; ++i) {
    const be_f32* row = &view.inverse_view_matrix[4 * i];
    view.axis[i] = std::fma(float{row[0]}, clear, std::fma(float{row[1]}, clear, row[2] * flip));
  }
}

void MultiplyProjection(const ViewRecord& view) {
  const ViewTable& table = *gViewTable;
  const float hw = *K_projFactor * table.display_width;
  const float hh = *K_projFactor * table.display_height;
  const float e = view.proj_scale, n = view.near_dist, f = view.far_dist;
  // Scales pixel sizes at distance e down to the near plane: with e = 623.5, n = 1 and hw = 640,
  // the half width there is about 1.026.
  const float s = n / e;
  if (view.mode == kViewModePixels) {
    render::Ortho2D(*ClearFloat, table.display_width, table.display_height, *ClearFloat);
  } else if (view.mode == kViewModeScreen) {
    // Bottom and top exchanged: y grows downwards.
    render::glFrustumf(-hw * s, hw * s, hh * s, -hh * s, n, f);
    // The eye sits e in front of the display's centre, so on the plane z = 0 one unit is one pixel
    // and x runs from 0 to the display width.
    render::LookAt(hw, hh, e, hw, hh, *ClearFloat, *ClearFloat, *UnitFloat, *ClearFloat);
  } else {
    // A positive ox moves the view's centre right: with hw = 640 and ox = 160 the bounds at
    // distance e are -800 and 480.
    const float ox = view.centre_pixels[0], oy = view.centre_pixels[1];
    render::glFrustumf(-(hw + ox) * s, (hw - ox) * s, -(hh + oy) * s, (hh - oy) * s, n, f);
  }
}

void BuildProjection(ViewRecord& view) {
  render::glMatrixMode(render::kGlProjection);
  render::glPushMatrix();
  render::glLoadIdentity();
  MultiplyProjection(view);
  // Must be read before the pop, which brings back the caller's projection.
  render::glGetFloatv(render::kGlProjectionMatrix, GuestPtrTo(view.proj_matrix));
  render::glPopMatrix();
  render::TransposeMatrix4x4(view.proj_matrix, view.proj_matrix);
}

// Null means there is nothing to load: either no default view is set, which passes silently, or
// the id is out of range, which is logged. The default id is tested first because it lies outside
// the table.
ViewRecord* AppliedView(int32_t id) {
  ViewTable& table = *gViewTable;
  if (id == kDefaultViewId) return table.default_view ? table.default_view.get() : nullptr;
  if (id >= 0 && id < kViewCount) return &table.views[id];
  VELA_LOG("views", spdlog::level::err, "ApplyViewMatrices: view {} does not exist (0..8)", id);
  return nullptr;
}

void LoadMatrix(uint32_t mode, const be_f32* m) {
  render::glMatrixMode(mode);
  render::glLoadTransposeMatrixf(GuestPtrTo(m));
}

}  // namespace

void BuildViewMatrices(GuestPtr<ViewRecord> record) {
  ViewRecord& view = *record;
  BuildViewMatrix(view);
  math::CopyInvertMatrix4x4(GuestPtrTo(view.inverse_view_matrix), GuestPtrTo(view.view_matrix));
  BuildAxis(view);
  BuildProjection(view);
}

void ApplyViewMatrices(int32_t id) {
  const ViewRecord* view = AppliedView(id);
  if (!view) return;
  // Copies of P and V, and Q = P x V, where the renderer reads them.
  GuestStackScratch scratch(3 * 16 * sizeof(be_f32));
  // One block holds three matrices of 16 floats each, in the order P, V, Q.
  be_f32* p = scratch.as<be_f32>();
  be_f32* v = p + 16;
  be_f32* q = v + 16;
  std::memcpy(static_cast<void*>(p), view->proj_matrix, sizeof(view->proj_matrix));
  std::memcpy(static_cast<void*>(v), view->view_matrix, sizeof(view->view_matrix));
  LoadMatrix(render::kGlProjection, p);
  LoadMatrix(render::kGlModelview, v);
  LoadMatrix(kGlMatrix1Arb, v);
  render::glMatrixMode(render::kGlMatrix0Arb);
  // In P x V a world position meets the view matrix first and the projection second, so Q takes it
  // straight to clip space.
  render::MultiplyMatrix4x4(q, p, v);
  render::glLoadTransposeMatrixf(GuestPtrTo(static_cast<const be_f32*>(q)));
  render::glProgramEnvParameter4fARB(render::kGlVertexProgramArb, 0, view->position[0], view->position[1],
                                     view->position[2], *ClearFloat);
  render::glMatrixMode(render::kGlModelview);
}

}  // namespace korvend::views
