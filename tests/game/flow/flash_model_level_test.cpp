// The flash and model levels: the screen share of a candidate, the choice
// among candidates, and the level envelope at its phase boundaries.

#include "game/flow/flash_level.h"
#include "game/flow/image_constants_brightness.h"
#include "game/flow/model_level.h"
#include "tests/game/flow/brightness_fixture.h"

#include <algorithm>
#include <cmath>

namespace korvend::flow::test {
namespace {

constexpr float kStep = 1.0f / 60.0f;

class LevelTest : public BrightnessTest {
 protected:
  void SetUp() override {
    BrightnessTest::SetUp();
    for (object_pool::LevelParams* p : {&Body().flash_level, &Body().model_level}) {
      p->enable = 1;
      p->full_coverage = 50;  // half the screen: full weight
      p->min_coverage = 10;
      p->start_level = 3.0f;
      p->second_level = 2.0f;
      p->switch_time = 5.0f;
      p->ramp_start = 1.0f;
      p->ramp_end = 2.0f;
      p->blend_time = 1.0f;
    }
    State().flash.output = 1.0f;
    State().model.output = 1.0f;
  }

  static object_pool::LevelParams& FlashParams() { return Body().flash_level; }
  static object_pool::LevelParams& ModelParams() { return Body().model_level; }
  static FlashBlock& Flash() { return State().flash; }
  static ModelLevelState& Model() { return State().model; }
  static float ComputeFlash() { return ComputeFlashLevel(GuestPtrTo(&Flash()), GuestPtrTo(&FlashParams())); }
  static float ComputeModel() { return ComputeModelLevel(GuestPtrTo(&Model()), GuestPtrTo(&ModelParams())); }

  // An impulse ahead of the view at (x, 0, -kDepth) covering `share`.
  static void PlaceImpulse(int index, float share, float x = 0.0f) {
    FlashImpulse& impulse = Flash().impulses[index];
    impulse.duration = 10.0f;
    impulse.age = 0.0f;
    impulse.position[0] = x;
    impulse.position[1] = 0.0f;
    impulse.position[2] = -kDepth;
    impulse.radius = RadiusForShare(share);
    impulse.taken = 0;
  }

  // A bright model ahead of the view covering `share` at matrix scale 1,
  // entered at `time`.
  static void PlaceModel(uint32_t key, float share, float scale = 1.0f, float time = 0.0f,
                         uint32_t flags = models::kPartPlaying) {
    BrightnessTest::PlaceModel(key, {0.0f, 0.0f, -kDepth}, RadiusForShare(share), scale, time, flags);
  }

