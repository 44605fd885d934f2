// Task 51: its creation and record, the combined level and the adapted scale
// as sent to the fragment program, the status-flag hold, and the impulse and
// model-key hand-over.

#include "game/flow/brightness_task.h"
#include "game/flow/image_constants_brightness.h"
#include "game/name_entry/image_constants_name_entry.h"
#include "game/render/gl/gl_buffer_objects.h"
#include "game/render/gl/gl_buffer_state.h"
#include "tests/game/flow/brightness_fixture.h"

#include <cmath>
#include <limits>

namespace korvend::flow::test {
namespace {

using Vec4 = std::array<float, 4>;

class BrightnessTaskTest : public BrightnessTest {
 protected:
  // Task 51 created and its init and first update run.
  void StartTask() {
    CreateBrightnessTask();
    tasks::RunTaskPass();
    ASSERT_NE(tasks::IsTaskAlive(kBrightnessTaskId), 0u);
  }

  // The flash and model levels both held at `level` by an envelope waiting
  // for its ramp (no candidates to restart it).
  static void HoldEnvelopes(float level) {
    for (object_pool::LevelParams* p : {&Body().model_level, &Body().flash_level}) {
      *p = object_pool::LevelParams{};
      p->enable = 1;
      p->full_coverage = 100;
      p->start_level = level;
      p->second_level = level;
      p->switch_time = p->ramp_start = p->ramp_end = 100.0f;
      p->blend_time = 1.0f;
    }
    State().model.ramp_phase = State().flash.ramp_phase = kEnvelopeWaiting;
    State().model.blend_phase = State().flash.blend_phase = kEnvelopeWaiting;
    State().model.peak = State().flash.peak = 1.0f;
    State().model.clock = State().flash.clock = 0.0f;
  }
  // The sun level at `level`: the light straight ahead, both levels equal.
  static void HoldSun(float level) {
    SetLightDirection(0.0f, 0.0f, -1.0f);
    object_pool::SunLevelParams& p = Body().sun_level;
    p.enable = 1;
    p.full_angle = 10.0f;
    p.out_angle = 20.0f;
    p.level = level;
    p.adapted_level = level;
    p.adapt_time = 1.0f;
  }

