// Speaker-ring panning: the pair search and the wrap-around pair, the focus
// blend, degenerate rings, constant power and the output slot order.

#include "soundengine/groups/speaker_ring.h"
#include "tests/soundengine/engine_fixture.h"

#include <array>
#include <cmath>
#include <initializer_list>

namespace korvend::soundengine::test {
namespace {

using Gains = std::array<float, kRingIndexCount>;

// Checks the eight gains that speaker-ring panning gives for an angle, from the plain pair pan
// through the focus blend to the output slots. A pair shares the sound by the cosine and sine of
// the angle's fraction of the gap between its two speakers, so the expected values can be worked
// out by hand. Pan and Focus copy the results into plain arrays, which ExpectGains compares index
// by index.
constexpr float kCos8 = 0.92387953f;  // cos (pi / 8)
constexpr float kSin8 = 0.38268343f;
constexpr float kHalfRoot = 0.70710678f;

// `count` is taken as given and not from the list, so a ring can claim more speakers than it has
// angles, as the out-of-range cases do. The angles listed must fit the array from `first` on.
SpeakerRing Ring(uint32_t count, uint32_t first, std::initializer_list<float> angles) {
  SpeakerRing ring{};
  ring.count = count;
  ring.first = first;
  uint32_t k = first;
  for (float a : angles) ring.angles[k++] = a;
  return ring;
}

// The engine's ring: surround left, front left, front right, surround right.
SpeakerRing EngineRing() { return Ring(4, 1, {-120.0f, -30.0f, 30.0f, 120.0f}); }

Gains Pan(const SpeakerRing& ring, float angle) {
  be_f32 g[kRingIndexCount];
  PanOnSpeakerRing(ring, angle, g);
  Gains out;
  for (uint32_t k = 0; k < kRingIndexCount; ++k) out[k] = g[k];
  return out;
}

Gains Focus(const SpeakerRing& ring, float angle, float focus) {
  be_f32 g[kRingIndexCount];
  PanWithFocus(ring, angle, focus, g);
  Gains out;
  for (uint32_t k = 0; k < kRingIndexCount; ++k) out[k] = g[k];
  return out;
}

// All eight entries are compared, so a stray gain outside the expected pair fails too.
void ExpectGains(const Gains& got, const Gains& want, const std::string& what) {
  for (uint32_t k = 0; k < kRingIndexCount; ++k) EXPECT_NEAR(got[k], want[k], 1e-6f) << what << " index " << k;
}

class SpeakerRingTest : public EngineTest {};

TEST_F(SpeakerRingTest, AnAngleIsPannedBetweenTheSpeakersAroundIt) {
  struct Case {
    float angle;
    Gains gains;
    const char* what;
  };
  // The wrap pair runs from 120 up to -120 + 360 = 240. 150 lies 30 / 120 = 0.25 into it, a phase
  // of 22.5 degrees, so index 4 gets the cosine and index 1 the sine; -150 counts as 210, at 0.75,
  // and swaps the two values.
  const Case cases[] = {
      {-30.0f, {0, 0, 1, 0, 0, 0, 0, 0}, "at front left: fully on it"},
      {0.0f, {0, 0, kHalfRoot, kHalfRoot, 0, 0, 0, 0}, "between the fronts"},
      {330.0f, {0, 0, 1, 0, 0, 0, 0, 0}, "a turn above front left"},
      {-390.0f, {0, 0, 1, 0, 0, 0, 0, 0}, "a turn below front left"},
      {-120.0f, {0, 1, 0, 0, 0, 0, 0, 0}, "at the first speaker"},
      {-150.0f, {0, kCos8, 0, 0, kSin8, 0, 0, 0}, "below the first: wrap-around pair"},
      {150.0f, {0, kSin8, 0, 0, kCos8, 0, 0, 0}, "above the last: wrap-around pair"},
      {180.0f, {0, kHalfRoot, 0, 0, kHalfRoot, 0, 0, 0}, "straight behind"},
      {120.0f, {0, 0, 0, 0, 1, 0, 0, 0}, "at the last speaker: the wrap pair's start"},
  };
  for (const Case& c : cases) ExpectGains(Pan(EngineRing(), c.angle), c.gains, c.what);
}

TEST_F(SpeakerRingTest, FocusBlendsThePairPanWithAnEvenSpread) {
  // Four speakers get 1 / sqrt(4) = 0.5 each, which keeps the power at 1.
  ExpectGains(Focus(EngineRing(), 0.0f, 0.0f), {0, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0}, "focus 0: even spread");
  ExpectGains(Focus(EngineRing(), -30.0f, 1.0f), {0, 0, 1, 0, 0, 0, 0, 0}, "focus 1: pure pan");
  ExpectGains(Focus(EngineRing(), -30.0f, 3.0f), {0, 0, 1, 0, 0, 0, 0, 0}, "focus above 1");
  // -0.5 turns -30 to 150: half the pan of 150 plus half the spread.
  ExpectGains(Focus(EngineRing(), -30.0f, -0.5f), {0, 0.5f * kSin8 + 0.25f, 0.25f, 0.25f, 0.5f * kCos8 + 0.25f, 0, 0, 0},
              "focus -0.5");
  // Focus is limited to -1, where none of the spread is left.
  ExpectGains(Focus(EngineRing(), -30.0f, -4.0f), Pan(EngineRing(), 150.0f), "focus below -1: pure opposite pan");
}

TEST_F(SpeakerRingTest, DegenerateRings) {
  // One speaker: the wrap pair with itself over a full period; the sine
  // gain is the one that stays.
  const SpeakerRing one = Ring(1, 0, {10.0f});
  ExpectGains(Pan(one, 10.0f), {0, 0, 0, 0, 0, 0, 0, 0}, "one speaker, at it");
  // 90 / 360 = 0.25 of the period gives the sine of 22.5 degrees; at the speaker itself the
  // fraction is 0, and so is the sine.
  ExpectGains(Pan(one, 100.0f), {kSin8, 0, 0, 0, 0, 0, 0, 0}, "one speaker, a quarter turn away");
  ExpectGains(Focus(one, 100.0f, 0.0f), {1, 0, 0, 0, 0, 0, 0, 0}, "one speaker, even spread");
  const Gains zeros{};
  // The first two rings would end at index 8; the third has no speakers at all.
  for (const SpeakerRing& ring : {Ring(4, 5, {}), Ring(8, 1, {}), Ring(0, 0, {})}) {
    ExpectGains(Pan(ring, 0.0f), zeros, "a ring past index 7");
    ExpectGains(Focus(ring, 0.0f, 0.0f), zeros, "a ring past index 7, spread");
  }
}

// Holds at full focus, where the squares of a cosine and a sine add up to 1. The blend is linear
// in gain, so partial focus does not keep it: the gains of the -0.5 case above sum to a power of
// about 0.83.
TEST_F(SpeakerRingTest, FullFocusKeepsConstantPowerAllAround) {
  for (int degrees = -180; degrees <= 180; ++degrees) {
    const Gains g = Focus(EngineRing(), static_cast<float>(degrees), 1.0f);
    double power = 0.0;
    for (float v : g) power += double{v} * v;
    ASSERT_NEAR(power, 1.0, 1e-6) << degrees << " degrees";
  }
}

TEST_F(SpeakerRingTest, OutputSlotsTakeTheRingIndexesInTheEngineOrder) {
  // Six speakers from index 0: an angle at speaker k puts all on index k.
  const SpeakerRing six = Ring(6, 0, {-150.0f, -90.0f, -30.0f, 30.0f, 90.0f, 150.0f});
  const uint32_t slotOfIndex[] = {6, 2, 0, 1, 3, 7};
  for (uint32_t k = 0; k < 6; ++k) {
    be_f32 out[kRingIndexCount];
    PanToOutputPlanes(six, six.angles[k], 1.0f, out);
    for (uint32_t slot = 0; slot < kRingIndexCount; ++slot) {
      EXPECT_NEAR(float{out[slot]}, slot == slotOfIndex[k] ? 1.0f : 0.0f, 1e-6f) << "index " << k << " slot " << slot;
    }
  }
  // Slots 4 and 5 stay zero even where every ring index has a gain.
  be_f32 out[kRingIndexCount];
  // Focus 0 gives each of the eight indexes sqrt(1 / 8), so slot 0, fed by index 2, shows that
  // value.
  PanToOutputPlanes(Ring(8, 0, {-180, -135, -90, -45, 0, 45, 90, 135}), 0.0f, 0.0f, out);
  EXPECT_EQ(float{out[4]}, 0.0f);
  EXPECT_EQ(float{out[5]}, 0.0f);
  EXPECT_NEAR(float{out[0]}, std::sqrt(0.125f), 1e-6f);
}

}  // namespace
}  // namespace korvend::soundengine::test
