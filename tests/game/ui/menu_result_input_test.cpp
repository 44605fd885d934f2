// The menu-result record: the two input levels of the entry selection, the
// number ranges, the variant clamp, the entry locks, the reset from the
// save's progress words, and the busy test and cancel handling the loading
// screen runs on it.

#include "tests/game/ui/ui_elements_fixture.h"

#include "game/flow/game_state.h"
#include "game/figures/task47_entries.h"
#include "game/services/menu_entry_locks.h"
#include "game/settings/settings_block.h"
#include "game/ui/menu_result_screen.h"
#include "game/ui/menu_select_screen.h"
#include "generated/default/function_table.h"
#include "tests/support/log_recorder.h"

#include <fmt/format.h>

namespace korvend::ui::test {
namespace {

using core::PadA;
using core::PadB;
using core::PadDown;
using core::PadLeft;
using core::PadRight;
using core::PadUp;

// Feeds pad input to the shared menu-result record and checks the state, entry, variant, number
// and sound that follow. The entry level either confirms at once or moves on to the number level,
// which confirms or returns to the entries. Locks are read from two progress words that the reset
// copies out of the settings. Sounds are observed through the audio log, so they are visible only
// with that category at debug level. The last test runs the record together with its screen
// service and a task, where a cancelled choice ends the task once the screen is done.
constexpr uint32_t kCursorSound = 0x10089;
constexpr uint32_t kConfirmSound = 0x1001A;
constexpr uint32_t kCancelSound = 0x1009F;
// Marks a case that must stay silent; it is turned into an empty list of expected sounds.
constexpr uint32_t kNoSound = 0;

class MenuResultInputTest : public UiElementsFixture {
 protected:
  void SetUp() override {
    UiElementsFixture::SetUp();
    // The sound lines are logged at debug level, and with a higher level set the recorder would
    // have none to find.
    vela::SetLogLevel(vela::RegisterLogCategory("audio"), spdlog::level::debug);
    // The record is a global shared by all tests here, so it is cleared before each one.
    std::memset(static_cast<void*>(gMenuResult.get()), 0, sizeof(MenuResultRecord));
  }
  static MenuResultPtr Record() { return MenuResultPtr(gMenuResult.address()); }

