// The game matrices built from points B and D, and point A seen at a depth.

#include "game/flow/image_constants_game_state.h"
#include "game/math/image_constants_math.h"
#include "game/scene/image_constants_scene_draw.h"
#include "game/settings/image_constants_settings.h"
#include "tests/game/flow/game_state_fixture.h"

#include <cmath>
#include <limits>

namespace korvend::flow {
namespace {

// Pins down how the shared game state turns its points into matrices and into a depth-scaled
// vector. Setters store points, ApplyGamePointCopies brings the copies into use and rebuilds the
// matrix and its inverse when the stale byte is set, and the getters hand out the results. The
// depth tests go through AtDepth, which runs the game's code, and Scaled, which computes the
// expected value from the same image constants. Matrices are read row by row, so element 7 is row
// 1, column 3.
constexpr uint32_t kMatrixAddress = 0x84767354;
// The inverse follows the matrix directly: 0x40 bytes further on, the size of 16 floats.
constexpr uint32_t kInverseAddress = 0x84767394;

Floats16 Identity() { return Read16(math::IdentityMatrix->data()); }

TEST_F(GameStateTest, AfterResetTheMatrixIsTheBase) {
  ResetGameState(GuestPtrTo(gGameState.get()));
  EXPECT_EQ(GetGameMatrix(MatrixOut()), kMatrixAddress);
  EXPECT_EQ(Read16(MatrixOut().get()), Identity());
  EXPECT_EQ(GetGameInverseMatrix(MatrixOut()), kInverseAddress);
  EXPECT_EQ(Read16(MatrixOut().get()), Identity());
}

TEST_F(GameStateTest, TheMatricesAreRebuiltFromTheCopiedPoints) {
  ResetGameState(GuestPtrTo(gGameState.get()));
  SetGamePointB(Vec(0, {3.0f, -2.0f, 10.5f}));
  SetGamePointC(Vec(1, {0.0f, 0.75f, 0.0f}));
  ApplyGamePointCopies();
  EXPECT_EQ(gGameState->matrices_stale, 0);

  const Floats16 m = Read16(gGameState->matrix.data());
  // Translation first, then the rotation about y by point D's y.
  EXPECT_EQ(m[3], 3.0f);
  EXPECT_EQ(m[7], -2.0f);
  EXPECT_EQ(m[11], 10.5f);
  EXPECT_NEAR(m[0], std::cos(0.75f), 1e-5f);
  // Only the size of the sine term is checked here, so this line does not fix the direction of the
  // rotation.
  EXPECT_NEAR(std::fabs(m[2]), std::sin(0.75f), 1e-5f);
  EXPECT_EQ(m[5], 1.0f);

  const Floats16 inv = Read16(gGameState->inverse_matrix.data());
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      // The sum is kept in double so that the check adds next to no rounding of its own. The
      // tolerance, 128 float epsilons, is about 1.5e-5.
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += static_cast<double>(m[r * 4 + k]) * inv[k * 4 + c];
      EXPECT_NEAR(sum, r == c ? 1.0 : 0.0, 8 * 16 * std::numeric_limits<float>::epsilon()) << r << "," << c;
    }
  }
}

TEST_F(GameStateTest, NothingIsRebuiltWhileTheStaleByteIsClear) {
  ResetGameState(GuestPtrTo(gGameState.get()));
  // Writing the copy directly bypasses the setter, so the stale byte stays clear: the point is
  // still taken over, but a rebuild, which would put 5 in element 3, must not replace the 42.
  gGameState->point_b_copy = GameVec3{be_f32{5.0f}, be_f32{5.0f}, be_f32{5.0f}};
  gGameState->matrix[3] = 42.0f;
  ApplyGamePointCopies();
  EXPECT_EQ(Read3(gGameState->point_b), (Floats3{5.0f, 5.0f, 5.0f}));
  EXPECT_EQ(GetGameMatrix(GuestPtr<be_f32>()), kMatrixAddress);
  EXPECT_EQ(gGameState->matrix[3], 42.0f);
  EXPECT_EQ(gGameState->inverse_matrix[3], 0.0f);
}