  static uint32_t NameAt(int i) { return State().pack_buffers[i]; }
};

TEST_F(BrightnessTaskTest, CreationRunsWhilePausedAndInitSetsTheRecordAndThreePackBuffers) {
  State().sun.accumulator = 5.0f;
  State().measured_level = 5.0f;
  CreateBrightnessTask();
  const tasks::TaskPtr task = tasks::FindTaskById(kBrightnessTaskId);
  ASSERT_TRUE(task);
  EXPECT_EQ(task->group, kBrightnessTaskGroup);
  EXPECT_EQ(task->work_area, 0u);
  EXPECT_NE(task->flags & tasks::kTaskRunsWhilePaused, 0u);
  tasks::RunTaskPass();

  EXPECT_EQ(State().measured_level, 0.0f);
  EXPECT_EQ(State().sun.accumulator, 0.0f);
  EXPECT_EQ(State().model.output, 1.0f);
  EXPECT_EQ(State().flash.output, 1.0f);
  std::set<uint32_t> names;
  for (int i = 0; i < kBrightnessPackBufferCount; ++i) {
    const uint32_t name = NameAt(i);
    ASSERT_NE(name, 0u);
    EXPECT_EQ(render::glIsBuffer(name), 1u);
    EXPECT_EQ(render::BufferState().records[name - 1].size, kBrightnessPackBufferBytes);
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 3u);
  EXPECT_EQ(render::GetBoundBufferName(render::BufferState(), render::kGlPixelPackBuffer), 0u);

  tasks::KillTask(task);
  tasks::RunTaskPass();
  for (uint32_t name : names) EXPECT_EQ(render::glIsBuffer(name), 0u) << name;
}

// All levels off: V = U, and mode 0 scales it by the gain.
TEST_F(BrightnessTaskTest, FixedGainSendsTheScaledLevelAndKeepsItAsTheAdaptedScale) {
  StartTask();
  Body().luminance.brightness.fixed_gain = 0.75f;
  BrightnessTaskUpdate(0);
  EXPECT_EQ(FragmentVector(), (Vec4{0.75f, 0.75f, 0.75f, 1.0f}));
  EXPECT_EQ(State().adapted_scale, 0.75f);
}

TEST_F(BrightnessTaskTest, CombinedLevelIsTheSmallerOfTheStrongestLevelAndTheProduct) {
  StartTask();
  Body().luminance.brightness.fixed_gain = 1.0f;
  struct Case {
    float level;
    float expected;  // min(L, L x L x L)
  };
  for (Case c : {Case{2.0f, 2.0f}, Case{0.5f, 0.125f}, Case{1.0f, 1.0f}}) {
    HoldSun(c.level);
    HoldEnvelopes(c.level);
    BrightnessTaskUpdate(0);
    EXPECT_EQ(FragmentVector()[0], c.expected) << c.level;
  }
}

TEST_F(BrightnessTaskTest, AdaptiveStepTakenOnlyAboveTheThreshold) {
  StartTask();
  Body().luminance.brightness.mode = 1;
  Body().luminance.brightness.step_numerator = 2.0f;
  Body().luminance.brightness.scale_min = 0.0f;
  Body().luminance.brightness.scale_max = 10.0f;
  State().measured_level = 1.0f;
  // V is U with every level off.
  struct Case {
    float threshold;
    float scale_after;
  };
  // r = 2, d = 2c - c = c = 1, e = 1: one step of K3 (0.25).
  for (Case c : {Case{1.0f, 1.0f}, Case{0.999f, 1.25f}}) {
    State().adapted_scale = 1.0f;
    SetConstant(kAdaptThreshold, c.threshold);
    BrightnessTaskUpdate(0);
    EXPECT_EQ(State().adapted_scale, c.scale_after) << c.threshold;
    EXPECT_EQ(FragmentVector(), (Vec4{c.scale_after, c.scale_after, c.scale_after, 1.0f}));
  }
}

// Before the first measurement the divisor is 0: the step ends at one of its
// limits and the parameter set's limits bound the scale.
TEST_F(BrightnessTaskTest, AdaptiveStepFromAnUnmeasuredSceneEndsAtALimit) {
  StartTask();
  ASSERT_EQ(name_entry::WheelStartSpeed->get(), 0.25f);
  ASSERT_EQ(kAdaptStepMin->get(), -0.25f);
  struct Case {
    float numerator;
    float scale_min;
    float scale_max;
    float expected;
  };
  for (Case c : {Case{1.0f, 0.0f, 2.0f, 1.25f},    // +inf: K3
                 Case{1.0f, 0.0f, 1.1f, 1.1f},     // K3, then the upper limit
                 Case{0.0f, 0.0f, 2.0f, 1.25f},    // 0 / 0: undefined, K3
                 Case{-1.0f, 0.0f, 2.0f, 0.75f},   // -inf: K2
                 Case{-1.0f, 0.9f, 2.0f, 0.9f}}) {  // K2, then the lower limit
    State().adapted_scale = 1.0f;
    State().measured_level = 0.0f;
    Body().luminance.brightness = {1, c.numerator, 0.0f, c.scale_min, c.scale_max, 0.0f};
    BrightnessTaskUpdate(0);
    EXPECT_EQ(State().adapted_scale, c.expected) << c.numerator << " " << c.scale_max;
  }
}

TEST_F(BrightnessTaskTest, StatusFlagHoldsTheLevelsAndSendsItsOwnLevel) {
  StartTask();
  HoldSun(2.0f);
  HoldEnvelopes(2.0f);
  State().sun.accumulator = 3.0f;
  State().flash.clock = 0.5f;
  State().model.clock = 0.25f;
  Body().status_brightness = 0.6f;
  Body().luminance.brightness.fixed_gain = 3.0f;
  SetStatusFlag(true);
  const BrightnessState before = State();
  BrightnessTaskUpdate(0);
  EXPECT_EQ(FragmentVector(), (Vec4{0.6f, 0.6f, 0.6f, 1.0f}));
  EXPECT_EQ(State().adapted_scale, 0.6f);
  EXPECT_EQ(std::memcmp(&State().sun, &before.sun, sizeof(before.sun) + sizeof(before.model) + sizeof(before.flash)),
            0);
}

TEST_F(BrightnessTaskTest, ImpulsesFillFreeEntriesUntilTheTableIsFull) {
  const uint32_t position = Guest(12);
  GuestRecord<be_f32>(position)[0] = 1.0f;
  GuestRecord<be_f32>(position)[1] = 2.0f;
  GuestRecord<be_f32>(position)[2] = -3.0f;
  const GuestPtr<const be_f32> at(position);
  AddTimedImpulse(0, at, 60.0f, 1.0f);
  EXPECT_EQ(State().flash.impulses[0].duration, 0.0f) << "task 51 is not alive";

  StartTask();
  AddTimedImpulse(0, at, 0.0f, 1.0f);
  EXPECT_EQ(State().flash.impulses[0].duration, 0.0f) << "a lifetime of the zero level adds nothing";
  for (int i = 0; i < kFlashImpulseCount; ++i) AddTimedImpulse(0, at, 30.0f + static_cast<float>(i), 2.0f);
  const FlashImpulse& first = State().flash.impulses[0];
  EXPECT_EQ(first.duration, static_cast<float>(30.0 * static_cast<double>(1.0f / 60.0f)));
  EXPECT_EQ(first.age, 0.0f);
  EXPECT_EQ(first.position[2], -3.0f);
  EXPECT_EQ(first.radius, 2.0f);
  const BrightnessState full = State();
  AddTimedImpulse(0, at, 99.0f, 9.0f);
  EXPECT_EQ(std::memcmp(&State().flash, &full.flash, sizeof(FlashBlock)), 0) << "a 17th impulse is dropped";
}

TEST_F(BrightnessTaskTest, ModelKeysFillFreeSlotsWithoutDuplicateCheck) {
  RegisterBrightModel(0x100);
  EXPECT_EQ(State().model.key_slots[0], 0u) << "task 51 is not alive";
  StartTask();
  RegisterBrightModel(0);
  EXPECT_EQ(State().model.key_slots[0], 0u);
  for (uint32_t key : {0x100u, 0x100u, 0x200u, 0x300u, 0x400u}) RegisterBrightModel(key);
  const auto& slots = State().model.key_slots;
  EXPECT_EQ((std::array<uint32_t, 4>{slots[0], slots[1], slots[2], slots[3]}),
            (std::array<uint32_t, 4>{0x100, 0x100, 0x200, 0x300}));
}

}  // namespace
}  // namespace korvend::flow::test
