// The view projections (and the projector that reads the view once) against
// a reference that rounds each fused step once,
// in the documented order, the eye-plane and no-view
// fallbacks, the round trip through the second matrix, interpolation, axis
// lengths and the scaled conversion.

#include "game/math/view_projection.h"

#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/math/scaled_int.h"
#include "game/math/vector_helpers.h"
#include "game/views/view_table.h"
#include "game/views/view_values.h"
#include "game/score/view_settings.h"
#include "guest_floats.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace korvend::math {
namespace {

using Vec = std::array<float, 3>;
using Matrix = std::array<float, 16>;

// One rounding of a b + c.
float Fused(float a, float b, float c) { return std::fma(a, b, c); }

// The first product is rounded on its own, the next two are fused on, and the translation is a
// plain addition, which takes the point's w as 1. Another order could change the last bit, and the
// exact comparisons would then fail.
float RefRow(const float* row, const Vec& p) {
  float sum = row[0] * p[0];
  sum = Fused(row[1], p[1], sum);
  sum = Fused(row[2], p[2], sum);
  return sum + row[3];
}

// Elements 12 to 15 are not read, so the random values a test puts in the fourth row have no
// effect.
Vec RefTransform(const Matrix& m, const Vec& p) { return {RefRow(&m[0], p), RefRow(&m[4], p), RefRow(&m[8], p)}; }

// Host-side values for a view record. Nothing requires second to be the inverse of first: the
// bit-for-bit test fills both with unrelated random numbers.
struct View {
  Matrix first{}, second{};
  float scale = 0, cx = 0, cy = 0;
};

class ViewProjectionTest : public GuestFloatsTest {
 protected:
  void SetUp() override {
    GuestFloatsTest::SetUp();
    score::SetViewSize(1280.0f, 720.0f);
  }
  // The view table is global, so a record left current here would reach later tests that expect no
  // view.
  void TearDown() override { views::gViewTable->current = GuestPtr<views::ViewRecord>(); }

  // Writes just the two matrices, the scale and the centre pair, then makes the record current.
  // The values are copied, so changing v afterwards has no effect until the next call.
  static void MakeCurrent(const View& v) {
    GuestPtr<views::ViewRecord> record(Room(sizeof(views::ViewRecord)));
    for (int i = 0; i < 16; ++i) {
      record->view_matrix[i] = v.first[i];
      record->inverse_view_matrix[i] = v.second[i];
    }
    record->proj_scale = v.scale;
    record->centre_pixels[0] = v.cx;
    record->centre_pixels[1] = v.cy;
    views::gViewTable->current = record;
  }

