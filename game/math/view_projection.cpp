/*
 * Carries points between world, eye, screen-plane and screen space. ViewProjectPoint applies the
 * view matrix and hands the eye point to ProjectOntoScreenPlane, which ProjectEyePoint enters
 * directly; the screen and sphere variants build on ViewProjectPoint. ViewProjector copies the
 * same view values once at construction and then projects without guest memory. A rejected point
 * leaves kZero in the output position, and callers can recognise it by the scale.
 */
#include "game/math/view_projection.h"

#include "game/math/fma_clones.h"
#include "game/math/image_constants_math.h"
#include "game/score/view_settings.h"
#include "game/views/view_table.h"
#include "game/views/view_values.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::math {
namespace {

struct Point {
  float x, y, z;
};

Point ReadPoint(GuestPtr<be_f32> p) {
  const be_f32* v = p.get();
  return {v[0], v[1], v[2]};
}

void WritePoint(GuestPtr<be_f32> p, Point q) {
  be_f32* v = p.get();
  v[0] = q.x;
  v[1] = q.y;
  v[2] = q.z;
}

// Returns the fallback as well as storing it, so a projection can reject and leave in one
// statement.
float Reject(GuestPtr<be_f32> out) {
  const float fallback = kZero.value();
  WritePoint(out, {fallback, fallback, fallback});
  return fallback;
}

bool HasCurrentView() { return views::CurrentView() != nullptr; }

bool NearZero(float value) { return std::fabs(value) < kEpsilon.value(); }

float RowSum(const be_f32* row, Point p) {
  float sum = row[0] * p.x;
  sum = std::fma(row[1].get(), p.y, sum);
  sum = std::fma(row[2].get(), p.z, sum);
  return sum + row[3];
}

// Rows lie four floats apart, the fourth being the offset; only the first 12 floats of the matrix
// are read.
Point Transform(const be_f32* m, Point p) { return {RowSum(m, p), RowSum(m + 4, p), RowSum(m + 8, p)}; }

// The view's matrices and pair reach us through guest memory.
struct ViewCopy {
  // Floats 0 to 15 are kept for the matrix and 16 and 17 for the pair, so one scratch block serves
  // both and reading one leaves the other intact.
  GuestStackScratch scratch{18 * sizeof(be_f32)};
  const be_f32* matrix() const { return scratch.as<be_f32>(); }
  GuestPtr<be_f32> matrix_address() const { return GuestPtr<be_f32>(scratch.address()); }
  float centre_x() const { return scratch.as<be_f32>()[16]; }
  float centre_y() const { return scratch.as<be_f32>()[17]; }
  void ReadPair() { views::GetViewPair(GuestPtr<be_f32>(scratch.address() + 16 * sizeof(be_f32))); }
};

// Steps shared by the two projections once the eye point is known.
float ProjectOntoScreenPlane(Point eye, float centre_x, float centre_y, GuestPtr<be_f32> out) {
  if (NearZero(eye.z)) return Reject(out);
  // A point ahead has negative z and so takes the sign of the focal scale: scale 500 at z = -10
  // gives s = 50. At z = 10 s is -50; such a point is mirrored, not rejected.
  const float s = views::GetViewScale() / -eye.z;
  WritePoint(out, {std::fma(eye.x, s, centre_x), std::fma(eye.y, s, centre_y), eye.z});
  return s;
}

}  // namespace

void ViewTransformPoint(GuestPtr<be_f32> in, GuestPtr<be_f32> out) {
  // Read in place: nothing is written before the point is.
  const views::ViewRecord* view = views::CurrentView();
  if (view == nullptr) {
    Reject(out);
    return;
  }
  WritePoint(out, Transform(view->view_matrix, ReadPoint(in)));
}

float ViewProjectPoint(GuestPtr<be_f32> in, GuestPtr<be_f32> out) {
  if (!HasCurrentView()) return Reject(out);
  ViewCopy view;
  view.ReadPair();
  views::CopyViewMatrix(view.matrix_address());
  const Point eye = Transform(view.matrix(), ReadPoint(in));
  WritePoint(out, eye);
  return ProjectOntoScreenPlane(eye, view.centre_x(), view.centre_y(), out);
}

