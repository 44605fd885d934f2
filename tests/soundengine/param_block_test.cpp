/*
 * Checks the setters of a sound instance's pending parameter block by calling them on an instance
 * in guest scratch memory and reading the block back. The fixture is built anew for each test: it
 * zeroes the instance, runs ResetParams so that the setters start from the defaults, and owns the
 * scratch areas for the result word and the float arguments. A setter that succeeds writes 0 to
 * the result word. A refused call must leave three traces: the error code in the result word, a
 * block whose bytes have not changed, and one entry in the shared report list.
 */
#include "soundengine/objects/param_block.h"

#include "soundengine/groups/sound_owners.h"
#include "soundengine/objects/instance_param_texts.h"
#include "soundengine/tables/table_holder.h"
#include "soundengine/tree/node_params.h"
#include "tests/soundengine/engine_fixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <vector>

namespace korvend::soundengine::test {
namespace {

class ParamBlockTest : public EngineTest {
 protected:
  ParamBlockTest() : instance_(sizeof(SoundInstance)), result_(4), floats_(2 * 8 * 4) {
    std::memset(instance_.as<uint8_t>(), 0, sizeof(SoundInstance));
    // ResetParams writes the result word as well, so the 77 has to go in after it. A later
    // Result() of 0 then proves that the setter under test wrote it.
    ResetParams(instance(), result());
    *result_.as<be_i32>() = 77;
  }

  uint32_t instance() const { return instance_.address(); }
  GuestPtr<be_i32> result() const { return GuestPtr<be_i32>(result_.address()); }
  int32_t Result() const { return *result_.as<be_i32>(); }
  SoundParamBlock& Pending() const { return instance_.as<SoundInstance>()->pending; }
  // Reads by byte offset from the start of the block, for floats that the tests reach through an
  // offset constant instead of a member.
  float PendingFloat(uint32_t offset) const {
    return *GuestRecord<be_f32>(instance() + offsetof(SoundInstance, pending) + offset);
  }
  // The index counts 4-byte floats: k = 0 and 1 are the lower band's pair, k = 2 and 3 the upper
  // band's.
  float GroupB(uint32_t k) const { return PendingFloat(kParamGroupBOffset + kParamGroupFloatsOffset + 4 * k); }
  // A cell is 8 * row + column, so row 2, column 5 is cell 21, which lies 84 bytes into the second
  // matrix.
  float MatrixSecond(uint32_t cell) const { return PendingFloat(kParamMatrixSecondOffset + 4 * cell); }
  // Eight floats first + k (and, for the second eight, 100 + first + k).
  GuestPtr<be_f32> Floats(float first) {
    // Both halves of the one buffer are rewritten on each call, so a pointer from an earlier call
    // sees the new values. Floats(10.0f) gives 10 to 17, then 110 to 117.
    be_f32* f = floats_.as<be_f32>();
    for (uint32_t k = 0; k < 8; ++k) {
      f[k] = first + static_cast<float>(k);
      f[8 + k] = 100.0f + first + static_cast<float>(k);
    }
    return GuestPtr<be_f32>(floats_.address());
  }
  // Only an address is computed here, 8 * 4 = 32 bytes in; the values are those of the latest
  // Floats call. So the order in which a call evaluates Floats(...) and SecondFloats() as its
  // arguments does not matter.
  GuestPtr<be_f32> SecondFloats() const { return GuestPtr<be_f32>(floats_.address() + 32); }
  // Returns a copy, so a snapshot taken before a call stays as it was when the call changes the
  // block.
  std::vector<uint8_t> PendingBytes() const {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&Pending());
    return {p, p + sizeof(SoundParamBlock)};
  }

