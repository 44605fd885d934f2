/*
 * Takes typed guest globals through placement by a registry, loading, and access from both the
 * host and the guest side. Pinned globals bring a fixed address in the image, while the others get
 * one from Place in a separate area. Place returns an empty string on success and a message on
 * refusal, and Load follows only a successful Place. The fixture reserves guest memory once and
 * drops the pages of both areas before each of its tests, so no value carries over. The last test
 * applies the same order and overlap check to the whole title image.
 */
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_global_registry.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/image_layout.h"
#include "generated/default/record_layout.h"
#include "generated/default/title_image.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace korvend {
namespace {

using testing::HasSubstr;

constexpr uint32_t kAppStateAddress = 0x82591A20;
constexpr uint32_t kTimeScaleAddress = 0x84AEA338;

// An 80-byte record like the one the title keeps at 0x82591A20.
struct AppState {
  be_u32 flags;
  be_f32 time_scale;
  GuestPtr<AppState> self;
  // Three 4-byte fields put this one at 0x0C, which is not a multiple of 8, so be_u64 must not
  // bring 8-byte alignment with it. Padding here would shift every later field.
  be_u64 frame;
  be_i16 mode;
  uint8_t pad_16[2];
  be_f64 elapsed;
  // Fills 0x20 to 0x4C, where checksum starts; its four bytes then bring the record to 0x50, or
  // 80.
  uint8_t pad_20[0x2C];
  be_u32 checksum;
};
KORVEND_RECORD_SIZE(AppState, 80);
KORVEND_FIELD_AT(AppState, frame, 0x0C);
KORVEND_FIELD_AT(AppState, elapsed, 0x18);
KORVEND_FIELD_AT(AppState, checksum, 0x4C);

struct ClassEntry {
  be_u32 id;
  be_f32 weight;
  GuestPtr<AppState> owner;
};
KORVEND_RECORD_SIZE(ClassEntry, 12);

// Copies raw guest memory without going through the be_ types, so the expected arrays list bytes
// in guest order. The range must already be committed.
template <size_t N>
std::array<uint8_t, N> BytesAt(uint32_t address) {
  std::array<uint8_t, N> bytes;
  std::memcpy(bytes.data(), vela::GuestMemory::HostAddress(address), N);
  return bytes;
}

// The registry as Place sees it: a list of lists.
std::string PlaceAll(GuestGlobalRegistry& registry, const std::vector<std::vector<GuestGlobalBase*>>& lists) {
  // The spans only view the vectors inside lists, which therefore have to stay alive and unchanged
  // until Place returns.
  std::vector<std::span<GuestGlobalBase* const>> spans(lists.begin(), lists.end());
  return registry.Place(spans);
}

// Every global where its entry says, in address order, inside its area, and
// clear of the next one.
void ExpectOrderedWithoutOverlap(std::span<const GuestGlobalRegistry::Entry> entries) {
  for (size_t i = 0; i < entries.size(); ++i) {
    const GuestGlobalRegistry::Entry& e = entries[i];
    SCOPED_TRACE(fmt::format("global {} at 0x{:08X}", e.global->name(), e.address));
    EXPECT_EQ(e.global->address(), e.address);
    // Computed in 64 bits so that a global near the top of the 32-bit address space cannot wrap to
    // a small end and pass the range checks.
    uint64_t end = uint64_t{e.address} + e.global->size();
    bool in_image = e.address >= kImageBase && end <= uint64_t{kImageBase} + kImageSize;
    bool in_placed = e.address >= kPlacedGlobalsBase && end <= uint64_t{kPlacedGlobalsBase} + kPlacedGlobalsSize;
    // A pinned address of zero means the global is unpinned, and that decides which of the two
    // areas it must lie in.
    EXPECT_TRUE(e.global->pinned_address() != 0 ? in_image : in_placed);
    if (i + 1 < entries.size()) {
      // Comparing neighbours is enough: each end is at or before the next start, so the whole list
      // is both sorted and free of overlap. Equality is allowed, since end is one past the last
      // byte.
      EXPECT_LE(end, entries[i + 1].address) << "overlaps " << entries[i + 1].global->name();
    }
  }
}

class GuestGlobalTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { vela::GuestMemory::Reserve(); }
  // Each test loads its globals onto fresh pages.
  void SetUp() override {
    vela::GuestMemory::Decommit(kImageBase, kImageSize);
    vela::GuestMemory::Decommit(kPlacedGlobalsBase, kPlacedGlobalsSize);
  }
};
using GuestGlobalDeathTest = GuestGlobalTest;

