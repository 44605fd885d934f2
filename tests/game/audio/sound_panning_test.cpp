// The four-output pan law: which pair each angle pans (the sector ends
// belong to the sector below them), wrapping, the clamps of the pan position
// and the distance, the listener's own position, a few directions, and
// constant power around circles of several radii.

#include "game/audio/sound_panning.h"
#include "generated/default/guest_thread.h"
#include "tests/game/audio/audio_fixture.h"

#include <array>
#include <cmath>
#include <limits>

namespace korvend::audio {
namespace {

using Gains = std::array<float, 4>;

class SoundPanningTest : public AudioFixture {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    AudioFixture::SetUp();
    for (uint32_t k = 0; k < 4; ++k) out_.as<be_f32>()[k] = 9.0f;  // every output must be written
  }
  GuestPtr<be_f32> Out(uint32_t k) const { return GuestPtr<be_f32>(out_.address() + 4 * k); }
  Gains Read() const {
    Gains g{};
    for (uint32_t k = 0; k < 4; ++k) g[k] = out_.as<be_f32>()[k];
    return g;
  }
  Gains Quad(float angle) {
    PanQuadGains(angle, Out(0), Out(1), Out(2), Out(3));
    return Read();
  }
  Gains Blend(float angle, float distance) {
    BlendQuadGains(angle, distance, Out(0), Out(1), Out(2), Out(3));
    return Read();
  }
  Gains FromPosition(float x, float y) {
    PanQuadFromPosition(x, y, Out(0), Out(1), Out(2), Out(3));
    return Read();
  }
  std::array<float, 2> Pair(float position) {
    PanPairGains(position, Out(0), Out(1));
    return {float{out_.as<be_f32>()[0]}, float{out_.as<be_f32>()[1]}};
  }
  static void ExpectNear(const Gains& got, const Gains& want, const char* what) {
    for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(got[k], want[k], 1e-6f) << what << " out" << k;
  }

  GuestStackScratch out_{16};
};

constexpr float kHalf = 0.70710678f;

TEST_F(SoundPanningTest, EachSectorEndBelongsToTheSectorBelowIt) {
  // A sector writes its pair, even where a gain rounds to almost zero; the
  // outputs it does not pan stay exactly zero. So the outputs that are not
  // exactly zero name the sector that panned.
  struct Case {
    float angle;
    std::array<bool, 4> written;
    Gains gains;
  };
  const Case cases[] = {
      {-180.0f, {false, false, true, true}, {0, 0, kHalf, kHalf}},  // start of the rear crossfade
      {-120.0f, {false, false, true, true}, {0, 0, 1, 0}},          // rear left, end of the crossfade
      {-30.0f, {true, false, true, false}, {1, 0, 0, 0}},           // front left, end of the left side
      {0.0f, {true, true, false, false}, {kHalf, kHalf, 0, 0}},
      {30.0f, {true, true, false, false}, {0, 1, 0, 0}},   // front right, end of the front
      {120.0f, {false, true, false, true}, {0, 0, 0, 1}},  // rear right, end of the right side
      {180.0f, {false, false, true, true}, {0, 0, kHalf, kHalf}},
      {-90.0f, {true, false, true, false}, {0.5f, 0, 0.8660254f, 0}},
      {90.0f, {false, true, false, true}, {0, 0.5f, 0, 0.8660254f}},
  };
  for (const Case& c : cases) {
    const Gains g = Quad(c.angle);
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(g[k] != 0.0f, c.written[k]) << "angle " << c.angle << " out" << k;
    ExpectNear(g, c.gains, "sector gains");
  }
}

TEST_F(SoundPanningTest, AnglesSeveralTurnsOutAreWrappedAndNaNLeavesAllFourAtZero) {
  for (const float angle : {-150.0f, -60.0f, 10.0f, 100.0f, 170.0f}) {
    const Gains base = Quad(angle);
    for (const float turns : {-3.0f, -1.0f, 2.0f, 5.0f}) {
      const Gains wrapped = Quad(angle + 360.0f * turns);
      ExpectNear(wrapped, base, "wrapped");
    }
  }
  EXPECT_EQ(Quad(std::numeric_limits<float>::quiet_NaN()), (Gains{0, 0, 0, 0}));
  for (float angle = -720.0f; angle <= 720.0f; angle += 3.5f) {
    const Gains g = Quad(angle);
    int zeros = 0;
    for (const float v : g) zeros += v == 0.0f ? 1 : 0;
    EXPECT_GE(zeros, 2) << "angle " << angle;
  }
}

TEST_F(SoundPanningTest, PanPositionsOutsideTheRangeGiveTheNearerClampsGains) {
  EXPECT_EQ(Pair(500.0f), Pair(90.0f));
  EXPECT_EQ(Pair(-500.0f), Pair(-90.0f));
  EXPECT_EQ(Pair(-90.0f), (std::array<float, 2>{1.0f, 0.0f}));
  const std::array<float, 2> mid = Pair(0.0f);
  EXPECT_NEAR(mid[0], kHalf, 1e-6f);
  EXPECT_NEAR(mid[1], kHalf, 1e-6f);
}

TEST_F(SoundPanningTest, DistancesPastTheEndsTakeTheEndsWeightsAndFarSoundsAreTheirOwnGains) {
  for (const float angle : {-100.0f, 0.0f, 45.0f, 175.0f}) {
    EXPECT_EQ(Blend(angle, 7.0f), Blend(angle, 1.0f));
    EXPECT_EQ(Blend(angle, -4.0f), Blend(angle, -1.0f));
    EXPECT_EQ(Blend(angle, 1.0f), Quad(angle)) << "at the far end the opposite direction adds nothing";
  }
  // At the listener both directions count the same: straight ahead feeds the
  // rears as much as the fronts.
  ExpectNear(Blend(0.0f, 0.0f), {0.5f, 0.5f, 0.5f, 0.5f}, "at distance 0");
}

TEST_F(SoundPanningTest, PositionsBecomeAnglesFromAheadTowardsTheRight) {
  ExpectNear(FromPosition(0.0f, 0.0f), {0.5f, 0.5f, 0.5f, 0.5f}, "the listener's own position");
  ExpectNear(FromPosition(0.0f, 0.0f), Blend(0.0f, 0.0f), "angle 0 at distance 0");
  ExpectNear(FromPosition(0.0f, 3.0f), {kHalf, kHalf, 0, 0}, "ahead");
  ExpectNear(FromPosition(0.0f, -3.0f), {0, 0, kHalf, kHalf}, "behind");
  ExpectNear(FromPosition(2.0f, 0.0f), {0, 0.5f, 0, 0.8660254f}, "right");
  ExpectNear(FromPosition(-2.0f, 0.0f), {0.5f, 0, 0.8660254f, 0}, "left");
}

TEST_F(SoundPanningTest, TheFourGainsKeepConstantPowerAroundCircles) {
  for (const float radius : {0.0625f, 0.25f, 0.5f, 0.9f, 1.0f, 4.0f}) {
    for (int step = 0; step < 360; step += 5) {
      const double theta = step * 3.14159265358979 / 180.0;
      const Gains g = FromPosition(static_cast<float>(radius * std::sin(theta)),
                                   static_cast<float>(radius * std::cos(theta)));
      float power = 0.0f;
      for (const float v : g) power += v * v;
      EXPECT_NEAR(power, 1.0f, 1e-5f) << "radius " << radius << " at " << step << " degrees";
    }
  }
}

}  // namespace
}  // namespace korvend::audio