  GuestStackScratch instance_;
  GuestStackScratch result_;
  GuestStackScratch floats_;
};

TEST_F(ParamBlockTest, ResetParamsEqualsAFreshResetExceptTheOwner) {
  GuestStackScratch fresh(sizeof(SoundParamBlock));
  // The two blocks get different fills, 0xAB here and 0xCD in the instance, so a byte that both
  // functions left alone would differ in the final comparison.
  std::memset(fresh.as<uint8_t>(), 0xAB, sizeof(SoundParamBlock));
  InitNodeParams(fresh.address());
  std::memset(GuestRecord<uint8_t>(instance() + offsetof(SoundInstance, pending)), 0xCD, sizeof(SoundParamBlock));

  ResetParams(instance(), result());
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(Pending().manager, instance());
  // The owner is the one expected difference: ResetParams stores the instance's address,
  // InitNodeParams leaves 0. Clearing it lets the rest be compared as plain bytes.
  Pending().manager = 0u;
  EXPECT_EQ(PendingBytes(), std::vector<uint8_t>(fresh.as<uint8_t>(), fresh.as<uint8_t>() + sizeof(SoundParamBlock)));
  EXPECT_EQ(float(Pending().laneWeights[7]), 1.0f);
  EXPECT_EQ(GroupB(0), float{*kParamDefaultA});
  EXPECT_EQ(GroupB(2), float{*kParamDefaultB});
}

TEST_F(ParamBlockTest, ConstructionClearsAllButTheLast24Bytes) {
  GuestStackScratch block(sizeof(SoundParamBlock));
  // The fill separates cleared bytes from untouched ones. Bytes from kParamConstructedBytes on
  // must still read 0xEE, so construction alone does not give a fully initialised block.
  std::memset(block.as<uint8_t>(), 0xEE, sizeof(SoundParamBlock));
  EXPECT_EQ(ConstructSoundParamBlock(block.address()), block.address());
  const uint8_t* b = block.as<uint8_t>();
  for (uint32_t i = 0; i < kParamConstructedBytes; ++i) ASSERT_EQ(b[i], 0u) << "byte " << i;
  for (uint32_t i = kParamConstructedBytes; i < sizeof(SoundParamBlock); ++i) ASSERT_EQ(b[i], 0xEEu) << "byte " << i;
}

TEST_F(ParamBlockTest, BasePairSettersStoreTheirPairsAndSetBasePairsSwapsEachPair) {
  SetBasePair0(instance(), 0.5f, result());
  EXPECT_EQ(Result(), 0);
  // A setter with one value fills the other half of its pair with a default. Pair 0 takes the
  // value as its second float and default A as its first; pair 1 takes the value first and default
  // B second.
  EXPECT_EQ(float(Pending().volume), float{*kParamDefaultA});
  EXPECT_EQ(float(Pending().volumeScale), 0.5f);
  SetBasePair1(instance(), 3.0f, result());
  EXPECT_EQ(float(Pending().pitch), 3.0f);
  EXPECT_EQ(float(Pending().pitchScale), float{*kParamDefaultB});

  const float v[6] = {1, 2, 3, 4, 5, 6};
  for (uint32_t k = 0; k < 6; ++k) floats_.as<be_f32>()[k] = v[k];
  SetBasePairs(instance(), GuestPtr<be_f32>(floats_.address()), result());
  // The input is read as three pairs, and each is stored with its halves exchanged: 1, 2 arrives
  // as volume 2 followed by 1.
  const float expected[6] = {2, 1, 4, 3, 6, 5};
  for (uint32_t k = 0; k < 6; ++k) EXPECT_EQ(PendingFloat(offsetof(SoundParamBlock, volume) + 4 * k), expected[k]);
}

TEST_F(ParamBlockTest, GroupBBandsAreNormalisedAndTheClosedPairOpensTheFilter) {
  struct Case {
    float low, high, f0, f2;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f, 1.0f},  // (A, A): the upper band becomes C, the open pair
      {0.0f, 1000.0f, 0.0f, MapToLogPosition(1000.0f)},
      {200.0f, 4000.0f, MapToLogPosition(200.0f), MapToLogPosition(4000.0f)},
  };
  // The cases run on one block with no reset between them, so each call has to overwrite what the
  // previous one left in both bands.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.high);
    SetGroupBBands(instance(), c.low, c.high, result());
    EXPECT_EQ(Result(), 0);
    EXPECT_FLOAT_EQ(GroupB(0), c.f0);
    EXPECT_EQ(GroupB(1), float{*kParamDefaultA});
    EXPECT_FLOAT_EQ(GroupB(2), c.f2);
    EXPECT_EQ(GroupB(3), float{*kParamDefaultA});
  }
  // This setter stores its two numbers as given, without the log mapping that SetGroupBBands
  // applies to its limits.
  SetGroupBBand1(instance(), 0.25f, 0.75f, result());
  EXPECT_EQ(GroupB(2), 0.25f);
  EXPECT_EQ(GroupB(3), 0.75f);
}

