/*
 * Follows the localized text from file to lookup: a built file is written to the test's folder,
 * loaded by polling while a loader serves the request, relocated, and read by id. The table and
 * its load request are globals, so the fixture drops both after each test. The relocation tests
 * skip the loader and hand RelocateTextFile a buffer of their own, which lets them choose where
 * the file ends in memory.
 */
#include "game/core/localized_text.h"

#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/core/system_state.h"
#include "game/data/load_request.h"
#include "game/data/resource_loader.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "system_state_test_support.h"
#include "platform/xam/dirty_disc.h"
#include "tests/support/fresh_loader.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>
#include <thread>
#include <vector>

namespace korvend::core {
namespace {

using korvend::test::LogRecorder;
using testing_support::BuildTextFile;
using testing_support::PlaceAtRegionEnd;
using testing_support::PutBigEndianWord;

// Turns address 0 into a readable marker, so that a missing text can stand in the same table of
// expected strings as a found one.
std::string TextAt(uint32_t address) {
  return address == 0 ? std::string("(none)") : std::string(ReadGuestString(address));
}

std::vector<uint8_t> GuestBytes(uint32_t address, size_t size) {
  const uint8_t* bytes = GuestRecord<uint8_t>(address);
  return {bytes, bytes + size};
}

class TextTableTest : public testing_support::SystemStateTest {
 protected:
  void SetUp() override {
    SystemStateTest::SetUp();
    // Class 1 selects message_en.bin, the name most tests here write or expect; class 0 selects
    // message_ja.bin.
    gSystemState->language_class = 1;
  }

  void TearDown() override {
    DropTable();
    SystemStateTest::TearDown();
  }

  void WriteTextFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    folder_.Write("text/" + name, bytes);
  }

  static void DropTable() {
    // Zeroing the pointer after the free lets a test drop the table itself and TearDown call this
    // again without a second free.
    if (uint32_t table = *gTextTable) FreeToHeap(kGameHeapSlot, table);
    *gTextTable = 0;
    data::CancelLoadRequest(gTextLoadRequest.address(), 1);
  }

  // Starts the load and polls it as the start-up does, the loader serving it
  // in between; the last poll's answer.
  static bool Load() {
    StartTextTableLoad();
    // The poll answers true while the load is still pending. Load therefore returns false once the
    // load has ended, with a table or with a refusal, and callers check gTextTable to tell the two
    // apart.
    if (!FinishTextTableLoad()) return false;
    korvend::test::FreshLoader::PumpUntilIdle(gTextLoadRequest.address());
    return FinishTextTableLoad();
  }

  // Members are destroyed in reverse order, so the loader is gone before the folder.
  testing_support::GameDataFolder folder_;
  korvend::test::FreshLoader loader_;
};

TEST_F(TextTableTest, EachIdReadsItsEntryAndIdsBelow39ReadTheEntries39On) {
  WriteTextFile("message_en.bin", BuildTextFile(kTextEntryCount));
  EXPECT_EQ(GetLocalizedText(39), 0u) << "nothing before the load";
  EXPECT_FALSE(Load());
  ASSERT_NE(*gTextTable, 0u);
  EXPECT_EQ(data::GetLoadRequestData(gTextLoadRequest.address()), 0u) << "the loaded copy is given back";

  struct Case {
    uint8_t layout_flag;
    int32_t id;
    std::string text;
  };
  // With layout flag 0, an id below 39 is moved up by 39: id 38 reads entry 77, and ids 0 and 39
  // read the same entry. With flag 1 the id is used as it is. Id -1 would land on entry 38 if it
  // were shifted before the range check, so it must give nothing; 817 is the last valid id.
  const Case cases[] = {
      {0, 0, "text 39"},   {0, 38, "text 77"},      {0, 39, "text 39"},  {0, 77, "text 77"},
      {0, 78, "text 78"},  {0, 817, "text 817"},    {0, 818, "(none)"},  {0, -1, "(none)"},
      {0, INT_MIN, "(none)"}, {0, INT_MAX, "(none)"}, {1, 0, "text 0"}, {1, 38, "text 38"},
      {1, 39, "text 39"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "id " << c.id << " layout flag " << int{c.layout_flag});
    gSystemState->layout_flag = c.layout_flag;
    EXPECT_EQ(TextAt(GetLocalizedText(c.id)), c.text);
  }
}

TEST_F(TextTableTest, LanguageClassPicksTheFile) {
  // Both files exist in both turns, so the prefix of the text shows which one was picked.
  WriteTextFile("message_ja.bin", BuildTextFile(kTextEntryCount, "ja "));
  WriteTextFile("message_en.bin", BuildTextFile(kTextEntryCount, "en "));
  for (auto [language, text] : {std::pair{0u, "ja 100"}, std::pair{1u, "en 100"}}) {
    SCOPED_TRACE(testing::Message() << "language class " << language);
    gSystemState->language_class = language;
    EXPECT_FALSE(Load());
    EXPECT_EQ(TextAt(GetLocalizedText(100)), text);
    DropTable();
  }
}

// The loader halts on the missing file and the disc error screen (here only
// counted) ends the title, so the start-up keeps waiting.
TEST_F(TextTableTest, MissingFileHaltsTheLoaderWithNoTable) {
  xam::KeepTitleAfterDirtyDisc(true);
  // The counter is compared with its value before the load, so screens counted earlier do not
  // matter.
  uint32_t screens = xam::DirtyDiscScreensShown();
  LogRecorder log;
  StartTextTableLoad();
  // Waits at least 10 seconds in 1 ms steps before giving up, and leaves as soon as the screen is
  // counted.
  for (int i = 0; i < 10'000 && xam::DirtyDiscScreensShown() == screens; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  xam::KeepTitleAfterDirtyDisc(false);
  EXPECT_TRUE(data::IsLoaderHalted());
  EXPECT_TRUE(FinishTextTableLoad());
  EXPECT_EQ(*gTextTable, 0u);
  EXPECT_EQ(GetLocalizedText(39), 0u);
  std::vector<std::string> lines = log.TextsAtOrAbove(spdlog::level::err);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().find("message_en.bin"), std::string::npos) << lines.front();
}

TEST_F(TextTableTest, MalformedFileIsRefusedAtLoad) {
  std::vector<uint8_t> file = BuildTextFile(kTextEntryCount);
  // 1000 bytes hold only 250 words, far fewer than the 818 offsets a whole file starts with.
  file.resize(1000);
  WriteTextFile("message_en.bin", file);
  LogRecorder log;
  EXPECT_FALSE(Load());
  EXPECT_EQ(*gTextTable, 0u);
  EXPECT_EQ(GetLocalizedText(39), 0u);
  EXPECT_FALSE(data::IsLoadRequestBusy(gTextLoadRequest.address()));
  EXPECT_EQ(data::GetLoadRequestData(gTextLoadRequest.address()), 0u);
  // The start-up polls every frame until its other loads are done: the
  // refusal is said once.
  for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(FinishTextTableLoad());
  std::vector<std::string> lines = log.TextsAtOrAbove(spdlog::level::err);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines.back().find("refused"), std::string::npos) << lines.back();
  // A new load starts afresh.
  WriteTextFile("message_en.bin", BuildTextFile(kTextEntryCount));
  EXPECT_FALSE(Load());
  EXPECT_NE(*gTextTable, 0u);
}

