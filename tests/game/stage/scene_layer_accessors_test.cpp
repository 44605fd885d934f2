// The scene layer's accessors and stock routines on a test-made task 39.

#include "game/memory/heap_set.h"
#include "game/memory/heap_stats.h"
#include "game/memory/inline_heap.h"
#include "game/math/matrix_stack.h"
#include "game/memory/memory_api.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "tests/support/active_scene_layer.h"
#include "game/scene/image_constants_scene_draw.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace korvend::stage {
namespace {

// Calls the scene layer's small accessors against a work record whose element table the fixture
// builds by hand in one guest block. The table points at items and the items at figure words in
// the same block, so a test can see exactly which of them a call changed. The accessors taking no
// work record find the layer through its task, and several tests destroy the tasks to reach the
// fallback answers. The last test stands apart, with its own heap, and covers the model parameter
// initialiser.
constexpr int32_t kCount = 4;

class SceneLayerAccessorsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    // The heaps have to exist before the task manager, the layer and the table below are made.
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    // The layer's task exists from here on, but its flags do not yet hold kLayerActive. Tests that
    // need an active layer set that flag themselves.
    work_ = korvend::test::MakeActiveSceneLayer(0, 0);
    ASSERT_TRUE(work_);
    // Entries, then their items, then one figure word per item.
    table_ = core::OperatorNew(kCount * (sizeof(SceneElement) + sizeof(FigureElementObject) + 4));
    // Tests count on flags and values that start at zero, for instance when they check that an
    // item past the count was not touched.
    std::memset(GuestRecord<uint8_t>(table_), 0, kCount * (sizeof(SceneElement) + sizeof(FigureElementObject) + 4));
    for (int32_t k = 0; k < kCount; ++k) {
      Entry(k).flags = kElementEnabled;
      Entry(k).kind = kElementFigure;
      Entry(k).object = ItemAddress(k);
      Item(k).figure = FigureAddress(k);
      // With all bits set, a call that clears one bit leaves a recognisable value, and an
      // untouched word stays all ones.
      Figure(k) = 0xFFFFFFFFu;
    }
    work_->element_count = kCount;
    work_->elements = table_;
  }
  void TearDown() override {
    if (work_->buffer != 0u) core::FreeToHeap(core::kGameHeapSlot, work_->buffer);
    tasks::DestroyAllTasks();
    core::OperatorDelete(table_);
  }

  // The strides 32 and 128 here must match the record sizes used for the allocation. For k = 2 the
  // entry lies at +64, its item at 128 + 256 = +384 and its figure word at 640 + 8 = +648.
  SceneElement& Entry(int32_t k) const { return *GuestRecord<SceneElement>(table_ + 32u * k); }
  uint32_t ItemAddress(int32_t k) const { return table_ + kCount * 32u + 128u * k; }
  FigureElementObject& Item(int32_t k) const { return *GuestRecord<FigureElementObject>(ItemAddress(k)); }
  // The value that SetSceneElementObjectFlag stores with the flag, the item's word at +16.
  be_u32& Value(int32_t k) const { return *GuestRecord<be_u32>(ItemAddress(k) + 16u); }
  uint32_t FigureAddress(int32_t k) const { return table_ + kCount * 160u + 4u * k; }
  be_u32& Figure(int32_t k) const { return *GuestRecord<be_u32>(FigureAddress(k)); }

  // Counts the live blocks of the game heap, so a block that was replaced but not freed shows as a
  // higher number.
  static uint32_t GameHeapBlocksInUse() {
    const uint32_t heap = (*core::gHeapSlots)[core::kGameHeapSlot];
    return GuestRecord<core::HeapStats>(core::InlineHeapStats(heap))->used_blocks;
  }

  // Constructed with the fixture, so it is in place before SetUp makes its first game call and
  // lasts until TearDown is done.
  GuestThreadContext thread_;
  GuestPtr<SceneLayerWork> work_;
  uint32_t table_ = 0;
};

TEST_F(SceneLayerAccessorsTest, TimeAndViewComeFromAnActiveLayerOnly) {
  work_->time = 1234.5f;
  work_->view_id = 3;
  // The fallback is a constant read from the loaded image and not a literal zero, which is why the
  // test compares with the image's own value.
  EXPECT_EQ(GetSceneLayerTime(), *scene::kMirrorFactor) << "inactive layer";
  EXPECT_EQ(GetSceneLayerWord(), 3u) << "the view id needs the task only";
  work_->flags = kLayerActive;
  EXPECT_EQ(GetSceneLayerTime(), 1234.5f);
  // Without the task both calls fall back, the time to the image constant and the view id to 0.
  tasks::DestroyAllTasks();
  EXPECT_EQ(GetSceneLayerTime(), *scene::kMirrorFactor);
  EXPECT_EQ(GetSceneLayerWord(), 0u);
}