  // The interface sounds the log shows since `log` was made.
  static std::vector<uint32_t> Sounds(const korvend::test::LogRecorder& log) {
    std::vector<uint32_t> cues;
    for (uint32_t cue : {kCursorSound, kConfirmSound, kCancelSound}) {
      // The trailing space ends the number, so a cue does not also match a longer one that begins
      // with the same digits.
      const std::string text = fmt::format("Interface sound 0x{:X} ", cue);
      for (const std::string& line : log.Texts("audio", spdlog::level::debug)) {
        // Matches only at the start of the line. The result is grouped by cue and not by time,
        // which is enough where at most one sound is expected.
        if (line.rfind(text, 0) == 0) cues.push_back(cue);
      }
    }
    return cues;
  }
};

// Buttons and up or down arrive as fresh presses, left and right as repeats. As the case names
// show, state 1 goes on to the number, 2 is a cancel and 4 a confirm. A variant with a single
// number skips the number level: entry 2's second variant is confirmed at once with number 2,
// while entry 7's goes on and starts at its split, 3.
TEST_F(MenuResultInputTest, TheEntryLevelStepsAsTheTableOfCasesSays) {
  struct Case {
    const char* name;
    int32_t primary, secondary;
    uint32_t progress_a, progress_b;
    uint32_t pressed, repeat;
    int32_t state, new_primary, new_secondary, number;
    uint32_t sound;
  };
  const Case cases[] = {
      {"entry 0 has one number: confirmed at once", 0, 0, 0, 0, PadA, 0, 4, 0, 0, 0, kConfirmSound},
      {"entry 9 goes on to its number", 9, 0, 1u << 9, 0, PadA, 0, 1, 9, 0, 0, kConfirmSound},
      {"a split entry's second variant starts at the split", 7, 1, 0, 1u << 7, PadA, 0, 1, 7, 1, 3, kConfirmSound},
      {"a split whose second range is one number", 2, 1, 0, 1u << 2, PadA, 0, 4, 2, 1, 2, kConfirmSound},
      {"a locked entry is refused", 3, 0, 0, 0, PadA, 0, 0, 3, 0, 0, kCancelSound},
      {"a second variant locked in word B", 9, 1, 1u << 9, 0, PadA, 0, 0, 9, 1, 0, kCancelSound},
      {"cancel", 4, 0, 0, 0, PadB, 0, 2, 4, 0, 0, kNoSound},
      {"left at entry 0 is silent", 0, 0, 0, 0, 0, PadLeft, 0, 0, 0, 0, kNoSound},
      {"right at entry 14 is silent", 14, 0, 0, 0, 0, PadRight, 0, 14, 0, 0, kNoSound},
      {"left from a split entry's second variant", 7, 1, 0, 0, 0, PadLeft, 0, 6, 0, 0, kCursorSound},
      {"right keeps a plain second variant only", 1, 1, 0, 0, 0, PadRight, 0, 2, 0, 0, kCursorSound},
      {"right onto a plain second-variant entry", 4, 1, 0, 0, 0, PadRight, 0, 5, 1, 0, kCursorSound},
      {"down picks a plain entry's second variant", 1, 0, 0, 0, PadDown, 0, 0, 1, 1, 0, kCursorSound},
      {"up goes back to its first", 1, 1, 0, 0, PadUp, 0, 0, 1, 0, 0, kCursorSound},
      {"up picks a split entry's second variant", 12, 0, 0, 0, PadUp, 0, 0, 12, 1, 0, kCursorSound},
      {"down goes back to its first", 12, 1, 0, 0, PadDown, 0, 0, 12, 0, 0, kCursorSound},
      {"an entry without a second variant stays", 3, 0, 0, 0, PadDown, 0, 0, 3, 0, 0, kNoSound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuResultRecord& r = *Record();
    // Starts each case from an empty record, so that the number and state of the case before
    // cannot pass for a result.
    r = MenuResultRecord{};
    r.primary = c.primary;
    r.secondary = c.secondary;
    r.progress[0] = c.progress_a;
    r.progress[1] = c.progress_b;
    Press(0, c.pressed, c.repeat);
    // Made just before the input call, so only the sounds of that one call are counted.
    korvend::test::LogRecorder log;
    MenuEntryInput(Record());
    EXPECT_EQ(r.state, c.state);
    EXPECT_EQ(r.primary, c.new_primary);
    EXPECT_EQ(r.secondary, c.new_secondary);
    EXPECT_EQ(r.number, c.number);
    // Comparing whole lists also catches a sound played twice or a second cue beside the expected
    // one.
    EXPECT_EQ(Sounds(log), c.sound == kNoSound ? std::vector<uint32_t>{} : std::vector<uint32_t>{c.sound});
    // Lets go of the pad so the next case does not start with this one's buttons held.
    Release(0);
  }
}

// A split entry divides one run of numbers between its variants: entry 7 gives 0..2 to the first
// and 3..6 to the second, with no gap or overlap. The limit functions are checked first, then the
// input is shown to obey them.
TEST_F(MenuResultInputTest, TheNumberLevelStaysWithinTheVariantsRange) {
  struct Case {
    int32_t primary, secondary, low, high;
  };
  // Entry 9 is capped at 6; entry 7 splits at 3, entry 12 at 4.
  for (const Case c : {Case{9, 0, 0, 6}, Case{7, 0, 0, 2}, Case{7, 1, 3, 6}, Case{12, 0, 0, 3}, Case{12, 1, 4, 6},
                       Case{4, 0, 0, 4}}) {
    SCOPED_TRACE(testing::Message() << "entry " << c.primary << " variant " << c.secondary);
    EXPECT_EQ(MenuNumberMin(c.primary, c.secondary), c.low);
    EXPECT_EQ(MenuNumberMax(c.primary, c.secondary), c.high);
    MenuResultRecord& r = *Record();
    r = MenuResultRecord{};
    r.state = kMenuResultNumber;
    r.primary = c.primary;
    r.secondary = c.secondary;
    r.number = c.low;
    // Ten steps are more than the widest range, 0..6, needs, so the surplus ones press against the
    // limit at either end.
    for (int i = 0; i < 10; ++i) {
      Press(0, 0, PadRight);
      MenuNumberInput(Record());
    }
    EXPECT_EQ(r.number, c.high);
    for (int i = 0; i < 10; ++i) {
      Press(0, 0, PadLeft);
      MenuNumberInput(Record());
    }
    EXPECT_EQ(r.number, c.low);
    EXPECT_EQ(r.state, kMenuResultNumber) << "moving never confirms";
  }
}

// Both ways out keep the chosen number. Confirming moves on to showing, and going back returns to
// the entry choice with the 2 still in place.
TEST_F(MenuResultInputTest, TheNumberLevelConfirmsOrGoesBackToTheEntries) {
  for (const auto& [button, state, sound] : {std::tuple{PadA, kMenuResultShowing, kConfirmSound},
                                            std::tuple{PadB, kMenuResultChoosing, kCancelSound}}) {
    MenuResultRecord& r = *Record();
    r = MenuResultRecord{};
    r.state = kMenuResultNumber;
    // Entry 9 with its first variant allows 0..6, so the number 2 is a valid choice when the
    // button arrives.
    r.primary = 9;
    r.number = 2;
    Press(0, button);
    korvend::test::LogRecorder log;
    MenuNumberInput(Record());
    EXPECT_EQ(r.state, state);
    EXPECT_EQ(r.number, 2);
    EXPECT_EQ(Sounds(log), std::vector<uint32_t>{sound});
  }
}

// The clamp is stricter than the entry input, which does let a split entry such as 2 hold its
// second variant; here that variant falls back to 0. Entries on either side of the table, -1 and
// 15, fall back too.
TEST_F(MenuResultInputTest, TheClampKeepsOnlyAPlainSecondVariant) {
  struct Case {
    int32_t primary, secondary, kept;
  };
  // 15 is past the table; 2 splits; 1 has a plain second variant; 3 none;
  // a variant of 0 or below is left alone.
  for (const Case c : {Case{15, 1, 0}, Case{-1, 1, 0}, Case{2, 1, 0}, Case{1, 1, 1}, Case{3, 1, 0}, Case{3, -1, -1},
                       Case{2, 0, 0}}) {
    MenuResultRecord& r = *Record();
    r.primary = c.primary;
    r.secondary = c.secondary;
    MenuClampSecondary(Record());
    EXPECT_EQ(r.secondary, c.kept) << "entry " << c.primary << " variant " << c.secondary;
  }
}

// An entry normally tests the bit of its own index, in word A for the first variant and word B for
// the second. An entry without a second variant stays with word A whatever variant is passed.
// Entry 6 tests bit 5 in either word for both variants, entry 14 tests bit 13, and an index past
// the table is locked even with all bits set.
TEST_F(MenuResultInputTest, EntryLocksFollowTheProgressBits) {
  struct Case {
    const char* name;
    uint32_t a, b;
    int32_t primary, secondary;
    uint32_t locked;
  };
  const Case cases[] = {
      {"entry 0 is always open", 0, 0, 0, 0, 0},
      {"entry 6 without bit 5", 1u << 6, 1u << 6, 6, 0, 1},
      {"entry 6 with bit 5 of word B", 0, 1u << 5, 6, 0, 0},
      {"entry 6 with bit 5 of word A", 1u << 5, 0, 6, 1, 0},
      {"entry 14 reads bit 13", 1u << 13, 0, 14, 0, 0},
      {"entry 14 ignores bit 14", 1u << 14, 0, 14, 0, 1},
      {"a split entry's first variant reads word A", 1u << 7, 0, 7, 0, 0},
      {"its second variant reads word B", 1u << 7, 0, 7, 1, 1},
      {"word B opens its second variant", 0, 1u << 7, 7, 1, 0},
      {"an entry without a second variant reads word A", 1u << 3, 0, 3, 1, 0},
      {"past the table", ~0u, ~0u, 15, 0, 1},
  };
  // The lock test takes a guest address, so the two words live in guest scratch space, word A
  // first.
  GuestStackScratch words(2 * sizeof(be_u32));
  const GuestPtr<be_u32> progress(words.address());
  for (const Case& c : cases) {
    progress.get()[0] = c.a;
    progress.get()[1] = c.b;
    EXPECT_EQ(services::IsUnlockItemLocked(words.address(), c.primary, c.secondary), c.locked) << c.name;
  }
}

TEST_F(MenuResultInputTest, TheResetCopiesTheProgressWordsAndClearsTheChoice) {
  settings::GetSettingsRecordC()->words[0] = 0x12u;
  settings::GetSettingsRecordC()->words[1] = 0x80u;
  MenuResultRecord& r = *Record();
  // Every field starts away from zero, so the zeros checked below can only come from the reset.
  r.state = kMenuResultShowing;
  r.primary = 7;
  r.secondary = 1;
  r.number = 5;
  ResetMenuResult();
  EXPECT_EQ(r.state, 0);
  EXPECT_EQ(r.primary, 0);
  EXPECT_EQ(r.secondary, 0);
  EXPECT_EQ(GetMenuResultNumber(), 0);
  EXPECT_EQ(r.progress[0].get(), 0x12u);
  EXPECT_EQ(r.progress[1].get(), 0x80u);
}

TEST_F(MenuResultInputTest, ACancelledChoiceStaysBusyAndEndsTheCallingTaskOnceTheScreenIsDone) {
  InitMenuSelectScreenRow();
  figures::ClearTask47Entries();
  // The entry has to be running beforehand for the ended flag at the close of the test to mean
  // anything.
  figures::StartTask47Entry(kMenuResultTask47Key);
  std::memset(static_cast<void*>(flow::gGameState.get()), 0, sizeof(flow::GameState));
  const tasks::TaskPtr task = tasks::CreateTask(90, 0, 5);
  ASSERT_TRUE(task);
  // Only the handler under test does any work; the other three slots get the null handler.
  tasks::SetTaskHandlers(task, GuestAddressOf<&tasks::NullTaskHandler>(), GuestAddressOf<&HandleMenuResultTwo>(),
                         GuestAddressOf<&tasks::NullTaskHandler>(), GuestAddressOf<&tasks::NullTaskHandler>());
  OpenMenuScreenService();
  core::UpdateServices();
  gMenuResult->state = kMenuResultChosen;
  // The choice is already cancelled, but the task must outlive this pass because its screen
  // service has not finished.
  tasks::RunTaskPass();
  EXPECT_NE(tasks::IsTaskAlive(90), 0u) << "its screen is still busy";
  EXPECT_EQ(MenuResultScreenBusy(), 1u);

  StopMenuScreenService();
  for (int i = 0; i < 4; ++i) core::UpdateServices();
  // Asserted because the next check depends on it: with the screen gone, only the cancelled state
  // can still make the record report busy.
  ASSERT_FALSE(core::IsServiceBusy(gMenuSelectScreen.address()));
  EXPECT_EQ(MenuResultScreenBusy(), 1u) << "a cancelled choice stays busy";
  // Swaps the state for a moment to show that it alone decides the answer now; it is set back
  // before the task runs again.
  gMenuResult->state = kMenuResultShowing;
  EXPECT_EQ(MenuResultScreenBusy(), 0u) << "a confirmed one with its screen done does not";
  gMenuResult->state = kMenuResultChosen;
  tasks::RunTaskPass();
  tasks::RunTaskPass();
  EXPECT_EQ(tasks::IsTaskAlive(90), 0u);
  EXPECT_EQ(flow::gGameState->requested_step, kMenuResultGameStep);
  // Ending the entry adds a flag and does not free it, so the in-use flag is still set beside it.
  EXPECT_EQ(figures::GetTask47EntryFlags(kMenuResultTask47Key), figures::kTask47EntryInUse | figures::kTask47EntryEnded);
}

}  // namespace
}  // namespace korvend::ui::test
