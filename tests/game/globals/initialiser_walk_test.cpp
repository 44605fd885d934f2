// The start-up walk over the initialiser table, the table's words, and what
// the rows of today's objects leave after the walk.

#include "game/core/job_workers.h"
#include "game/core/service_manager.h"
#include "game/data/load_request.h"
#include "game/globals/initialiser_table.h"
#include "game/globals/load_request_rows.h"
#include "game/globals/object_rows.h"
#include "game/globals/param_set_table.h"
#include "game/globals/service_manager_holders.h"
#include "game/screen_effects/render_targets.h"
#include "game/sprites/sprite_package_records.h"
#include "generated/default/guest_pointer.h"
#include "tests/game/globals/globals_fixture.h"

#include <optional>

namespace korvend::globals::test {
namespace {

using WalkTest = GlobalsTest;

// Guest words are big-endian and 4 bytes apart; be_u32 does the conversion, so `words` holds plain
// host values.
void WriteWords(uint32_t address, const std::vector<uint32_t>& words) {
  for (size_t i = 0; i < words.size(); ++i) *GuestRecord<be_u32>(address + 4 * static_cast<uint32_t>(i)) = words[i];
}

// Both filler values are skipped, wherever they stand, and do not end the walk. The function `a`
// appears twice and is called twice, so the walk does not drop duplicates.
TEST_F(WalkTest, EmptyWordsAreSkippedAndTheOthersCalledInTableOrder) {
  const uint32_t a = GuestAddressOf<&RecordA>();
  const uint32_t b = GuestAddressOf<&RecordB>();
  const std::vector<uint32_t> words = {kEmptyInitialiser, a, kSkippedInitialiser, b, a, kEmptyInitialiser};
  GuestStackScratch table(4 * static_cast<uint32_t>(words.size()));
  WriteWords(table.address(), words);
  WalkInitialiserTable(table.address(), static_cast<uint32_t>(words.size()));
  EXPECT_EQ(RecordedCalls(), (std::vector<uint32_t>{kTagA, kTagB, kTagA}));
}

TEST_F(WalkTest, AWordNamingNoFunctionEndsTheStartUpWithItsAddress) {
  // In this style the child process runs the test again from its start instead of going on from a
  // fork of a process that may have threads. The statement builds its own guest thread and table
  // there, and what RecordA records in the child does not reach this process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        GuestThreadContext thread;
        GuestStackScratch table(8);
        WriteWords(table.address(), {GuestAddressOf<&RecordA>(), 0x824F9D4C});
        WalkInitialiserTable(table.address(), 2);
      },
      "call to guest address 0x824F9D4C, where no function is registered");
}

// The order matters because the walk calls the words as they stand, and exit stubs run in the
// reverse of that order.
TEST_F(WalkTest, EveryTableWordIsEmptyOrARegisteredFunctionInAscendingOrder) {
  const GuestFunctionTable& functions = InstalledGuestFunctionTable();
  uint32_t previous = 0;
  uint32_t built = 0;
  for (uint32_t i = 0; i < kInitialiserTableWords; ++i) {
    const uint32_t word = *GuestRecord<be_u32>(kInitialiserTableAddress + 4 * i);
    // Guest memory is compared with the image's own copy first. A mismatch stops the test, since
    // the checks below would then judge a changed table.
    ASSERT_EQ(word, uint32_t{kInitialiserTable.value()[i]}) << "word " << i << " as the image holds it";
    // Fillers leave `previous` alone, so each function is compared with the last function before
    // it and not with a filler value.
    if (word == kEmptyInitialiser || word == kSkippedInitialiser) continue;
    EXPECT_NE(functions.Find(word), nullptr) << std::hex << "word " << i << " names 0x" << word;
    // Strictly greater, so a function listed twice fails as well as one out of order.
    EXPECT_GT(word, previous) << std::hex << "word " << i;
    previous = word;
    ++built;
  }
  EXPECT_GE(built, 114u) << "today's rows, the fillers and the parameter sets";
}

// A global whose storage holds `address`, or none.
std::optional<std::string> GlobalHolding(uint32_t address) {
  // The range is half-open: an address anywhere inside a global counts, but the one just past its
  // last byte belongs to the next. An object may therefore be a member of a larger global.
  for (const GuestGlobalRegistry::Entry& entry : GetTitleImage().globals.entries()) {
    if (address >= entry.address && address < entry.address + entry.global->size()) return entry.global->name();
  }
  return std::nullopt;
}