  // The weight of the impulse the selector chose, and its address.
  std::pair<uint32_t, float> SelectFlash() {
    const uint32_t out = Guest(8);
    SelectFlashImpulse(GuestPtrTo(&Flash()), GuestPtrTo(&FlashParams()), GuestPtr<be_u32>(out),
                       GuestPtr<be_f32>(out + 4));
    return {*GuestRecord<be_u32>(out), *GuestRecord<be_f32>(out + 4)};
  }
  std::pair<uint32_t, float> SelectModel() {
    const uint32_t out = Guest(8);
    SelectBrightModel(GuestPtrTo(&Model()), GuestPtrTo(&ModelParams()), GuestPtr<be_u32>(out),
                      GuestPtr<be_f32>(out + 4));
    return {*GuestRecord<be_u32>(out), *GuestRecord<be_f32>(out + 4)};
  }
  static uint32_t ImpulseAddress(int index) { return GuestPtrTo(&Flash().impulses[index]).address(); }
};

// The weight of a centred square of half side h clamped to the screen, by hand.
float ClampedWeight(double cx, double h) {
  const double x0 = std::max(cx - h, -640.0), x1 = std::min(cx + h, 640.0);
  const double y = std::min(h, 360.0);
  const double cover = (x1 - x0) * 2.0 * y / (1280.0 * 720.0);
  return static_cast<float>((cover - 0.1) / (0.5 - 0.1));
}

TEST_F(LevelTest, ScreenShareWeighsBetweenTheMinimumAndFullCoverageWithinTheScreen) {
  constexpr float kDropped = -1.0f;
  const double h3 = std::sqrt(0.3 * 1280.0 * 720.0) / 2.0;
  struct Case {
    float share;
    float x;  // view-space; the screen position is 10 x
    float weight;
  };
  for (Case c : {Case{0.3f, 0.0f, 0.5f},                          // (0.3 - 0.1) / (0.5 - 0.1)
                 Case{0.8f, 0.0f, 1.0f},                          // clamped at full weight
                 Case{0.05f, 0.0f, kDropped},                     // below the minimum
                 Case{0.3f, 50.0f, ClampedWeight(500.0, h3)},     // cut by the right edge
                 Case{0.3f, -50.0f, ClampedWeight(500.0, h3)},    // and by the left one
                 Case{0.12f, 80.0f, kDropped}}) {                 // mostly off the screen
    PlaceImpulse(0, c.share, c.x);
    const auto [chosen, weight] = SelectFlash();
    if (c.weight == kDropped) {
      EXPECT_EQ(chosen, 0u) << c.share << " at " << c.x;
      EXPECT_EQ(Flash().impulses[0].duration, 0.0f) << "a dropped impulse ends";
    } else {
      EXPECT_EQ(chosen, ImpulseAddress(0)) << c.share << " at " << c.x;
      EXPECT_NEAR(weight, c.weight, 1e-5) << c.share << " at " << c.x;
    }
  }
  korvend::test::CullEverySphere();
  PlaceImpulse(0, 0.3f);
  EXPECT_EQ(SelectFlash().first, 0u);
  EXPECT_EQ(Flash().impulses[0].duration, 0.0f) << "out of view";
}

TEST_F(LevelTest, OfEqualWeightsTheLaterImpulseWinsAndAWeakerLaterOneEnds) {
  PlaceImpulse(0, 0.3f);
  PlaceImpulse(1, 0.3f);
  PlaceImpulse(2, 0.2f);
  const auto [chosen, weight] = SelectFlash();
  EXPECT_EQ(chosen, ImpulseAddress(1));
  EXPECT_NEAR(weight, 0.5f, 1e-5);
  EXPECT_NE(Flash().impulses[0].duration, 0.0f) << "the earlier equal impulse stays";
  EXPECT_EQ(Flash().impulses[2].duration, 0.0f) << "the weaker later impulse ends";
  EXPECT_EQ(Flash().impulses[1].age, kStep);
}

TEST_F(LevelTest, ExpiredImpulsesEndAndTakenOnesOnlyAge) {
  PlaceImpulse(0, 0.3f);
  Flash().impulses[0].age = 10.0f;
  PlaceImpulse(1, 0.3f);
  Flash().impulses[1].taken = 1;
  EXPECT_EQ(SelectFlash().first, 0u);
  EXPECT_EQ(Flash().impulses[0].duration, 0.0f);
  EXPECT_EQ(Flash().impulses[1].duration, 10.0f);
  EXPECT_EQ(Flash().impulses[1].age, kStep);
}

TEST_F(LevelTest, NoCandidateKeepsTheClockRunningAndOutputsTheUnitLevel) {
  Flash().clock = 3.0f;
  EXPECT_EQ(ComputeFlash(), 1.0f);
  EXPECT_EQ(Flash().clock, 3.0f + kStep);
  Model().clock = 3.0f;
  EXPECT_EQ(ComputeModel(), 1.0f);
  EXPECT_EQ(Model().clock, 3.0f + kStep);
}

TEST_F(LevelTest, AnImpulseStartsTheEnvelopeAtItsAgeWithItsWeightAsPeak) {
  PlaceImpulse(3, 0.3f);
  Flash().impulses[3].age = 0.25f;
  // Before the ramp: F = (L - 1) x peak + 1 = 2 x 0.5 + 1.
  EXPECT_NEAR(ComputeFlash(), 2.0f, 1e-5);
  EXPECT_EQ(Flash().impulses[3].taken, 1);
  EXPECT_EQ(Flash().clock, 0.25f + kStep);
  EXPECT_EQ(Flash().ramp_phase, kEnvelopeWaiting);
  EXPECT_EQ(Flash().blend_phase, kEnvelopeWaiting);
  EXPECT_NEAR(Flash().peak, 0.5f, 1e-5);
}

// The clock lands exactly on each boundary after its DT step.
TEST_F(LevelTest, EnvelopeSwitchesPhasesExactlyAtTheirTimes) {
  const float before = 4.0f;
  const float at = before + kStep;
  struct Case {
    const char* name;
    float ramp_start, ramp_end, switch_time;
    uint32_t ramp, blend;  // before the update
    uint32_t ramp_after, blend_after;
    float output;
  };
  for (const Case& c : {
           // Y = L from the ramp's start, so F = 3 still.
           Case{"ramp start", at, at + 1.0f, 100.0f, kEnvelopeWaiting, kEnvelopeWaiting, kEnvelopeRunning,
                kEnvelopeWaiting, 3.0f},
           // Y = U at the ramp's end; peak and phases clear.
           Case{"ramp end", 1.0f, at, 100.0f, kEnvelopeRunning, kEnvelopeWaiting, kEnvelopeIdle, kEnvelopeIdle, 1.0f},
           // Blending starts with k = 1 - KH^0 = 0: still F.
           Case{"switch", 100.0f, 101.0f, at, kEnvelopeWaiting, kEnvelopeWaiting, kEnvelopeWaiting, kEnvelopeRunning,
                3.0f}}) {
    FlashParams().ramp_start = c.ramp_start;
    FlashParams().ramp_end = c.ramp_end;
    FlashParams().switch_time = c.switch_time;
    Flash().clock = before;
    Flash().peak = 1.0f;
    Flash().ramp_phase = c.ramp;
    Flash().blend_phase = c.blend;
    EXPECT_EQ(ComputeFlash(), c.output) << c.name;
    EXPECT_EQ(Flash().clock, at) << c.name;
    EXPECT_EQ(Flash().ramp_phase, c.ramp_after) << c.name;
    EXPECT_EQ(Flash().blend_phase, c.blend_after) << c.name;
    EXPECT_EQ(Flash().peak, c.ramp_after == kEnvelopeIdle ? 0.0f : 1.0f) << c.name;
  }
}

// With L = U the blend target is L2 itself (no division by L - U).
TEST_F(LevelTest, StartLevelAtUnitBlendsTowardTheSecondLevel) {
  FlashParams().start_level = 1.0f;
  FlashParams().switch_time = 0.0f;
  Flash().clock = 1.0f - kStep;  // one blend time after the switch: k = 1/2
  Flash().blend_phase = kEnvelopeRunning;
  EXPECT_NEAR(ComputeFlash(), 1.5f, 1e-5);
}

TEST_F(LevelTest, DisabledFlashFreesEveryImpulseAndHoldsTheClock) {
  PlaceImpulse(0, 0.3f);
  PlaceImpulse(7, 0.05f);
  Flash().impulses[7].taken = 1;
  FlashParams().enable = 0;
  Flash().clock = 2.0f;
  Flash().peak = 0.5f;
  Flash().ramp_phase = kEnvelopeRunning;
  Flash().output = 3.0f;
  EXPECT_EQ(ComputeFlash(), 1.0f);
  for (const FlashImpulse& impulse : Flash().impulses) EXPECT_EQ(impulse.duration, 0.0f);
  EXPECT_EQ(Flash().clock, 2.0f);
  EXPECT_EQ(Flash().peak, 0.0f);
  EXPECT_EQ(Flash().ramp_phase, kEnvelopeIdle);
  EXPECT_EQ(Flash().output, 1.0f);
}

TEST_F(LevelTest, ModelKeysLeaveTheirSlotsWhenCurrentNotBrightOrUnknown) {
  PlaceModel(0x1100, 0.3f);
  PlaceModel(0x2200, 0.3f, 1.0f, 0.0f, 0);  // not bright
  PlaceModel(0x3300, 0.3f);
  Model().current_key = 0x3300;
  Model().key_slots[0] = 0x1105;  // the registry looks at the upper 24 bits
  Model().key_slots[1] = 0x2200;
  Model().key_slots[2] = 0x3300;
  Model().key_slots[3] = 0x4400;  // not registered
  const auto [key, weight] = SelectModel();
  EXPECT_EQ(key, 0x1105u);
  EXPECT_NEAR(weight, 0.5f, 1e-5);
  EXPECT_EQ(Model().key_slots[0], 0x1105u);
  EXPECT_EQ(Model().key_slots[1], 0u);
  EXPECT_EQ(Model().key_slots[2], 0u);
  EXPECT_EQ(Model().key_slots[3], 0u);
}

// Key 0x1100's matrix doubles its radius: four times the cover, so the
// later key of the same sphere is weaker and leaves.
TEST_F(LevelTest, ModelScaleEnlargesTheSphere) {
  PlaceModel(0x1100, 0.12f, 2.0f);
  PlaceModel(0x2200, 0.12f);
  Model().key_slots[0] = 0x1100;
  Model().key_slots[1] = 0x2200;
  const auto [key, weight] = SelectModel();
  EXPECT_EQ(key, 0x1100u);
  EXPECT_NEAR(weight, (0.48f - 0.1f) / 0.4f, 1e-5);
  EXPECT_EQ(Model().key_slots[1], 0u);
}

TEST_F(LevelTest, ModelStartsAtItsEntryTimeAndTheRampEndReleasesIt) {
  PlaceModel(0x1100, 0.3f, 1.0f, 1.5f);
  Model().key_slots[0] = 0x1100;
  ComputeModel();
  EXPECT_EQ(Model().current_key, 0x1100u);
  EXPECT_EQ(Model().clock, 1.5f + kStep) << "the clock advances after the start";
  EXPECT_EQ(Model().ramp_phase, kEnvelopeRunning) << "past the ramp start already";
  ComputeModel();
  EXPECT_EQ(Model().key_slots[0], 0u) << "the current key leaves its slot";
  Model().clock = 2.0f;
  ComputeModel();
  EXPECT_EQ(Model().current_key, 0u);
  EXPECT_EQ(Model().ramp_phase, kEnvelopeIdle);
  EXPECT_EQ(Model().peak, 0.0f);
}

TEST_F(LevelTest, DisabledModelLevelEmptiesTheSlotsAndDropsTheCurrentKey) {
  ModelParams().enable = 0;
  Model().key_slots[2] = 0x1100;
  Model().current_key = 0x2200;
  Model().ramp_phase = kEnvelopeRunning;
  Model().peak = 0.5f;
  EXPECT_EQ(ComputeModel(), 1.0f);
  EXPECT_EQ(Model().key_slots[2], 0u);
  EXPECT_EQ(Model().current_key, 0u);
  EXPECT_EQ(Model().ramp_phase, kEnvelopeIdle);
  EXPECT_EQ(Model().peak, 0.0f);
}

}  // namespace
}  // namespace korvend::flow::test
