// Format-1 particles: start frames, the frame step, phase rates, colour keys,
// motion and the alpha clamp.

#include "game/effects/particle_format1.h"
#include "tests/game/effects/instance_record_fixture.h"

#include <gtest/gtest.h>

namespace korvend::effects::test {
namespace {

using namespace definition;

// Drives one format-1 particle through its init and update functions with hand-picked ages. SetUp
// fills the definition with values whose results are easy to work out and initialises the particle
// once; a test then sets the age through UpdateAt, which turns it into remaining life, and reads
// the particle back. State carries over from one update to the next, so several tests depend on
// the order of their updates or put fields back between cases.
constexpr float kLife = 40.0f;

class ParticleFormat1Test : public InstanceRecordFixture {
 protected:
  void SetUp() override {
    InstanceRecordFixture::SetUp();
    SetFloat(kParticleLife, kLife);
    SetWord(kFrameCount, 40);
    SetFloat(kStartSize, 8.0f);
    SetFloat(kStartAlpha, 100.0f);
    for (int32_t k = 0; k < 3; ++k) {
      SetFloat(kColourKey0 + 4 * k, 0.1f);
      SetFloat(kColourKey1 + 4 * k, 0.5f);
      SetFloat(kFinalColour + 4 * k, 0.9f);
    }
    SetFloat(kColourEnd0, 10.0f);
    SetFloat(kColourEnd1, 20.0f);
    SetFloat(kFinalColour + 12, 7.0f);
    // The phases end at ages 5, 10 and 30. The first two get their own size and alpha rates below.
    SetFloat(kPhaseEnds, 5.0f);
    SetFloat(kPhaseEnds + 4, 10.0f);
    SetFloat(kPhaseEnds + 8, 30.0f);
    SetFloat(kSizeRates, 1.0f);
    SetFloat(kAlphaRates, 2.0f);
    SetFloat(kSizeRates + 4, 3.0f);
    SetFloat(kAlphaRates + 4, -4.0f);
    Floats(2)[0] = 1.0f;  // velocity
    particle_ = Scratch(20);
    InitParticleType1(particle_, Scratch(1), Scratch(2), Definition(), 1.0f);
  }
  Particle& P() const { return *GuestRecord<Particle>(particle_); }
  // Sets the particle's age and runs one update.
  void UpdateAt(float age) const {
    P().life = kLife - age;
    UpdateParticleType1(particle_, Definition());
  }

  uint32_t particle_ = 0;
};

TEST_F(ParticleFormat1Test, InitFillsTheParticle) {
  EXPECT_NE(P().flags & kParticleLive, 0u);
  // One more than the life, so a new particle has age 40 - 41 = -1.
  EXPECT_EQ(P().life, kLife + 1.0f);
  EXPECT_EQ(P().size, 8.0f);
  EXPECT_EQ(P().alpha, 100.0f);
  EXPECT_EQ(P().position[3], 1.0f);
  EXPECT_EQ(P().velocity[0], 1.0f);
  EXPECT_EQ(P().velocity[3], 1.0f);
  EXPECT_EQ(P().colour[0], 0.1f);
  EXPECT_EQ(P().colour[3], 0.0f);
}

TEST_F(ParticleFormat1Test, StartFramesByFrameCount) {
  // Up to 30 frames the start is frame 0; from 31 on it is random, so twenty inits check the
  // bounds 4 and 29.
  SetWord(kFrameCount, 30);
  InitParticleType1(particle_, Scratch(1), Scratch(2), Definition(), 1.0f);
  EXPECT_EQ(P().start_frame, 0u);
  SetWord(kFrameCount, 31);
  for (int32_t i = 0; i < 20; ++i) {
    InitParticleType1(particle_, Scratch(1), Scratch(2), Definition(), 1.0f);
    EXPECT_GE(P().start_frame, 4u);
    EXPECT_LE(P().start_frame, 29u);
    EXPECT_EQ(P().frame, P().start_frame);
  }
}

TEST_F(ParticleFormat1Test, TheFrameAdvancesByWholeAgeAndWraps) {
  P().start_frame = 5;
  // Start frame 5 plus 37 whole ticks is 42, and 42 mod 40 is 2. A count of zero must give frame 0
  // rather than divide by zero.
  UpdateAt(37.2f);
  EXPECT_EQ(P().frame, 2u);
  SetWord(kFrameCount, 0);
  UpdateAt(37.2f);
  EXPECT_EQ(P().frame, 0u);
}

TEST_F(ParticleFormat1Test, PhaseRatesAndAgeZero) {
  struct Case {
    float age;
    float size;
    float alpha;
  };
  const Case cases[] = {
      {0.0f, 8.0f, 100.0f},   // age zero: the start values
      {3.0f, 9.0f, 102.0f},   // phase 0
      {7.0f, 11.0f, 96.0f},   // phase 1
      {35.0f, 8.0f, 100.0f},  // beyond the last end: unchanged
  };
  for (const Case& c : cases) {
    // The rates add to the current values, so each case needs the same start: 8 + 3 = 11 and 100 -
    // 4 = 96 in phase 1.
    P().size = 8.0f;
    P().alpha = 100.0f;
    UpdateAt(c.age);
    EXPECT_EQ(P().size, c.size) << c.age;
    EXPECT_EQ(P().alpha, c.alpha) << c.age;
  }
}

TEST_F(ParticleFormat1Test, ColourKeysAtBothEndsAndBetween) {
  UpdateAt(-1.0f);
  EXPECT_EQ(P().colour[0], 0.1f);
  EXPECT_EQ(P().colour[3], 10.0f);  // the end of segment 0 rides along
  // Halfway to the end at 10: between 0.1 and 0.5 that is 0.3.
  UpdateAt(5.0f);
  EXPECT_FLOAT_EQ(P().colour[0], 0.3f);
  EXPECT_EQ(P().colour[3], 10.0f);  // an interpolation leaves the fourth word
  // Halfway from 10 to 20: between 0.5 and 0.9 that is 0.7.
  UpdateAt(15.0f);
  EXPECT_FLOAT_EQ(P().colour[1], 0.7f);
  UpdateAt(25.0f);
  EXPECT_EQ(P().colour[2], 0.9f);
  EXPECT_EQ(P().colour[3], 7.0f);
}

TEST_F(ParticleFormat1Test, MotionOnlyWithAgeAndAnOpenGate) {
  UpdateAt(0.0f);
  EXPECT_EQ(P().position[0], 0.0f);
  // The fourth velocity word is the gate: at zero the particle stays put even though it has age
  // and speed.
  P().velocity[3] = 0.0f;
  UpdateAt(3.0f);
  EXPECT_EQ(P().position[0], 0.0f);
  P().velocity[3] = 1.0f;
  *gEffectStepTime = 0.5f;
  UpdateAt(3.0f);
  EXPECT_EQ(P().position[0], 0.5f);
}

TEST_F(ParticleFormat1Test, AlphaIsClampedIntoRange) {
  P().alpha = -50.0f;
  // Age 35 lies beyond the last phase end, so no rate touches alpha and the clamp acts alone.
  UpdateAt(35.0f);
  EXPECT_EQ(P().alpha, 0.0f);
  P().alpha = 300.0f;
  UpdateAt(35.0f);
  EXPECT_EQ(P().alpha, 255.0f);
}

}  // namespace
}  // namespace korvend::effects::test
