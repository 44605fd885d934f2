#include "game/math/overlap_tests.h"

#include "guest_floats.h"

#include <limits>

namespace korvend::math {
namespace {

using OverlapTest = GuestFloatsTest;

GuestPtr<Sphere> SphereAt(float x, float y, float z, float radius) {
  return GuestPtr<Sphere>(GuestFloatsTest::Floats({x, y, z, radius}).address());
}

TEST_F(OverlapTest, SpheresOverlapWhenTouchingAndOnNaN) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    float x, y, z, radius;  // the second sphere; the first is at the origin with radius 1
    int32_t expected;
  };
  const Case cases[] = {
      {"apart", 3, 0, 0, 1, 0},
      {"touching", 2, 0, 0, 1, 1},
      {"inside", 0.5f, 0, 0, 0.1f, 1},
      {"a NaN coordinate", kNaN, 0, 0, 1, 1},
      // d² = 1 + (4096² + 1) rounds to 2^24 = (1 + 4095)²: touching. Summed
      // in another order it would be 2^24 + 2 and apart.
      {"order of the sum", 4096, 1, 1, 4095, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpheresOverlap(SphereAt(0, 0, 0, 1), SphereAt(c.x, c.y, c.z, c.radius)), c.expected) << c.what;
  }
  EXPECT_EQ(SpheresOverlap(GuestPtr<Sphere>(), SphereAt(0, 0, 0, 1)), 0);
  EXPECT_EQ(SpheresOverlap(SphereAt(0, 0, 0, 1), GuestPtr<Sphere>()), 0);
}

TEST_F(OverlapTest, SphereSegmentOverlapIsStrictAndTestsTheInterior) {
  struct Case {
    const char* what;
    float p0[3];
    float p1[3];
    float sx, sy, sz;  // the sphere's centre; radii 2 (sphere) and 1 (capsule)
    int32_t expected;
  };
  const Case cases[] = {
      {"interior crossing, ends far", {-10, 0, 0}, {10, 0, 0}, 0, 2.5f, 0, 1},
      {"touching the interior", {-10, 0, 0}, {10, 0, 0}, 0, 3, 0, 0},
      {"near the second end", {-10, 0, 0}, {10, 0, 0}, 12, 0, 0, 1},
      {"touching the second end", {-10, 0, 0}, {10, 0, 0}, 13, 0, 0, 0},
      {"near the first end", {-10, 0, 0}, {10, 0, 0}, -12, 0, 0, 1},
      {"beyond the first end", {-10, 0, 0}, {10, 0, 0}, -14, 0, 0, 0},
      // The ends lie within the epsilon: the first end, 9e-7 nearer, is not tested.
      {"zero length", {0, 0, 9e-7f}, {0, 0, 0}, 0, 0, 3, 0},
  };
  for (const Case& c : cases) {
    GuestPtr<be_f32> capsule = Floats({c.p0[0], c.p0[1], c.p0[2], 1, c.p1[0], c.p1[1], c.p1[2]});
    EXPECT_EQ(SphereSegmentOverlap(SphereAt(c.sx, c.sy, c.sz, 2), GuestPtr<Capsule>(capsule.address())), c.expected)
        << c.what;
  }
  EXPECT_EQ(SphereSegmentOverlap(GuestPtr<Sphere>(), GuestPtr<Capsule>(Room(28))), 0);
  EXPECT_EQ(SphereSegmentOverlap(SphereAt(0, 0, 0, 1), GuestPtr<Capsule>()), 0);
}

}  // namespace
}  // namespace korvend::math