TEST_F(GuestGlobalTest, PinnedGlobalsKeepBigEndianBytesAtTheirAddresses) {
  GuestGlobal<AppState> app_state{"AppState", PinnedAt{kAppStateAddress}};
  GuestGlobal<be_f32> time_scale{"TimeScale", PinnedAt{kTimeScaleAddress}};
  GuestGlobalRegistry registry;
  ASSERT_EQ(PlaceAll(registry, {{&app_state}, {&time_scale}}), "");
  registry.Load();

  EXPECT_EQ(app_state.address(), kAppStateAddress);
  EXPECT_EQ(time_scale.address(), kTimeScaleAddress);

  app_state->flags = 0x11223344;
  // Turns the host pointer back into a guest address, which the check at offset 0x08 finds as 82
  // 59 1A 20.
  app_state->self = GuestPtrTo(app_state.get());
  app_state->elapsed = 1.0;
  app_state->checksum = 0xCAFEBABE;
  *time_scale = 0.5f;
  EXPECT_EQ(BytesAt<4>(kAppStateAddress), (std::array<uint8_t, 4>{0x11, 0x22, 0x33, 0x44}));
  EXPECT_EQ(BytesAt<4>(kAppStateAddress + 0x08), (std::array<uint8_t, 4>{0x82, 0x59, 0x1A, 0x20}));
  EXPECT_EQ(BytesAt<8>(kAppStateAddress + 0x18), (std::array<uint8_t, 8>{0x3F, 0xF0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(BytesAt<4>(kAppStateAddress + 0x4C), (std::array<uint8_t, 4>{0xCA, 0xFE, 0xBA, 0xBE}));
  EXPECT_EQ(BytesAt<4>(kTimeScaleAddress), (std::array<uint8_t, 4>{0x3F, 0x00, 0x00, 0x00}));

  // And the other way: guest code's stores show through the globals.
  const uint8_t frame[] = {0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02};
  std::memcpy(vela::GuestMemory::HostAddress(kAppStateAddress + 0x0C), frame, sizeof(frame));
  const uint8_t two[] = {0x40, 0x00, 0x00, 0x00};
  std::memcpy(vela::GuestMemory::HostAddress(kTimeScaleAddress), two, sizeof(two));
  // The high word comes first in memory, so 1 and 2 read as 0x1'00000002. Swapping bytes only
  // within each 4-byte half would give 0x2'00000001 on a little-endian host.
  EXPECT_EQ(app_state->frame.get(), 0x100000002u);
  EXPECT_EQ(time_scale->get(), 2.0f);
}

TEST_F(GuestGlobalTest, LoadWritesImageConstantsAndLeavesOtherGlobalsZero) {
  // The owner address is only written and compared, never followed, so no AppState has to be
  // placed there. The three fields use 12 bytes from 0x82600010 and end at 0x8260001C, clear of
  // PinnedCounter at 0x82600020.
  static constexpr ClassEntry kEntry{0x0000BEEF, -0.5f, GuestPtr<AppState>(kAppStateAddress)};
  ImageConstant<ClassEntry> pinned_entry{"PlayerClass", PinnedAt{0x82600010}, kEntry};
  ImageConstant<be_f32> one{"One", 1.0f};
  GuestGlobal<be_u32> counter{"Counter"};
  GuestGlobal<be_u32> pinned_counter{"PinnedCounter", PinnedAt{0x82600020}};
  GuestGlobalRegistry registry;
  ASSERT_EQ(PlaceAll(registry, {{&pinned_entry, &one, &counter, &pinned_counter}}), "");
  registry.Load();

  EXPECT_EQ(BytesAt<12>(0x82600010),
            (std::array<uint8_t, 12>{0x00, 0x00, 0xBE, 0xEF, 0xBF, 0x00, 0x00, 0x00, 0x82, 0x59, 0x1A, 0x20}));
  EXPECT_EQ(BytesAt<4>(one.address()), (std::array<uint8_t, 4>{0x3F, 0x80, 0x00, 0x00}));
  // Neither counter was given a value, so both show what freshly committed pages hold.
  EXPECT_EQ(BytesAt<4>(counter.address()), (std::array<uint8_t, 4>{}));
  EXPECT_EQ(BytesAt<4>(0x82600020), (std::array<uint8_t, 4>{}));
}

TEST_F(GuestGlobalTest, UnpinnedGlobalsArePlacedAlignedInListOrderWithoutOverlap) {
  // The sizes are chosen to leave awkward ends. A 1-byte and a 3-byte global each come before one
  // that needs 8- or 16-byte alignment, so the address has to be rounded up.
  GuestGlobal<uint8_t> flag{"Flag", 1};
  GuestGlobal<be_u64> clock{"Clock", 8};
  GuestGlobal<std::array<uint8_t, 3>> rgb{"Rgb", 1};
  GuestGlobal<std::array<be_f32, 4>> matrix_row{"MatrixRow", 16};
  GuestGlobal<be_u32> count{"Count"};
  // One byte more than three pages: from its page-aligned start it ends at an odd address in a
  // fourth page, so Tail must be moved up to an even one.
  GuestGlobal<std::array<uint8_t, 0x3001>> pool{"Pool", 0x1000};
  GuestGlobal<be_u16> tail{"Tail", 2};
  // Pinned neighbours that touch without overlapping are fine.
  GuestGlobal<be_u64> pinned_low{"PinnedLow", PinnedAt{0x82600000}};
  GuestGlobal<be_u32> pinned_high{"PinnedHigh", PinnedAt{0x82600008}};
  const std::vector<GuestGlobalBase*> placed = {&flag, &clock, &rgb, &matrix_row, &count, &pool, &tail};
  GuestGlobalRegistry registry;
  // PinnedHigh is listed before PinnedLow, and both sit among unpinned globals. The entries must
  // therefore be sorted by address, while the unpinned ones keep the order in which the two lists
  // name them.
  ASSERT_EQ(PlaceAll(registry, {{&flag, &clock, &pinned_high, &rgb}, {&matrix_row, &pinned_low, &count, &pool, &tail}}),
            "");

  EXPECT_EQ(flag.address(), kPlacedGlobalsBase);
  for (size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE(placed[i]->name());
    EXPECT_EQ(placed[i]->address() % placed[i]->alignment(), 0u);
    if (i > 0) {
      EXPECT_GE(placed[i]->address(), placed[i - 1]->address() + placed[i - 1]->size());
    }
  }
  // The two extra entries are the pinned globals, which the placed vector leaves out.
  EXPECT_EQ(registry.entries().size(), placed.size() + 2);
  ExpectOrderedWithoutOverlap(registry.entries());

  // Load commits the placed area through the end of its last global.
  registry.Load();
  *vela::GuestMemory::HostAddress(tail.address() + 1) = 0x5A;
  // The byte at offset 1 is the low half of a big-endian 16-bit value, hence 0x005A. It is also
  // the last byte of the last placed global, so the store needs the commit to reach that far.
  EXPECT_EQ(tail->get(), 0x005A);
}

TEST_F(GuestGlobalTest, PlaceRefusesOverlapsStrayPinsAndDuplicatesNamingThem) {
  GuestGlobal<AppState> app_state{"AppState", PinnedAt{kAppStateAddress}};
  // 0x82591A20 + 0x4C is 0x82591A6C, the checksum field inside the 80-byte AppState.
  GuestGlobal<be_u32> checksum{"Checksum", PinnedAt{kAppStateAddress + 0x4C}};
  GuestGlobal<be_u64> wide{"Wide", PinnedAt{0x82600000}};
  GuestGlobal<be_u32> same_start{"SameStart", PinnedAt{0x82600000}};
  GuestGlobal<be_u32> below_image{"BelowImage", PinnedAt{kImageBase - 4}};
  // Two of its four bytes are inside the image and two beyond it, so checking the start address
  // alone would accept it.
  GuestGlobal<be_u32> across_image_end{"AcrossImageEnd", PinnedAt{kImageBase + kImageSize - 2}};
  GuestGlobal<uint8_t> past_image{"PastImage", PinnedAt{kImageBase + kImageSize}};
  GuestGlobal<be_u32> counter{"Counter"};
  GuestGlobal<std::array<uint8_t, kPlacedGlobalsSize + 1>> huge{"Huge"};

  struct Case {
    const char* what;
    std::vector<std::vector<GuestGlobalBase*>> lists;
    std::vector<std::string> mentions;
  };
  const Case cases[] = {
      {"pinned inside another pinned record", {{&app_state}, {&checksum}},
       {"AppState", "Checksum", "0x82591A6C"}},
      {"pinned at the same address", {{&same_start, &counter, &wide}}, {"SameStart", "Wide", "0x82600000"}},
      {"pinned below the image", {{&below_image}}, {"BelowImage", "0x81FFFFFC"}},
      {"pinned across the end of the image", {{&across_image_end}}, {"AcrossImageEnd", "0x84B8FFFE"}},
      {"pinned past the image", {{&past_image}}, {"PastImage", "0x84B90000"}},
      {"listed twice in one list", {{&counter, &wide, &counter}}, {"Counter", "twice"}},
      {"listed in two lists", {{&app_state}, {&app_state}}, {"AppState", "twice"}},
      {"too large for the placed area", {{&huge}}, {"Huge", "0x1000001"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new registry but shares the globals; Counter, Wide and AppState each appear
    // in more than one case.
    GuestGlobalRegistry registry;
    std::string error = PlaceAll(registry, c.lists);
    EXPECT_NE(error, "");
    for (const std::string& mention : c.mentions) EXPECT_THAT(error, HasSubstr(mention));
    // A refusal leaves nothing half placed, including globals that were acceptable by themselves,
    // such as Counter in the second case.
    EXPECT_TRUE(registry.entries().empty());
  }
}

TEST_F(GuestGlobalDeathTest, GlobalUsedBeforePlacementIsFatalNamingIt) {
  GuestGlobal<be_u32> unplaced{"Unplaced"};
  // No registry has placed this global, so it has no address to read from and the access itself
  // must stop the process.
  EXPECT_DEATH(unplaced->get(), "guest global Unplaced was used before the image was loaded");
}

TEST(TitleImageTest, LoadsWithOrderedFunctionsAndGlobalsAndTheDocumentedImageRecord) {
  const TitleImage& image = LoadTitleImage();

  std::span<const vela::PPCFuncMapping> rows = image.functions.entries();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back().guest_address, 0u);
  EXPECT_EQ(rows.back().host_function, nullptr);
  // Stops before the last row, the zero row checked above, which has no function to resolve.
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    uint64_t address = rows[i].guest_address;
    SCOPED_TRACE(fmt::format("function row at 0x{:08X}", address));
    EXPECT_TRUE(address >= kCodeBase && address < uint64_t{kCodeBase} + kCodeSize && address % 4 == 0);
    EXPECT_NE(rows[i].host_function, nullptr);
    EXPECT_EQ(ResolveIndirectFunction(static_cast<uint32_t>(address)), rows[i].host_function);
    if (i > 0) {
      // Strictly less, so the rows are sorted and no address occurs twice.
      EXPECT_LT(rows[i - 1].guest_address, address);
    }
  }
  // Compares identity, not content: loading must install the table that the image itself owns, not
  // a copy.
  EXPECT_EQ(&InstalledGuestFunctionTable(), &image.functions);

  ExpectOrderedWithoutOverlap(image.globals.entries());

  const vela::PPCImageInfo& info = image.info;
  EXPECT_EQ(info.code_base, 0x82130000u);
  EXPECT_EQ(info.code_size, 0x003D238Cu);
  EXPECT_EQ(info.image_base, 0x82000000u);
  EXPECT_EQ(info.image_size, 0x02B90000u);
  EXPECT_EQ(info.function_table, rows.data());
  EXPECT_FALSE(info.run_velacrt_heap);
  EXPECT_EQ(info.post_setup_callback, nullptr);
  // Reads the record's last byte through its raw storage, so a field added at the end of
  // PPCImageInfo would change which byte is tested.
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&info)[sizeof(info) - 1], 1);
  // A second call must return the image already loaded and not build another.
  EXPECT_EQ(&LoadTitleImage(), &image);
}

}  // namespace
}  // namespace korvend