// The fallback and epsilon are loaded before the view test because Project uses them even when
// has_view_ stays false.
ViewProjector::ViewProjector() : zero_(kZero.value()), epsilon_(kEpsilon.value()) {
  if (!HasCurrentView()) return;
  ViewCopy view;
  view.ReadPair();
  views::CopyViewMatrix(view.matrix_address());
  for (int i = 0; i < 12; ++i) matrix_[i] = view.matrix()[i];
  centre_[0] = view.centre_x();
  centre_[1] = view.centre_y();
  scale_ = views::GetViewScale();
  has_view_ = true;
}

KORVEND_FMA_CLONES float ViewProjector::Project(const float in[3], float out[3]) const {
  const float fallback = zero_;
  const auto row = [&](int r) {
    const float* m = matrix_ + 4 * r;
    float sum = m[0] * in[0];
    sum = std::fma(m[1], in[1], sum);
    sum = std::fma(m[2], in[2], sum);
    return sum + m[3];
  };
  // All three rows are evaluated before out is written, so in and out may be the same array.
  // Without a view the matrix is all zeros and the test below rejects whatever comes out.
  const Point eye = {row(0), row(1), row(2)};
  if (!has_view_ || std::fabs(eye.z) < epsilon_) {
    out[0] = out[1] = out[2] = fallback;
    return fallback;
  }
  const float s = scale_ / -eye.z;
  out[0] = std::fma(eye.x, s, centre_[0]);
  out[1] = std::fma(eye.y, s, centre_[1]);
  out[2] = eye.z;
  return s;
}

float ProjectEyePoint(GuestPtr<be_f32> in, GuestPtr<be_f32> out) {
  const Point eye = ReadPoint(in);
  if (!HasCurrentView() || NearZero(eye.z)) return Reject(out);
  ViewCopy view;
  view.ReadPair();
  return ProjectOntoScreenPlane(eye, view.centre_x(), view.centre_y(), out);
}

float ScreenProjectPoint(GuestPtr<be_f32> in, GuestPtr<be_f32> out) {
  GuestStackScratch local(3 * sizeof(be_f32));
  const GuestPtr<be_f32> p(local.address());
  const float s = ViewProjectPoint(in, p);
  // This catches a rejected point, but also one whose scale is merely smaller than epsilon, such
  // as a very distant one: its position becomes the fallback while its own small s is still
  // returned.
  if (NearZero(s)) {
    Reject(out);
    return s;
  }
  const Point q = ReadPoint(p);
  const float centring = kCentringFactor.value();
  WritePoint(out, {std::fma(score::GetViewWidth(), centring, q.x), std::fma(score::GetViewHeight(), centring, -q.y), q.z});
  return s;
}

// Neither the view nor the depth is tested here: every point is moved, and z passes through
// unchanged.
void ViewPointToScreen(GuestPtr<be_f32> in, GuestPtr<be_f32> out) {
  const Point q = ReadPoint(in);
  const float centring = kCentringFactor.value();
  WritePoint(out, {std::fma(score::GetViewWidth(), centring, q.x), std::fma(score::GetViewHeight(), centring, -q.y), q.z});
}

float ViewProjectSphere(GuestPtr<be_f32> out, GuestPtr<be_f32> in) {
  const float radius = in[3];
  GuestStackScratch local(6 * sizeof(be_f32));
  const GuestPtr<be_f32> centre(local.address());
  const GuestPtr<be_f32> p(local.address() + 3 * sizeof(be_f32));
  WritePoint(centre, ReadPoint(in));
  const float s = ViewProjectPoint(centre, p);
  WritePoint(out, ReadPoint(p));
  // A radius of 2 at s = 50 becomes 100. The result takes the sign of s, and a rejected centre
  // brings the radius down with it.
  out[3] = radius * s;
  return s;
}

float ViewUnprojectPoint(GuestPtr<be_f32> in, GuestPtr<be_f32> out) {
  if (!HasCurrentView()) return Reject(out);
  const Point screen = ReadPoint(in);
  ViewCopy view;
  view.ReadPair();
  const float f = views::GetViewScale();
  // A zero focal scale would send the point to infinity or NaN.
  if (NearZero(f)) return Reject(out);
  views::CopyInverseViewMatrix(view.matrix_address());
  // Undoes x = ex s + cx with s = f / -z, so t is 1 / s: for f = 500 and z = -10, t is 0.02 and an
  // offset of 100 from the centre returns to eye x = 2. Depth is not tested; z = 0 gives the eye
  // position itself.
  const float t = -(screen.z / f);
  const Point eye{(screen.x - view.centre_x()) * t, (screen.y - view.centre_y()) * t, screen.z};
  WritePoint(out, Transform(view.matrix(), eye));
  return t;
}

}  // namespace korvend::math
