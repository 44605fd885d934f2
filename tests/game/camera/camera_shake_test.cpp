/*
 * Checks how the camera's shake and pulse are started, decayed and applied, and how two presets
 * are blended into the current settings. Starting a shake writes into the main camera task's work
 * area, and each decay call then advances that state by one step, so most tests hold a reference
 * to it across calls. Random signs come from the shared generator, which the tests seed to predict
 * them. Expected values are computed from the game's own constants rather than written as numbers.
 */
#include "tests/game/camera/camera_fixture.h"

#include "game/camera/camera_settings.h"
#include "game/camera/camera_shake.h"
#include "game/camera/image_constants_camera.h"
#include "game/math/random_numbers.h"
#include "platform/crt/random.h"

#include <cmath>

namespace korvend::camera {
namespace {

constexpr uint32_t kSeed = 7;

class CameraShakeTest : public CameraTest {
 protected:
  void TearDown() override {
    // The generator is shared by the whole program, so the test seed is replaced before the next
    // test draws from it.
    crt::srand(1);
    CameraTest::TearDown();
  }
};

TEST_F(CameraShakeTest, EachKindWritesItsRowWithSignsDrawnInOrder) {
  struct Row {
    int32_t kind;
    int draws;  // signs drawn
  };
  const Row rows[] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 0}, {0, 2}, {7, 2}, {-3, 2}};
  const float side = *ShakeSideAmplitude;
  for (const Row& row : rows) {
    // The expected signs are drawn first and the generator is then seeded again, so the shake sees
    // the same sequence. A kind that drew more signs before using them, or used them in another
    // order, could end up with the wrong ones.
    crt::srand(kSeed);
    float signs[2] = {0, 0};
    for (int i = 0; i < row.draws; ++i) signs[i] = static_cast<float>(math::RandomSign());
    MainCameraWork& w = Work();
    // The value 9 tells untouched from cleared: kind 5 must leave all three components at 9, while
    // the other kinds must overwrite the third with 0.
    w.shake_pitch = 9.0f;
    w.shake_yaw = 9.0f;
    w.shake_third = 9.0f;
    // Kind 5 sits in the middle of the table, so without this reset its pulse target would still
    // be set when the rows after it are checked.
    w.pulse_target = 0.0f;
    crt::srand(kSeed);
    ASSERT_EQ(MainCameraStartShake(row.kind), 1u);
    float pitch = 0, yaw = 0, third = 0;
    switch (row.kind) {
      case 1: pitch = *ShakeKickA, yaw = signs[0] * side; break;
      case 2: pitch = *ShakeKickB, yaw = signs[0] * side; break;
      case 3: pitch = signs[0] * side, yaw = *ShakeKickA; break;
      case 4: pitch = signs[0] * side, yaw = *ShakeKickB; break;
      case 5: pitch = yaw = third = 9.0f; break;
      // The first sign goes to yaw and the second to pitch. Kinds 0, 7 and -3 all end up here.
      default: yaw = signs[0] * *RollTransitionBase * side, pitch = signs[1] * side; break;
    }
    EXPECT_FLOAT_EQ(w.shake_pitch, pitch) << "kind " << row.kind;
    EXPECT_FLOAT_EQ(w.shake_yaw, yaw) << "kind " << row.kind;
    EXPECT_FLOAT_EQ(w.shake_third, third) << "kind " << row.kind;
    EXPECT_FLOAT_EQ(w.pulse_target, row.kind == 5 ? float{*PulseAmplitude} : 0.0f) << "kind " << row.kind;
  }
}

TEST_F(CameraShakeTest, DecaySnapsSmallComponentsClearsAllSmallAndScalesTheRest) {
  MainCameraWork& w = Work();
  w.shake_pitch = *ShakeSnapLimit * 0.5f;
  w.shake_yaw = 1.0f;
  w.shake_third = -0.5f;
  MainCameraDecayShake(w);
  EXPECT_FLOAT_EQ(w.shake_pitch, 0.0f);
  EXPECT_FLOAT_EQ(w.shake_yaw, *ShakeDecay);
  EXPECT_FLOAT_EQ(w.shake_third, -0.5f * *ShakeDecay);
  // Both components shrink by the same factor and the third starts at half the size of yaw, so it
  // must be gone by the time yaw reaches 0. The cap of 400 keeps a decay that never snaps from
  // hanging the test.
  for (int frame = 0; frame < 400 && w.shake_yaw != 0.0f; ++frame) MainCameraDecayShake(w);
  EXPECT_EQ(w.shake_yaw.get(), 0.0f);
  EXPECT_EQ(w.shake_third.get(), 0.0f);
}

