// The time step over its table of cases, the segment setters and the time,
// loop and label lookups on a bound model.

#include "game/math/image_constants_math.h"
#include "tests/game/scene/scene_object_fixture.h"

#include <cmath>
#include <limits>

namespace korvend::scene::test {
namespace {

// The two outcome bits that the step works out afresh each time. As a mask they split an object's
// flags into outcome and options, which lets a test check that the options came through unchanged.
constexpr uint32_t kRunFlags = kSceneObjectEndReached | kSceneObjectFinished;

// Node 0 means the whole model, where "in" resolves to the head's label at 10. The same name
// looked up under "body" gives the arm's label at 50, so the node passed at creation decides which
// segment a test runs on.
class SceneObjectAnimationTest : public SceneObjectFixture {
 protected:
  // Bound to the model with the head's in..out segment (10..20).
  void SetUpHeadSegment() {
    ASSERT_EQ(CreateSceneObjectWithAnimation(Handle(), model_id_, 0, Text("in"), Text("out"), 3.0f), 1);
  }
};

TEST_F(SceneObjectAnimationTest, LabelsGiveTheSegmentLessTheUnit) {
  SetUpHeadSegment();
  EXPECT_EQ(float(Object().start), 10.0f);
  // The out label lies at 21 and the segment stops one unit earlier, at 20.
  EXPECT_EQ(float(Object().end), 21.0f - float(*math::kOne));
  EXPECT_EQ(float(Object().time), 10.0f);
  EXPECT_EQ(float(Object().step), float(*math::kOne));
}

// Time moves by rate x step, with a step of 1, and is then held to the segment 10..20. At rate 4
// it goes 10, 14, 18 and then 22, which is held at 20 and sets both run flags; a fourth step gives
// the same result. Looping restarts the segment instead and sets only the end flag.
TEST_F(SceneObjectAnimationTest, StepTable) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    uint32_t options;
    float rate;
    float time;  // before the steps
    bool queued;
    int steps;
    float want_time;
    uint32_t want_run;
    float want_start;
  };
  // Direction matters as well as the range. With the reverse option, going back from 11 to 10
  // finishes the run, while a positive rate merely holds at 20 with no flag. Without the option, a
  // negative rate rests at 10 for any number of steps and never finishes. A reverse loop restarts
  // at the end, so with the queued pair 30..40 the time becomes 40 and the start 30.
  const Case cases[] = {
      {"forward past the end", 0, 4.0f, 10.0f, false, 3, 20.0f, kRunFlags, 10.0f},
      {"forward past the end again", 0, 4.0f, 10.0f, false, 4, 20.0f, kRunFlags, 10.0f},
      {"rate 0 at the end", 0, 0.0f, 20.0f, false, 1, 20.0f, 0, 10.0f},
      {"paused at the end", kSceneObjectPaused, 1.0f, 20.0f, false, 1, 20.0f, 0, 10.0f},
      {"loop wraps into the queued pair", kSceneObjectLoop, 1.0f, 20.0f, true, 1, 30.0f, kSceneObjectEndReached, 30.0f},
      {"loop without a queued pair", kSceneObjectLoop, 1.0f, 20.0f, false, 1, 10.0f, kSceneObjectEndReached, 10.0f},
      {"reverse with a positive rate", kSceneObjectReverse, 1.0f, 20.0f, false, 2, 20.0f, 0, 10.0f},
      {"reverse backwards finishes", kSceneObjectReverse, -1.0f, 11.0f, false, 1, 10.0f, kRunFlags, 10.0f},
      {"reverse looping restarts at the end", kSceneObjectReverse | kSceneObjectLoop, -1.0f, 11.0f, true, 1, 40.0f,
       kSceneObjectEndReached, 30.0f},
      {"backwards, reverse clear, never finished", 0, -1.0f, 11.0f, false, 5, 10.0f, 0, 10.0f},
      {"inside the range", 0, 1.0f, 10.0f, false, 1, 11.0f, 0, 10.0f},
      {"NaN time lands on the start", 0, 1.0f, nan, false, 1, 10.0f, 0, 10.0f},
      {"NaN time with reverse finishes", kSceneObjectReverse, 1.0f, nan, false, 1, 10.0f, kRunFlags, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpHeadSegment();
    if (c.queued) {
      // Zero names leave the current in and out labels in place, so this call only queues the
      // second pair.
      ASSERT_EQ(SetSceneObjectAnimations(Handle(), 0, 0, Text("q_in"), Text("q_out")), 1);
    }
    SceneObject& object = Object();
    object.flags = object.flags | c.options | kRunFlags;  // stale run state is cleared by the step
    object.rate = c.rate;
    object.time = c.time;
    for (int i = 0; i < c.steps; ++i) AdvanceSceneObjectAnimation(Handle());
    EXPECT_EQ(float(object.time), c.want_time);
    EXPECT_EQ(object.flags & kRunFlags, c.want_run);
    // The step may touch the run flags alone; the set-up flag and the case's options must come out
    // as they went in.
    EXPECT_EQ(object.flags & ~kRunFlags, kSceneObjectSetUp | c.options);
    EXPECT_EQ(float(object.start), c.want_start);
    // Done follows the finished flag, not the end flag: a loop that has just wrapped is not done.
    EXPECT_EQ(IsSceneObjectAnimationDone(Handle()), (c.want_run & kSceneObjectFinished) ? 1 : 0);
    // Wrapping moves the queued labels into the current pair and clears the queue, so a further
    // wrap would repeat the new segment.
    if (c.queued && c.want_run) {
      EXPECT_EQ(LabelName(object.start_label), "q_in");
      EXPECT_EQ(LabelName(object.end_label), "q_out");
      EXPECT_FALSE(object.queued_start_label);
      EXPECT_FALSE(object.queued_end_label);
    }
    DestroySceneObject(Handle());
  }
}

TEST_F(SceneObjectAnimationTest, TheStepIsOneFusedMultiplyAdd) {
  SetUpHeadSegment();
  SceneObject& object = Object();
  // A range this wide keeps the clamp away from the tiny result near zero.
  object.start = -1000.0f;
  object.end = 1000.0f;
  // time = -round(rate x step): the fused form leaves the rounding error of
  // the product, two roundings leave 0.
  const float rate = 1.0f + std::ldexp(1.0f, -12);
  // The exact product is 1 + 2^-11 + 2^-23 + 2^-24 + 2^-35. Its tail is just over half a float
  // unit, so it rounds up to 1 + 2^-11 + 2^-22. The fused form is left with the difference, -2^-24
  // + 2^-35, instead of 0.
  const float step = 1.0f + std::ldexp(1.0f, -12) + std::ldexp(1.0f, -23);
  // Storing through volatile forces the product to be rounded to a float here, so it cannot be
  // merged into a later operation.
  volatile float product = rate * step;
  object.rate = rate;
  object.step = step;
  object.time = -product;
  AdvanceSceneObjectAnimation(Handle());
  EXPECT_EQ(float(object.time), std::fmaf(rate, step, -product));
  EXPECT_NE(float(object.time), 0.0f);
}

TEST_F(SceneObjectAnimationTest, ObjectsNotSetUpRefuseTheStepAndTheSetters) {
  CreateSceneObject(Handle());
  Object().rate = 1.0f;
  Object().time = 3.0f;
  // A rate of 1 would move the time if the step ran; it stays at 3 because the object has no
  // set-up flag.
  AdvanceSceneObjectAnimation(Handle());
  EXPECT_EQ(float(Object().time), 3.0f);
  EXPECT_EQ(SetSceneObjectAnimation(Handle(), Text("in"), 0), 0);
  EXPECT_EQ(SetSceneObjectAnimations(Handle(), Text("in"), 0, 0, 0), 0);
  EXPECT_EQ(SetSceneObjectTime(Handle(), 2.0f), 1) << "the time needs no set-up";
}

TEST_F(SceneObjectAnimationTest, SettersResolveUnderTheCurrentNodeAndKeepZeroNames) {
  ASSERT_EQ(CreateSceneObjectWithAnimations(Handle(), model_id_, Text("body"), Text("in"), Text("out"), Text("in"), 0,
                                            3.0f),
            1);
  SceneObject& object = Object();
  EXPECT_EQ(float(object.start), 50.0f) << "the arm's label, under body";
  EXPECT_EQ(float(object.end), 60.0f);
  EXPECT_EQ(float(object.queued_start_label->time), 50.0f);
  // The last label name was 0 and nothing was queued before, so the queued end stays null.
  EXPECT_FALSE(object.queued_end_label);

  // Moves the time off the start, so that the restart at 50 can be seen.
  object.time = 55.0f;
  // Zero and an unknown name differ: 0 keeps the label already there, while "missing" replaces it
  // with null and lets the end fall back to that of the node.
  ASSERT_EQ(SetSceneObjectAnimation(Handle(), 0, Text("missing")), 1);
  EXPECT_EQ(float(object.start_label->time), 50.0f) << "a zero name keeps its label";
  EXPECT_FALSE(object.end_label) << "an unknown name stores 0";
  EXPECT_EQ(float(object.end), 80.0f) << "the node's own end, less the unit";
  EXPECT_EQ(float(object.time), 50.0f) << "restarted at the start";
  EXPECT_FALSE(object.queued_start_label) << "the single setter clears the queued pair";
}

TEST_F(SceneObjectAnimationTest, TimeIsClampedIntoTheSegment) {
  SetUpHeadSegment();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN goes to the end of the segment here, whereas the time step sends a NaN time to the start.
  // The two clamps are not interchangeable.
  for (const auto& [in, out] : {std::pair{5.0f, 10.0f}, {15.0f, 15.0f}, {30.0f, 20.0f}, {nan, 20.0f}}) {
    ASSERT_EQ(SetSceneObjectTime(Handle(), in), 1);
    EXPECT_EQ(GetSceneObjectTime(Handle()), out) << in;
  }
}

TEST_F(SceneObjectAnimationTest, LoopTestsTheLowByteAndPauseResume) {
  SetUpHeadSegment();
  ASSERT_EQ(SetSceneObjectLoop(Handle(), 1), 1);
  EXPECT_TRUE(Object().flags & kSceneObjectLoop);
  // The low byte of 0x100 is 0, so this call switches looping off although the argument is not
  // zero.
  ASSERT_EQ(SetSceneObjectLoop(Handle(), 0x100), 1);
  EXPECT_FALSE(Object().flags & kSceneObjectLoop);
  ASSERT_EQ(PauseSceneObject(Handle()), 1);
  EXPECT_TRUE(Object().flags & kSceneObjectPaused);
  ASSERT_EQ(ResumeSceneObject(Handle()), 1);
  EXPECT_FALSE(Object().flags & kSceneObjectPaused);
}

TEST_F(SceneObjectAnimationTest, IdsOutsideTheBanksFindNoLabel) {
  const uint32_t in = Text("in");
  EXPECT_NE(FindAnimationLabel(model_id_, 0, in), 0u);
  // With the bank in the upper half and the model index in the lower, the list covers the next
  // index and the highest one in a loaded bank, then the first index of banks 11, 65535 and 0.
  for (const uint32_t id : {model_id_ + 1, model_id_ | 0xFFFF, 11u << 16, 0xFFFF0000u, 0u}) {
    EXPECT_EQ(FindAnimationLabel(id, 0, in), 0u) << std::hex << id;
  }
}

TEST_F(SceneObjectAnimationTest, UnboundObjectsTakeAnEmptyRangeAtZero) {
  // Creation answers 1 even though the id leads to no model: the object counts as set up, its
  // labels stay null, and its start and time fall to zero.
  ASSERT_EQ(CreateSceneObjectWithAnimation(Handle(), 11u << 16, 0, Text("in"), Text("out"), 3.0f), 1);
  EXPECT_EQ(Object().flags, kSceneObjectSetUp);
  EXPECT_FALSE(Object().start_label);
  EXPECT_EQ(float(Object().start), float(*math::kZero));
  EXPECT_EQ(float(Object().time), float(*math::kZero));
}

}  // namespace
}  // namespace korvend::scene::test
