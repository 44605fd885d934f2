// The scene layer's accessors on a test-made task 39, and what its modes ask
// of the slot bank, task 11 and the player words.

#include "game/memory/heap_set.h"
#include "game/memory/heap_stats.h"
#include "game/memory/inline_heap.h"
#include "game/memory/memory_api.h"
#include "game/player/image_constants_player_words.h"
#include "game/player/player_type_words.h"
#include "game/play/scene_layer_work.h"
#include "game/play/slot_bank_settings.h"
#include "game/play/task11_calls.h"
#include "game/scene/image_constants_scene_draw.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace korvend::play {
namespace {

// Builds a scene layer by hand and checks the accessors that read and change it. SetUp creates the
// layer's task, zeroes its work record and attaches one heap block holding the entries, their
// items and a figure word for each; the calls get from an entry to its item and from there to the
// figure. The heaps have to exist before the task manager and the task. Other tests cover task
// 11's record, the slot bank settings and the player word tables.
constexpr int32_t kCount = 4;

class SceneLayerWorkTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    const tasks::TaskPtr layer = tasks::CreateTask(kSceneLayerTaskId, sizeof(SceneLayerWork), 0);
    ASSERT_TRUE(layer);
    work_ = GuestPtr<SceneLayerWork>(tasks::GetTaskWorkArea(layer));
    std::memset(static_cast<void*>(work_.get()), 0, sizeof(SceneLayerWork));
    // Entries, then their items, then one figure word per item.
    table_ = core::OperatorNew(kCount * (sizeof(SceneLayerEntry) + sizeof(SceneLayerItem) + 4));
    std::memset(GuestRecord<uint8_t>(table_), 0, kCount * (sizeof(SceneLayerEntry) + sizeof(SceneLayerItem) + 4));
    for (int32_t k = 0; k < kCount; ++k) {
      Entry(k).flags = kSceneEntryEnabled;
      Entry(k).kind = kSceneEntryKindFigure;
      Entry(k).item = ItemAddress(k);
      Item(k).object = FigureAddress(k);
      // With all bits set, a call that clears one flag leaves the complement of that flag, and an
      // untouched figure still reads as all ones.
      Figure(k) = 0xFFFFFFFFu;
    }
    work_->entry_count = kCount;
    work_->entries = table_;
  }
  void TearDown() override {
    if (work_->buffer != 0u) core::FreeToHeap(core::kGameHeapSlot, work_->buffer);
    tasks::DestroyAllTasks();
    core::OperatorDelete(table_);
  }

  // The strides 32 and 20 used by these helpers have to equal the sizes of the entry and item
  // structures that SetUp used to size the block.
  SceneLayerEntry& Entry(int32_t k) const { return *GuestRecord<SceneLayerEntry>(table_ + 32u * k); }
  // Items follow the four entries, so item 0 is at byte 128 and item 1 at 148.
  uint32_t ItemAddress(int32_t k) const { return table_ + kCount * 32u + 20u * k; }
  SceneLayerItem& Item(int32_t k) const { return *GuestRecord<SceneLayerItem>(ItemAddress(k)); }
  // Each entry and item pair takes 52 bytes, so the figure words start at byte 208 and the block
  // ends at 224.
  uint32_t FigureAddress(int32_t k) const { return table_ + kCount * 52u + 4u * k; }
  be_u32& Figure(int32_t k) const { return *GuestRecord<be_u32>(FigureAddress(k)); }

  // Reads the used-block count from the game heap's own statistics. Two readings that agree show
  // that the calls between them freed as many blocks as they took.
  static uint32_t GameHeapBlocksInUse() {
    const uint32_t heap = (*core::gHeapSlots)[core::kGameHeapSlot];
    return GuestRecord<core::HeapStats>(core::InlineHeapStats(heap))->used_blocks;
  }

  GuestThreadContext thread_;
  GuestPtr<SceneLayerWork> work_;
  uint32_t table_ = 0;
};

// The time needs both the task and its active flag, and falls back to kMirrorFactor without
// either. The view id needs the task alone and falls back to 0.
TEST_F(SceneLayerWorkTest, TimeAndViewComeFromAnActiveLayerOnly) {
  work_->time = 1234.5f;
  work_->view_id = 3;
  EXPECT_EQ(GetSceneLayerTime(), *scene::kMirrorFactor) << "inactive layer";
  EXPECT_EQ(GetSceneLayerWord(), 3u) << "the view id needs the task only";
  work_->flags = kSceneLayerActive;
  EXPECT_EQ(GetSceneLayerTime(), 1234.5f);
  tasks::DestroyAllTasks();
  EXPECT_EQ(GetSceneLayerTime(), *scene::kMirrorFactor);
  EXPECT_EQ(GetSceneLayerWord(), 0u);
}

