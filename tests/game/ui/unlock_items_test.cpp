// The unlock items and their counters, the score and value unlocks, the
// unlock notice and the display metric.

#include "tests/game/ui/ui_elements_fixture.h"

#include "game/app_modes/app_mode_record.h"
#include "game/settings/settings_block.h"
#include "game/ui/display_metrics.h"
#include "game/ui/front_end_manager.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/image_constants_front_end.h"
#include "game/ui/shared_overlay_object.h"
#include "game/ui/unlock_items.h"
#include "game/services/menu_entry_locks.h"
#include "game/services/unlock_record.h"

#include <array>
#include <limits>

namespace korvend::ui::test {
namespace {

// Checks how play unlocks items: counters and scores set bits in the game options, a notice
// appears on the shared overlay, and collected menu entries are kept in a separate settings
// record. Each test starts from reset settings in app mode 7 with front-end mode 0, the pair in
// which counting works. Items are numbered 0 to 34 over two 32-bit words, which the helpers join
// into one 64-bit value for comparison. Since unlocked bits add up, tests reset the settings
// wherever a case must start from nothing. The last test covers the display metric, which shares
// only the fixture.
class UnlockItemsTest : public UiElementsFixture {
 protected:
  // The overlay handle is cleared before the object is created, so no handle from an earlier test
  // is taken over. The modes are set last, and tests that need others change them themselves.
  void SetUp() override {
    UiElementsFixture::SetUp();
    settings::ResetAllSettings();
    *gSharedOverlayObject = scene::SceneObjectHandle();
    CreateSharedOverlayObject();
    SetModes(7, 0);
  }
  // Puts back the menu entry table, which one test replaces, so a change cannot reach the next
  // test even when a check fails midway.
  void TearDown() override {
    *services::MenuEntryTable = services::MenuEntryTable.value();
    DestroySharedOverlayObject();
    UiElementsFixture::TearDown();
  }
  static void SetModes(int32_t app_mode, int32_t front_end_mode) {
    app_modes::gAppModeRecord->current_mode = app_mode;
    *gFrontEndMode = front_end_mode;
  }
  static settings::GameOptions& Options() { return *settings::GetGameOptions(); }
  // The high word is widened before the shift, since shifting a 32-bit value by 32 is undefined.
  // Item 32 is therefore bit 0 of the high word.
  static uint64_t Bits() { return uint64_t{Options().unlocked_high.get()} << 32 | Options().unlocked_low.get(); }
  static uint64_t Items(std::initializer_list<int> items) {
    uint64_t bits = 0;
    // The 1 must be 64 bits wide: item 34 would lie outside an int.
    for (int item : items) bits |= uint64_t{1} << item;
    return bits;
  }
  static scene::SceneHandlePtr Notice() { return GuestPtrTo(gSharedOverlayObject.get()); }
};

// A case puts its counter one below a threshold and counts once. Passing a threshold also unlocks
// the items of the lower ones: counter 0 going from 9 to 10 gives items 0 to 3, not just the last.
TEST_F(UnlockItemsTest, EveryCounterUnlocksAtItsThresholds) {
  using Count = void (*)();
  struct Case {
    const char* name;
    Count count;
    uint32_t counter;
    uint32_t before;  // the count a threshold is one away from
    uint64_t unlocked;
  };
  // Two rows guard the edges. Counter 9 going from 17 to 18 stays below its threshold of 20 and
  // unlocks nothing. 0xFFFFFFFD goes to 0xFFFFFFFE, which as a signed number would be -2 and pass
  // no threshold.
  const Case cases[] = {
      {"0 first", &CountGameEndAndUnlock, 0, 0, Items({0})},
      {"0 tenth", &CountGameEndAndUnlock, 0, 9, Items({0, 1, 2, 3})},
      {"1 third", &CountItemsA, 1, 2, Items({4, 5})},
      {"2 tenth", &ApplyUnlockProgress, 2, 9, Items({7, 8, 9})},
      {"3 at 5,000", &AddUnlockCounter3, 3, 4999, Items({10, 11})},
      {"4 at 50", &AddUnlockCounter4, 4, 49, Items({13})},
      {"5 at 100", &UpdateOptionCounter52, 5, 99, Items({16, 17})},
      {"6 at 50", &AddUnlockCounter6, 6, 49, Items({19, 20, 21})},
      {"7 at 3,000", &CountItemsD, 7, 2999, Items({22, 23})},
      {"9 at 20", &AddUnlockCounter9, 9, 19, Items({34})},
      {"9 short", &AddUnlockCounter9, 9, 17, 0},
      {"unsigned: the top count passes every threshold", &CountItemsD, 7, 0xFFFFFFFDu, Items({22, 23, 24, 25})},
  };
  for (const Case& c : cases) {
    // Clears bits and counters, otherwise the items of earlier cases would still be set in the
    // exact comparison below.
    settings::ResetAllSettings();
    Options().counters[c.counter] = c.before;
    c.count();
    EXPECT_EQ(Options().counters[c.counter].get(), c.before + 1) << c.name;
    EXPECT_EQ(Bits(), c.unlocked) << c.name;
  }
}

TEST_F(UnlockItemsTest, OnlyTheMainGameCounts) {
  // One pair has the wrong app mode with front-end mode 0; the others have app mode 7 with
  // front-end modes -1, 1 and 3. Both values have to match for anything to count.
  for (auto [app_mode, front_end_mode] : {std::pair{5, 0}, std::pair{7, -1}, std::pair{7, 1}, std::pair{7, 3}}) {
    SetModes(app_mode, front_end_mode);
    CountGameEndAndUnlock();
    AddOptionCounter64(5000);
    // One more count would reach 20 and unlock item 34, so a missing mode check would show in the
    // counter and in the bits.
    Options().counters[9] = 19u;
    AddUnlockCounter9();
    AwardScoreItems(2000000);
    UnlockGameItem(5);
    EXPECT_EQ(Options().counters[0].get(), 0u);
    EXPECT_EQ(Options().counters[8].get(), 0u);
    EXPECT_EQ(Options().counters[9].get(), 19u) << "one short of item 34, not counted";
    EXPECT_EQ(Bits(), 0u);
    Options().counters[9] = 0u;
  }
}

TEST_F(UnlockItemsTest, LoadedCountsUnlockTheirMissingItemsInOrderWithANoticeEach) {
  // Counting goes from 40 to 41, far past the thresholds. Unlocking therefore depends on which
  // bits are missing, not on hitting a threshold exactly: 0, 2 and 3 are added and 1 is kept.
  Options().counters[0] = 40u;  // a save with the count but without the bits
  Options().unlocked_low = Items({1});
  CountGameEndAndUnlock();
  EXPECT_EQ(Bits(), Items({0, 1, 2, 3}));
  EXPECT_EQ(NodeName(Notice()), "notice_0") << "the item's kind";
  AddOptionCounter64(1);
  EXPECT_EQ(Options().counters[8].get(), 0u) << "an amount below 2";
  // Ends at 2, not 3, because the amount of 1 before it was dropped and not saved up.
  AddOptionCounter64(2);
  EXPECT_EQ(Options().counters[8].get(), 2u);
  // Only the top bit of the low word is set: item 31 is unlocked, and item 32 must be looked up in
  // the other word.
  Options().unlocked_low = 0x80000000u;
  EXPECT_EQ(HasUnlockedItem(31), 1u);
  EXPECT_EQ(HasUnlockedItem(32), 0u);
  UnlockGameItem(32);
  EXPECT_EQ(Options().unlocked_high.get(), 1u) << "item 32 in bit 0 of word 1";
  EXPECT_EQ(NodeName(Notice()), "notice_2");
}

// A score gives the item of its own tier alone: 2,500,000 sets item 29 without 26 or 27. Lower
// tiers have to be earned by separate scores, as 650,000 does after 900,000, and 599,999 is below
// the lowest.
TEST_F(UnlockItemsTest, ScoresUnlockTheirOneHighestTier) {
  AwardScoreItems(900000);
  EXPECT_EQ(Bits(), Items({27}));
  AwardScoreItems(650000);
  EXPECT_EQ(Bits(), Items({26, 27}));
  settings::ResetAllSettings();
  AwardScoreItems(2500000);
  EXPECT_EQ(Bits(), Items({29}));
  AwardScoreItems(599999);
  EXPECT_EQ(Bits(), Items({29}));
  // Values add up, unlike scores: 4 gives item 30, and a value high enough for item 31 gives item
  // 30 as well.
  UnlockItemsByValue(4);
  EXPECT_EQ(Bits(), Items({29, 30}));
  settings::ResetAllSettings();
  // The value is unsigned, so -1 arrives as 4,294,967,295 and passes both limits.
  UnlockItemsByValue(static_cast<uint32_t>(-1));
  EXPECT_EQ(Bits(), Items({30, 31}));
}

TEST_F(UnlockItemsTest, CollectedItemsAreRecordedCountedAndRewarded) {
  settings::SettingsRecordC& record = *settings::GetSettingsRecordC();
  const uint32_t address = GuestPtrTo(&record).address();
  services::InitSettingsRecordC(address);
  EXPECT_EQ(services::IsUnlockItemLocked(address, 0, 0), 0u) << "a fresh record: item 0 open";
  for (int32_t item = 1; item <= services::kLastMenuEntry; ++item) {
    EXPECT_EQ(services::IsUnlockItemLocked(address, item, 0), 1u) << "item " << item;
  }
  // Item 6 opens through a bit in the second word, at index 5 and not 6, while its own bit in the
  // first word stays clear.
  record.words[1] = 1u << 5;
  EXPECT_EQ(services::IsUnlockItemLocked(address, 6, 0), 0u) << "item 6 by bit 5 of the second word";
  services::InitSettingsRecordC(address);

  SetModes(7, 1);
  services::SetUnlockItem(3, 0);
  EXPECT_EQ(record.words[0], 1u) << "front-end mode 1 changes nothing";
  SetModes(7, 0);
  // Called twice on purpose. The word must end as 0b1001, items 0 and 3, with the second call
  // leaving it alone.
  services::SetUnlockItem(3, 0);
  services::SetUnlockItem(3, 0);
  EXPECT_EQ(record.words[0], 0b1001u) << "the second time changes nothing";
  services::SetUnlockItem(1, 1);
  // Item 3 has no second variant, so the request is refused and neither word changes.
  services::SetUnlockItem(3, 1);
  EXPECT_EQ(record.words[1], 0b10u) << "item 1's second variant; item 3 has none";
  EXPECT_EQ(record.words[0], 0b1001u);
}

// Kinds 0, 1 and 2, and item 0 of kind 1: a fresh record already counts one.
constexpr std::array<services::MenuEntry, services::kMenuEntryCount> kCountingEntries = {{
    {1, 0}, {1, 0}, {2, 2}, {0, 0}, {1, 0}, {0, 0}, {1, 0}, {2, 3},
    {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0},
}};

TEST_F(UnlockItemsTest, OnlyItemsOfTheCountedKindCountInBothWordsAndTheirCountUnlocksOptions30And31) {
  *services::MenuEntryTable = kCountingEntries;
  settings::SettingsRecordC& record = *settings::GetSettingsRecordC();
  const uint32_t address = GuestPtrTo(&record).address();
  services::InitSettingsRecordC(address);
  // A fresh record has item 0 set, and the table above gives that item the counted kind 1, so the
  // count starts at 1.
  EXPECT_EQ(services::CountProgressFlags(address), 1u) << "item 0";
  // Bits 2, 3, 5 and 7 belong to kinds 2, 0, 0 and 2, and bits 15 to 31 have no table entry. A
  // count that ignored the kind or ran past item 14 would not be 0.
  record.words[0] = 0xFFFF8000u | 0b10101100u;  // bits past item 14, items 2, 3, 5, 7
  record.words[1] = 0xFFFF8000u | 0b00000100u;  // item 2's second variant
  EXPECT_EQ(services::CountProgressFlags(address), 0u) << "kinds 0 and 2 and bits past item 14 count nothing";
  record.words[0] = 1u << 14;
  // Bit 14 counts once per word, which makes 2. Bit 13 is of kind 0 and adds nothing.
  record.words[1] = 1u << 14 | 1u << 13;
  EXPECT_EQ(services::CountProgressFlags(address), 2u) << "item 14 by its own bit in each word";

  struct Step {
    int32_t item, use_second;
    uint32_t count;
    uint64_t unlocked;
  };
  // The steps build on each other from a count of 1. The first three touch kinds 0 and 2 and leave
  // it there; each later one adds 1. Item 30 comes when the count reaches 4 and item 31 when it
  // reaches 8, which here happens with item 14's second variant alone.
  const Step steps[] = {
      {3, 0, 1, 0},           {2, 1, 1, 0},           {2, 0, 1, 0},
      {1, 0, 2, 0},           {1, 1, 3, 0},           {4, 0, 4, Items({30})},
      {4, 1, 5, Items({30})}, {6, 0, 6, Items({30})}, {6, 1, 7, Items({30})},
      {14, 1, 8, Items({30, 31})},
  };
  // The words were overwritten by hand above, so the record is made fresh before the steps.
  services::InitSettingsRecordC(address);
  for (const Step& s : steps) {
    services::SetUnlockItem(s.item, s.use_second);
    EXPECT_EQ(services::CountProgressFlags(address), s.count) << "item " << s.item << ", " << s.use_second;
    EXPECT_EQ(Bits(), s.unlocked) << "item " << s.item << ", " << s.use_second;
  }
  *services::MenuEntryTable = services::MenuEntryTable.value();
}

TEST_F(UnlockItemsTest, NewAndAllUnlockedReadTheBits) {
  Options().unlocked_low = 0xFFFFFFFFu;
  // 0x3 covers items 32 and 33. With the full low word that is items 0 to 33, so 34 alone is
  // missing, and 0x7 completes the set.
  Options().unlocked_high = 0x3u;
  EXPECT_EQ(AreAllItemsUnlocked(), 0u) << "only 34 missing";
  Options().unlocked_high = 0x7u;
  EXPECT_EQ(AreAllItemsUnlocked(), 1u);
  Options().seen_bits[0] = 0xFFFFFFFFu;
  Options().seen_bits[1] = 0x7u;
  // With -1 the question is whether there is an unseen item at all. It turns to 1 as soon as item
  // 34 loses its seen bit.
  EXPECT_EQ(IsItemNew(-1), 0u);
  Options().seen_bits[1] = 0x3u;
  EXPECT_EQ(IsItemNew(-1), 1u);
  EXPECT_EQ(IsItemNew(35), 1u);
  EXPECT_EQ(IsItemNew(34), 1u);
  EXPECT_EQ(IsItemNew(33), 0u);
  // Numbers outside 0 to 34 are not unlocked, even though the bits of all real items are set.
  EXPECT_EQ(HasUnlockedItem(-1), 0u);
  EXPECT_EQ(HasUnlockedItem(35), 0u);
  // Starts from empty words, so a stray bit written for 35 or -1 would be seen.
  settings::ResetAllSettings();
  UnlockGameItem(35);
  UnlockGameItem(-1);
  EXPECT_EQ(Bits(), 0u);
}

TEST_F(UnlockItemsTest, TheNoticeClampsItsKind) {
  const std::pair<int32_t, const char*> cases[] = {{-1, "notice_0"}, {0, "notice_0"}, {3, "notice_3"}, {7, "notice_3"}};
  for (auto [kind, node] : cases) {
    ShowUnlockNotice(kind);
    EXPECT_EQ(NodeName(Notice()), node) << "kind " << kind;
  }
  // Advances until the animation ends. The limit of 200 stops a notice that loops, which the check
  // below then reports.
  for (int i = 0; i < 200 && scene::IsSceneObjectActive(Notice()); ++i) AdvanceSharedOverlayObject();
  EXPECT_FALSE(scene::IsSceneObjectActive(Notice())) << "played once";
}

TEST_F(UnlockItemsTest, TheDisplayMetricIsTheViewSizeAsAnInteger) {
  // The fraction is cut off, not rounded: 1280.9 gives 1280.
  score::SetViewSize(1280.9f, 720.5f);
  EXPECT_EQ(QueryDisplayMetric(kMetricViewWidth), 1280);
  EXPECT_EQ(QueryDisplayMetric(kMetricViewHeight), 720);
  EXPECT_EQ(QueryDisplayMetric(101), 0);
  EXPECT_EQ(QueryDisplayMetric(104), 0);
  // Sizes that fit no int32 have fixed results: 3e9 is above 2,147,483,647 and gives the maximum,
  // and NaN gives the minimum.
  score::SetViewSize(3e9f, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(QueryDisplayMetric(kMetricViewWidth), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(QueryDisplayMetric(kMetricViewHeight), std::numeric_limits<int32_t>::min());
  // The view size outlives the call that set it, so the normal 1280 x 720 is put back.
  score::SetViewSize(1280.0f, 720.0f);
}

}  // namespace
}  // namespace korvend::ui::test
