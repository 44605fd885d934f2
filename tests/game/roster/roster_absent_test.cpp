// Without task 31 every accessor answers for an absent roster, and the
// setters and copies touch nothing.

#include "roster_fixture.h"

#include "game/math/image_constants_math.h"
#include "game/roster/roster.h"

#include <functional>
#include <string>

namespace korvend::roster {
namespace {

// Calls the roster's accessors while no task 31 exists and compares each answer with a fixed one.
// A table of cases feeds one parameterised test, and separate tests take the accessors that write
// through a destination or depend on the current player. None of the tests calls MakeRoster, and
// the fixture's SetUp builds a new task manager each time, so no roster is carried over from
// another test.
struct AbsentCase {
  const char* name;
  // The call is stored rather than its result because the table is built at registration, before
  // SetUp has prepared guest memory. Widening to int64_t lets signed and unsigned answers share
  // one field: a signed -1 stays -1, while an unsigned 0xFFFFFFFF would become 4294967295 and
  // fail.
  std::function<int64_t()> call;
  int64_t expected;
};
void PrintTo(const AbsentCase& c, std::ostream* os) { *os << c.name; }

class RosterAbsentTest : public RosterTest, public ::testing::WithParamInterface<AbsentCase> {};

TEST_P(RosterAbsentTest, AnswersAsWithoutARoster) {
  // Setters first: none may make a roster answer appear.
  RosterSetWorkByte(7);
  RosterSetFlags(0xFFFFFFFF);
  RosterSetAuxFlags(0xFFFFFFFF);
  RosterSetExtraFlags(0xFFFFFFFF);
  RosterClearFlags(1);
  RosterClearAuxFlags(1);
  RosterNotify(5);
  *gRosterEntryCount = 0;  // also what makes the final-phase count test pass
  *gRosterTimeBase = 1234.0f;

  // The time base was just set to 1234, so the RosterGetTimeBase case, which expects 0, shows that
  // the global is not passed on without a roster.
  EXPECT_EQ(GetParam().call(), GetParam().expected);
}

// The call's text becomes the case's name, and its result is cast inside a lambda without
// captures, so arguments must be constants or globals.
#define ROSTER_CASE(call, expected)                            \
  AbsentCase {                                                 \
#call, [] { return static_cast<int64_t>(call); }, expected \
  }

// Three answers are not zero: the byte flag is 1, byte C is -1, and the player id is 1, the index
// of the fixture's current player.
INSTANTIATE_TEST_SUITE_P(
    Roster, RosterAbsentTest,
    ::testing::Values(
        ROSTER_CASE(RosterStateOpen(), 0), ROSTER_CASE(RosterIsFinalPhase(), 0), ROSTER_CASE(RosterGetModeByte(), 0),
        ROSTER_CASE(RosterGetTimeBase(), 0), ROSTER_CASE(RosterGetStateWord(), 0),
        ROSTER_CASE(RosterTestFlags(0xFFFFFFFF), 0), ROSTER_CASE(RosterHasFlags(0xFFFFFFFF), 0),
        ROSTER_CASE(RosterHasAuxFlags(0xFFFFFFFF), 0), ROSTER_CASE(RosterCheckGate(), 0),
        ROSTER_CASE(RosterFlagGate(), 0), ROSTER_CASE(RosterSetDeadline(5), 0), ROSTER_CASE(RosterGetDeadline(), 0),
        ROSTER_CASE(RosterAddToCounter(60), 0), ROSTER_CASE(RosterGetCounterGain(), 0),
        ROSTER_CASE(RosterResetTimer(3), 0), ROSTER_CASE(RosterResetTimer(-1), 0),
        ROSTER_CASE(RosterMatchTimer(GuestPtr<be_i32>(), -1), 0), ROSTER_CASE(RosterSetByteFlag(1), 0),
        ROSTER_CASE(RosterGetByteFlag(), 1), ROSTER_CASE(RosterEntryWord(0), 0), ROSTER_CASE(RosterEntryLowNibble(), 0),
        ROSTER_CASE(RosterEntryHighNibble(), 0), ROSTER_CASE(RosterEntryByteA(), 0), ROSTER_CASE(RosterEntryByteB(), 0),
        ROSTER_CASE(RosterEntryByteC(), -1), ROSTER_CASE(RosterEntryByteD(), 0), ROSTER_CASE(RosterEntryByteE(), 0),
        ROSTER_CASE(RosterEntryPlayerId(), 1), ROSTER_CASE(RosterEntryWordB(), 0), ROSTER_CASE(RosterEntryGetWord(), 0),
        ROSTER_CASE(RosterEntrySequence(), 0), ROSTER_CASE(RosterEntryStage(), 0),
        ROSTER_CASE(GetRosterEntryEventRow(), 0)),
    [](const auto& info) {
      // Test names may not hold parentheses, so the text is cut at the first one. The index keeps
      // repeated accessors apart: the two RosterResetTimer cases become RosterResetTimer_14 and
      // RosterResetTimer_15.
      std::string name;
      for (const char* c = info.param.name; *c != '\0' && *c != '('; ++c) name += *c;
      return name + "_" + std::to_string(info.index);
    });

TEST_F(RosterTest, AbsentRosterCopiesNothing) {
  using Copy = uint32_t (*)(GuestPtr<be_f32>);
  const Copy copies[] = {RosterEntryCopyVectorA, RosterEntryCopyVectorB, RosterEntryCopyVectorC, RosterEntryCopyVector,
                         RosterEntryCopyVectorE, RosterEntryCopyAngles,  RosterEntryCopyStep,    RosterEntryCopyOffset,
                         RosterEntryCopyScalar,  RosterEntryGetFloat,    RosterEntryGetFloatA,   RosterEntryGetFloatB};
  for (Copy copy : copies) EXPECT_EQ(copy(FloatScratch()), 0u);
  EXPECT_EQ(RosterCopyEntryName(GuestPtr<uint8_t>(scratch_)), 0u);
  EXPECT_EQ(RosterMatchTimer(GuestPtr<be_i32>(scratch_), -1), 0u);
  // The scratch is not refilled between calls, so this one check covers all the copies above.
  EXPECT_TRUE(ScratchUntouched());
}

TEST_F(RosterTest, AbsentRosterGivesTheDefaultFloatForEveryKind) {
  // Kinds 6, 7 and 8 read an axis when a roster exists; here they must give the same default as 0
  // and 9.
  for (int32_t kind : {0, 6, 7, 8, 9}) EXPECT_EQ(RosterEntryFloatByKind(0, kind), float{*math::kZero}) << kind;
}

TEST_F(RosterTest, AbsentRosterPlayerIdFollowsTheCurrentPlayer) {
  // With no current player the answer drops from 1 to 0, so the 1 in the table comes from the
  // player record and is not a constant.
  player::gPlayerModuleState->current = GuestPtr<player::PlayerRecord>();
  EXPECT_EQ(RosterEntryPlayerId(), 0);
}

}  // namespace
}  // namespace korvend::roster