struct Row {
  uint32_t initialiser;
  uint32_t object;  // 0: none
  uint32_t stub;    // 0: none
};

// The rows need not follow the table's order, since each is looked up on its own: 0x824FB770
// stands here after 0x824FBA80. A new row needs its initialiser and, where they exist, its object
// and stub.
constexpr Row kTodaysRows[] = {
    {0x824F9E78, 0x825B2664, 0x82500D38}, {0x824F9F98, 0x825B3264, 0x82500E08},
    {0x824F9DB8, 0x825B1FB0, 0x82500CD0}, {0x824FA148, 0x82510760, 0x82500EF0}, {0x824FA1D8, 0, 0x82500F00},
    {0x824FA398, 0x825B59E0, 0x82501058}, {0x824FA858, 0x825B96E8, 0x825011A8}, {0x824FA890, 0x825BEEE4, 0},
    {0x824FA8A0, 0x82514F90, 0x825011B8}, {0x824FA8B0, 0x825BEEE5, 0},          {0x824FA8C0, 0, 0},
    {0x824FA8F8, 0x8394C388, 0},          {0x824FA908, 0x8394C389, 0},          {0x824FA918, 0x8394C750, 0},
    {0x824FA928, 0x83C509F0, 0x825011D0}, {0x824FA960, 0x83C50B48, 0x82501230}, {0x824FB7D8, 0x847672A0, 0},          {0x824FB920, 0x8477FDE8, 0},
    {0x824FB988, 0x847915E0, 0x82501300}, {0x824FB9C0, 0x84A383C4, 0x82501340}, {0x824FBA28, 0x84A3E648, 0x82501398},
    {0x824FBA80, 0x84A3E7D8, 0x825013E0}, {0x824FB770, 0x84767018, 0x825012E0},
    // The collision groups' ten load requests.
    {0x824FB718, 0x84766C98, 0x82501290},
    {0x824FBBF8, 0x84ABF358, 0x825014D0}, {0x824FBCA8, 0x84AE18F8, 0x825014E0}, {0x82500558, 0x84AEA350, 0},
    {0x82500568, 0x84AE8EC0, 0x82501608}, {0x825005A0, 0x84B1ADE0, 0x82501618}, {0x825005D8, 0x84B33E08, 0x82501628},
    // The shader record table's globals.
    {0x82500478, 0x84AE3660, 0x82501588}, {0x825004B0, 0x84AE3638, 0x82501510}, {0x825004E8, 0x84AE3864, 0x82501530},
    // The start screen, the second screen service, the ranking host and the
    // eight view records (which register no stub).
    {0x824F9F50, 0x825B3138, 0x82500DA0}, {0x824FA030, 0x825B3188, 0x82500DB0}, {0x824FA240, 0x825B4EDC, 0x82500F70},
    {0x824FA9B0, 0x83C51210, 0},
    // The options composite.
    {0x824FA0A0, 0x825B371C, 0x82500E68},
    // The game options composite.
    {0x824F9EB0, 0x825B20F8, 0x82500D48},
    // The pause menu.
    {0x824FA110, 0x825B4184, 0x82500E88},
    // The effect manager's entry list.
    {0x824FB650, 0x82535350, 0x82501268},
    // The flare table.
    {0x824FAA60, 0x83C52788, 0},
    // The game overlay, the results screen and the collection screen.
    {0x824FA2F0, 0x825B536C, 0x82500FF8}, {0x824FA328, 0x825B5664, 0x82500FD8}, {0x824FA360, 0x825B57F4, 0x82500FE8},
    // The entry selection screen and the choice prompt.
    {0x824FA7E8, 0x825B95D8, 0x82501198}, {0x824FA820, 0x825B94B0, 0x82501138},
    // The sound player record.
    {0x82500520, 0x84AE3960, 0x825015F8},
};

// No walk happens here. Registered means that the function table knows the stub's address, not
// that the stub is waiting to run at exit.
TEST_F(WalkTest, EachRowIsInTheTableWithItsObjectPinnedAndItsStubRegistered) {
  const GuestFunctionTable& functions = InstalledGuestFunctionTable();
  auto in_table = [](uint32_t initialiser) {
    for (const be_u32& word : kInitialiserTable.value()) {
      if (word == initialiser) return true;
    }
    return false;
  };
  std::vector<Row> rows(std::begin(kTodaysRows), std::end(kTodaysRows));
  // The service manager's holders have a table of their own and are added here, so that they pass
  // the same checks.
  for (const HolderRow& holder : kHolderRows) rows.push_back({holder.initialiser, holder.holder, holder.exit_stub});
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << "row 0x" << row.initialiser);
    EXPECT_TRUE(in_table(row.initialiser));
    EXPECT_NE(functions.Find(row.initialiser), nullptr);
    // A 0 skips the lookup, as for row 0x824FA1D8, which has a stub but no object. Row 0x824FA8C0
    // has neither, so only its initialiser is checked.
    if (row.object != 0) {
      EXPECT_TRUE(GlobalHolding(row.object).has_value()) << "no global holds the object";
    }
    if (row.stub != 0) {
      EXPECT_NE(functions.Find(row.stub), nullptr) << "stub";
    }
  }
}