TEST_F(SceneLayerAccessorsTest, AttachingAgainFreesTheEarlierBlockAndClearsTheNewOne) {
  const uint32_t first = AttachSceneLayerBuffer(work_, 52);
  ASSERT_NE(first, 0u);
  // Taken while one buffer is attached. Each later round frees one and allocates one, so the count
  // has to come out equal; without the free it would end eight higher.
  const uint32_t in_use = GameHeapBlocksInUse();
  // Dirties the block, so that if the heap hands the same memory out again the zero check in the
  // loop proves a real clear. Each round does the same for the next.
  std::memset(GuestRecord<uint8_t>(first), 0xAB, 52);
  for (int repeat = 0; repeat < 8; ++repeat) {
    const uint32_t block = AttachSceneLayerBuffer(work_, 52);
    ASSERT_NE(block, 0u);
    EXPECT_EQ(GetSceneLayerBuffer(work_), block);
    for (uint32_t b = 0; b < 52; ++b) ASSERT_EQ(*GuestRecord<uint8_t>(block + b), 0u) << b;
    std::memset(GuestRecord<uint8_t>(block), 0xAB, 52);
  }
  EXPECT_EQ(GameHeapBlocksInUse(), in_use) << "a repeated mode leaks its buffer";

  const uint32_t kept = work_->buffer;
  EXPECT_EQ(AttachSceneLayerBuffer(work_, 0), kept) << "size 0 leaves the buffer alone";
  EXPECT_EQ(AttachSceneLayerBuffer(GuestPtr<SceneLayerWork>(), 16), 0u);
  EXPECT_EQ(GetSceneLayerBuffer(GuestPtr<SceneLayerWork>()), 0u);
}

TEST_F(SceneLayerAccessorsTest, EntryCallsTouchOnlyEntriesBelowTheCount) {
  // An item that lies past the count must never be read or written.
  work_->element_count = 2;
  Value(2) = 0x55u;

  // The arguments are the index, on or off, and the value to store. Switching on stores the 9; the
  // 4 passed when switching off below is ignored.
  SetSceneElementObjectFlag(work_, 1, 1, 9);
  EXPECT_EQ(Item(1).flags, kObjectShown);
  EXPECT_EQ(Value(1), 9u);
  SetSceneElementObjectFlag(work_, 1, 0, 4);
  EXPECT_EQ(Item(1).flags, 0u);
  EXPECT_EQ(Value(1), 9u) << "switching off keeps the value";
  SetSceneElementObjectFlag(work_, 2, 1, 7);
  EXPECT_EQ(Item(2).flags, 0u);
  EXPECT_EQ(Value(2), 0x55u);

  EXPECT_EQ(GetSceneLayerEntryWord(work_, 0), FigureAddress(0));
  EXPECT_EQ(GetSceneLayerEntryWord(work_, 2), 0u);
  EXPECT_EQ(GetSceneLayerEntryWord(work_, -1), 0u);
  // An entry without an object answers 0, just like an index out of range.
  Entry(0).object = 0;
  EXPECT_EQ(GetSceneLayerEntryWord(work_, 0), 0u);
  SetSceneElementObjectFlag(work_, 0, 1, 1);  // no item: nothing to do
}

TEST_F(SceneLayerAccessorsTest, DisablingClearsTheEnabledFlagAndAnswersTheElement) {
  struct Case {
    int32_t i;
    uint8_t disable;
    uint32_t flags;  // of element 1 afterwards
    bool element;    // answers the element, else the work record
  };
  // The last two rows sit on either side of the table, at -1 and at 4, the first index past the
  // end. Both leave element 1 alone and answer the work record's address.
  const Case cases[] = {{1, 1, 0u, true},
                        {1, 0, kElementEnabled, true},
                        {-1, 1, kElementEnabled, false},
                        {kCount, 1, kElementEnabled, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "i " << c.i << " disable " << int{c.disable});
    // Set again for each row, as the first one leaves the element disabled.
    Entry(1).flags = kElementEnabled;
    const uint32_t answer = SetSceneElementDisabled(work_, c.i, c.disable);
    EXPECT_EQ(Entry(1).flags, c.flags);
    EXPECT_EQ(answer, c.element ? table_ + 32u : work_.address());
  }
  EXPECT_EQ(SetSceneElementDisabled(GuestPtr<SceneLayerWork>(), 0, 1), 0u);
}

TEST_F(SceneLayerAccessorsTest, HidingAFigureNeedsAnEnabledKindTwoElement) {
  Entry(1).kind = 1;
  Entry(2).flags = 0;
  // Runs one index too far on purpose. Entry 4 would lie where item 0 begins, so the bound has to
  // be checked before the record is read.
  for (int32_t k = 0; k <= kCount; ++k) HideSceneFigureElement(work_, k);
  EXPECT_EQ(Figure(0), ~kSceneFigureShown);
  EXPECT_EQ(Figure(1), 0xFFFFFFFFu) << "kind 1";
  EXPECT_EQ(Figure(2), 0xFFFFFFFFu) << "disabled";
  EXPECT_EQ(Figure(3), ~kSceneFigureShown);
}

