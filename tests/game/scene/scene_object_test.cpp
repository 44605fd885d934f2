#include "game/scene/scene_object.h"

#include "game/math/image_constants_math.h"
#include "game/memory/heap_set.h"
#include "game/memory/heap_stats.h"
#include "game/memory/inline_heap.h"
#include "game/memory/memory_api.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace korvend::scene {
namespace {

uint32_t GameHeapBlocksInUse() {
  uint32_t heap = (*core::gHeapSlots)[core::kGameHeapSlot];
  return GuestRecord<core::HeapStats>(core::InlineHeapStats(heap))->used_blocks;
}

class SceneObjectTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    ClearSceneObjectStandIns();
    block_ = core::OperatorNew(1024);
    std::memset(GuestRecord<uint8_t>(block_), 0, 1024);  // the handle word at +0
    next_text_ = block_ + 16;
  }
  void TearDown() override {
    DestroySceneObject(Handle());
    ClearSceneObjectStandIns();
    core::OperatorDelete(block_);
  }

  SceneHandlePtr Handle() const { return SceneHandlePtr(block_); }
  SceneObject& Object() const { return *Handle()->get(); }
  // A guest copy of `text`.
  uint32_t Text(const std::string& text) {
    uint32_t address = next_text_;
    next_text_ += WriteGuestString(address, text, 64) + 1;
    return address;
  }
  void SetUpWithRange(float start, float end) {
    CreateSceneObjectFromData(Handle(), 0x70005, 3.0f);
    ASSERT_EQ(SetSceneObjectAnimation(Handle(), Label("in", start), Label("out", end)), 1);
  }
  uint32_t Label(const std::string& name, float time) {
    uint32_t text = Text(name);
    DefineSceneAnimationLabel(text, time);
    return text;
  }

  GuestThreadContext thread_;
  uint32_t block_ = 0;
  uint32_t next_text_ = 0;
};

TEST_F(SceneObjectTest, EmptyHandleGivesTheEmptyAnswers) {
  SceneHandlePtr empty = Handle();
  EXPECT_EQ(IsSceneObjectAnimationDone(empty), 1);
  EXPECT_EQ(IsSceneObjectActive(empty), 0);
  EXPECT_EQ(GetSceneObject(empty), 0u);
  EXPECT_EQ(GetSceneObjectTime(empty), float(*math::kZero));
  EXPECT_EQ(GetSceneObjectAlpha(empty), float(*math::kZero));
  EXPECT_EQ(SetSceneObjectTime(empty, 1.0f), 0);
  EXPECT_EQ(SetSceneObjectLoop(empty, 1), 0);
  EXPECT_EQ(ResumeSceneObject(empty), 0);
  EXPECT_EQ(SetSceneObjectAnimation(empty, Text("a"), 0), 0);
  EXPECT_EQ(SelectSceneObjectNode(empty, Text("n")), 0);
  EXPECT_EQ(FindSceneObjectPart(empty, Text("p")), 0u);
  AdvanceSceneObjectAnimation(empty);
  DrawSceneObject(empty);
  DestroySceneObject(empty);
  EXPECT_TRUE(SceneObjectDraws().empty());
}

TEST_F(SceneObjectTest, CreatesOnceAndDestroyGivesEverythingBack) {
  uint32_t before = GameHeapBlocksInUse();
  CreateSceneObject(Handle());
  uint32_t object = GetSceneObject(Handle());
  ASSERT_NE(object, 0u);
  EXPECT_EQ(GameHeapBlocksInUse(), before + 3);  // object, part table, records
  EXPECT_EQ(Object().flags, 0u);  // created, not set up
  EXPECT_NE(Object().parts.address(), 0u);
  CreateSceneObject(Handle());
  EXPECT_EQ(GetSceneObject(Handle()), object);
  CreateSceneObjectWithNode(Handle(), 0x30002, Text("stage"), 7.0f);
  EXPECT_EQ(GetSceneObject(Handle()), object);  // set up in place
  EXPECT_EQ(SelectedSceneNode(Handle()), "stage");
  DestroySceneObject(Handle());
  EXPECT_EQ(Handle()->address(), 0u);
  EXPECT_EQ(GameHeapBlocksInUse(), before);
}

