// A roster made by the test as task 31: the record-wide state, the entry
// tests and gates, the request/reply pair, the counter and the current
// entry's accessors at the offsets the callers rely on.

#include "roster_fixture.h"

#include "game/math/image_constants_math.h"
#include "game/roster/roster.h"
#include "tests/support/log_recorder.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace korvend::roster {
namespace {

// Makes a roster as task 31, pokes raw bytes into it and checks what the accessors answer or
// store. The tests move from record-wide state through flags, gates, timers and the counter to the
// fields of single entries. Two entries of 512 bytes start at offset 344; the word at 336 names
// the local entry, which the flag tests skip, and the word at 340 the current one, which the entry
// accessors read. MakeRoster has to come first in each test, because Bytes and MakeFinalPhase
// write through the work area that it finds.
TEST_F(RosterTest, OpenNeedsActiveAndNotClosed) {
  MakeRoster();
  EXPECT_EQ(RosterStateOpen(), 0u);
  Bytes()[0] = 1;
  EXPECT_EQ(RosterStateOpen(), 1u);
  Bytes()[1] = 1;
  EXPECT_EQ(RosterStateOpen(), 0u);
}

TEST_F(RosterTest, FinalPhaseNeedsEveryCondition) {
  MakeRoster();
  MakeFinalPhase(2);
  EXPECT_EQ(RosterIsFinalPhase(), 1u);
  // Each breaker undoes one condition. The first leaves one ready entry against a count of two;
  // the others change the word at 1424, the word at 1376 or the byte at 4.
  const std::function<void()> breakers[] = {
      [] { *gRosterReadyCount = 1; },
      [this] { PutWord(1424, 2); },
      [this] { PutWord(1376, 0); },
      [this] { Bytes()[4] = 0; },
  };
  for (size_t i = 0; i < std::size(breakers); ++i) {
    // Restores all the conditions first, so that a failure to answer 0 points at the single
    // breaker run next.
    MakeFinalPhase(2);
    breakers[i]();
    EXPECT_EQ(RosterIsFinalPhase(), 0u) << i;
  }
}

// A non-zero argument is ORed into the word, so 0x11 with 0x100 gives 0x111, while zero wipes the
// word instead of leaving it as an OR would.
TEST_F(RosterTest, SettersOfZeroClearTheirWholeWord) {
  MakeRoster();
  struct Setter {
    void (*set)(uint32_t);
    uint32_t offset;
  };
  for (const Setter& word :
       {Setter{RosterSetFlags, 1380}, Setter{RosterSetAuxFlags, 1400}, Setter{RosterSetExtraFlags, 1496}}) {
    PutWord(word.offset, 0x11);
    word.set(0x100);
    EXPECT_EQ(Word(word.offset), 0x111u) << word.offset;
    word.set(0);
    EXPECT_EQ(Word(word.offset), 0u) << word.offset;
  }
  // Clearing removes just the bits of the mask: 0xF0 without 0x30 leaves 0xC0. RosterTestFlags
  // then answers 1 for 0x40, not the masked value.
  PutWord(1380, 0xF0);
  RosterClearFlags(0x30);
  EXPECT_EQ(Word(1380), 0xC0u);
  EXPECT_EQ(RosterTestFlags(0x40), 1u);
  EXPECT_EQ(RosterTestFlags(0x10), 0u);
  PutWord(1400, 0xF0);
  RosterClearAuxFlags(0x90);
  EXPECT_EQ(Word(1400), 0x60u);
}

TEST_F(RosterTest, BytesAndWordsOfTheRecord) {
  MakeRoster();
  // Only the low byte is kept, so 0x1FE is stored as 0xFE.
  RosterSetWorkByte(0x1FE);
  EXPECT_EQ(Bytes()[3], 0xFE);
  Bytes()[2] = 200;
  EXPECT_EQ(RosterGetModeByte(), 200u);
  PutWord(1372, 0xFFFFFFF0);
  EXPECT_EQ(RosterGetStateWord(), -16);
  // The returned 1 reports that a roster was there to write to; the flag stored is 0, which also
  // differs from the 1 answered without a roster.
  EXPECT_EQ(RosterSetByteFlag(0), 1u);
  EXPECT_EQ(RosterGetByteFlag(), 0u);
  EXPECT_EQ(Bytes()[1492], 0);
}

struct HasFlagsCase {
  const char* label;
  int32_t count;
  int32_t local;
  // One pair of flags per entry is written to both the word at 16 and the word at 380, so a single
  // table serves RosterHasFlags and RosterHasAuxFlags.
  uint32_t flags0, flags1;
  bool final_phase;
  uint32_t mask;
  uint32_t expected;
};
void PrintTo(const HasFlagsCase& c, std::ostream* os) { *os << c.label; }

class RosterHasFlagsTest : public RosterTest, public ::testing::WithParamInterface<HasFlagsCase> {};

// The answer is 1 only in the final phase and when each entry other than the local one shares at
// least one bit with the mask. With local -1 nothing is skipped, so entry 0 having 0x8 is not
// enough while entry 1 has 0. If no entry is left to test, as with a count of 0 or with the local
// entry alone, the answer is 0 and not a vacuous 1.
TEST_P(RosterHasFlagsTest, TestsEveryEntryButTheLocalOne) {
  const HasFlagsCase& c = GetParam();
  MakeRoster();
  MakeFinalPhase(c.count);
  if (!c.final_phase) PutWord(1424, 0);
  PutWord(336, static_cast<uint32_t>(c.local));
  PutEntryWord(0, 16, c.flags0);
  PutEntryWord(1, 16, c.flags1);
  PutEntryWord(0, 380, c.flags0);
  PutEntryWord(1, 380, c.flags1);
  EXPECT_EQ(RosterHasFlags(c.mask), c.expected);
  EXPECT_EQ(RosterHasAuxFlags(c.mask), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Roster, RosterHasFlagsTest,
                         ::testing::Values(HasFlagsCase{"OnlyTheLocalEntry", 1, 0, ~0u, ~0u, true, 0x8, 0},
                                           HasFlagsCase{"OtherEntryHasTheBit", 2, 0, 0, 0x8, true, 0x8, 1},
                                           HasFlagsCase{"AnyBitOfTheMaskCounts", 2, 0, 0, 0x2, true, 0xA, 1},
                                           HasFlagsCase{"OtherEntryLacksIt", 2, 0, ~0u, 0x4, true, 0x8, 0},
                                           HasFlagsCase{"LocalIsTheSecond", 2, 1, 0x8, 0, true, 0x8, 1},
                                           HasFlagsCase{"NoLocalBothTested", 2, -1, 0x8, 0, true, 0x8, 0},
                                           HasFlagsCase{"NotFinalPhase", 2, 0, 0, 0x8, false, 0x8, 0},
                                           HasFlagsCase{"NoEntries", 0, 0, ~0u, ~0u, true, 0x8, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

// The count of 5 comes from a global, but the record has room for two entries, so the walk must
// stop there. Entry 0 is local, which leaves entry 1 to decide the answer.
TEST_F(RosterTest, EntryCountBeyondTheRecordWalksOnlyItsTwoEntries) {
  MakeRoster();
  MakeFinalPhase(5);
  PutEntryWord(1, 16, 0x8);
  test::LogRecorder log;
  EXPECT_EQ(RosterHasFlags(0x8), 1u);
  EXPECT_EQ(RosterHasFlags(0x8), 1u);
  // Two calls give one warning, so the message is not repeated on each call.
  EXPECT_EQ(log.Texts("roster", spdlog::level::warn).size(), 1u);
}

struct GateCase {
  const char* label;
  uint32_t record_flags;
  uint32_t entry_flags;
  uint32_t check_gate;
  uint32_t flag_gate;
};
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.label; }

class RosterGateTest : public RosterTest, public ::testing::WithParamInterface<GateCase> {};

// Entry 0 is local, so the gates see only entry 1. RosterCheckGate wants 0x8 in the entry with
// neither 0x100 nor 0x100000, and ignores the record's word. RosterFlagGate wants 0x8 in both the
// record and the entry, and ignores those two closing bits.
TEST_P(RosterGateTest, GatesCombineTheTests) {
  MakeRoster();
  MakeFinalPhase(2);
  PutWord(1380, GetParam().record_flags);
  PutEntryWord(1, 16, GetParam().entry_flags);
  EXPECT_EQ(RosterCheckGate(), GetParam().check_gate);
  EXPECT_EQ(RosterFlagGate(), GetParam().flag_gate);
}

INSTANTIATE_TEST_SUITE_P(Roster, RosterGateTest,
                         ::testing::Values(GateCase{"BothOpen", 0x8, 0x8, 1, 1},
                                           GateCase{"RecordLacksBit8", 0, 0x8, 1, 0},
                                           GateCase{"EntryLacksBit8", 0x8, 0x1, 0, 0},
                                           GateCase{"Entry100000ClosesCheck", 0x8, 0x100008, 0, 1},
                                           GateCase{"Entry100ClosesCheck", 0x8, 0x108, 0, 1}),
                         [](const auto& info) { return std::string(info.param.label); });

// The flags are those of the BothOpen case. The ready count is still 0 and the phase words are
// unset, so only the phase can be what shuts the gates.
TEST_F(RosterTest, GatesAreClosedOutsideTheFinalPhase) {
  MakeRoster();
  PutWord(1380, 0x8);
  *gRosterEntryCount = 2;
  PutEntryWord(1, 16, 0x8);
  EXPECT_EQ(RosterCheckGate(), 0u);
  EXPECT_EQ(RosterFlagGate(), 0u);
}

TEST_F(RosterTest, ResetTimerOfMinusOneAndOfAnIdTouchDisjointFields) {
  MakeRoster();
  // A pattern in all six words shows any write that strays outside the expected fields.
  for (uint32_t offset : {1468u, 1472u, 1476u, 1480u, 1484u, 1488u}) PutWord(offset, 0x5A5A5A5A);

  // An id is stored as a halfword at 1470 and clears the word at 1476.
  EXPECT_EQ(RosterResetTimer(7), 1u);
  EXPECT_EQ(Half(1470), 7);
  EXPECT_EQ(Word(1476), 0u);
  EXPECT_EQ(Half(1474), 0x5A5A);
  EXPECT_EQ(Word(1484), 0x5A5A5A5Au);

  PutWord(1476, 0x12345678);
  // Minus one uses the other pair: the halfword at 1474 becomes -1 and the word at 1484 is
  // cleared. The earlier id 7 and the fresh value at 1476 must survive.
  EXPECT_EQ(RosterResetTimer(-1), 1u);
  EXPECT_EQ(Half(1474), -1);
  EXPECT_EQ(Word(1484), 0u);
  EXPECT_EQ(Half(1470), 7);
  EXPECT_EQ(Word(1476), 0x12345678u);
  EXPECT_EQ(Word(1488), 0x5A5A5A5Au);
  EXPECT_EQ(Word(1480), 0x5A5A5A5Au);
}

TEST_F(RosterTest, MatchTimerHandsOutTheReply) {
  MakeRoster();
  *reinterpret_cast<be_i16*>(Bytes() + 1474) = 9;
  PutWord(1484, 0xCAFE);
  be_i32* reply = GuestRecord<be_i32>(scratch_);

  // The halfword at 1474 holds 9, so asking for 4 fails and must leave the destination alone.
  EXPECT_EQ(RosterMatchTimer(GuestPtr<be_i32>(scratch_), 4), 0u);
  EXPECT_TRUE(ScratchUntouched());
  // Minus one matches whatever id is stored.
  EXPECT_EQ(RosterMatchTimer(GuestPtr<be_i32>(scratch_), -1), 1u);
  EXPECT_EQ(int32_t{*reply}, 0xCAFE);
  *reply = 0;
  EXPECT_EQ(RosterMatchTimer(GuestPtr<be_i32>(scratch_), 9), 1u);
  EXPECT_EQ(int32_t{*reply}, 0xCAFE);
  // A null destination still answers 1, so a caller can ask about the match without taking the
  // reply.
  EXPECT_EQ(RosterMatchTimer(GuestPtr<be_i32>(), 9), 1u);
}

TEST_F(RosterTest, DeadlineAddsTheTimeBaseUnlessTheModeByteIsSet) {
  MakeRoster();
  *gRosterTimeBase = 100.75f;
  // The fraction of 100.75 is dropped, so a deadline of 5 is stored as 105, and one of -101 would
  // come to -1 and is stored as 0.
  EXPECT_EQ(RosterGetTimeBase(), 100);
  EXPECT_EQ(RosterSetDeadline(5), 1u);
  EXPECT_EQ(RosterGetDeadline(), 105);
  EXPECT_EQ(RosterSetDeadline(-101), 1u);
  EXPECT_EQ(RosterGetDeadline(), 0);  // negative sum stored as 0

  // With the mode byte set the time base counts as 0, so 5 is stored as 5 and -3 as 0.
  Bytes()[2] = 1;
  EXPECT_EQ(RosterGetTimeBase(), 0);
  EXPECT_EQ(RosterSetDeadline(5), 1u);
  EXPECT_EQ(RosterGetDeadline(), 5);
  EXPECT_EQ(RosterSetDeadline(-3), 1u);
  // Reading the raw word shows that the negative value is replaced when it is stored, not when it
  // is fetched.
  EXPECT_EQ(Word(1384), 0u);
}

// Conversion truncates toward zero, so -7.9 gives -7. Values beyond the int32_t range stop at its
// ends and NaN gives the minimum; a bare C++ cast would be undefined for these three.
TEST_F(RosterTest, TimeBaseConvertsSaturating) {
  MakeRoster();
  const struct {
    float value;
    int32_t expected;
  } cases[] = {{-7.9f, -7},
               {3.0e9f, std::numeric_limits<int32_t>::max()},
               {-3.0e9f, std::numeric_limits<int32_t>::min()},
               {std::nanf(""), std::numeric_limits<int32_t>::min()}};
  for (const auto& c : cases) {
    *gRosterTimeBase = c.value;
    EXPECT_EQ(RosterGetTimeBase(), c.expected) << c.value;
  }
}

TEST_F(RosterTest, CounterMovesOnlyWhileItsGateAllows) {
  MakeRoster();
  tasks::gFrameTimer->rate_factor = 1.0f / 60.0f;
  // The word at 1408 is the base. The counter at 1388 becomes base plus ticks, so 60 gives 500 +
  // 60 = 560.
  PutWord(1408, 500);
  // A gate word of 1 blocks the call when the mode byte is 0, and the counter keeps its 0.
  PutWord(1396, 1);
  EXPECT_EQ(RosterAddToCounter(60), 0u);
  EXPECT_EQ(Word(1388), 0u);

  Bytes()[2] = 1;  // the mode byte overrides the gate
  EXPECT_EQ(RosterAddToCounter(60), 1u);
  EXPECT_EQ(Word(1388), 560u);  // one second of frames is 60 ticks

  Bytes()[2] = 0;
  PutWord(1396, 0xFFFFFFFF);
  EXPECT_EQ(RosterAddToCounter(30), 1u);
  // The result is 500 + 30 and not 560 + 30: each call starts from the base again and does not
  // build on the last counter value.
  EXPECT_EQ(Word(1388), 530u);
}

// The zeroed record leaves the gate open and the base at 0, so the counter word shows the
// converted ticks directly.
TEST_F(RosterTest, CounterTicksSaturate) {
  MakeRoster();
  const struct {
    float rate;
    uint32_t ticks;
  } cases[] = {{1.0e9f, 0x7FFFFFFFu}, {-1.0e9f, 0x80000000u}, {std::nanf(""), 0x80000000u}};
  for (const auto& c : cases) {
    tasks::gFrameTimer->rate_factor = c.rate;
    ASSERT_EQ(RosterAddToCounter(1), 1u);
    EXPECT_EQ(Word(1388), c.ticks) << c.rate;
  }
}

TEST_F(RosterTest, CounterGainWrapRule) {
  MakeRoster();
  // The gain is a 32-bit difference. In the third row 0x10000100 - 0x100 is 0x10000000, one past
  // the limit, so its sign is turned. In the last row 5 - 0xFFFFFFF0 wraps to 0x15.
  const struct {
    uint32_t counter, base;
    int32_t gain;
  } cases[] = {
      {1500, 500, 1000},
      {500, 1500, -1000},                // base above the counter: the plain difference
      {0x10000100, 0x100, -0x10000000},  // a gain past 0x0FFFFFFF from below is turned round
      {0x10000000, 0x1, 0x0FFFFFFF},     // exactly the limit stays
      {0x5, 0xFFFFFFF0, 0x15},           // the counter wrapped past the base
  };
  for (const auto& c : cases) {
    PutWord(1388, c.counter);
    PutWord(1408, c.base);
    EXPECT_EQ(RosterGetCounterGain(), c.gain) << std::hex << c.counter << " " << c.base;
  }
}

TEST_F(RosterTest, EntryAccessorsReadTheCurrentEntry) {
  MakeRoster();
  // Selects entry 1 as current, so an accessor that ignored the index would read entry 0.
  PutWord(340, 1);
  uint8_t* entry = EntryBytes(1);
  // Most of these bytes have the top bit set to tell signed reads from unsigned ones: 0xFD at 30
  // must come back as -3, while 0xC8 at 375 must stay 200.
  entry[30] = 0xFD;
  entry[31] = 0x05;
  entry[33] = 0xFE;
  entry[34] = 0xA5;
  entry[35] = 0x80;
  entry[37] = 0xFF;
  entry[38] = 0xFB;
  entry[375] = 0xC8;
  PutEntryWord(1, 328, 0xDEAD0001);
  PutEntryWord(1, 352, 77);
  PutEntryWord(1, 368, 0xBEEF);
  // RosterEntryWord counts from 8 bytes into the entry, so 40 reads offset 48, and 500 reads
  // offset 508, the last whole word of the 512 bytes.
  PutEntryWord(1, 8 + 40, 0x12345678);
  PutEntryWord(1, 508, 0x0BADF00D);
  EntryBytes(0)[38] = 9;  // the other entry is not read

  EXPECT_EQ(RosterEntryByteD(), -3);
  EXPECT_EQ(RosterEntryByteE(), 5);
  EXPECT_EQ(RosterEntryByteA(), -2);
  EXPECT_EQ(RosterEntryLowNibble(), 5u);
  EXPECT_EQ(RosterEntryHighNibble(), 10u);
  EXPECT_EQ(RosterEntryByteB(), -128);
  EXPECT_EQ(RosterEntryPlayerId(), -1);
  EXPECT_EQ(RosterEntryByteC(), -5);
  EXPECT_EQ(RosterEntryStage(), 200u);
  EXPECT_EQ(RosterEntryWordB(), 0xDEAD0001u);
  EXPECT_EQ(RosterEntrySequence(), 77u);
  EXPECT_EQ(RosterEntryGetWord(), 0xBEEFu);
  EXPECT_EQ(RosterEntryWord(40), 0x12345678u);
  EXPECT_EQ(RosterEntryWord(500), 0x0BADF00Du);
}

// No entry field is known to hold the event row: whatever the entry holds,
// the answer is row 0, and each answer with a roster says it is not read.
TEST_F(RosterTest, TheEntrysEventRowIsNotReadAndEachAnswerSaysSo) {
  MakeRoster();
  PutWord(340, 1);
  // With no zero byte in the entry, reading any of its fields as the row would give something
  // other than 0.
  std::memset(EntryBytes(1), 0x07, 512);
  const int category = vela::RegisterLogCategory("roster");
  // The note is logged at debug level, so the category is lowered for the two calls and put at
  // info afterwards.
  vela::SetLogLevel(category, spdlog::level::debug);
  test::LogRecorder log;
  EXPECT_EQ(GetRosterEntryEventRow(), 0u);
  EXPECT_EQ(GetRosterEntryEventRow(), 0u);
  vela::SetLogLevel(category, spdlog::level::info);
  const std::vector<std::string> notes = log.Texts("roster", spdlog::level::debug);
  // Two calls must leave two notes; this message is not limited to the first call.
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_NE(notes[0].find("GetRosterEntryEventRow"), std::string::npos) << notes[0];
}

TEST_F(RosterTest, EntryWordOutsideTheEntryIsRefused) {
  MakeRoster();
  test::LogRecorder log;
  // 501 + 8 is 509, and a four-byte read from there would run past byte 511.
  EXPECT_EQ(RosterEntryWord(501), 0u);
  // Adding 8 to 0xFFFFFFFC wraps to 4 in 32 bits, so a bounds check on the wrapped sum alone would
  // let this through.
  EXPECT_EQ(RosterEntryWord(0xFFFFFFFC), 0u);
  EXPECT_EQ(log.Texts("roster", spdlog::level::warn).size(), 2u);
}

TEST_F(RosterTest, FloatByKindReadsTheThreeAxes) {
  MakeRoster();
  PutEntryFloat(0, 52, 1.5f);
  PutEntryFloat(0, 56, 2.5f);
  PutEntryFloat(0, 60, 3.5f);
  // The floats on either side of the three axes hold 9.0, so a read that is off by one shows up.
  PutEntryFloat(0, 48, 9.0f);
  PutEntryFloat(0, 64, 9.0f);
  // Kinds 6, 7 and 8 map to offsets 52, 56 and 60. The first argument of 99 makes no difference:
  // the current entry is still the one read.
  EXPECT_EQ(RosterEntryFloatByKind(99, 6), 1.5f);
  EXPECT_EQ(RosterEntryFloatByKind(0, 7), 2.5f);
  EXPECT_EQ(RosterEntryFloatByKind(0, 8), 3.5f);
  for (int32_t kind : {5, 9, -1}) EXPECT_EQ(RosterEntryFloatByKind(0, kind), float{*math::kZero}) << kind;
}

struct CopyCase {
  const char* label;
  uint32_t (*copy)(GuestPtr<be_f32>);
  uint32_t offset;
  uint32_t floats;
};
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.label; }

class RosterCopyTest : public RosterTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(RosterCopyTest, CopiesItsFieldAndAcceptsANullDestination) {
  const CopyCase& c = GetParam();
  MakeRoster();
  // Each byte holds the low 8 bits of its index, so a copy that starts at a neighbouring offset
  // compares unequal.
  for (uint32_t i = 0; i < 512; ++i) EntryBytes(0)[i] = static_cast<uint8_t>(i);

  EXPECT_EQ(c.copy(FloatScratch()), 1u);
  EXPECT_EQ(std::memcmp(Scratch(), EntryBytes(0) + c.offset, 4 * c.floats), 0);
  // Checks that nothing is written past the field, which is 12 bytes for three floats and 4 for
  // one.
  EXPECT_TRUE(ScratchUntouched(4 * c.floats));
  // Null is accepted and still answers 1, so the result tells that the entry exists, not that
  // something was written.
  EXPECT_EQ(c.copy(GuestPtr<be_f32>()), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Roster, RosterCopyTest,
    ::testing::Values(
        CopyCase{"VectorA", RosterEntryCopyVectorA, 68, 3}, CopyCase{"VectorB", RosterEntryCopyVectorB, 80, 3},
        CopyCase{"VectorC", RosterEntryCopyVectorC, 92, 3}, CopyCase{"Vector", RosterEntryCopyVector, 104, 3},
        CopyCase{"VectorE", RosterEntryCopyVectorE, 116, 3}, CopyCase{"Angles", RosterEntryCopyAngles, 424, 3},
        CopyCase{"Step", RosterEntryCopyStep, 436, 3}, CopyCase{"Offset", RosterEntryCopyOffset, 460, 3},
        CopyCase{"Scalar", RosterEntryCopyScalar, 44, 1}, CopyCase{"Float", RosterEntryGetFloat, 48, 1},
        CopyCase{"FloatA", RosterEntryGetFloatA, 388, 1}, CopyCase{"FloatB", RosterEntryGetFloatB, 392, 1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RosterTest, EntryNameCopiesItsWhole66Bytes) {
  MakeRoster();
  // The XOR puts a zero inside the name: byte 316, the 57th of the 66, is 0. A copy that stopped
  // at a terminator would therefore fail the comparison.
  for (uint32_t i = 0; i < 512; ++i) EntryBytes(0)[i] = static_cast<uint8_t>(i ^ 0x3C);
  EXPECT_EQ(RosterCopyEntryName(GuestPtr<uint8_t>(scratch_)), 1u);
  EXPECT_EQ(std::memcmp(Scratch(), EntryBytes(0) + 260, 66), 0);
  EXPECT_TRUE(ScratchUntouched(66));
  EXPECT_EQ(RosterCopyEntryName(GuestPtr<uint8_t>()), 1u);
}

TEST_F(RosterTest, CurrentIndexOutsideTheEntriesAnswersAsWithoutARoster) {
  MakeRoster();
  // Fills both entries with a non-zero value, so that falling back to either of them would not
  // look like a default answer.
  for (uint32_t i = 0; i < 2 * 512; ++i) EntryBytes(0)[i] = 0x11;
  test::LogRecorder log;
  // These are the first index past the two entries and the first one below them.
  for (int32_t index : {2, -1}) {
    PutWord(340, static_cast<uint32_t>(index));
    EXPECT_EQ(RosterEntryByteC(), -1) << index;
    EXPECT_EQ(RosterEntryByteA(), 0) << index;
    EXPECT_EQ(RosterEntryPlayerId(), 1) << index;
    EXPECT_EQ(RosterEntryGetWord(), 0u) << index;
    EXPECT_EQ(RosterEntryFloatByKind(0, 6), float{*math::kZero}) << index;
    EXPECT_EQ(RosterEntryCopyVector(FloatScratch()), 0u) << index;
    EXPECT_EQ(RosterCopyEntryName(GuestPtr<uint8_t>(scratch_)), 0u) << index;
  }
  EXPECT_TRUE(ScratchUntouched());
  // One warning stands for all the refused reads at both indices.
  EXPECT_EQ(log.Texts("roster", spdlog::level::warn).size(), 1u);
}

}  // namespace
}  // namespace korvend::roster