TEST_F(ParamBlockTest, AllChannelsClearEverySecondWhileOneChannelSetsOnlyItsOwnToB) {
  SetChannelPairsAll(instance(), Floats(1.0f), result());
  for (uint32_t k = 0; k < 8; ++k) {
    EXPECT_EQ(float(Pending().laneSums[k]), 1.0f + k);
    EXPECT_EQ(float(Pending().laneWeights[k]), 0.0f);
  }
  // Lane 3 held 1 + 3 = 4 with weight 0. It becomes 0.5 with default B, and its seven neighbours
  // must keep their values.
  SetChannelPair(instance(), 3, 0.5f, result());
  EXPECT_EQ(Result(), 0);
  for (uint32_t k = 0; k < 8; ++k) {
    EXPECT_EQ(float(Pending().laneSums[k]), k == 3 ? 0.5f : 1.0f + k);
    EXPECT_EQ(float(Pending().laneWeights[k]), k == 3 ? float{*kParamDefaultB} : 0.0f);
  }
  SetChannelPairsAllBoth(instance(), Floats(10.0f), SecondFloats(), result());
  EXPECT_EQ(float(Pending().laneSums[7]), 17.0f);
  EXPECT_EQ(float(Pending().laneWeights[7]), 117.0f);

  SetMatrixRow(instance(), 7, Floats(20.0f), SecondFloats(), result());
  // Row 7 starts at cell 56, so column 2 is cell 58. It gets 20 + 2 = 22 in the first matrix and
  // 122 in the second.
  EXPECT_EQ(float(Pending().matrix[8 * 7 + 2]), 22.0f);
  EXPECT_EQ(MatrixSecond(8 * 7 + 2), 122.0f);
  SetMatrixCell(instance(), 2, 5, 0.125f, 0.375f, result());
  EXPECT_EQ(float(Pending().matrix[8 * 2 + 5]), 0.125f);
  EXPECT_EQ(MatrixSecond(8 * 2 + 5), 0.375f);
  SetChannelPairB(instance(), 7, 4.0f, result());
  EXPECT_EQ(float(Pending().values[7]), 4.0f);
  EXPECT_EQ(float(Pending().scales[7]), float{*kParamDefaultB});
}

// Every indexed setter refuses an index, row or column the block does not
// have, reports it and leaves the block as it was.
TEST_F(ParamBlockTest, IndexesBeyondSevenAreRefusedAndWriteNothing) {
  using Setter = std::function<void(uint32_t bad)>;
  // SetMatrixCell appears twice, with the tested index once as the row and once as the column,
  // because each of the two needs its own range check.
  const std::pair<const char*, Setter> setters[] = {
      {"SetChannelPair", [&](uint32_t i) { SetChannelPair(instance(), i, 9.0f, result()); }},
      {"SetChannelPairBoth", [&](uint32_t i) { SetChannelPairBoth(instance(), i, 9.0f, 9.0f, result()); }},
      {"SetChannelPairB", [&](uint32_t i) { SetChannelPairB(instance(), i, 9.0f, result()); }},
      {"SetChannelPairBBoth", [&](uint32_t i) { SetChannelPairBBoth(instance(), i, 9.0f, 9.0f, result()); }},
      {"SetMatrixRow", [&](uint32_t i) { SetMatrixRow(instance(), i, Floats(9.0f), SecondFloats(), result()); }},
      {"SetMatrixCell row", [&](uint32_t i) { SetMatrixCell(instance(), i, 0, 9.0f, 9.0f, result()); }},
      {"SetMatrixCell column", [&](uint32_t i) { SetMatrixCell(instance(), 0, i, 9.0f, 9.0f, result()); }},
  };
  for (const auto& [name, set] : setters) {
    // 8 is the first index past the end. 0xFFFFFFFF is -1 as an unsigned number; scaled by 4 it
    // wraps to an offset just before the array, so a missing check would not show as a large
    // offset.
    for (uint32_t bad : {8u, 0xFFFFFFFFu}) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(bad));
      // The report list is shared by the loop's calls, so it is emptied first; otherwise the count
      // of 1 would include earlier refusals.
      gSeenReports.clear();
      const std::vector<uint8_t> before = PendingBytes();
      set(bad);
      EXPECT_EQ(Result(), kEngineErrorState);
      EXPECT_EQ(PendingBytes(), before);
      ASSERT_EQ(gSeenReports.size(), 1u);
      EXPECT_EQ(gSeenReports[0].text, Text(kTextParamIndexOutOfRange));
      EXPECT_EQ(gSeenReports[0].value1, bad);
    }
    SCOPED_TRACE(name);
    gSeenReports.clear();
    // 7 is the largest valid index and must still work after the refusals. The block is not reset
    // between setters, yet each must change it: SetMatrixRow leaves 9 and 109 in cell 56, and the
    // row case of SetMatrixCell then turns the 109 into 9.
    const std::vector<uint8_t> before = PendingBytes();
    set(7u);
    EXPECT_EQ(Result(), 0);
    EXPECT_NE(PendingBytes(), before);
    EXPECT_TRUE(gSeenReports.empty());
  }
}