// The count also holds after a test that ran the exit handlers, because that test makes
// EnsureWalked walk again.
TEST_F(WalkTest, AfterTheWalkTheManagerHasItsThirteenReferences) {
  EnsureWalked();
  EXPECT_NE(core::gServiceManager->address(), 0u);
  EXPECT_EQ(uint32_t{*core::gServiceManagerRefs}, kServiceManagerReferences);
}

TEST_F(WalkTest, EveryRequestTheRowsInitialiseIsIdleWithTheDefaultHeap) {
  EnsureWalked();
  // Six single requests, then eleven that lie 104 bytes apart in one array, then two for each
  // sprite package slot.
  std::vector<uint32_t> requests = {0x825B1FB0, 0x82510760, 0x825B59E0, 0x84ABF358, 0x84AE18F8, 0x84B1ADE0};
  for (uint32_t k = 0; k < 11; ++k) requests.push_back(0x83C50B48 + 104 * k);
  for (int32_t slot = 0; slot < sprites::kSpritePackageSlotCount; ++slot) {
    requests.push_back(sprites::SpriteModelRequest(sprites::SpritePackageSlotAddress(slot)));
    requests.push_back(sprites::SpritePackRequest(sprites::SpritePackageSlotAddress(slot)));
  }
  // Guards the address arithmetic: 6 + 11 = 17 entries come before slot 0, so index 17 is its
  // model request and index 18 its pack request, 88 bytes further on.
  EXPECT_EQ(requests[17], 0x84A383C4u);
  EXPECT_EQ(requests[18], 0x84A3841Cu);
  requests.push_back(0x84767018);  // the screen-effect pack's
  for (uint32_t request : requests) {
    const data::LoadRequest& record = data::LoadRequestAt(request);
    // State 6 is also what a request holds after its release, so the state alone does not tell a
    // new request from a released one. The queue class and the heap are compared as well.
    EXPECT_EQ(uint32_t{record.queue_class}, 3u) << std::hex << request;
    EXPECT_EQ(uint32_t{record.state}, 6u) << std::hex << request;
    EXPECT_EQ(uint32_t{record.heap}, 4u) << std::hex << request;
  }
}

// The objects lie 124 bytes apart, so the last of the 21 starts at 0x84A3E7D8 + 124 * 20 =
// 0x84A3F188. The first loop also sets each class word to 0 once it has been checked.
TEST_F(WalkTest, TheRenderTargetRowConstructsTheTwentyOneObjectsAndItsStubDestructsThem) {
  EnsureWalked();
  for (uint32_t k = 0; k < screen_effects::kRenderTargetCount; ++k) {
    const uint32_t object = 0x84A3E7D8 + 124 * k;
    EXPECT_EQ(screen_effects::RenderTargetObjectOf(screen_effects::GetRenderTargetEntry(k)), object);
    EXPECT_EQ(*GuestRecord<be_u32>(object), screen_effects::kRenderTargetClass.address()) << k;
    *GuestRecord<be_u32>(object) = 0u;
  }
  // With the class words at 0, finding them filled after the exit run shows that the stub went
  // over each object and wrote them, and that they are not left from construction.
  RunExit();
  for (uint32_t k = 0; k < screen_effects::kRenderTargetCount; ++k) {
    EXPECT_EQ(*GuestRecord<be_u32>(0x84A3E7D8 + 124 * k), screen_effects::kRenderTargetClass.address()) << k;
  }
}