// Point A at the depth of an object whose height is at +8.
class PointAtDepthTest : public GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    ResetGameState(GuestPtrTo(gGameState.get()));
  }

  Floats3 AtDepth(const Floats3& point_a, float height) {
    SetGamePointA(Vec(0, point_a));
    // The height is the third float, at byte offset 8. The point, the object and the output use
    // separate slots, and the output starts at -9 so that an unwritten component shows up.
    const uint32_t object = Vec(1, {0.0f, 0.0f, height}).address();
    GetGamePointAAtDepth(object, Vec(2, {-9.0f, -9.0f, -9.0f}));
    return Read3(Vec(2));
  }

  // Results are compared exactly, so the order of the multiplications matters: regrouping them
  // could change the last bit.
  static Floats3 Scaled(const Floats3& a, float s) {
    const float xz = scene::kMirrorFactor->get();
    return {a[0] * s * xz, a[1] * s * kPointScaleY->get(), a[2] * s * xz};
  }
};

TEST_F(PointAtDepthTest, TheDepthChoosesTheScale) {
  const float start = kDepthFadeStart->get();
  const float end = kDepthFadeEnd->get();
  ASSERT_LT(start, end);
  const Floats3 a = {2.0f, 4.0f, 6.0f};  // short enough never to be clamped
  // A quarter of the way into the fade the scale lies on the sloped part, 1 - (depth - start) *
  // slope. Up to the start it is 1, and from the end on it is 0.
  const float mid = start + 0.25f * (end - start);
  const float mid_scale = 1.0f - (mid - start) * settings::kOptionFloatC->get();
  struct Case {
    float depth;
    float scale;
  };
  const Case cases[] = {{-1.0f, 1.0f}, {0.0f, 1.0f}, {start * 0.5f, 1.0f}, {start, 1.0f},
                        {mid, mid_scale},  {end, 0.0f}, {end * 3.0f, 0.0f}};
  // Depth is the negated height, so a depth of -1 means an object at height 1.
  for (const Case& c : cases) EXPECT_EQ(AtDepth(a, -c.depth), Scaled(a, c.scale)) << "depth " << c.depth;
  // A NaN height compares false everywhere: point A at full strength.
  EXPECT_EQ(AtDepth(a, std::numeric_limits<float>::quiet_NaN()), Scaled(a, 1.0f));
}

TEST_F(PointAtDepthTest, TheFadeIsOneFusedMultiplySubtract) {
  // A slope whose product rounds, at a depth where rounding it first would
  // change the last bit.
  be_f32& slope = *settings::kOptionFloatC;
  // The slope is a shared setting that TheDepthChoosesTheScale also reads, so it is put back at
  // the end.
  const be_f32 saved = slope;
  slope = 1.01f;
  const float start = kDepthFadeStart->get();
  const float depth = start + 0.0619087219f;
  // Taken from the rounded depth, not from the literal above, because adding the start can already
  // change the low bits.
  const float diff = depth - start;
  const float fused = static_cast<float>(std::fma(-static_cast<double>(diff), 1.01, 1.0));
  const float rounded_first = 1.0f - diff * 1.01f;
  // If both ways of rounding gave the same float, the comparison below could not tell them apart.
  ASSERT_NE(fused, rounded_first);
  const Floats3 a = {2.0f, 4.0f, 6.0f};
  EXPECT_EQ(AtDepth(a, -depth), Scaled(a, fused));
  slope = saved;
}

TEST_F(PointAtDepthTest, ALongVectorIsClampedToTheMaximumLength) {
  const float max_length = kPointMaxLength->get();
  const Floats3 a = {100.0f, 400.0f, -100.0f};
  const Floats3 v = Scaled(a, 1.0f);
  const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  ASSERT_GT(length, max_length);
  // Height 1 gives depth -1, before the fade, so only the clamp changes the vector. It scales all
  // three components by the maximum over the length, which keeps the direction.
  const Floats3 out = AtDepth(a, 1.0f);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(out[i], v[i] / length * max_length, 1e-5f * max_length) << i;
  const float out_length = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
  EXPECT_NEAR(out_length, max_length, 1e-5f * max_length);
}

TEST_F(PointAtDepthTest, ANullOutputIsLeftAlone) {
  SetGamePointA(Vec(0, {1.0f, 1.0f, 1.0f}));
  const auto before = Read3(Vec(2, {-9.0f, -9.0f, -9.0f}));
  GetGamePointAAtDepthEntry(Vec(1).address(), GuestPtr<be_f32>());
  EXPECT_EQ(Read3(Vec(2)), before);
  GetGamePointAAtDepthEntry(Vec(1).address(), Vec(2));
  EXPECT_EQ(Read3(Vec(2)), Scaled({1.0f, 1.0f, 1.0f}, 1.0f));
}

}  // namespace
}  // namespace korvend::flow