TEST_F(CameraShakeTest, PulseSwingsThenRestartsAtTheDecayedTargetAndStops) {
  ASSERT_EQ(MainCameraStartShake(5), 1u);
  MainCameraWork& w = Work();
  const float step = *PulsePhaseStep;
  MainCameraDecayShake(w);
  EXPECT_FLOAT_EQ(w.angle_offset, *PulseStartValue + (*PulseAmplitude - *PulseStartValue) * step);
  // The number of calls for one full swing; a step of 0.25 would give 4. The loop starts at 1
  // because one decay call has already been made.
  const int swing = static_cast<int>(std::ceil(1.0f / step));
  for (int i = 1; i < swing; ++i) MainCameraDecayShake(w);
  EXPECT_FLOAT_EQ(w.pulse_start, *PulseAmplitude);
  EXPECT_FLOAT_EQ(w.pulse_target, *PulseAmplitude * *PulseDecay);
  EXPECT_FLOAT_EQ(w.pulse_phase, 0.0f);
  for (int i = 0; i < 1000 && w.pulse_target != 0.0f; ++i) MainCameraDecayShake(w);
  // One more call is made after the target reaches 0, and only then is the offset required to be
  // 0.
  MainCameraDecayShake(w);
  EXPECT_EQ(w.angle_offset.get(), 0.0f);
  // The view angle carries the offset.
  ASSERT_EQ(MainCameraStartShake(5), 1u);
  Update();
  EXPECT_FLOAT_EQ(CurrentView().vert_angle, CameraPresets->presets[0].base_view_angle + w.angle_offset);
}

TEST_F(CameraShakeTest, BlendPicksPresetsByIndexRuleAndExtrapolates) {
  const CameraSettings& a = CameraPresets->presets[0];
  const CameraSettings& b = CameraPresets->presets[1];
  struct Case {
    int32_t first, second;
    float t;
    const CameraSettings* from;
    const CameraSettings* to;
  };
  // Index -3 selects preset 0 and 9 selects preset 1. The factor is not clamped: with distances of
  // 10 and 20, t = 2 gives 30 and t = -1 gives 0.
  const Case cases[] = {{-3, 9, 0.25f, &a, &b}, {1, 1, 0.7f, &b, &b}, {0, 1, 2.0f, &a, &b}, {0, 1, -1.0f, &a, &b}};
  for (const Case& c : cases) {
    BlendCameraPresets(c.first, c.second, c.t);
    const CameraSettings& s = *gCurrentCameraSettings;
    EXPECT_FLOAT_EQ(s.distance, c.from->distance + (c.to->distance - c.from->distance) * c.t) << c.first;
    EXPECT_FLOAT_EQ(s.base_view_angle,
                    c.from->base_view_angle + (c.to->base_view_angle - c.from->base_view_angle) * c.t);
    EXPECT_FLOAT_EQ(s.roll_offset_scale, c.from->roll_offset_scale +
                                             (c.to->roll_offset_scale - c.from->roll_offset_scale) * c.t);
    // No Update runs in between, so the task's work area must already agree with the blended
    // settings.
    EXPECT_EQ(Work().view_pair_a.get(), s.clamped_pair_first.get());
  }
  // With the same preset on both sides the difference is 0, so even a factor of 123 must give an
  // exact byte copy.
  BlendCameraPresets(1, 1, 123.0f);
  EXPECT_EQ(std::memcmp(gCurrentCameraSettings.get(), &b, sizeof(b)), 0);
}

TEST_F(CameraShakeTest, PresetsAreFinite) {
  // The block is walked as one flat float array from its first member, which holds only while it
  // consists entirely of be_f32 fields.
  const be_f32* floats = &CameraPresets->presets[0].distance;
  for (size_t i = 0; i < sizeof(CameraPresetBlock) / sizeof(be_f32); ++i) EXPECT_TRUE(std::isfinite(floats[i].get())) << i;
}

TEST_F(CameraShakeTest, NoTaskNoShake) {
  tasks::DestroyAllTasks();
  EXPECT_EQ(MainCameraStartShake(1), 0u);
}

}  // namespace
}  // namespace korvend::camera
