// Poses, planes and matrices: the look-at and orbit poses, the focus query,
// the projections by mode, the fused steps against std::fma references and
// the matrices loaded into the renderer.

#include "game/views/view_matrices.h"

#include "game/math/matrix_builders.h"
#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_program_state.h"
#include "game/render/gl/gl_program_parameters.h"
#include "game/render/gl/matrix_multiply.h"
#include "game/views/image_constants_views.h"
#include "game/views/view_pose.h"
#include "generated/default/guest_thread.h"
#include "views_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace korvend::views {
namespace {

// Sets pose parameters on view 0 or 2, runs an update and compares the resulting angles, matrices
// and planes, mostly bit for bit. Where rounding matters the expected value repeats the same fused
// steps in the same order, because a plain a * b + c can differ in the last bit. The final test
// passes a view on to the renderer and reads the tops of its matrix stacks. View records keep
// matrices by rows and the stacks hold them transposed, so the helpers here convert between the
// two.
constexpr uint32_t kProjectionStack = 1;
constexpr uint32_t kModelviewStack = 0;
// The first of the program matrix stacks: it receives projection times view, and the next stack
// receives the view matrix alone.
constexpr uint32_t kProgramMatrix0Stack = 18;

class ViewMatricesTest : public ViewsTest {
 protected:
  // Each call takes the next 16 bytes of the 64-byte scratch, so earlier vectors stay valid but
  // one test can make at most four. The fourth float of a block is not set.
  GuestPtr<const be_f32> Vec(float x, float y, float z) {
    be_f32* v = scratch_.as<be_f32>() + 4 * used_++;
    v[0] = x;
    v[1] = y;
    v[2] = z;
    return GuestPtr<const be_f32>(GuestPtrTo(v).address());
  }

  GuestStackScratch scratch_{64};
  int used_ = 0;
};

render::Floats TopOf(uint32_t stack) { return render::Read(GuestRecord<be_f32>(render::Stack(stack).top)); }

// Element 4 * r + c moves to 4 * c + r, so the x translation at index 3 ends up at 12.
render::Floats Transposed(const be_f32* m) {
  render::Floats t;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) t[4 * c + r] = m[4 * r + c];
  return t;
}

TEST_F(ViewMatricesTest, ALookAtDownMinusZIsAPlainTranslationWithTheDefaultAxis) {
  // Eye (1, 2, 3) and target (1, 2, -4) differ only along minus z, the direction a view without
  // rotation faces. The angles are therefore 0 and the matrix holds just the negated eye at
  // elements 3, 7 and 11.
  ASSERT_EQ(SetViewLookAt(Vec(1, 2, 3), Vec(1, 2, -4), 0.0f), 1u);
  EXPECT_EQ(View(0).mode, kViewModeLookAt);
  ViewManagerUpdate(0);
  const ViewRecord& view = View(0);
  for (float a : view.angles) EXPECT_EQ(a, 0.0f);
  const render::Floats expected = {1, 0, 0, -1, 0, 1, 0, -2, 0, 0, 1, -3, 0, 0, 0, 1};
  EXPECT_EQ(render::Read(view.view_matrix), expected);
  EXPECT_EQ(float{view.axis[0]}, 0.0f);
  EXPECT_EQ(float{view.axis[1]}, 0.0f);
  EXPECT_EQ(float{view.axis[2]}, -1.0f);

  GuestStackScratch out(12);
  // In look-at mode the focus is the target: the call returns the address inside the record and
  // also copies the point to the output.
  EXPECT_EQ(GetViewFocusPoint(GuestPtr<be_f32>(out.address())), GuestPtrTo(&View(0).param_b[0]));
  EXPECT_EQ(float{out.as<be_f32>()[2]}, -4.0f);
}

TEST_F(ViewMatricesTest, ALookAtWithoutPointsAimsAlongTheZeroVector) {
  // A leftover value that the look-at call has to clear.
  View(0).param_spare[1] = 5.0f;
  ASSERT_EQ(SetViewLookAt(GuestPtr<const be_f32>(), GuestPtr<const be_f32>(), 0.5f), 1u);
  for (float p : View(0).param_a) EXPECT_EQ(p, 0.0f);
  EXPECT_EQ(float{View(0).param_spare[1]}, 0.0f);
  UpdateViewPose(ViewAt(0));
  EXPECT_EQ(float{View(0).angles[0]}, static_cast<float>(std::atan2(0.0, 0.0)));
  // The signs of the zeros matter: atan2(0, 0) is 0, but atan2(-0, -0) is minus pi. Dropping the
  // minus signs would change the expected angle by half a turn.
  EXPECT_EQ(float{View(0).angles[1]}, static_cast<float>(std::atan2(-0.0, -0.0)));
  EXPECT_EQ(float{View(0).angles[2]}, 0.5f);
}

