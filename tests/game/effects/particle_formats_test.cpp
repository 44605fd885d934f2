// Particle formats 2 to 5: the colour switch by phase, the wobble vectors
// and their steps, the delayed start, flash, bounce and trail fade of
// format 4, and format 5's frames, spin, resting velocity and drag.

#include "game/effects/image_constants_particles.h"
#include "game/effects/particle_formats.h"
#include "game/math/random_numbers.h"
#include "tests/game/effects/instance_record_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korvend::effects::test {
namespace {

using namespace definition;

// Runs the init and update functions of particle formats 2 to 5 on a scratch particle, with
// definition words set by byte offset because each format lays out its own fields there. Tests set
// the inputs, call the format's init, then choose an age and call its update. Where a format draws
// random numbers, the test seeds the generator, makes the same draws itself, and seeds it again
// before the call, so its expected values hold only while the order of draws stays the same.
constexpr float kLife = 40.0f;

class ParticleFormatsTest : public InstanceRecordFixture {
 protected:
  void SetUp() override {
    InstanceRecordFixture::SetUp();
    SetFloat(kParticleLife, kLife);
    particle_ = Scratch(20);
    // Two different scales, so a size taken from the wrong one shows up.
    P().owner_scale[0] = 2.0f;
    P().owner_scale[1] = 3.0f;
  }
  Particle& P() const { return *GuestRecord<Particle>(particle_); }
  // Writes consecutive four-byte floats from the given byte offset on.
  void SetFloats(uint32_t offset, std::initializer_list<float> values) {
    for (float v : values) {
      SetFloat(offset, v);
      offset += 4;
    }
  }
  void SetVelocity(float x, float y, float z) {
    Floats(2)[0] = x;
    Floats(2)[1] = y;
    Floats(2)[2] = z;
  }
  // The updates work from remaining life, so an age is stored as kLife minus the age. A negative
  // age gives more life than kLife.
  void SetAge(float age) const { P().life = kLife - age; }