TEST_F(ParamBlockTest, NullArraysOfValuesAreRefusedAndWriteNothing) {
  // A default-constructed guest pointer stands for the null array.
  const GuestPtr<be_f32> none;
  // For the setters that take two arrays only one is null: the second in SetChannelPairsAllBoth,
  // the first in SetMatrixRow.
  const std::pair<const char*, std::function<void()>> setters[] = {
      {"SetBasePairs", [&] { SetBasePairs(instance(), none, result()); }},
      {"SetChannelPairsAll", [&] { SetChannelPairsAll(instance(), none, result()); }},
      {"SetChannelPairsAllBoth", [&] { SetChannelPairsAllBoth(instance(), Floats(1.0f), none, result()); }},
      {"SetMatrixRow", [&] { SetMatrixRow(instance(), 0, none, SecondFloats(), result()); }},
  };
  for (const auto& [name, set] : setters) {
    SCOPED_TRACE(name);
    gSeenReports.clear();
    const std::vector<uint8_t> before = PendingBytes();
    set();
    EXPECT_EQ(Result(), kEngineErrorState);
    EXPECT_EQ(PendingBytes(), before);
    ASSERT_EQ(gSeenReports.size(), 1u);
    EXPECT_EQ(gSeenReports[0].text, Text(kTextParamNoValues));
  }
}

TEST_F(ParamBlockTest, PlainSettersWriteTheirFieldsAndIgnoredOperationsOnlySucceed) {
  SetTailPair2(instance(), 0.25f, 2.0f, result());
  EXPECT_EQ(float(Pending().panFocus), 0.25f);
  EXPECT_EQ(float(Pending().panFocusScale), 2.0f);
  SetIntSetting(instance(), -12, result());
  EXPECT_EQ(int32_t(Pending().levelB), -12);
  SetTailInt(instance(), -3, result());
  // The field is read as unsigned, so -3 appears as 2^32 - 3 = 0xFFFFFFFD.
  EXPECT_EQ(Pending().param412, 0xFFFFFFFDu);
  // Only the low byte is kept: 0x1F7 reads back as 0xF7.
  SetFlagByte(instance(), 0x1F7u, result());
  EXPECT_EQ(GetFlagByte(instance(), result()), 0xF7u);

  // The ignored operations must write success over the 5 placed in the result word and leave the
  // block as this snapshot holds it.
  const std::vector<uint8_t> before = PendingBytes();
  *result_.as<be_i32>() = 5;
  IgnoredOperationA(instance(), 1u, result());
  EXPECT_EQ(Result(), 0);
  *result_.as<be_i32>() = 5;
  IgnoredOperationB(instance(), 1u, 2u, result());
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(PendingBytes(), before);
}

}  // namespace
}  // namespace korvend::soundengine::test