TEST_F(SceneObjectTest, SetUpTakesTheDefaultsAndAnUnresolvedModel) {
  CreateSceneObjectFromData(Handle(), 0x70005, 3.0f);
  const SceneObject& o = Object();
  EXPECT_EQ(o.flags, kSceneObjectSetUp);
  EXPECT_EQ(o.model_id, 0x70005u);
  EXPECT_EQ(o.model, 0u);  // no bank holds it
  EXPECT_EQ(float(o.layer), 3.0f);
  EXPECT_EQ(float(o.scale[1]), 1.0f);
  EXPECT_EQ(float(o.alpha), 1.0f);
  EXPECT_EQ(IsSceneObjectActive(Handle()), 1);
  // Without labels the range is empty: the first step ends the animation.
  AdvanceSceneObjectAnimation(Handle());
  EXPECT_EQ(IsSceneObjectAnimationDone(Handle()), 1);
  // A name no label carries resolves nothing.
  EXPECT_EQ(SetSceneObjectAnimation(Handle(), Text("missing"), 0), 1);
  EXPECT_EQ(Object().start_marker.address(), 0u);
}

TEST_F(SceneObjectTest, AnimationStepsOneUnitAndFinishesPastTheEnd) {
  SetUpWithRange(10.0f, 14.0f);  // range [10, 13]
  EXPECT_EQ(GetSceneObjectTime(Handle()), 10.0f);
  for (float expected : {11.0f, 12.0f, 13.0f}) {
    AdvanceSceneObjectAnimation(Handle());
    EXPECT_EQ(GetSceneObjectTime(Handle()), expected);
    EXPECT_EQ(IsSceneObjectAnimationDone(Handle()), 0);
  }
  AdvanceSceneObjectAnimation(Handle());
  EXPECT_EQ(GetSceneObjectTime(Handle()), 13.0f);
  EXPECT_EQ(Object().flags & 0x6u, 0x6u);
  // Paused at the end: the step reports nothing.
  PauseSceneObject(Handle());
  AdvanceSceneObjectAnimation(Handle());
  EXPECT_EQ(IsSceneObjectAnimationDone(Handle()), 0);
}

TEST_F(SceneObjectTest, LoopWrapsIntoTheQueuedRange) {
  CreateSceneObjectFromData(Handle(), 0x30000, 0.0f);
  ASSERT_EQ(SetSceneObjectAnimations(Handle(), Label("a", 0.0f), Label("b", 2.0f), Label("c", 5.0f),
                                     Label("d", 9.0f)),
            1);
  SetSceneObjectLoop(Handle(), 0x101);  // the low byte counts
  AdvanceSceneObjectAnimation(Handle());
  AdvanceSceneObjectAnimation(Handle());  // past the end (1) of [0, 1]
  EXPECT_EQ(Object().flags & 0x6u, 0x2u);
  EXPECT_EQ(float(Object().start), 5.0f);
  EXPECT_EQ(float(Object().end), 8.0f);
  EXPECT_EQ(GetSceneObjectTime(Handle()), 5.0f);
  EXPECT_EQ(Object().queued_start_marker.address(), 0u);
  SetSceneObjectLoop(Handle(), 0x100);
  EXPECT_EQ(Object().flags & kSceneObjectLoop, 0u);
}

TEST_F(SceneObjectTest, BackwardsPlayEndsAtTheStartOnlyWithHold) {
  struct Case {
    uint32_t flags;
    bool finished;
    float time;
  };
  for (const Case& c : {Case{0, false, 10.0f}, Case{kSceneObjectHold, true, 10.0f},
                        Case{kSceneObjectHold | kSceneObjectLoop, false, 13.0f}}) {
    SCOPED_TRACE(c.flags);
    SetUpWithRange(10.0f, 14.0f);
    Object().flags = Object().flags | c.flags;
    Object().rate = -2.0f;
    AdvanceSceneObjectAnimation(Handle());
    EXPECT_EQ(IsSceneObjectAnimationDone(Handle()), c.finished);
    EXPECT_EQ(GetSceneObjectTime(Handle()), c.time);
  }
}