  uint32_t particle_ = 0;
};

// Format 2: colour A + offset, then B + offset, then kept; alpha by the factor.
TEST_F(ParticleFormatsTest, FormatTwoSwitchesItsColourByPhase) {
  SetFloats(104, {5.0f, 100.0f});
  SetFloats(112, {0.1f, 0.2f, 0.3f, 0.4f});
  SetFloats(128, {0.5f, 0.6f, 0.7f, 0.8f});
  SetFloats(144, {0.01f, 0.02f, 0.03f, 0.04f});
  SetFloats(160, {10.0f, 20.0f, 30.0f});
  // The factor of 0.5 halves the alpha of 100 to 50, and the fourth colour word is 0.4 + 0.04 =
  // 0.44.
  InitParticleType2(particle_, Scratch(1), Scratch(2), Definition(), 0.5f);
  EXPECT_EQ(P().size, 5.0f) << "no size flag: exactly the base size";
  EXPECT_EQ(P().alpha, 50.0f);
  EXPECT_EQ(P().rotation, 0.0f);
  EXPECT_FLOAT_EQ(P().colour[3], 0.44f);
  struct Case {
    float age;
    float red;
  };
  for (const Case& c : {Case{5.0f, 0.11f}, Case{15.0f, 0.51f}, Case{25.0f, 0.51f}, Case{35.0f, 0.51f}}) {
    // The red of colour B plus its offset, 0.5 + 0.01. Age 5 must replace it with 0.1 + 0.01 =
    // 0.11, while ages 25 and 35 must leave it.
    P().colour[0] = 0.51f;
    SetAge(c.age);
    UpdateParticleType2(particle_, Definition());
    EXPECT_FLOAT_EQ(P().colour[0], c.red) << "age " << c.age;
  }
  InitParticleType2(particle_, Scratch(1), Scratch(2), Definition(), 0.0f);
  EXPECT_EQ(P().alpha, 0.0f) << "a factor of zero starts transparent";
}

// Format 3: b drawn before a, each vector normalised; the steps restart
// from the seed, a negative float's step times the lower jitter bound.
TEST_F(ParticleFormatsTest, FormatThreeWobbleVectorsAndSteps) {
  // The top bit turns the wobble on; the next test sets all the other bits and gets none.
  SetWord(104, 0x80000000u);
  SetFloats(108, {4.0f, 80.0f});
  SetFloat(160, 2.0f);
  crt::srand(11);
  float drawn[8];
  for (float& f : drawn) f = math::RandomFloatRange(*kEffectLowerJitter, 1.0f);
  crt::srand(11);
  InitParticleType3(particle_, Scratch(1), Scratch(2), Definition(), 1.0f);
  EXPECT_EQ(P().size, 4.0f);
  for (int32_t v = 0; v < 4; ++v) {
    // Each pair is drawn second component first, so swapping the two draws in the init would fail
    // here.
    const float b = drawn[2 * v], a = drawn[2 * v + 1];
    const float length = std::sqrt(a * a + b * b);
    EXPECT_FLOAT_EQ(P().wobble[2 * v], a / length) << v;
    EXPECT_FLOAT_EQ(P().wobble[2 * v + 1], b / length) << v;
  }
  // A second particle stepped in another pass gets the same steps.
  const uint32_t other = Scratch(24);
  GuestRecord<Particle>(other)->flags = 0u;
  crt::srand(3);
  InitParticleType3(other, Scratch(1), Scratch(2), Definition(), 1.0f);
  float before[8], other_before[8];
  // Taken before the updates, because the sign of the old value decides how its step is scaled.
  for (int32_t k = 0; k < 8; ++k) {
    before[k] = P().wobble[k];
    other_before[k] = GuestRecord<Particle>(other)->wobble[k];
  }
  UpdateParticleType3(particle_, Definition(), Definition(), 0.0f);
  // Moves the generator on between the two updates. Their steps can still agree only if each
  // update seeds it again.
  math::RandomUnitFloat();
  UpdateParticleType3(other, Definition(), Definition(), 0.0f);
  crt::srand(0);
  for (int32_t k = 0; k < 8; ++k) {
    // One draw per component, times the 2.0 stored at offset 160. A negative component scales the
    // same draw and takes no further number, so both particles stay in step with the sequence.
    float step = math::RandomFloatRange(*kEffectWobbleStepLow, *kEffectWobbleStepHigh) * 2.0f;
    const float step_a = before[k] < 0.0f ? step * *kEffectLowerJitter : step;
    const float step_b = other_before[k] < 0.0f ? step * *kEffectLowerJitter : step;
    EXPECT_EQ(P().wobble[k], before[k] + step_a) << k;
    EXPECT_EQ(GuestRecord<Particle>(other)->wobble[k], other_before[k] + step_b) << k;
  }
}

TEST_F(ParticleFormatsTest, FormatThreeWithoutWobbleLeavesVectorsAndGenerator) {
  SetWord(104, 0x7FFFFFFFu);
  // A marker value that a normalised vector cannot hold, so any write would show.
  for (be_f32& w : P().wobble) w = 9.0f;
  crt::srand(5);
  InitParticleType3(particle_, Scratch(1), Scratch(2), Definition(), 1.0f);
  UpdateParticleType3(particle_, Definition(), Definition(), 0.0f);
  const int32_t next = crt::rand();
  crt::srand(5);
  EXPECT_EQ(next, crt::rand()) << "nothing drawn, nothing reseeded";
  for (const be_f32& w : P().wobble) EXPECT_EQ(float{w}, 9.0f);
}

class FormatFourTest : public ParticleFormatsTest {
 protected:
  void SetUp() override {
    ParticleFormatsTest::SetUp();
    SetFloats(104, {3.0f, 200.0f});
    // The phase ends; the second, 10, is also the age at which the particle flashes.
    SetFloats(112, {5.0f, 10.0f, 30.0f});
    SetFloats(124, {0.0f, 0.0f, 0.0f});
    SetFloats(136, {0.0f, 0.0f, 0.0f});
    SetFloats(148, {0.0f, 0.0f, 0.0f, 0.0f});
    // This colour and the next are the two between which the flash chooses.
    SetFloats(164, {1.0f, 0.0f, 0.0f, 0.0f});
    SetFloats(180, {0.0f, 0.0f, 1.0f, 0.0f});
    // Upper bound of the random start delay.
    SetFloat(220, 10.0f);
  }
};

TEST_F(FormatFourTest, StartsAfterAWholeDelayAndWaitsItOut) {
  crt::srand(21);
  // The delay is the first number the init draws, so one draw from the same seed predicts it.
  const float r = math::RandomUnitFloat();
  crt::srand(21);
  SetVelocity(1.0f, 0.0f, 0.0f);
  InitParticleType4(particle_, Scratch(1), Scratch(2), Definition(), 0.0f);
  const float delay = std::trunc(10.0f * r);
  // The delay is added on top of the usual kLife + 1, so the age starts at -(delay + 1) and
  // reaches zero once the wait is over.
  EXPECT_EQ(P().life, (delay + kLife) + 1.0f);
  EXPECT_EQ(P().size, 6.0f) << "base size x the first owner scale";
  EXPECT_EQ(P().colour[0], 1.0f);
  P().life = kLife + 0.5f;  // age -0.5
  // Differs from the start size of 6, so the update at age zero can be seen to write it.
  P().size = 1.0f;
  UpdateParticleType4(particle_, Definition());
  EXPECT_EQ(P().size, 1.0f) << "nothing while the age is negative";
  EXPECT_EQ(P().position[0], 0.0f);
  SetAge(0.0f);
  UpdateParticleType4(particle_, Definition());
  EXPECT_EQ(P().size, 6.0f);
  EXPECT_EQ(P().alpha, 200.0f);
}

TEST_F(FormatFourTest, FlashesOnlyAtExactlyTheSecondEnd) {
  InitParticleType4(particle_, Scratch(1), Scratch(2), Definition(), 0.0f);
  crt::srand(4);
  const bool a = *kEffectSplit > math::RandomUnitFloat();
  // Seeded after the init, whose own draws would otherwise use up the number meant for the flash.
  crt::srand(4);
  // Matches neither flash colour, so a flash always changes it.
  P().colour[0] = 0.5f;
  SetAge(10.0f);
  UpdateParticleType4(particle_, Definition());
  EXPECT_EQ(P().colour[0], a ? 1.0f : 0.0f);
  EXPECT_EQ(P().colour[2], a ? 0.0f : 1.0f);
  P().colour[0] = 0.5f;
  SetAge(10.5f);
  UpdateParticleType4(particle_, Definition());
  EXPECT_EQ(P().colour[0], 0.5f) << "an age stepping over the flash age does not flash";
}

TEST_F(FormatFourTest, BouncesOffTheGroundAndTrailsFade) {
  // The top bit turns the bounce on, and the factor at offset 244 scales the rebound: -4 becomes 4
  // x 0.5 = 2.
  SetWord(240, 0x80000000u);
  SetFloat(244, 0.5f);
  InitParticleType4(particle_, Scratch(1), Scratch(2), Definition(), 0.0f);
  SetAge(20.0f);
  P().position[1] = -2.0f;
  P().velocity[0] = 1.0f;
  P().velocity[1] = -4.0f;
  P().velocity[2] = 2.0f;
  P().velocity[3] = 0.0f;  // no motion step
  UpdateParticleType4(particle_, Definition());
  // The particle is lifted from -2 to height 1, not merely stopped. The sideways velocity keeps
  // four fifths: 1 becomes 0.8 and 2 becomes 1.6.
  EXPECT_EQ(P().position[1], 1.0f);
  EXPECT_EQ(P().velocity[1], 2.0f);
  EXPECT_FLOAT_EQ(P().velocity[0], 0.8f);
  EXPECT_FLOAT_EQ(P().velocity[2], 1.6f);
  P().flags = P().flags | kParticleTrail;
  P().alpha = 20.0f;
  const float fade = *kEffectTrailFadeStep;
  UpdateParticleType4(particle_, Definition());
  EXPECT_EQ(P().alpha, 20.0f - fade);
  // With the update above this makes five fade steps, which together must cover the alpha of 20.
  for (int32_t k = 0; k < 4; ++k) UpdateParticleType4(particle_, Definition());
  EXPECT_EQ(P().alpha, 0.0f) << "held at zero by the clamp";
}

class FormatFiveTest : public ParticleFormatsTest {
 protected:
  void SetUp() override {
    ParticleFormatsTest::SetUp();
    SetWord(kFrameCount, 4);
    // Frames per tick of age.
    SetFloat(80, 0.5f);
    // Base size, base height and alpha. Size takes the first owner scale, 2 x 2 = 4, and height
    // the second, 3 x 3 = 9.
    SetFloats(104, {2.0f, 3.0f, 100.0f});
    SetFloats(116, {100.0f, 100.0f, 100.0f});
    SetFloats(180, {1.0f, 1.0f, 1.0f, 10.0f});
    SetFloats(196, {0.5f, 0.5f, 0.5f, 20.0f});
    SetFloats(212, {0.0f, 0.0f, 0.0f, 0.0f});
  }
};

TEST_F(FormatFiveTest, SizesByOwnerScalesAndRestsWithoutVelocity) {
  SetVelocity(0.0f, 0.0f, 0.0f);
  InitParticleType5(particle_, Scratch(1), Scratch(2), Definition(), 0.0f);
  EXPECT_EQ(P().size, 4.0f);
  EXPECT_EQ(P().height, 9.0f);
  EXPECT_EQ(P().frame, 0u);
  // Without velocity the particle still gets a direction, straight up, but its gate in the fourth
  // word is zero, so the update must not move it along that direction.
  EXPECT_EQ(P().velocity[1], 1.0f);
  EXPECT_EQ(P().velocity[3], 0.0f);
  SetAge(5.0f);
  UpdateParticleType5(particle_, Definition());
  EXPECT_EQ(P().position[0], 0.0f);
  EXPECT_EQ(P().position[1], 0.0f) << "a zero velocity never moves";
  EXPECT_EQ(P().frame, 2u) << "trunc(0.5 x 5) mod 4";
  // Any real velocity opens the gate, and one update then moves the particle by 1.
  SetVelocity(1.0f, 0.0f, 0.0f);
  InitParticleType5(particle_, Scratch(1), Scratch(2), Definition(), 0.0f);
  SetAge(5.0f);
  UpdateParticleType5(particle_, Definition());
  EXPECT_EQ(P().position[0], 1.0f);
}

TEST_F(FormatFiveTest, FrameFlagsPickRandomFrames) {
  SetWord(84, 0x02);
  crt::srand(9);
  // Four frames, so the range is 0 to 3. The same draw serves both the start frame below and,
  // after reseeding, the frame picked by the update.
  const int32_t d = math::RandomIntRange(0, 3);
  crt::srand(9);
  InitParticleType5(particle_, Scratch(1), Scratch(2), Definition(), 0.0f);
  EXPECT_EQ(P().frame, static_cast<uint32_t>(d));
  EXPECT_EQ(P().life, kLife + 1.0f - static_cast<float>(d)) << "the start frame is taken off the life";
  // Replaces the start-frame bit, leaving the one that picks a frame on each update.
  SetWord(84, 0x01);
  crt::srand(9);
  UpdateParticleType5(particle_, Definition());
  EXPECT_EQ(P().frame, static_cast<uint32_t>(d)) << "a new random frame on every update";
  SetWord(84, 0);
  SetWord(kFrameCount, 0);
  UpdateParticleType5(particle_, Definition());
  EXPECT_EQ(P().frame, 0u) << "no frames: frame 0";
}

TEST_F(FormatFiveTest, SpinKeepsItsSignAndDragActsPerAxis) {
  SetWord(kFlags, 0x20 | 0x02);
  SetFloat(236, 0.25f);
  SetFloat(36, 0.5f);
  SetVelocity(2.0f, -4.0f, 8.0f);
  InitParticleType5(particle_, Scratch(1), Scratch(2), Definition(), 0.0f);
  // Set after the init, which writes the rotation itself. The spin of 0.25 follows the sign: -0.1
  // goes to -0.35, and 0.1 goes to 0.35.
  P().rotation = -0.1f;
  SetAge(1.0f);
  UpdateParticleType5(particle_, Definition());
  EXPECT_FLOAT_EQ(P().rotation, -0.35f);
  // The drag of 0.5 halves each component and keeps its sign.
  EXPECT_EQ(P().velocity[0], 1.0f);
  EXPECT_EQ(P().velocity[1], -2.0f);
  EXPECT_EQ(P().velocity[2], 4.0f);
  P().rotation = 0.1f;
  UpdateParticleType5(particle_, Definition());
  EXPECT_FLOAT_EQ(P().rotation, 0.35f);
  // A NaN compares false with both bounds, so a plain pair of range tests would let it through.
  P().alpha = std::nanf("");
  UpdateParticleType5(particle_, Definition());
  EXPECT_EQ(P().alpha, 0.0f) << "a NaN alpha becomes zero";
}

}  // namespace
}  // namespace korvend::effects::test