// Fields the row must leave alone and fields it must clear both get a mark before the row runs a
// second time. The cleared 20 bytes run from +52 to +71, so file at +56 and requested_length at
// +68 lose their marks, while full_size at +72 just behind them keeps its own.
TEST_F(WalkTest, TheStaticRequestRowWritesOnlyItsWords) {
  EnsureWalked();
  data::LoadRequest& request = *kStaticLoadRequest;
  const uint32_t kMark = 0x5EEDF00D;
  request.operation = kMark;
  request.contexts[0] = kMark;
  request.full_size = kMark;
  request.path = kMark;
  request.file = kMark;
  request.requested_length = kMark;
  request.cancel = 0x77;
  CallGuest(0x824FA148);
  EXPECT_EQ(uint32_t{request.operation}, kMark) << "+0 is image data";
  EXPECT_EQ(uint32_t{request.contexts[0]}, kMark) << "+40 is not written";
  EXPECT_EQ(uint32_t{request.full_size}, kMark) << "+72 is not written";
  EXPECT_EQ(request.cancel, 0x77) << "+84 is image data";
  EXPECT_EQ(uint32_t{request.path}, 0u);
  EXPECT_EQ(uint32_t{request.file}, 0u) << "+56 lies in the cleared 20 bytes";
  EXPECT_EQ(uint32_t{request.requested_length}, 0u) << "+68 is the cleared bytes' last word";
  EXPECT_EQ(uint32_t{request.heap}, 4u);
  // The row does not write these fields, so running it again would not remove the marks. They are
  // reset by hand, or later tests in the process would see them.
  request.operation = 0;
  request.contexts[0] = 0;
  request.full_size = 0;
  request.cancel = 0;
}

// The mode word lies at +84 and the state at +76 of the object at 0x825B3264. They start
// differently, -1 and 0, so a row that only cleared the object would fail. The overlay handle
// belongs to another row, 0x824F9E78.
TEST_F(WalkTest, TheFrontEndManagerLeavesTheWalkWithNoOutcome) {
  EnsureWalked();
  EXPECT_EQ(uint32_t{*GuestRecord<be_u32>(0x825B3264)}, 0x82001AA0u) << "its class";
  EXPECT_EQ(int32_t{*GuestRecord<be_i32>(0x825B32B8)}, -1) << "the mode word";
  EXPECT_EQ(int32_t{*GuestRecord<be_i32>(0x825B32B0)}, 0) << "the state";
  EXPECT_EQ(uint32_t{*GuestRecord<be_u32>(0x825B2664)}, 0u) << "the shared overlay object's handle";
}

TEST_F(WalkTest, ObjectRowsLeaveTheirObjectsConstructed) {
  EnsureWalked();
  EXPECT_EQ(uint32_t{core::gJobSystem.address()}, 0x825B96E8u);
  // After the walk each job list has its storage; the exit stubs bring the same field back to 0.
  for (const core::JobList& list : core::gJobSystem->lists) EXPECT_NE(uint32_t{list.begin}, 0u);
  // The handles might be 0 without any row having written them. Filling them and calling their row
  // again shows that the row does the clearing.
  for (uint32_t handle : kSpriteSceneHandleAddresses) {
    *GuestRecord<be_u32>(handle) = 0xFFFF0000;
  }
  CallGuest(0x824FBA28);
  for (uint32_t handle : kSpriteSceneHandleAddresses) EXPECT_EQ(uint32_t{*GuestRecord<be_u32>(handle)}, 0u);
  for (uint32_t set = 0; set < kParamSetCount; ++set) {
    EXPECT_EQ(kParamSetTable->at(set).body.fog_mode.get(), kFogModeLinear) << "set " << set;
  }
  // The game overlay, the results and the collection screens carry their
  // classes, and the results screen no record.
  EXPECT_EQ(uint32_t{*GuestRecord<be_u32>(0x825B536C)}, 0x82002354u);
  EXPECT_EQ(uint32_t{*GuestRecord<be_u32>(0x825B5664)}, 0x820022F0u);
  // The word at +356 of the results screen holds its record.
  EXPECT_EQ(uint32_t{*GuestRecord<be_u32>(0x825B5664 + 356)}, 0u);
  EXPECT_EQ(uint32_t{*GuestRecord<be_u32>(0x825B57F4)}, 0x820022C4u);
}