TEST_F(ViewMatricesTest, TheFocusPointByMode) {
  GuestStackScratch out(12);
  be_f32* o = out.as<be_f32>();
  // A marker that shows whether the output was written in a mode without a focus point.
  o[0] = 9.0f;
  View(0).param_a[0] = 1.0f;
  View(0).param_b[0] = 2.0f;
  View(0).mode = kViewModeAngles;
  EXPECT_FALSE(GetViewFocusPoint(GuestPtr<be_f32>(out.address())));
  EXPECT_EQ(float{o[0]}, 9.0f) << "mode 0 copies nothing";
  View(0).mode = kViewModeOrbit;
  EXPECT_EQ(GetViewFocusPoint(GuestPtr<be_f32>(out.address())), GuestPtrTo(&View(0).param_a[0]));
  EXPECT_EQ(float{o[0]}, 1.0f);
  // A null output gives a null result, although orbit mode does have a focus point.
  EXPECT_FALSE(GetViewFocusPoint(GuestPtr<be_f32>()));
}

TEST_F(ViewMatricesTest, TheOrbitPoseAndTheViewMatrixFollowTheirFusedSteps) {
  ViewRecord& view = View(0);
  view.mode = kViewModeOrbit;
  const float centre[3] = {1.25f, -2.5f, 3.75f};
  const float angles[3] = {0.3f, -1.1f, 0.2f};
  for (int i = 0; i < 3; ++i) {
    view.param_a[i] = centre[i];
    view.param_b[i] = angles[i];
  }
  view.param_c = 7.5f;
  ViewManagerUpdate(0);

  // The reference: the same rotations on a host copy, every fused step
  // spelled out with std::fma.
  GuestStackScratch scratch(64);
  be_f32* m = scratch.as<be_f32>();
  std::memcpy(static_cast<void*>(m), math::IdentityMatrix.get(), 64);
  for (int r = 0; r < 4; ++r) {
    // The innermost product is rounded by itself and the two outer ones are fused. Another nesting
    // could change the last bit and fail the exact comparison.
    const float d = std::fma(float{m[4 * r]}, centre[0], std::fma(float{m[4 * r + 1]}, centre[1], m[4 * r + 2] * centre[2]));
    m[4 * r + 3] = m[4 * r + 3] + d;
  }
  const GuestPtr<be_f32> matrix(scratch.address());
  // The turns go Y, X, Z. The view matrix further down undoes them, so it uses the negated angles
  // in the order Z, X, Y.
  math::ApplyRotationY(matrix, angles[1]);
  math::ApplyRotationX(matrix, angles[0]);
  math::ApplyRotationZ(matrix, angles[2]);
  float position[3];
  for (int r = 0; r < 3; ++r) {
    // The eye is the centre moved 7.5 along the turned z axis: column 2 times 7.5 plus the
    // translation. The first two columns are multiplied by 0 but stay in the formula to keep its
    // steps the same.
    position[r] = std::fma(m[4 * r] + m[4 * r + 1], 0.0f, m[4 * r + 2] * 7.5f) + m[4 * r + 3];
    EXPECT_EQ(float{view.position[r]}, position[r]) << r;
  }

  // The scratch matrix is used a second time, so it has to start from the identity again.
  std::memcpy(static_cast<void*>(m), math::IdentityMatrix.get(), 64);
  math::ApplyRotationZ(matrix, -angles[2]);
  math::ApplyRotationX(matrix, -angles[0]);
  math::ApplyRotationY(matrix, -angles[1]);
  for (int r = 0; r < 4; ++r) {
    // Moving by the negated eye position comes after the turns, so the translation is itself
    // turned into view space.
    const float d = std::fma(float{m[4 * r]}, -position[0],
                             std::fma(float{m[4 * r + 1]}, -position[1], m[4 * r + 2] * -position[2]));
    m[4 * r + 3] = m[4 * r + 3] + d;
  }
  EXPECT_EQ(render::Read(view.view_matrix), render::Read(m));
  for (int i = 0; i < 3; ++i) {
    const be_f32* row = &view.inverse_view_matrix[4 * i];
    // The direction (0, 0, -1) turned by the inverse view matrix, row by row.
    const float axis = std::fma(float{row[0]}, 0.0f, std::fma(float{row[1]}, 0.0f, row[2] * -1.0f));
    EXPECT_EQ(float{view.axis[i]}, axis) << i;
  }
  // The eye sits paramC away from the centre: the centre is at view depth -7.5.
  EXPECT_NEAR(view.view_matrix[11] + view.view_matrix[8] * centre[0] + view.view_matrix[9] * centre[1] +
                  view.view_matrix[10] * centre[2],
              -7.5f, 1e-4f);
}

