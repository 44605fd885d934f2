// The character map: its record's construction and release, the load
// through the loader, and the parse of map files built by make_char_map's
// writer, checked over the whole table so that a stray write shows.

#include "game/text/text_map.h"

#include "game/data/load_request.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/crt/exit_handlers.h"
#include "platform/xam/dirty_disc.h"
#include "tests/support/fresh_loader.h"
#include "tests/support/game_data_folder.h"
#include "tests/support/log_recorder.h"
#include "tools/char_map_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace korvend::text {
namespace {

using tools::BuildCharMap;
using tools::CharMapPair;

using Map = std::vector<uint16_t>;

// What every parse leaves, before the file's own entries.
Map FixedEntries() {
  // The table is indexed by character and holds glyph codes; 0 means no glyph. The parse writes
  // these entries even when it refuses the file.
  Map map(kTextMapLength, 0);
  for (uint16_t c = 0; c < 32; ++c) map[c] = c;
  map[0x5C] = 0x5C;
  map[0x7E] = 0x7E;
  map[0xFF3C] = 0x815F;
  return map;
}

// Works on the one global record, so SetUp clears the whole of it, table and parsed flag included,
// before the load request is made idle. Tests that loop over cases call SetUp again, because a
// record once parsed is not parsed a second time.
class TextMapTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    std::memset(GuestRecord<uint8_t>(gTextMapRecord.address()), 0, sizeof(TextMapRecord));
    data::InitLoadRequest(Request());
  }

  // The load request is the first member of the record, so both share one address.
  static uint32_t Request() { return gTextMapRecord.address(); }
  static GuestPtr<TextMapRecord> Record() { return GuestPtrTo(gTextMapRecord.get()); }
  static Map Table() { return Map(gTextMapRecord->text_map, gTextMapRecord->text_map + kTextMapLength); }

  // The request as the loader leaves a finished load of `bytes` whose
  // buffer goes on with `after`, bytes the parse must not read.
  static void Loaded(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& after = {}) {
    const uint32_t size = static_cast<uint32_t>(bytes.size() + after.size());
    // The extra 16 bytes keep the allocation from being empty when there are no bytes at all.
    const uint32_t block = core::AllocFromHeap(core::kGameHeapSlot, size + 16, 0, 16);
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_NE(block, 0u);
    std::copy(bytes.begin(), bytes.end(), GuestRecord<uint8_t>(block));
    std::copy(after.begin(), after.end(), GuestRecord<uint8_t>(block + bytes.size()));
    data::LoadRequest& request = data::LoadRequestAt(Request());
    request.state = data::kLoadComplete;
    request.heap = core::kGameHeapSlot;
    // A load without any bytes is given as a null pointer. The request then does not know the
    // block, so it is freed here at the end; in the other cases the block goes with the request.
    request.data = bytes.empty() && after.empty() ? 0u : block;
    // Only `bytes` counts towards the size, although `after` follows it directly in the same
    // block.
    request.size = static_cast<uint32_t>(bytes.size());
    if (request.data == 0u) core::FreeToHeap(core::kGameHeapSlot, block);
  }

  GuestThreadContext thread_;
};

TEST_F(TextMapTest, ParseReadsEntriesInOrderUntilTheZeroKey) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<CharMapPair> expected;
  };
  std::vector<uint8_t> ragged_tail = BuildCharMap(std::vector<CharMapPair>{{0x41, 'A'}});
  ragged_tail.insert(ragged_tail.end(), {0x00, 0x43});  // half an entry after the end
  // A pair is the glyph first, then the character, which is the key. Character 0x3042 appears
  // twice and keeps the later 0x82A2. Character 0x0101 gets 0xF0C1 in place of the file's 0x1234.
  // The case with no expected pairs still has four in its file: the fixed entries, such as 0x815F
  // for 0xFF3C, replace them all.
  const Case cases[] = {
      {"the later of two entries wins",
       BuildCharMap(std::vector<CharMapPair>{{0x41, 'A'}, {0x82A0, 0x3042}, {0x82A2, 0x3042}}),
       {{0x41, 'A'}, {0x82A2, 0x3042}}},
      {"icon keys take their fixed glyph; others in the icon range stay 0",
       BuildCharMap(std::vector<CharMapPair>{{0x1234, 0x0101}, {0x0041, 0x0084}, {0x5555, 0x0111}}),
       {{0xF0C1, 0x0101}, {0xF0CF, 0x0084}, {0x5555, 0x0111}}},
      {"the fixed entries win over the file",
       BuildCharMap(std::vector<CharMapPair>{{0x2222, 0x0A}, {0x3333, 0xFF3C}, {0x818F, 0x5C}, {0x8150, 0x7E}}),
       {}},
      {"nothing after the zero key is read", BuildCharMap(std::vector<CharMapPair>{{0x41, 'A'}, {0, 0}, {0x42, 'B'}}),
       {{0x41, 'A'}}},
      {"bytes after the zero key are no entry", ragged_tail, {{0x41, 'A'}}},
  };
  for (const Case& c : cases) {
    SetUp();
    korvend::test::LogRecorder log;
    Loaded(c.bytes);
    EXPECT_EQ(PollTextMapFile(Record()), 0u) << c.name;
    // Starting from the fixed entries and comparing the full table means that an entry written to
    // the wrong character fails the case, not just a missing one.
    Map expected = FixedEntries();
    for (const CharMapPair& pair : c.expected) expected[pair.character] = pair.glyph;
    EXPECT_EQ(Table(), expected) << c.name;
    EXPECT_EQ(gTextMapRecord->parsed, 1) << c.name;
    EXPECT_EQ(data::LoadRequestAt(Request()).state, data::kLoadIdle) << c.name << ": the data was given back";
    EXPECT_EQ(data::LoadRequestAt(Request()).data, 0u) << c.name;
    EXPECT_TRUE(log.Texts("data", spdlog::level::err).empty()) << c.name;
  }
}