// Each file ends where committed memory ends: a walk past it faults.
TEST_F(TextTableTest, RelocationRefusesMalformedFilesWithoutReadingOrWritingPastThem) {
  std::vector<uint8_t> good = BuildTextFile(kTextEntryCount);

  std::vector<uint8_t> no_end_word(4000);
  // All 1000 words are 4, so a search for the zero end word finds none and has to stop at the
  // file's size.
  for (uint32_t at = 0; at < no_end_word.size(); at += 4) PutBigEndianWord(no_end_word, at, 4);

  std::vector<uint8_t> offset_outside = good;
  // Entry 500 points 10 bytes past the end, while the entries before it are valid.
  PutBigEndianWord(offset_outside, 500 * 4, static_cast<uint32_t>(good.size()) + 10);

  std::vector<uint8_t> string_without_end = good;
  // The last entry points at the old end of the file, where three letters are appended with no
  // zero after them: the string starts inside the file but never ends there.
  PutBigEndianWord(string_without_end, 817 * 4, static_cast<uint32_t>(good.size()));
  for (char c : {'a', 'b', 'c'}) string_without_end.push_back(static_cast<uint8_t>(c));

  // 2001 bytes are 500 whole offsets and one byte of the next.
  std::vector<uint8_t> cut_in_offsets(good.begin(), good.begin() + 2001);

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"three bytes", {0, 0, 0}},
      {"cut inside the offsets", cut_in_offsets},
      {"no end word", no_end_word},
      {"817 entries", BuildTextFile(kTextEntryCount - 1)},
      {"offset outside the file", offset_outside},
      {"string without an end", string_without_end},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint32_t file = PlaceAtRegionEnd(c.bytes);
    EXPECT_NE(RelocateTextFile(file, static_cast<uint32_t>(c.bytes.size())), "");
    // All checks have to come before the first write: with the bad offset at entry 500, the 500
    // good entries before it must not have become addresses already.
    EXPECT_EQ(GuestBytes(file, c.bytes.size()), c.bytes) << "a refused file stays as it was";
  }
}

TEST_F(TextTableTest, FirstWordIsRelocatedEvenWhenZero) {
  std::vector<uint8_t> bytes = BuildTextFile(kTextEntryCount);
  // Put together by hand from big-endian bytes: 0, 0, 12, 208 would give 12 * 256 + 208 = 3280.
  uint32_t second_offset = static_cast<uint32_t>(bytes[4]) << 24 | bytes[5] << 16 | bytes[6] << 8 | bytes[7];
  // A zero word also marks the end of the offsets, but in first place it counts as an offset: it
  // becomes file + 0, and the walk must go on to the second word.
  PutBigEndianWord(bytes, 0, 0);
  uint32_t file = PlaceAtRegionEnd(bytes);
  ASSERT_EQ(RelocateTextFile(file, static_cast<uint32_t>(bytes.size())), "");
  EXPECT_EQ(GuestRecord<be_u32>(file)[0], file);
  EXPECT_EQ(GuestRecord<be_u32>(file)[1], file + second_offset);
  EXPECT_EQ(GuestRecord<be_u32>(file)[kTextEntryCount], 0u) << "the end word stays";
}

}  // namespace
}  // namespace korvend::core