  static GuestPtr<be_f32> Put(const Vec& v, float w = 0.0f) { return Floats({v[0], v[1], v[2], w}); }
  // Sevens match none of the fallback results, so a zero read back proves that the function wrote
  // it.
  static GuestPtr<be_f32> Filled() { return Floats({7, 7, 7, 7}); }
  static Vec Read(GuestPtr<be_f32> p) { return {p[0], p[1], p[2]}; }
};

// A turn of 90 degrees about y with a translation, and its exact inverse.
View TurnedView() {
  // Maps world (x, y, z) to eye (z + 5, y - 2, -x - 30). The whole-number entries keep worked
  // examples exact.
  View v;
  v.first = {0, 0, 1, 5, 0, 1, 0, -2, -1, 0, 0, -30, 0, 0, 0, 1};
  v.second = {0, 0, -1, -30, 0, 1, 0, 2, 1, 0, 0, -5, 0, 0, 0, 1};
  v.scale = 640.0f;
  v.cx = 12.0f;
  v.cy = -8.0f;
  return v;
}

TEST_F(ViewProjectionTest, ProjectionsMatchTheFusedReferenceBitForBit) {
  std::mt19937 random(25);
  std::uniform_real_distribution<float> element(-4.0f, 4.0f), coordinate(-50.0f, 50.0f);
  View v;
  for (float& e : v.first) e = element(random);
  for (float& e : v.second) e = element(random);
  v.scale = 611.3f;
  v.cx = 3.7f;
  v.cy = -1.9f;
  MakeCurrent(v);
  int fused_differs = 0;
  for (int i = 0; i < 200; ++i) {
    const Vec in{coordinate(random), coordinate(random), coordinate(random)};
    const float radius = coordinate(random);
    const Vec eye = RefTransform(v.first, in);
    // Points in front of the eye have negative eye z, which makes s positive. The random points
    // also fall behind it, where s is negative and the projection still has to match.
    const float s = v.scale / -eye[2];
    const Vec projected{Fused(eye[0], s, v.cx), Fused(eye[1], s, v.cy), eye[2]};
    // Counts the points where rounding the product before adding the centre gives another x. This
    // needs the compiler to keep the two roundings apart; if it fused this expression too, the
    // count would stay 0.
    fused_differs += projected[0] != eye[0] * s + v.cx;

    GuestPtr<be_f32> out = Filled();
    ViewTransformPoint(Put(in), out);
    ASSERT_EQ(Read(out), eye) << i;
    ASSERT_EQ(ViewProjectPoint(Put(in), out), s) << i;
    ASSERT_EQ(Read(out), projected) << i;
    {
      const ViewProjector projector;
      float q[3];
      ASSERT_EQ(projector.Project(in.data(), q), s) << i;
      ASSERT_EQ((Vec{q[0], q[1], q[2]}), projected) << "the view read once projects alike " << i;
    }
    ASSERT_EQ(ProjectEyePoint(Put(eye), out), s) << i;
    ASSERT_EQ(Read(out), projected) << i;
    ASSERT_EQ(ScreenProjectPoint(Put(in), out), s) << i;
    // The projected y is negated before half the height is added, because screen y runs downwards.
    ASSERT_EQ(Read(out), (Vec{Fused(1280.0f, 0.5f, projected[0]), Fused(720.0f, 0.5f, -projected[1]), eye[2]})) << i;
    // Input and output share one address, so the radius in the fourth float has to survive until
    // it is scaled.
    GuestPtr<be_f32> sphere = Put(in, radius);
    ASSERT_EQ(ViewProjectSphere(sphere, sphere), s) << i;
    ASSERT_EQ(Read(sphere), projected) << i;
    ASSERT_EQ(float(sphere[3]), radius * s) << i;

    const Vec screen{coordinate(random), coordinate(random), coordinate(random)};
    // The reciprocal of the projection's factor: s = scale / -z, so 1 / s = -(z / scale).
    const float t = -(screen[2] / v.scale);
    // The screen z is already the eye z and goes into the transform unscaled. Since second is not
    // the inverse of first here, this checks the arithmetic and not a round trip.
    const Vec back = RefTransform(v.second, {(screen[0] - v.cx) * t, (screen[1] - v.cy) * t, screen[2]});
    ASSERT_EQ(ViewUnprojectPoint(Put(screen), out), t) << i;
    ASSERT_EQ(Read(out), back) << i;
  }
  EXPECT_GT(fused_differs, 0) << "the points should tell a fused step from a rounded one";
}

TEST_F(ViewProjectionTest, PointsOnTheEyePlaneOrWithoutAViewGiveTheFallback) {
  const View v = TurnedView();
  struct Case {
    const char* name;
    bool view;
    Vec in;  // world; the view's eye z is -x - 30
  };
  // The first point gives eye z = 30 - 30 = 0. The second would have eye z = 20 - 30 = -10 and
  // project normally, so just the absent view can cause its fallback.
  const Case cases[] = {
      {"eye z exactly 0", true, {-30, 4, 5}},
      {"no current view", false, {-20, 4, -5}},
  };
  for (const Case& c : cases) {
    // The previous case may have left a view current, so each case starts by clearing it.
    views::gViewTable->current = GuestPtr<views::ViewRecord>();
    if (c.view) MakeCurrent(v);
    GuestPtr<be_f32> out = Filled();
    EXPECT_EQ(ViewProjectPoint(Put(c.in), out), 0.0f) << c.name;
    EXPECT_EQ(Read(out), (Vec{0, 0, 0})) << c.name;
    out = Filled();
    EXPECT_EQ(ScreenProjectPoint(Put(c.in), out), 0.0f) << c.name;
    EXPECT_EQ(Read(out), (Vec{0, 0, 0})) << c.name;
    GuestPtr<be_f32> sphere = Put(c.in, 3.0f);
    EXPECT_EQ(ViewProjectSphere(sphere, sphere), 0.0f) << c.name;
    EXPECT_EQ(Read(sphere), (Vec{0, 0, 0})) << c.name;
    EXPECT_EQ(float(sphere[3]), 0.0f) << c.name;
    float q[3] = {7, 7, 7};
    EXPECT_EQ(ViewProjector().Project(c.in.data(), q), 0.0f) << c.name;
    EXPECT_EQ((Vec{q[0], q[1], q[2]}), (Vec{0, 0, 0})) << c.name;
  }
  MakeCurrent(v);
  GuestPtr<be_f32> out = Filled();
  // These two values bracket the epsilon: 5e-7 counts as on the eye plane, while 2e-6 is still
  // divided by and gives a factor of about 3.2e8. The test is on magnitude, since the first z is
  // positive and the second negative.
  EXPECT_EQ(ProjectEyePoint(Put({1, 2, 5e-7f}), out), 0.0f) << "eye z within the epsilon";
  EXPECT_EQ(Read(out), (Vec{0, 0, 0}));
  EXPECT_EQ(ProjectEyePoint(Put({1, 2, -2e-6f}), out), 640.0f / 2e-6f) << "just beyond it";
  views::gViewTable->current = GuestPtr<views::ViewRecord>();
  out = Filled();
  EXPECT_EQ(ProjectEyePoint(Put({1, 2, -3}), out), 0.0f) << "no current view";
  EXPECT_EQ(Read(out), (Vec{0, 0, 0}));
  EXPECT_EQ(ViewUnprojectPoint(Put({1, 2, -3}), out), 0.0f) << "no current view";
  ViewTransformPoint(Put({1, 2, -3}), out);
  EXPECT_EQ(Read(out), (Vec{0, 0, 0})) << "no current view";
}

TEST_F(ViewProjectionTest, StraightAheadLandsOnTheCentrePairAndTheScreenAddsHalfTheView) {
  MakeCurrent(TurnedView());
  // World (-20, 2, -5): eye (0, 0, -10).
  GuestPtr<be_f32> out = Filled();
  // The factor is 640 / 10 = 64, but eye x and y are 0, so the point lands on the centre pair (12,
  // -8) whatever the factor.
  EXPECT_EQ(ViewProjectPoint(Put({-20, 2, -5}), out), 64.0f);
  EXPECT_EQ(Read(out), (Vec{12, -8, -10}));
  EXPECT_EQ(ScreenProjectPoint(Put({-20, 2, -5}), out), 64.0f);
  EXPECT_EQ(Read(out), (Vec{640 + 12, 360 + 8, -10}));
}

TEST_F(ViewProjectionTest, UnprojectingAProjectedPointGivesTheWorldPointBack) {
  MakeCurrent(TurnedView());
  for (const Vec& world : {Vec{17, -3, 9}, Vec{31.5f, 40, -80}, Vec{-6, 0.25f, 2}}) {
    GuestPtr<be_f32> p = Filled();
    ViewProjectPoint(Put(world), p);
    GuestPtr<be_f32> back = Filled();
    ViewUnprojectPoint(p, back);
    // The tolerance grows with the coordinate but never falls below 1e-4: for -80 it is 81 x 1e-4
    // = 0.0081.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(float(back[i]), world[i], 1e-4f * (1 + std::fabs(world[i])));
  }
  GuestPtr<be_f32> out = Filled();
  // Here t = -(0 / 640), so the offsets 100 - 12 and 50 + 8 are multiplied by zero and drop out.
  // The comparison accepts zero of either sign.
  EXPECT_EQ(ViewUnprojectPoint(Put({100, 50, 0}), out), -0.0f);
  EXPECT_EQ(Read(out), (Vec{-30, 2, -5})) << "eye z 0 gives the second matrix's translation";
}

TEST_F(ViewProjectionTest, AZeroFocalScaleUnprojectsToTheFallback) {
  View v = TurnedView();
  // Unprojecting divides eye z by the scale. The rest of the view is valid, so the zero scale
  // alone brings on the fallback.
  v.scale = 0.0f;
  MakeCurrent(v);
  GuestPtr<be_f32> out = Filled();
  EXPECT_EQ(ViewUnprojectPoint(Put({10, 20, -5}), out), 0.0f);
  EXPECT_EQ(Read(out), (Vec{0, 0, 0}));
}

TEST_F(ViewProjectionTest, LerpEndsOnItsInputsAndMayWriteOverThem) {
  GuestPtr<be_f32> a = Floats({1.5f, -2, 1e7f});
  GuestPtr<be_f32> b = Floats({-3, 8, 0.1f});
  GuestPtr<be_f32> out = Filled();
  Vec3Lerp(out, a, b, 0.0f);
  EXPECT_EQ(Read(out), Read(a));
  Vec3Lerp(out, a, b, 0.5f);
  EXPECT_EQ(Read(out), (Vec{-0.75f, 3, Fused(0.1f - 1e7f, 0.5f, 1e7f)}));
  // Writing over a is allowed, so each component of a has to be read before it is replaced.
  Vec3Lerp(a, a, b, 1.0f);
  // At t = 1 the third component is 0 and not 0.1: floats near 1e7 are 1 apart, so 0.1 - 1e7
  // rounds to -1e7 before a is added back.
  EXPECT_EQ(Read(a), (Vec{-3, 8, Fused(0.1f - 1e7f, 1.0f, 1e7f)}));
  // One rounding: (2^-12 + 1) t with t = 1 + 2^-12 does not round twice.
  GuestPtr<be_f32> c = Floats({-1, 0, 0});
  GuestPtr<be_f32> d = Floats({0x1p-12f, 0, 0});
  Vec3Lerp(out, c, d, 1 + 0x1p-12f);
  EXPECT_EQ(float(out[0]), Fused(1 + 0x1p-12f, 1 + 0x1p-12f, -1));
  // The exact product is 1 + 2^-11 + 2^-24. Rounded by itself it loses the last term and leaves
  // 2^-11, while the fused step keeps 2^-11 + 2^-24.
  EXPECT_NE(float(out[0]), (1 + 0x1p-12f) * (1 + 0x1p-12f) - 1);
}

TEST_F(ViewProjectionTest, AxisLengthsOfAMatrixOrOfTheStackTop) {
  // The lengths are those of the columns: (0, 2, 0), (3, 0, 0) and (0, 0, 4) give 2, 3, 4, where
  // rows would give 3, 2, 4. The translation 7, 8, 9 must not enter.
  GuestPtr<be_f32> m = Floats({0, 3, 0, 7, 2, 0, 0, 8, 0, 0, 4, 9, 0, 0, 0, 1});
  GuestPtr<be_f32> out = Filled();
  GetTopMatrixAxisLengths(out, m);
  EXPECT_EQ(Read(out), (Vec{2, 3, 4}));
  ConstructMatrixStack();
  MatrixLoadIdentity();
  MatrixScale(5, 6, 0.5f);
  GetTopMatrixAxisLengths(out, MatrixPtr());
  EXPECT_EQ(Read(out), (Vec{5, 6, 0.5f}));
}

TEST(ScaleFloatToIntTest, TruncatesTowardZeroAndSaturates) {
  struct Case {
    float x;
    int32_t expected;
  };
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  // The limit applies after scaling by 60: 4e7 fits an int32_t, but 2.4e9 does not, so it
  // saturates. NaN gives INT32_MIN, and -0.01 x 60 = -0.6 truncates to 0.
  const Case cases[] = {
      {2.9f, 174},  // 2.9f x 60 rounds to 174
      {-2.9f, -174},  {1.99f, 119},     {-1.99f, -119}, {-0.01f, 0}, {0.0f, 0},
      {kNaN, INT32_MIN}, {1e30f, INT32_MAX}, {-1e30f, INT32_MIN}, {4e7f, INT32_MAX}, {-4e7f, INT32_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(ScaleFloatToInt(c.x), c.expected) << c.x;
}

}  // namespace
}  // namespace korvend::math