TEST_F(SceneObjectTest, TimeAndAlphaAreClamped) {
  SetUpWithRange(10.0f, 14.0f);
  struct Case {
    float in, out;
  };
  for (Case c : {Case{5.0f, 10.0f}, Case{11.5f, 11.5f}, Case{20.0f, 13.0f}, Case{NAN, 13.0f}}) {
    SetSceneObjectTime(Handle(), c.in);
    EXPECT_EQ(GetSceneObjectTime(Handle()), c.out) << c.in;
  }
  for (Case c : {Case{-0.5f, 0.0f}, Case{2.0f, 1.0f}, Case{0.25f, 0.25f}, Case{1.0f, 1.0f}, Case{NAN, 0.0f}}) {
    EXPECT_EQ(SetSceneObjectAlpha(Handle(), c.in), 1);
    EXPECT_EQ(GetSceneObjectAlpha(Handle()), c.out) << c.in;
  }
}

TEST_F(SceneObjectTest, ResetLeavesTheObjectInactive) {
  SetUpWithRange(0.0f, 5.0f);
  ResetSceneObject(Handle());
  EXPECT_EQ(IsSceneObjectActive(Handle()), 0);
  EXPECT_NE(GetSceneObject(Handle()), 0u);
  AdvanceSceneObjectAnimation(Handle());
  EXPECT_EQ(GetSceneObjectTime(Handle()), 0.0f);
  EXPECT_EQ(SetSceneObjectAnimation(Handle(), Text("in"), 0), 0);
}

TEST_F(SceneObjectTest, PartsAreFoundByNameInAnyOrder) {
  CreateSceneObject(Handle());
  for (const char* name : {"mid", "zeta", "alpha", "beta"}) {
    ASSERT_NE(PutScenePart(Handle(), Text(name), name[0], 2.0f, 3.0f), 0u);
  }
  for (const char* name : {"alpha", "beta", "mid", "zeta"}) {
    uint32_t part = FindSceneObjectPart(Handle(), Text(name));
    ASSERT_NE(part, 0u) << name;
    const be_f32* values = GuestRecord<be_f32>(part);
    EXPECT_EQ(float(values[0]), float(name[0]));
    EXPECT_EQ(float(values[1]), 2.0f);
    EXPECT_EQ(float(*GuestRecord<be_f32>(part + 16)), 3.0f);
  }
  EXPECT_EQ(FindSceneObjectPart(Handle(), Text("al")), 0u);
  EXPECT_EQ(FindSceneObjectPart(Handle(), Text("zz")), 0u);
}

TEST_F(SceneObjectTest, PartTableRefusesMoreThanItsStorage) {
  CreateSceneObject(Handle());
  uint32_t names = core::OperatorNew(kScenePartCapacity * 8 + 8);
  for (uint32_t i = 0; i <= kScenePartCapacity; ++i) {
    WriteGuestString(names + i * 8, "p" + std::to_string(100 + i), 8);
    uint32_t put = PutScenePart(Handle(), names + i * 8, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(put != 0u, i < kScenePartCapacity) << i;
  }
  EXPECT_NE(FindSceneObjectPart(Handle(), names), 0u);
  DestroySceneObject(Handle());
  core::OperatorDelete(names);
}

TEST_F(SceneObjectTest, DrawIsRecordedWithTheTime) {
  SetUpWithRange(2.0f, 9.0f);
  DrawSceneObject(Handle());
  ASSERT_EQ(SceneObjectDraws().size(), 1u);
  EXPECT_EQ(SceneObjectDraws()[0].handle, Handle().address());
  EXPECT_EQ(SceneObjectDraws()[0].object, GetSceneObject(Handle()));
  EXPECT_EQ(SceneObjectDraws()[0].time, 2.0f);
}

}  // namespace
}  // namespace korvend::scene