// A map cut short or holding no characters cannot serve the text tables: none
// of its entries is taken, the fixed ones are, and one error names the file,
// its size and the fault. The bytes past the loaded size are never read.
TEST_F(TextMapTest, AnEmptyOrCutShortMapIsRefusedWithItsNameAndSize) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* fault;
  };
  // Passing false leaves out the closing zero key. The two bytes added next are half of a
  // four-byte entry, so the size is no longer a whole number of entries.
  std::vector<uint8_t> inside_entry = BuildCharMap(std::vector<CharMapPair>{{0x41, 'A'}, {0x42, 'B'}}, false);
  inside_entry.insert(inside_entry.end(), {0x00, 0x43});
  const Case cases[] = {
      {"cut inside an entry", inside_entry, "it ends inside an entry, before the zero key that ends a map"},
      {"cut between entries", BuildCharMap(std::vector<CharMapPair>{{0x41, 'A'}}, false),
       "it ends before the zero key that ends a map"},
      {"all zero bytes", std::vector<uint8_t>(64, 0), "its first entry ends it, so it maps no characters"},
      {"ended at once", BuildCharMap(std::vector<CharMapPair>{{0x1234, 0}, {0x41, 'A'}}),
       "its first entry ends it, so it maps no characters"},
      {"a load that ended without data", {}, "it holds no entries"},
  };
  // This is a complete map with its own zero key. A parse that ran past the loaded size would find
  // that key, take the map for whole and set character 0x2222 to 0x1111, which the table check
  // would show.
  const std::vector<uint8_t> stray = BuildCharMap(std::vector<CharMapPair>{{0x1111, 0x2222}});
  for (const Case& c : cases) {
    SetUp();
    korvend::test::LogRecorder log;
    // The empty case gets no stray bytes, because Loaded gives a null data pointer only if both
    // lists are empty.
    Loaded(c.bytes, c.bytes.empty() ? std::vector<uint8_t>{} : stray);
    // A refused map also polls as 0, finished, and is marked parsed, so code waiting for the map
    // does not wait forever or parse it again.
    EXPECT_EQ(PollTextMapFile(Record()), 0u) << c.name;
    EXPECT_EQ(Table(), FixedEntries()) << c.name;
    EXPECT_EQ(gTextMapRecord->parsed, 1) << c.name;
    EXPECT_EQ(data::LoadRequestAt(Request()).state, data::kLoadIdle) << c.name;
    EXPECT_EQ(log.Texts("data", spdlog::level::err),
              std::vector<std::string>{"character map \"font\\charmap.bin\" of " + std::to_string(c.bytes.size()) +
                                       " bytes refused: " + c.fault + "; the texts have no glyphs to draw"})
        << c.name;
  }
}