TEST_F(SceneLayerAccessorsTest, TheModeNeedsAnActiveLayerWithoutAStopAndTheFlagAModeId) {
  struct Case {
    uint32_t flags;
    int32_t state;
    int32_t mode;
    int32_t answer;
    uint32_t flag_set;
  };
  // The two answers follow different rules. A stop request or the stop state makes the mode read 0
  // but leaves the flag at 1, while mode 0 or an inactive layer turns both off.
  const Case cases[] = {{kLayerActive, kLayerRunning, 7, 7, 1},
                        {kLayerActive | kLayerStopRequest, kLayerRunning, 7, 0, 1},
                        {kLayerActive, kLayerStop, 7, 0, 1},
                        {kLayerActive, kLayerRunning, 0, 0, 0},
                        {0, kLayerRunning, 7, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flags << " " << c.state << " " << c.mode);
    work_->flags = c.flags;
    work_->state = c.state;
    work_->mode_id = c.mode;
    EXPECT_EQ(GetSceneLayerMode(), c.answer);
    EXPECT_EQ(IsSceneLayerFlagSet(), c.flag_set);
  }
  // The last row above left the flags at 0, so the first query meets an inactive layer and gets
  // the image constant.
  work_->end_frame = 90.0f;
  EXPECT_EQ(GetSceneLayerEndTime(), *scene::kMirrorFactor);
  work_->flags = kLayerActive;
  EXPECT_EQ(GetSceneLayerEndTime(), 90.0f);
  work_->request_byte = 5;
  EXPECT_EQ(GetSceneLayerCueByte(), 5u);
  // The option is the level-fade bit alone; the active bit set above has to survive switching it
  // on and off.
  EXPECT_EQ(SetSceneLayerOptionFlag(1), 0u);
  EXPECT_EQ(work_->flags, kLayerActive | kLayerLevelFade);
  SetSceneLayerOptionFlag(0);
  EXPECT_EQ(work_->flags, kLayerActive);
}

TEST_F(SceneLayerAccessorsTest, TheBaseMatrixComesFromTheGivenMatrixOrTheStackTop) {
  math::ConstructMatrixStack();
  const uint32_t m = core::OperatorNew(64);
  // Each element holds its own index, so a changed order in the copy would show.
  for (int k = 0; k < 16; ++k) GuestRecord<be_f32>(m)[k] = static_cast<float>(k);
  EXPECT_EQ(SetSceneLayerBaseMatrix(m), 1u);
  EXPECT_EQ(work_->base_matrix[5], 5.0f);
  math::MatrixPushIdentity();
  math::MatrixTranslate(3.0f, 4.0f, 5.0f);
  // Address 0 selects the stack top. The pop comes before the checks, so they read the record's
  // own copy.
  EXPECT_EQ(SetSceneLayerBaseMatrix(0), 1u);
  math::MatrixPop();
  EXPECT_EQ(work_->base_matrix[3], 3.0f);
  // The 1 on the diagonal replaces the 5 of the first call, which shows that more than the
  // translation was written.
  EXPECT_EQ(work_->base_matrix[5], 1.0f);
  core::OperatorDelete(m);
  tasks::DestroyAllTasks();
  EXPECT_EQ(SetSceneLayerBaseMatrix(0), 0u) << "no task";
  EXPECT_EQ(GetSceneLayerCueByte(), 0u);
}

TEST(ModelUpdateParamsTest, TheInitialiserSetsItsFieldsAndKeepsTheRest) {
  LoadTitleImage();
  GuestThreadContext thread;
  core::InitHeapSet();
  // 284 bytes are the 71 words the loop below walks. The fill pattern tells a word that was set to
  // zero from one that was left alone.
  const uint32_t params = core::OperatorNew(284);
  uint8_t* bytes = GuestRecord<uint8_t>(params);
  std::memset(bytes, 0xA5, 284);
  InitModelUpdateParams(GuestPtr<scene::ModelUpdateParams>(params));
  for (uint32_t word = 0; word < 71; ++word) {
    SCOPED_TRACE(word);
    const uint32_t value = *GuestRecord<be_u32>(params + 4u * word);
    // Words 9 to 36, 41 to 43 and 49 to 70 are cleared, 53 in all. The other 18 must keep the
    // pattern, so the caller has to fill those itself.
    const bool zero = (word >= 9 && word < 37) || (word >= 41 && word < 44) || (word >= 49 && word < 71);
    EXPECT_EQ(value, zero ? 0u : 0xA5A5A5A5u);  // the float fields take zero, the image's kFloatBase
  }
  // A null pointer has to be accepted and does nothing the test could see.
  InitModelUpdateParams(GuestPtr<scene::ModelUpdateParams>());
  core::OperatorDelete(params);
}

}  // namespace
}  // namespace korvend::stage