// Rows that write words beside their requests: the text map's parsed byte
// and its whole 131,072-byte map, the scene banks' module handle.
TEST_F(WalkTest, RowsClearTheWordsBesideTheirRequests) {
  EnsureWalked();
  // The parsed byte follows directly on the 88 bytes of the request at 0x84ABF358, and the map
  // begins two bytes after it.
  constexpr uint32_t kParsed = 0x84ABF3B0;
  constexpr uint32_t kTextMap = 0x84ABF3B2;
  constexpr uint32_t kTextMapBytes = 131072;
  // This lies 92 bytes into the last of the eleven requests: 0x83C50B48 + 104 * 10 = 0x83C50F58,
  // plus 92. It is in the gap between the 88-byte request and the 104-byte spacing.
  constexpr uint32_t kSceneBankHandle = 0x83C50FB4;
  *GuestRecord<uint8_t>(kParsed) = 1;
  *GuestRecord<uint8_t>(kTextMap) = 0x5A;
  *GuestRecord<uint8_t>(kTextMap + kTextMapBytes / 2) = 0x5A;
  *GuestRecord<uint8_t>(kTextMap + kTextMapBytes - 1) = 0x5A;
  *GuestRecord<be_u32>(kSceneBankHandle) = 0x5EEDF00D;
  // The map is marked at its first, middle and last byte, the last being 0x84ADF3B1, so a clear
  // that stops early leaves a mark behind. The second call is the scene banks' row.
  CallGuest(0x824FBBF8);
  CallGuest(0x824FA960);
  EXPECT_EQ(*GuestRecord<uint8_t>(kParsed), 0);
  EXPECT_EQ(*GuestRecord<uint8_t>(kTextMap), 0);
  EXPECT_EQ(*GuestRecord<uint8_t>(kTextMap + kTextMapBytes / 2), 0);
  EXPECT_EQ(*GuestRecord<uint8_t>(kTextMap + kTextMapBytes - 1), 0) << "the map's last byte";
  EXPECT_EQ(uint32_t{*GuestRecord<be_u32>(kSceneBankHandle)}, 0u);
  // Running the row again also leaves its request idle.
  EXPECT_EQ(uint32_t{data::LoadRequestAt(0x84ABF358).state}, 6u);
}

// The GL context row clears the words +0x2C and +0xBC, the first word of
// each of the 1,200 texture records of 1,252 bytes from +0xE7A8C and the word
// +0x25D010, and no word beside them.
TEST_F(WalkTest, TheGlLayerStateRowClearsItsWordsAndNoNeighbour) {
  EnsureWalked();
  constexpr uint32_t kState = 0x8394C750;
  constexpr uint32_t kTextures = kState + 0xE7A8C;
  constexpr uint32_t kTextureBytes = 1252;
  constexpr uint32_t kTextureCount = 1200;
  constexpr uint32_t kMark = 0x5EEDF00D;
  // Three single words and 1,200 record heads, 1,203 words in all.
  std::vector<uint32_t> cleared = {kState + 0x2C, kState + 0xBC, kState + 0x25D010};
  for (uint32_t k = 0; k < kTextureCount; ++k) cleared.push_back(kTextures + kTextureBytes * k);
  const uint32_t last_texture = kTextures + kTextureBytes * (kTextureCount - 1);
  // Most of these are the words on either side of a cleared one. The word after the last record,
  // at +0x25674C, catches a loop that runs once too often, and the one 4 bytes into a record
  // catches a clear wider than one word.
  const std::vector<uint32_t> kept = {kState + 0x28,     kState + 0x30,       kState + 0xB8,
                                      kState + 0xC0,     kTextures - 4,       kTextures + 4,
                                      last_texture + 4,  last_texture + kTextureBytes,
                                      kState + 0x25D00C, kState + 0x25D014};
  std::vector<uint32_t> before;
  // The old values are saved before the first mark is written, cleared words first and then kept
  // ones.
  for (uint32_t word : cleared) before.push_back(*GuestRecord<be_u32>(word));
  for (uint32_t word : kept) before.push_back(*GuestRecord<be_u32>(word));
  for (uint32_t word : cleared) *GuestRecord<be_u32>(word) = kMark;
  for (uint32_t word : kept) *GuestRecord<be_u32>(word) = kMark;
  CallGuest(0x824FA918);
  for (uint32_t word : cleared) EXPECT_EQ(uint32_t{*GuestRecord<be_u32>(word)}, 0u) << std::hex << "+0x" << word - kState;
  for (uint32_t word : kept) EXPECT_EQ(uint32_t{*GuestRecord<be_u32>(word)}, kMark) << std::hex << "+0x" << word - kState;
  size_t i = 0;
  // The words go back in the order in which they were saved, with one index running through both
  // loops. A change to the order above has to be made here too, or values would land in the wrong
  // words and later tests would work on a damaged state.
  for (uint32_t word : cleared) *GuestRecord<be_u32>(word) = before[i++];
  for (uint32_t word : kept) *GuestRecord<be_u32>(word) = before[i++];
}

}  // namespace
}  // namespace korvend::globals::test