// No text can be drawn without the map: as for a start-up file that is
// missing, the loader halts naming the file and the disc-error screen is
// shown (here only counted).
TEST_F(TextMapTest, ARefusedMapHaltsTheLoaderAndShowsTheDiscErrorScreen) {
  korvend::test::FreshLoader loader;
  xam::KeepTitleAfterDirtyDisc(true);
  // The counter runs on across tests, so only its rise from here is compared.
  const uint32_t screens = xam::DirtyDiscScreensShown();
  Loaded(std::vector<uint8_t>(64, 0));
  EXPECT_EQ(PollTextMapFile(Record()), 0u);
  EXPECT_TRUE(data::IsLoaderHalted());
  EXPECT_EQ(data::LoaderHaltReason(),
            "\"font\\charmap.bin\" cannot be used: its first entry ends it, so it maps no characters");
  // The screen may come up some time after the poll has returned. The loop waits up to 2,000
  // sleeps of at least a millisecond and stops as soon as the count changes.
  for (int i = 0; i < 2'000 && xam::DirtyDiscScreensShown() == screens; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  xam::KeepTitleAfterDirtyDisc(false);
  EXPECT_EQ(xam::DirtyDiscScreensShown(), screens + 1);
}

TEST_F(TextMapTest, PollingAfterTheParseLeavesTheTableAlone) {
  Loaded(BuildCharMap(std::vector<CharMapPair>{{0x41, 'A'}}));
  ASSERT_EQ(PollTextMapFileForward(), 0u);
  // No file in this test contains 0x9999, so the value survives only if the second poll leaves the
  // table untouched; a new parse would store 0x42.
  gTextMapRecord->text_map['A'] = uint16_t{0x9999};
  Loaded(BuildCharMap(std::vector<CharMapPair>{{0x42, 'A'}}));
  EXPECT_EQ(PollTextMapFileForward(), 0u);
  EXPECT_EQ(gTextMapRecord->text_map['A'], 0x9999);
  EXPECT_EQ(data::LoadRequestAt(Request()).state, data::kLoadComplete) << "a second parse would have taken the data";
  // The second load was never taken by a parse, so its request still holds the buffer and is
  // cancelled here.
  data::CancelLoadRequest(Request(), 1);
}

// Members are built in this order and destroyed in reverse, so the folder exists before the loader
// starts and until after it is gone.
class TextMapLoadTest : public TextMapTest {
 protected:
  korvend::test::GameDataFolder folder_;
  korvend::test::FreshLoader loader_;
};

TEST_F(TextMapLoadTest, TheMapLoadsOnceAndPollsBusyUntilParsed) {
  folder_.Write("font/charmap.bin", BuildCharMap(std::vector<CharMapPair>{{0x82A0, 0x3042}, {0x41, 'A'}}));
  RequestTextMapFile();
  EXPECT_EQ(PollTextMapFileForward(), 1u) << "nothing is read before the loader's next pass";
  // Character 0x0A is one of the fixed entries, so a 0 here shows that these too are written by
  // the parse and not by the request.
  EXPECT_EQ(gTextMapRecord->text_map[0x0A], 0) << "the map stays zero until parsed";
  korvend::test::FreshLoader::PumpUntilIdle(Request());
  EXPECT_EQ(PollTextMapFileForward(), 0u);
  Map expected = FixedEntries();
  expected[0x3042] = 0x82A0;
  expected['A'] = 0x41;
  EXPECT_EQ(Table(), expected);

  // The parsed flag stops this call before it starts a load; without that the request would leave
  // the idle state.
  RequestTextMapFile();
  EXPECT_EQ(data::LoadRequestAt(Request()).state, data::kLoadIdle) << "a parsed map is never loaded again";
}

TEST_F(TextMapLoadTest, TheInitialiserZeroesTheRecordAndTheExitHandlerReleasesItsLoad) {
  // Spoils everything behind the load request, since SetUp has already zeroed the record and would
  // hide an initialiser that does nothing. The request itself is left intact.
  std::memset(GuestRecord<uint8_t>(gTextMapRecord.address() + sizeof(data::LoadRequest)), 0xA5,
              sizeof(TextMapRecord) - sizeof(data::LoadRequest));
  InitTextMapRecord();
  EXPECT_EQ(gTextMapRecord->parsed, 0);
  EXPECT_EQ(Table(), Map(kTextMapLength, 0));
  EXPECT_EQ(data::LoadRequestAt(Request()).state, data::kLoadIdle);

  folder_.Write("font/charmap.bin", BuildCharMap(std::vector<CharMapPair>{{0x41, 'A'}}));
  RequestTextMapFile();
  korvend::test::FreshLoader::PumpUntilIdle(Request());
  // The map is loaded but never polled, so no parse has given the data back and the request still
  // owns it when the exit handlers run. Without data here the checks after them would prove
  // nothing.
  ASSERT_NE(data::GetLoadRequestData(Request()), 0u);
  crt::RunExitHandlers();
  EXPECT_EQ(data::LoadRequestAt(Request()).state, data::kLoadIdle);
  EXPECT_EQ(data::LoadRequestAt(Request()).data, 0u);
}

}  // namespace
}  // namespace korvend::text