TEST_F(SceneLayerWorkTest, AttachingAgainFreesTheEarlierBlockAndClearsTheNewOne) {
  const uint32_t first = AttachSceneLayerBuffer(work_, 52);
  ASSERT_NE(first, 0u);
  // Taken with one buffer already attached, so each repeat has to free one block for the one it
  // takes if the count is to stay level.
  const uint32_t in_use = GameHeapBlocksInUse();
  // Dirties the block before it is freed. If the heap hands the same memory out again, zeros can
  // then come only from the attach call clearing it.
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

TEST_F(SceneLayerWorkTest, EntryCallsTouchOnlyEntriesBelowTheCount) {
  // An item that lies past the count must never be read or written.
  work_->entry_count = 2;
  // Item 2 is real memory, but it now lies just past the lowered count of 2. The mark 0x55 would
  // show a write there.
  Item(2).value = 0x55u;

  SetSceneElementObjectFlag(work_, 1, 1, 9);
  EXPECT_EQ(Item(1).flags, kSceneItemShown);
  EXPECT_EQ(Item(1).value, 9u);
  SetSceneElementObjectFlag(work_, 1, 0, 4);
  EXPECT_EQ(Item(1).flags, 0u);
  EXPECT_EQ(Item(1).value, 9u) << "switching off keeps the value";
  // An index equal to the count is the first one refused.
  SetSceneElementObjectFlag(work_, 2, 1, 7);
  EXPECT_EQ(Item(2).flags, 0u);
  EXPECT_EQ(Item(2).value, 0x55u);

  EXPECT_EQ(GetSceneLayerEntryWord(work_, 0), FigureAddress(0));
  EXPECT_EQ(GetSceneLayerEntryWord(work_, 2), 0u);
  EXPECT_EQ(GetSceneLayerEntryWord(work_, -1), 0u);
  // An entry within the count may have no item. The word is then 0, and the setter below has to
  // cope with that as well.
  Entry(0).item = 0;
  EXPECT_EQ(GetSceneLayerEntryWord(work_, 0), 0u);
  SetSceneElementObjectFlag(work_, 0, 1, 1);  // no item: nothing to do
}

TEST_F(SceneLayerWorkTest, DisablingClearsTheEnabledFlagAndAnswersTheElement) {
  struct Case {
    int32_t i;
    uint8_t disable;
    uint32_t flags;   // of element 1 afterwards
    bool element;     // answers the element, else the work record
  };
  // A disable argument of 0 changes nothing but still answers the element. The indices -1 and 4
  // are the nearest ones outside the range on either side; they leave element 1 enabled and answer
  // the work record.
  const Case cases[] = {{1, 1, 0u, true}, {1, 0, kSceneEntryEnabled, true}, {-1, 1, kSceneEntryEnabled, false},
                        {kCount, 1, kSceneEntryEnabled, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "i " << c.i << " disable " << int{c.disable});
    // Set again each time, because the first case clears it.
    Entry(1).flags = kSceneEntryEnabled;
    const uint32_t answer = SetSceneElementDisabled(work_, c.i, c.disable);
    EXPECT_EQ(Entry(1).flags, c.flags);
    // Element 1 starts one 32-byte entry into the table.
    EXPECT_EQ(answer, c.element ? table_ + 32u : work_.address());
  }
  EXPECT_EQ(SetSceneElementDisabled(GuestPtr<SceneLayerWork>(), 0, 1), 0u);
}

TEST_F(SceneLayerWorkTest, HidingAFigureNeedsAnEnabledKindTwoElement) {
  // Each change breaks one condition: element 1 has the wrong kind and element 2 is disabled.
  // Elements 0 and 3 stay as SetUp made them and are the two that get hidden.
  Entry(1).kind = 1;
  Entry(2).flags = 0;
  // The loop includes k equal to kCount, so the last call is one past the end and must do nothing.
  for (int32_t k = 0; k <= kCount; ++k) HideSceneFigureElement(work_, k);
  EXPECT_EQ(Figure(0), ~kSceneFigureShown);
  EXPECT_EQ(Figure(1), 0xFFFFFFFFu) << "kind 1";
  EXPECT_EQ(Figure(2), 0xFFFFFFFFu) << "disabled";
  EXPECT_EQ(Figure(3), ~kSceneFigureShown);
}

TEST_F(SceneLayerWorkTest, TaskElevenCallsWorkOnItsRecordAndNothingWithoutIt) {
  EXPECT_EQ(GetTask11ParamKey(), -1);
  PushPoolLayout(23);
  SetTask11ActiveFlag(1);  // no task: nothing to touch
  // The push above was made without a task. Clearing the record of calls lets the counts at the
  // end cover only what happens once task 11 exists.
  ClearPoolLayoutCalls();

  const tasks::TaskPtr task = tasks::CreateTask(kTask11Id, kTask11WorkSize, 0);
  ASSERT_TRUE(task);
  const uint32_t work = tasks::GetTaskWorkArea(task);
  // Returns a reference into the task's work area, so the test can both set and read a word by its
  // byte offset.
  auto word = [work](uint32_t offset) -> be_u32& { return *GuestRecord<be_u32>(work + offset); };
  word(8) = 5;
  word(24) = 9;
  EXPECT_EQ(GetTask11ParamKey(), 5);
  // The word at 20 chooses the source of the key: the word at 8, here 5, while it is 0, and the
  // word at 24, here 9, once it is 1.
  word(20) = 1;
  EXPECT_EQ(GetTask11ParamKey(), 9);

  word(4) = 0x3;
  // Bit 0 of 3 is set, so bit 30 goes on and the low bits 0x3 are kept. The argument 2 has bit 0
  // clear and takes bit 30 off again.
  SetTask11ActiveFlag(3);
  EXPECT_EQ(word(4), 0x40000003u);
  SetTask11ActiveFlag(2);
  EXPECT_EQ(word(4), 0x3u) << "only bit 0 of the argument counts";

  PushPoolLayout(23);
  PushPoolLayout(27);  // an object is set already
  EXPECT_EQ(word(kTask11ObjectStateOffset), kTask11ObjectSet);
  // The first pop clears the object state and the second finds nothing set. Only one push and one
  // pop go through, and the preset stays 23 because the push of 27 was turned away.
  PopPoolLayout();
  PopPoolLayout();
  EXPECT_EQ(word(kTask11ObjectStateOffset), 0u);
  EXPECT_EQ(GetPoolLayoutCalls().pushes, 1u);
  EXPECT_EQ(GetPoolLayoutCalls().last_preset, 23);
  EXPECT_EQ(GetPoolLayoutCalls().pops, 1u);
}

TEST(SlotBankSettingsTest, SelectingASlotOutsideTheBankSwitchesItOff) {
  // The settings are global and this test has no fixture, so it resets them itself before and
  // after.
  ResetSlotBankSettings();
  SetSlotBankEnabled(1);
  SelectSlotBankSlot(2);
  SetSlotBankLevel(0.25f);
  EXPECT_EQ(GetSlotBankSettings().enabled, 1u);
  EXPECT_EQ(GetSlotBankSettings().selected_slot, 2);
  EXPECT_EQ(GetSlotBankSettings().level, 0.25f);
  SelectSlotBankSlot(3);
  EXPECT_EQ(GetSlotBankSettings().enabled, 0u);
  EXPECT_EQ(GetSlotBankSettings().selected_slot, 2) << "the selection stays";
  ResetSlotBankSettings();
}

TEST(PlayerTypeWordsTest, ChoiceNumbersWrapOntoTheTables) {
  // This test runs outside the fixture, so it loads the image that holds both tables itself.
  LoadTitleImage();
  struct Case {
    int32_t n;
    size_t type_entry;
    size_t variant_word;
  };
  // The type index wraps at 3 and the variant index at 5. For -1 that gives the last place of
  // each, 2 and 4; for 5 it gives 2 and 0.
  const Case cases[] = {{0, 0, 0}, {4, 1, 4}, {5, 2, 0}, {7, 1, 2}, {-1, 2, 4}, {-4, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(player::GetPlayerTypeWord(c.n), uint32_t{(*player::PlayerTypeTable)[c.type_entry].type_word});
    EXPECT_EQ(player::GetPlayerVariantWord(c.n), uint32_t{(*player::PlayerVariantWords)[c.variant_word]});
  }
  EXPECT_NE(player::GetPlayerTypeWord(0), player::GetPlayerTypeWord(1)) << "the authored table tells entries apart";
}

}  // namespace
}  // namespace korvend::play