TEST_F(ViewMatricesTest, ProjectionsByMode) {
  ViewRecord& view = View(0);
  ViewManagerUpdate(0);
  // Mode 0 with a zero centre offset: symmetric, left = -right, bottom = -top.
  const be_f32* p = view.proj_matrix;
  EXPECT_EQ(float{p[2]}, 0.0f);
  EXPECT_EQ(float{p[6]}, 0.0f);
  EXPECT_FLOAT_EQ(float{p[0]} * 1280.0f, float{p[5]} * 720.0f) << "x and y scale by the aspect";
  // proj_scale is in pixels, so dividing it by half the view height of 360 gives the vertical
  // scale.
  EXPECT_NEAR(p[5], view.proj_scale / 360.0f, 1e-6f);
  EXPECT_EQ(float{p[14]}, -1.0f);
  // The projection is built on the renderer's own stack. Its depth must be 0 again afterwards,
  // while the matrix mode is left on projection.
  EXPECT_EQ(render::CurrentMatrixStack().depth, 0u) << "the projection stack is left as found";
  EXPECT_EQ(render::DeviceState().matrix_mode, render::kGlProjection);

  // Copied by value before the mode changes, because the next update writes to the same record.
  const float planes[12] = {view.side_planes[0], view.side_planes[1], view.side_planes[2],  view.side_planes[3],
                            view.side_planes[4], view.side_planes[5], view.side_planes[6],  view.side_planes[7],
                            view.side_planes[8], view.side_planes[9], view.side_planes[10], view.side_planes[11]};
  // p still points into the record, so the checks that follow read the matrix rebuilt for pixel
  // mode. For example, x = 1280 gives -1 + 1280 * 2 / 1280 = 1, the right edge.
  view.mode = kViewModePixels;
  ViewManagerUpdate(0);
  // Pixels (x, y) map to clip (-1 + x / 640, 1 - y / 360).
  EXPECT_EQ(float{p[0]}, 2.0f / 1280.0f);
  EXPECT_EQ(float{p[5]}, -2.0f / 720.0f);
  EXPECT_EQ(float{p[3]}, -1.0f);
  EXPECT_EQ(float{p[7]}, 1.0f);
  EXPECT_EQ(float{p[15]}, 1.0f);
  // Pixel mode changes the projection matrix but keeps the side planes of the perspective view.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(float{view.side_planes[i]}, planes[i]) << "perspective planes, " << i;
  // The left plane's normal, built by hand.
  const float e = view.proj_scale;
  // The normal is (proj_scale, 0, -640) before scaling, with 640 as half the view width. It is
  // multiplied by 1 / length and not divided by the length, since the two can round differently.
  const float length = std::sqrt(e * e + 0.0f * 0.0f + -640.0f * -640.0f);
  EXPECT_EQ(planes[0], e * (1.0f / length));
  EXPECT_EQ(planes[2], -640.0f * (1.0f / length));
}

TEST_F(ViewMatricesTest, ApplyLoadsTheViewIntoTheRenderer) {
  View(2).param_a[0] = 5.0f;
  View(2).param_b[1] = 0.4f;
  // Enabling view 2 makes it the default view at the next update, so kDefaultViewId has to lead to
  // it and not to view 0.
  View(2).enabled = 1;
  ViewManagerUpdate(0);
  ASSERT_EQ(Table().default_view, ViewAt(2));
  ApplyViewMatrices(kDefaultViewId);
  const ViewRecord& view = View(2);
  EXPECT_EQ(render::DeviceState().matrix_mode, render::kGlModelview);
  EXPECT_EQ(TopOf(kProjectionStack), Transposed(view.proj_matrix));
  EXPECT_EQ(TopOf(kModelviewStack), Transposed(view.view_matrix));
  EXPECT_EQ(TopOf(kProgramMatrix0Stack + 1), Transposed(view.view_matrix));
  be_f32 product[16];
  // Projection on the left, view on the right: a point goes through the view matrix first.
  render::MultiplyMatrix4x4(product, view.proj_matrix, view.view_matrix);
  EXPECT_EQ(TopOf(kProgramMatrix0Stack), Transposed(product));
  const auto& parameter = render::ProgramState().vertex_env_params[0];
  // The first vertex parameter carries the view's position, here x = 5, with 0 in its fourth part.
  EXPECT_EQ(float{parameter[0]}, 5.0f);
  EXPECT_EQ(float{parameter[3]}, 0.0f);

  // Kept from the valid call, so a refused id that loaded something else would show up as a
  // changed top matrix.
  const auto stacks = TopOf(kModelviewStack);
  for (int id : {9, 255, -2}) ApplyViewMatrices(id);
  EXPECT_EQ(TopOf(kModelviewStack), stacks) << "ids outside 0..8 are refused";
}

}  // namespace
}  // namespace korvend::views
