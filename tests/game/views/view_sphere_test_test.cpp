// The culling tests at their boundaries, on view 0 as the view manager sets
// it up (1280 x 720, the default angle, near 1, far K_defaultFar).

#include "game/views/view_sphere_test.h"

#include "game/views/view_sphere_bounds.h"

#include "game/flow/image_constants_sequence_screens.h"
#include "game/views/image_constants_views.h"
#include "game/views/view_angle.h"
#include "generated/default/guest_thread.h"
#include "views_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace korvend::views {
namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

class ViewSphereTest : public ViewsTest {
 protected:
  uint32_t InView(float x, float y, float z, float r) { return IsSphereInView(At(x, y, z), r); }
  uint32_t InViewScaled(float x, float y, float z, float r) { return IsSphereInViewScaled(At(x, y, z), r); }

  // The centre goes into the fixture's single scratch buffer, so each call overwrites the point of
  // the one before. Use the returned pointer for one test call and do not keep it across another.
  GuestPtr<const be_f32> At(float x, float y, float z) {
    be_f32* c = scratch_.as<be_f32>();
    c[0] = x;
    c[1] = y;
    c[2] = z;
    return GuestPtr<const be_f32>(scratch_.address());
  }

  GuestStackScratch scratch_{16};
};

TEST_F(ViewSphereTest, NearAndFarBoundaries) {
  const float far = *K_defaultFar;
  // The view looks down -z, so depth is -z. A sphere stays in view while depth + r reaches near
  // and depth - r does not pass far. With near 1, depth 0.5 and r 0.25 reach only 0.75 and are
  // culled; r 0.5 reaches exactly 1 and is kept.
  struct Case {
    const char* name;
    float z, r;
    uint32_t in_view, scaled;
  } const cases[] = {
      {"centred on the eye, larger than near", 0.0f, 2.0f, 1, 1},
      {"wholly nearer than near", -0.5f, 0.25f, 0, 0},
      {"touching the near distance", -0.5f, 0.5f, 1, 1},
      {"touching the far distance", -far + 5.0f, 5.0f, 1, 1},
      {"just beyond the far distance", -far - 5.0f, 4.99f, 0, 0},
      {"NaN depth", kNan, 1.0f, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InView(0.0f, 0.0f, c.z, c.r), c.in_view);
    EXPECT_EQ(InViewScaled(0.0f, 0.0f, c.z, c.r), c.scaled);
  }
}

TEST_F(ViewSphereTest, TheLeftPlane) {
  // The left plane through the eye along x = 0, pointing right.
  be_f32* left = View(0).side_planes;
  // With the normal (1, 0, 0), d is simply x, and a sphere is culled once d < -r: x = -0.001 fails
  // with r 0 and passes with r 0.002. Just the first plane is replaced; the other three stay as
  // set up.
  left[0] = 1.0f;
  left[1] = 0.0f;
  left[2] = 0.0f;
  EXPECT_EQ(InView(0.0f, 0.0f, -10.0f, 0.0f), 1u) << "d = 0 touches the plane";
  EXPECT_EQ(InView(-0.001f, 0.0f, -10.0f, 0.0f), 0u);
  EXPECT_EQ(InView(-0.001f, 0.0f, -10.0f, 0.002f), 1u) << "a radius reaching back inside";
  // Comparisons with NaN are false, so this answer holds only while the test asks whether the
  // sphere is outside. Asking whether it is inside would cull here.
  EXPECT_EQ(InView(kNan, 0.0f, -10.0f, 0.0f), 1u) << "a NaN never culls";
}

