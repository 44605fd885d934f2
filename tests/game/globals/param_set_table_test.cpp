// The parameter sets: what each initialiser writes (the default vectors and
// the scalar block), what it leaves of the image's data, and that the order
// of the initialisers does not matter.

#include "game/globals/param_set_table.h"
#include "game/math/image_constants_math.h"
#include "tests/game/globals/globals_fixture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>
#include <numeric>
#include <random>
#include <set>

namespace korvend::globals::test {
namespace {

// Guest addresses of the initialisers, indexed by set number: entry 5 is the function that fills
// set 5. The order must match kParamSetInits, because the tests pair the two by the same index.
constexpr uint32_t kInitParamSets[kParamSetCount] = {
    0x824fbd90, 0x824fbfe8, 0x824fc270, 0x824fc4f0, 0x824fc768, 0x824fc9f8, 0x824fcc68,
    0x824fcf18, 0x824fd1c0, 0x824fd438, 0x824fd6d0, 0x824fd960, 0x824fdbe8, 0x824fde68,
    0x824fe100, 0x824fe398, 0x824fe608, 0x824fe8c0, 0x824feb50, 0x824fee00, 0x824ff098,
    0x824ff310, 0x824ff580, 0x824ff7f0, 0x824ffa80, 0x824ffcf8, 0x824fff68, 0x825001f8,
};

// Starts each test from the image's own table. The initialisers overwrite live memory, so what an
// earlier test wrote must not be mistaken for image data.
class ParamSetTest : public GlobalsTest {
 protected:
  void SetUp() override {
    GlobalsTest::SetUp();
    RestoreImage();
  }
  // get() is the live table, value() the image's starting copy. Raw bytes are copied, so the data
  // stays in guest byte order.
  static void RestoreImage() { std::memcpy(kParamSetTable.get(), &kParamSetTable.value(), sizeof(ParamSetTable)); }
  // Runs on the table as it stands; a caller that needs a fresh start calls RestoreImage first.
  static void RunAll(const std::vector<uint32_t>& order) {
    for (uint32_t set : order) CallGuest(kInitParamSets[set]);
  }
};

uint32_t Word(uint32_t address) { return *GuestRecord<be_u32>(address); }
// Float fields are read through this too and cast back to uint32_t, so they are compared by bits.
int32_t Field(uint32_t set, uint32_t offset) { return static_cast<int32_t>(Word(ParamSetAddress(set) + offset)); }
uint32_t DefaultBits() { return std::bit_cast<uint32_t>(math::kZero->get()); }

// The record offsets an initialiser writes.
std::set<uint32_t> WrittenOffsets(uint32_t set) {
  std::set<uint32_t> written;
  // Entries start at +8 and lie 104 bytes apart, with the six default words 8 bytes into each.
  // Entry 7 covers the words from +744 (8 + 728 + 8) to +764.
  for (uint32_t e = kParamSetInits[set].first_default_entry; e < object_pool::kParamSetLightCount; ++e) {
    for (uint32_t w = 0; w < 6; ++w) written.insert(8 + 104 * e + 8 + 4 * w);
  }
  for (uint32_t w = 0; w < kParamSetScalarWords; ++w) written.insert(kParamSetScalarBlock + 4 * w);
  return written;
}

TEST_F(ParamSetTest, IntegerFieldsSetBySet) {
  std::vector<uint32_t> all(kParamSetCount);
  std::iota(all.begin(), all.end(), 0u);
  RunAll(all);
  for (uint32_t set = 0; set < kParamSetCount; ++set) {
    SCOPED_TRACE(testing::Message() << "set " << set);
    EXPECT_EQ(Field(set, 3024), (set == 0 || set == 8 || set == 20) ? 0 : 1) << "fogEnabled";
    EXPECT_EQ(Field(set, 3028), 0x2601) << "fogMode";
    EXPECT_EQ(Field(set, 3280), 0);
    const int32_t coverage = set == 6 || set == 16 ? 8000 : set == 13 ? 14000 : 30000;
    EXPECT_EQ(Field(set, 3156), coverage);
    EXPECT_EQ(Field(set, 3160), set == 6 || set == 16 ? 2000 : 1);
    // Compares two truth values, so it holds both ways: set 25 must have 4 and the other sets must
    // not.
    EXPECT_EQ(Field(set, 3316) == 4, set == 25) << "vertexParamBank 4";
    for (uint32_t f = 0; f < kParamSetIntegerFields; ++f) {
      // This shows only that the initialiser follows kParamSetInits. A wrong value in that table
      // would pass, which is why two rows are written out below.
      EXPECT_EQ(Field(set, kIntegerFieldOffsets[f]), kParamSetInits[set].integers[f]) << "+" << kIntegerFieldOffsets[f];
    }
  }
  // Two whole rows as given.
  const int32_t set9[] = {1, 1, 1, 1, 1, 30000, 1, 1, 17000, 3000, 1, 0, 1, 1, 0, 2};
  const int32_t set13[] = {1, 1, 0, 1, 1, 14000, 1, 1, 26000, 8200, 3, 0, 1, 0, 0, 1};
  // The rows have no declared size, so each must hold at least kParamSetIntegerFields values; a
  // field added to the table needs a value added to both.
  for (uint32_t f = 0; f < kParamSetIntegerFields; ++f) {
    EXPECT_EQ(Field(9, kIntegerFieldOffsets[f]), set9[f]) << "set 9 +" << kIntegerFieldOffsets[f];
    EXPECT_EQ(Field(13, kIntegerFieldOffsets[f]), set13[f]) << "set 13 +" << kIntegerFieldOffsets[f];
  }
}

// Stage 0's set in play (set 5) blurs the soft shadow and gives 'SDCL' a
// projection it can build: a half-size and an eye off its up axis (z).
TEST_F(ParamSetTest, StageZerosPlaySetBlursTheSoftShadowAndGivesSdclAProjection) {
  RunAll({5});
  const auto f = [](uint32_t offset) { return std::bit_cast<float>(Word(ParamSetAddress(5) + offset)); };
  EXPECT_EQ(Field(5, 3244), 5) << "blur passes";
  EXPECT_GT(f(3248), 0.0f) << "blur spread";
  EXPECT_GT(f(3284), 0.0f) << "'SDCL' half-size";
  // With both components 0 the eye would sit on the up axis, the view direction would be parallel
  // to up, and no sideways axis could be formed from their cross product.
  EXPECT_GT(std::hypot(f(3288), f(3292)), 0.0f) << "'SDCL' eye off the up axis";
}

// A directional light's vector points towards the light (the fixed-function
// light position with w = 0, and where a shadow slot puts its eye): every
// authored one lies above the scene, so a slot's eye looks down on its
// target.
TEST_F(ParamSetTest, EveryAuthoredDirectionalLightPointsUpTowardsTheLight) {
  uint32_t directional = 0;
  for (uint32_t set = 0; set < kParamSetCount; ++set) {
    // No initialiser has run, and the image copy is read, so these are the authored lights. The
    // list stops at its first end marker; entries after it are not looked at.
    for (const object_pool::ParamLightEntry& light : kParamSetTable.value()[set].body.lights) {
      if (light.slot.get() == object_pool::kParamSetLightEnd) break;
      if (light.kind.get() != 3) continue;
      ++directional;
      EXPECT_GT(light.direction[1].get(), 0.0f) << "set " << set << ", light entry " << light.slot.get();
    }
  }
  // Without this the test would pass on a table that has no entry of kind 3.
  EXPECT_GT(directional, 0u);
}

TEST_F(ParamSetTest, EveryFloatFieldHasItsConstantsBits) {
  for (uint32_t set = 0; set < kParamSetCount; ++set) {
    CallGuest(kInitParamSets[set]);
    SCOPED_TRACE(testing::Message() << "set " << set);
    for (uint32_t f = 0; f < kParamSetFloatFields; ++f) {
      // floats[f] is an offset, not a value: 0x00F34 stands for the float at 0x82000F34.
      const uint32_t source = kImageConstantBase + kParamSetInits[set].floats[f];
      // One registered global must cover all four bytes; a float lying across two entries does not
      // count. ASSERT stops the test before Word reads an address that no entry describes.
      ASSERT_TRUE(std::any_of(GetTitleImage().globals.entries().begin(), GetTitleImage().globals.entries().end(),
                              [&](const GuestGlobalRegistry::Entry& entry) {
                                return source >= entry.address && source + 4 <= entry.address + entry.global->size();
                              }))
          << std::hex << "no image constant holds 0x" << source;
      EXPECT_EQ(static_cast<uint32_t>(Field(set, kFloatFieldOffsets[f])), Word(source)) << "+" << kFloatFieldOffsets[f];
    }
    for (uint32_t offset : {3056u, 3296u, 3300u, 3304u}) {
      EXPECT_EQ(static_cast<uint32_t>(Field(set, offset)), DefaultBits()) << "+" << offset;
    }
    EXPECT_EQ(static_cast<uint32_t>(Field(set, 3176)), Word(0x820250B8));
    EXPECT_EQ(static_cast<uint32_t>(Field(set, 3292)), Word(0x820012B8));
  }
  // Four consecutive words share one constant. Set 0 was filled in the loop's first pass, so this
  // also shows that the 27 later initialisers left its fog colour alone.
  for (uint32_t offset = 3032; offset <= 3044; offset += 4) {
    EXPECT_EQ(static_cast<uint32_t>(Field(0, offset)), Word(0x820012B8)) << "set 0's fog colour +" << offset;
  }
}

// Five float fields of every set, with the image constant each copies (its
// address less 0x82000000) written out from the initialisers' listing rather
// than taken from the code's own table.
TEST_F(ParamSetTest, ASampleOfEachSetsFloatFieldsComesFromTheListedConstants) {
  constexpr uint32_t kSampleFields[] = {3032, 3052, 3096, 3224, 3268};
  // One row per set, one column per entry of kSampleFields. Row 0 begins with 0x012B8, so set 0's
  // +3032 must equal the word at 0x820012B8.
  constexpr uint32_t kSources[kParamSetCount][std::size(kSampleFields)] = {
      {0x012B8, 0x09520, 0x00F34, 0x250B8, 0x00F7C},  // set 0
      {0x012B8, 0x090BC, 0x0238C, 0x19FD8, 0x2707C},  // set 1
      {0x012B8, 0x270A0, 0x0238C, 0x27070, 0x27098},  // set 2
      {0x270B4, 0x270A8, 0x27064, 0x27064, 0x00F7C},  // set 3
      {0x09938, 0x09520, 0x27064, 0x19FF8, 0x00F7C},  // set 4
      {0x012B8, 0x270A0, 0x00F34, 0x09938, 0x27078},  // set 5
      {0x1A0AC, 0x270A0, 0x00F34, 0x08BF4, 0x098F0},  // set 6
      {0x08C0C, 0x270E8, 0x19FF8, 0x19FD8, 0x270D8},  // set 7
      {0x08BF4, 0x090BC, 0x19FD8, 0x0238C, 0x00F7C},  // set 8
      {0x019CC, 0x270A0, 0x0238C, 0x27070, 0x270F8},  // set 9
      {0x27118, 0x27090, 0x27104, 0x27070, 0x012D8},  // set 10
      {0x00F7C, 0x26700, 0x27104, 0x27070, 0x270B4},  // set 11
      {0x1A0FC, 0x270A0, 0x19FD8, 0x27064, 0x00F7C},  // set 12
      {0x19FF8, 0x2713C, 0x01400, 0x270BC, 0x030C4},  // set 13
      {0x27110, 0x270E8, 0x00F34, 0x27064, 0x00F7C},  // set 14
      {0x00F80, 0x270A0, 0x01400, 0x19FD8, 0x030C4},  // set 15
      {0x27158, 0x090BC, 0x19FF8, 0x27070, 0x270F8},  // set 16
      {0x098F0, 0x26710, 0x27104, 0x019CC, 0x27078},  // set 17
      {0x08BF4, 0x27174, 0x0238C, 0x27070, 0x2716C},  // set 18
      {0x27150, 0x270E8, 0x19FF8, 0x27070, 0x270D8},  // set 19
      {0x08BF4, 0x090BC, 0x19FD8, 0x27064, 0x00F7C},  // set 20
      {0x08BF4, 0x09520, 0x19FD8, 0x030C0, 0x00F7C},  // set 21
      {0x270B4, 0x27188, 0x19FD8, 0x08BF4, 0x250B8},  // set 22
      {0x012B8, 0x270D0, 0x19FD8, 0x012B8, 0x08C0C},  // set 23
      {0x08BF4, 0x27174, 0x0238C, 0x08BF4, 0x27198},  // set 24
      {0x250B8, 0x271A0, 0x0238C, 0x08C0C, 0x2707C},  // set 25
      {0x08C0C, 0x271AC, 0x01400, 0x030C0, 0x08BA4},  // set 26
      {0x08BF4, 0x270E8, 0x0238C, 0x19FD8, 0x13CC0},  // set 27
  };
  for (uint32_t set = 0; set < kParamSetCount; ++set) {
    CallGuest(kInitParamSets[set]);
    for (size_t f = 0; f < std::size(kSampleFields); ++f) {
      const uint32_t source = kImageConstantBase + kSources[set][f];
      EXPECT_EQ(static_cast<uint32_t>(Field(set, kSampleFields[f])), Word(source))
          << "set " << set << " +" << kSampleFields[f] << std::hex << " from 0x" << source;
      // floats[] runs parallel to kFloatFieldOffsets, so the field's position there is its index
      // in the set's row. An offset that is not found would index past the end, hence the ASSERT
      // before the use.
      const uint32_t* field = std::find(std::begin(kFloatFieldOffsets), std::end(kFloatFieldOffsets), kSampleFields[f]);
      ASSERT_NE(field, std::end(kFloatFieldOffsets));
      // The value check cannot tell apart two constants that hold the same bits; comparing the
      // offsets can.
      EXPECT_EQ(kParamSetInits[set].floats[field - std::begin(kFloatFieldOffsets)], kSources[set][f])
          << "set " << set << " +" << kSampleFields[f] << ": the initialiser's entry names another constant";
    }
  }
}

TEST_F(ParamSetTest, DefaultVectorsFromTheFirstDefaultEntryAndNothingElseChanges) {
  for (uint32_t set = 0; set < kParamSetCount; ++set) {
    SCOPED_TRACE(testing::Message() << "set " << set);
    const uint32_t first = kParamSetInits[set].first_default_entry;
    // Sets 8, 20 and 21 keep ten more entries of image data than the rest, hence 60 fewer default
    // words.
    EXPECT_EQ(first, (set == 8 || set == 20 || set == 21) ? 17u : 7u);
    CallGuest(kInitParamSets[set]);
    const std::set<uint32_t> written = WrittenOffsets(set);
    // A std::set drops repeats, so the count is right only if the default vectors and the scalar
    // block do not overlap.
    EXPECT_EQ(written.size(), 6 * (object_pool::kParamSetLightCount - first) + kParamSetScalarWords);
    const auto* image = reinterpret_cast<const uint8_t*>(&kParamSetTable.value()[set]);
    for (uint32_t offset = 0; offset < sizeof(ParamSet); offset += 4) {
      const uint32_t now = Word(ParamSetAddress(set) + offset);
      const uint32_t before = uint32_t{*reinterpret_cast<const be_u32*>(image + offset)};
      if (written.count(offset) == 0) {
        ASSERT_EQ(now, before) << "+" << offset << " is image data";
      } else {
        // A write shows only if it changes the word, so this relies on the image holding something
        // other than the written value at each of these offsets.
        ASSERT_NE(now, before) << "+" << offset << " still holds the image's filler";
      }
    }
    for (uint32_t e = first; e < object_pool::kParamSetLightCount; ++e) {
      // +28 is the last of the entry's six default words (8 + 4 * 5).
      EXPECT_EQ(Word(ParamSetAddress(set) + 8 + 104 * e + 28), DefaultBits()) << "entry " << e;
    }
  }
}

TEST_F(ParamSetTest, AnyOrderOfTheInitialisersGivesTheSameTable) {
  std::vector<uint32_t> order(kParamSetCount);
  std::iota(order.begin(), order.end(), 0u);
  RunAll(order);
  std::vector<uint8_t> ascending(sizeof(ParamSetTable));
  std::memcpy(ascending.data(), kParamSetTable.get(), ascending.size());
  // The seed is fixed so that a failing order can be repeated.
  std::mt19937 shuffle(105);
  for (int round = 0; round < 3; ++round) {
    // Without the restore, a word that this order failed to write could still hold the previous
    // round's value and the comparison would pass.
    RestoreImage();
    std::shuffle(order.begin(), order.end(), shuffle);
    RunAll(order);
    EXPECT_EQ(std::memcmp(ascending.data(), kParamSetTable.get(), ascending.size()), 0) << "round " << round;
  }
}

}  // namespace
}  // namespace korvend::globals::test