TEST_F(ViewSphereTest, BoundsReadOnceAgreeWithTheTestForEverySphere) {
  // Four different planes, so a plane or component read into the wrong lane
  // changes some answer.
  const float planes[12] = {0.8f, 0.1f, -0.6f, -0.7f, 0.2f, -0.7f, 0.05f, 0.9f, -0.4f, 0.3f, -0.95f, -0.1f};
  for (int i = 0; i < 12; ++i) View(0).side_planes[i] = planes[i];
  // The bounds are a snapshot, so they have to be taken after the planes are written.
  const ViewSphereBounds bounds = CurrentViewSphereBounds();
  const float depths[] = {0.0f, -0.5f, -10.0f, -60.0f, -*K_defaultFar - 2.0f, kNan};
  const float radii[] = {0.0f, 0.5f, 3.0f};
  int culled = 0;
  for (float z : depths) {
    for (float r : radii) {
      // 33 steps each way over 18 pairs of depth and radius give 19602 spheres; the first
      // disagreement ends the test.
      for (float x = -40.0f; x <= 40.0f; x += 2.5f) {
        for (float y = -40.0f; y <= 40.0f; y += 2.5f) {
          const bool in_view = InView(x, y, z, r) != 0u;
          culled += in_view ? 0 : 1;
          ASSERT_EQ(IsSphereInBounds(bounds, x, y, z, r), in_view) << x << ", " << y << ", " << z << " r " << r;
        }
      }
    }
  }
  // Without a culled sphere the agreement above would say nothing about the planes.
  EXPECT_GT(culled, 0);
  Table().current = GuestPtr<ViewRecord>();
  EXPECT_TRUE(IsSphereInBounds(CurrentViewSphereBounds(), 0.0f, 0.0f, 1.0f, 0.0f)) << "no view culls nothing";
  EXPECT_EQ(InView(0.0f, 0.0f, 1.0f, 0.0f), 1u);
}

TEST_F(ViewSphereTest, TheSizeStepDropsSpheresBelowTheSmallestSize) {
  // size = K_projSizeFactor x (r x (e / z)); K_minProjSize = 1 pixel.
  const float e = View(0).proj_scale;
  const float z = -100.0f;
  const float q = e / z;
  // Rounding may leave the solved r a few floats off, so the loops nudge it one float at a time.
  // They group the product as r * q first, because another order could round differently at the
  // boundary.
  float r = *K_minProjSize / (*K_projSizeFactor * q);
  while (*K_projSizeFactor * (r * q) > *K_minProjSize) r = std::nextafter(r, 0.0f);
  while (*K_projSizeFactor * (r * q) < *K_minProjSize) r = std::nextafter(r, 1.0f);
  ASSERT_EQ(*K_projSizeFactor * (r * q), *K_minProjSize);
  const float below = std::nextafter(r, 0.0f);
  ASSERT_LT(*K_projSizeFactor * (below * q), *K_minProjSize);
  EXPECT_EQ(InViewScaled(0.0f, 0.0f, z, r), 1u) << "equal to the smallest size";
  EXPECT_EQ(InViewScaled(0.0f, 0.0f, z, below), 0u);
  EXPECT_EQ(InView(0.0f, 0.0f, z, below), 1u) << "the plain test has no size step";
}

TEST_F(ViewSphereTest, TheLoadingScreensFigurePathsLieInViewZero) {
  // The loading screen sets its angle on view 0, which stays at the origin
  // looking down -z: view space is world space.
  SetViewAngle(*flow::kGswtViewAngle);
  ViewManagerUpdate(0);
  // Indices 0, 5, 10 and 15 are the diagonal of the 4 x 4 matrix.
  for (int e = 0; e < 16; ++e) ASSERT_EQ(float{View(0).view_matrix[e]}, e % 5 == 0 ? 1.0f : 0.0f);
  for (const flow::GswtPath& path : flow::kGswtPathFill->paths) {
    // The view volume is convex, so two ends inside it put the straight line between them inside
    // too.
    for (const be_f32* p : {path.start, path.end}) {
      SCOPED_TRACE(testing::Message() << p[0] << ", " << p[1] << ", " << p[2]);
      EXPECT_EQ(InView(p[0], p[1], p[2], 0.0f), 1u);
    }
  }
}

}  // namespace
}  // namespace korvend::views
