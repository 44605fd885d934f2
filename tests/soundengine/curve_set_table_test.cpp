// Curve-set tables and their references over test curve sets that record
// what they are asked, and the application of a table with the variables of
// a sound instance.

#include "soundengine/groups/callback_records.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/params/curve_set_table.h"
#include "soundengine/params/curve_apply.h"
#include "soundengine/params/curve_sets.h"
#include "soundengine/params/curve_table_texts.h"
#include "soundengine/params/params_constants.h"
#include "soundengine/params/randomized_parameter.h"
#include "tests/soundengine/mix_fixture.h"
#include "tools/curve_set_writer.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace korvend::soundengine::test {
namespace {

// A curve set that answers its slots 1 and 2 from the test: slot 2 gives
// `value`, slot 1 records its arguments.
struct TestCurveSet {
  // The set is the first member, so one guest address serves both as the ParameterCurveSet the
  // code under test works with and as the TestCurveSet that TestSet reads back.
  ParameterCurveSet set;
  be_f32 value;
  // This counts calls, while the applied fields after it hold the arguments of the latest call
  // alone, so a test that applies twice must check them in between.
  be_u32 applies;
  be_u32 appliedTarget;
  be_f32 appliedX;
  be_u32 appliedEnable;
  be_u32 evaluations;
  be_u32 evaluatedId;
  be_f32 evaluatedX;
};

TestCurveSet& TestSet(uint32_t set) { return *GuestRecord<TestCurveSet>(set); }

void RecordApply(uint32_t set, uint32_t target, float x, uint32_t enable) {
  TestCurveSet& s = TestSet(set);
  s.applies = s.applies + 1u;
  s.appliedTarget = target;
  s.appliedX = x;
  s.appliedEnable = enable;
}

// The answer is the set's own value whatever the id and x, so a test can tell from a sum or
// product which sets took part. The ids and x values are checked through the recorded fields
// instead.
float AnswerEvaluate(uint32_t set, uint32_t, uint32_t id, float x) {
  TestCurveSet& s = TestSet(set);
  s.evaluations = s.evaluations + 1u;
  s.evaluatedId = id;
  s.evaluatedX = x;
  return s.value;
}

// These two globals outlive a test, so SetUp resets both. A test picks the next draw through
// gDrawn and counts the draws made through gDraws.
uint32_t gDraws = 0;
int32_t gDrawn = 0;

int32_t ScriptedDraw(uint32_t) {
  ++gDraws;
  return gDrawn;
}

// SetUpTestSuite hands this list to the title loader; the three functions defined above are also
// the ones whose guest addresses SetUp takes, so a new guest callback belongs here too.
constexpr GuestFunctionDef kCurveTableTestFunctions[] = {
    GUEST_FUNCTION(RenderTestSource), GUEST_FUNCTION(CountedAllocate), GUEST_FUNCTION(CountedFree),
    GUEST_FUNCTION(RecordApply),      GUEST_FUNCTION(AnswerEvaluate),  GUEST_FUNCTION(ScriptedDraw)};

}  // namespace

// Test curve sets, a sound instance whose context allocates through the
// counting allocator, and the random source drawing what the test says.
class CurveTableTest : public MixTest {
 protected:
  static void SetUpTestSuite() { LoadTitleWithRecorder(kCurveTableTestFunctions); }
  void SetUp() override {
    MixTest::SetUp();
    // This stands in for the method table of a curve set, with four bytes for each slot. Only the
    // apply and evaluate slots are filled, so a test must not reach a test set through another
    // slot.
    setClass_ = Scratch(4 * kCurveSetSlotCount);
    GuestRecord<be_u32>(setClass_)[kCurveSetSlotApply] = GuestAddressOf<&RecordApply>();
    GuestRecord<be_u32>(setClass_)[kCurveSetSlotEvaluate] = GuestAddressOf<&AnswerEvaluate>();
    const uint32_t context = Scratch(sizeof(SoundContext));
    GuestRecord<SoundContext>(context)->allocator = counting_;
    instance_ = Scratch(sizeof(SoundInstance));
    GuestRecord<SoundInstance>(instance_)->context = context;
    // The random source is reached through a global getter and is not owned by the test, so its
    // function is saved before it is replaced and TearDown puts it back.
    CallbackRecord& source = *GuestRecord<CallbackRecord>(GetRandomSource());
    savedDraw_ = source.function;
    source.function = GuestAddressOf<&ScriptedDraw>();
    gDraws = 0;
    gDrawn = 0;
  }
  void TearDown() override { GuestRecord<CallbackRecord>(GetRandomSource())->function = savedDraw_; }

  uint32_t GuestText(const std::string& text) {
    // The extra byte holds the terminating zero. Each call takes new room, so two equal texts have
    // different addresses and a name can match only through its bytes.
    const uint32_t address = Scratch(static_cast<uint32_t>(text.size()) + 1u);
    std::memcpy(GuestRecord<char>(address), text.c_str(), text.size() + 1u);
    return address;
  }
  uint32_t Set(const std::string& name, float value = 0.0f, float level = 0.0f) {
    const uint32_t set = Scratch(sizeof(TestCurveSet));
    TestCurveSet& s = TestSet(set);
    s.set.table = setClass_;
    s.set.name = GuestText(name);
    // An arbitrary mark that the failed-reference test expects to find again in the report.
    s.set.secondName = 0x5E7u;
    s.set.level = level;
    s.value = value;
    return set;
  }
  uint32_t Table(uint32_t capacity) {
    const uint32_t table = CreateCurveSetTable(heap_, 2u, capacity);
    // EXPECT is used because the fatal ASSERT form needs a function that returns void.
    EXPECT_NE(table, 0u);
    return table;
  }
  static CurveSetTable& TableOf(uint32_t table) { return *GuestRecord<CurveSetTable>(table); }
  static uint32_t Entry(uint32_t table, uint32_t index) {
    // An entry is a four-byte guest address of a reference, or 0 when empty. Nothing is checked
    // here, so the index must be below the capacity and the table must not have been cleared.
    return GuestRecord<be_u32>(TableOf(table).entries)[index];
  }
  // Entries for each set in order, registered by the object 0x100 + index.
  uint32_t TableOfSets(std::initializer_list<uint32_t> sets, uint32_t capacity) {
    const uint32_t table = Table(capacity);
    uint32_t index = 0;
    for (uint32_t set : sets) {
      // The capacity must be at least the number of sets, or the surplus calls answer 0 and fail
      // here. Three sets are registered under 0x100, 0x101 and 0x102, which lets a test tell
      // entries apart by owner.
      EXPECT_EQ(CallVirtual<uint32_t>(table, kCurveSetTableSlotSetEntry, set, index, 0x100u + index), 1u);
      ++index;
    }
    return table;
  }
  // A variable of the instance, first on its list.
  uint32_t Variable(const std::string& name, float value) {
    const uint32_t variable = CreateRandomizedParameter(heap_, value);
    SetParameterName(variable, GuestText(name));
    // The list links nodes embedded in the records, so both arguments are addresses inside a
    // record: the list head within the instance and the node within the parameter.
    PushListFront(instance_ + offsetof(SoundInstance, variables), variable + offsetof(RandomizedParameter, node));
    return variable;
  }
  uint32_t Target(uint8_t refresh) {
    const uint32_t target = Scratch(sizeof(CurveTarget));
    // Applying a table reaches the variables through this field, so a target without the instance
    // would have none to match by name.
    GuestRecord<CurveTarget>(target)->manager = instance_;
    // The refresh flag is written by its byte offset. A non-zero value makes applying draw a
    // variable anew even when randomise-on-read is off.
    GuestRecord<uint8_t>(target)[866] = refresh;
    return target;
  }
  uint32_t Found(uint32_t initial) {
    // The word starts with a value the test picks, so a flag that was written can be told from one
    // left alone.
    const uint32_t found = Scratch(4);
    *GuestRecord<be_u32>(found) = initial;
    return found;
  }
  float Evaluate(uint32_t table, const std::string& name, uint32_t id, uint32_t variable, uint32_t found) {
    return CallVirtual<float>(table, kCurveSetTableSlotEvaluateNamed, GuestText(name), id, variable, found);
  }

  uint32_t setClass_ = 0;
  uint32_t instance_ = 0;
  uint32_t savedDraw_ = 0;
};

TEST_F(CurveTableTest, ATableStartsWithEmptyEntriesAndDisposingOfItFreesAllButTheSets) {
  const uint32_t set = Set("distance");
  // Measured after the set is made, so the later comparison covers just the table, its entries and
  // the reference.
  const int32_t before = HeapUsed();
  const uint32_t table = Table(3);
  ASSERT_NE(TableOf(table).entries, 0u);
  EXPECT_EQ(TableOf(table).capacity, 3u);
  for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(Entry(table, i), 0u);
  ASSERT_EQ(CallVirtual<uint32_t>(table, kCurveSetTableSlotSetEntry, set, 1u, 0x77u), 1u);
  const uint32_t reference = Entry(table, 1);
  EXPECT_EQ(GuestRecord<CurveSetReference>(reference)->set, set);
  EXPECT_EQ(GetTableEntryOwner(table, 1), 0x77u);
  // This frees the table record as well, so the table address must not be read after it.
  CallVirtual<void>(table, kCurveSetTableSlotDispose);
  EXPECT_EQ(HeapUsed(), before) << "table, entries and reference freed";
  EXPECT_EQ(TestSet(set).set.table, setClass_);
  EXPECT_TRUE(gSeenReports.empty());
}

TEST_F(CurveTableTest, AFailedCreationReportsAndLeavesNothingBehind) {
  // Request 1 is the table, 2 its entries.
  for (uint32_t refuse : {1u, 2u}) {
    SCOPED_TRACE(refuse);
    gSeenReports.clear();
    const int32_t before = HeapUsed();
    // Restarting the count makes refuseAt mean the n-th request of this creation, not of the whole
    // test. With 2 refused, the table record has already been served and must be given back.
    Counting().requests = 0u;
    Counting().refuseAt = refuse;
    EXPECT_EQ(CreateCurveSetTable(counting_, 2u, 4u), 0u);
    EXPECT_EQ(HeapUsed(), before);
    ASSERT_EQ(gSeenReports.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so the result is 0 when the
    // report begins with the text and npos otherwise. Anything appended to the text is ignored.
    EXPECT_EQ(gSeenReports[0].text.rfind(refuse == 1u ? Text(kTextCurveSetTableNoMemory)
                                                       : Text(kTextCurveSetTableEntriesNoMemory), 0),
              0u);
  }
}

TEST_F(CurveTableTest, EntriesAreSetOnceWithinTheCapacity) {
  const uint32_t first = Set("a");
  const uint32_t table = Table(2);
  ASSERT_EQ(CallVirtual<uint32_t>(table, kCurveSetTableSlotSetEntry, first, 0u, 0x10u), 1u);
  const uint32_t reference = Entry(table, 0);

  // Index = capacity, the same index again, a capacity-0 table.
  EXPECT_EQ(CallVirtual<uint32_t>(table, kCurveSetTableSlotSetEntry, Set("b"), 2u, 0x11u), 0u);
  // The set differs from the one already stored, so a silent replacement would show in the
  // reference compared below.
  EXPECT_EQ(CallVirtual<uint32_t>(table, kCurveSetTableSlotSetEntry, Set("b"), 0u, 0x11u), 0u);
  const uint32_t empty = Table(0);
  EXPECT_EQ(CallVirtual<uint32_t>(empty, kCurveSetTableSlotSetEntry, first, 0u, 0x12u), 0u);
  ASSERT_EQ(gSeenReports.size(), 3u);
  EXPECT_EQ(gSeenReports[0].text, Text(kTextCurveSetTableIndexOutOfRange));
  // An out-of-range report carries the index first and the capacity second, here 2 and 2. For the
  // table of capacity 0 the second value is 0.
  EXPECT_EQ(gSeenReports[0].value1, 2u);
  EXPECT_EQ(gSeenReports[0].value2, 2u);
  EXPECT_EQ(gSeenReports[1].text, Text(kTextCurveSetTableEntryInUse));
  EXPECT_EQ(gSeenReports[1].value1, 0u);
  EXPECT_EQ(gSeenReports[2].value2, 0u);
  EXPECT_EQ(Entry(table, 0), reference) << "the first reference stays";
  EXPECT_EQ(Entry(table, 1), 0u);
  EXPECT_EQ(GetTableEntryOwner(table, 0), 0x10u);

  // A reference that cannot be made reports the set's word at +12.
  const uint32_t counted = CreateCurveSetTable(counting_, 2u, 1u);
  // The count restarts after the table and its entries were served, so request 1 is now the
  // reference.
  Counting().requests = 0u;
  Counting().refuseAt = 1u;
  gSeenReports.clear();
  EXPECT_EQ(CallVirtual<uint32_t>(counted, kCurveSetTableSlotSetEntry, first, 0u, 0x13u), 0u);
  // One refusal gives two reports, and the table's own comes second.
  ASSERT_EQ(gSeenReports.size(), 2u);
  EXPECT_EQ(gSeenReports[1].text, Text(kTextCurveSetTableNoReference));
  EXPECT_EQ(gSeenReports[1].value1, 0x5E7u);
  EXPECT_EQ(Entry(counted, 0), 0u);
}

TEST_F(CurveTableTest, TheOwnerOfAnEntryIsZeroForAnEmptyEntryAndAnIndexBeyondTheCapacity) {
  const uint32_t table = TableOfSets({Set("a")}, 2);
  EXPECT_EQ(GetTableEntryOwner(table, 0), 0x100u);
  EXPECT_EQ(GetTableEntryOwner(table, 1), 0u);
  // The word past the entry array is not an entry.
  EXPECT_EQ(GetTableEntryOwner(table, 2), 0u);
  // As a signed number this index is -1, which would pass a signed comparison with the capacity,
  // and times four it wraps to the word just before the array. The comparison must therefore be
  // unsigned.
  EXPECT_EQ(GetTableEntryOwner(table, 0xFFFFFFFFu), 0u);
}

TEST_F(CurveTableTest, ReleasingAndClearingAreHarmlessOnEmptyEntriesAndTwice) {
  const uint32_t table = TableOfSets({Set("a"), Set("b")}, 3);
  // The level with both references in place; the two releases that have nothing to free must leave
  // it unchanged.
  const int32_t filled = HeapUsed();
  CallVirtual<void>(table, kCurveSetTableSlotReleaseEntry, 2u);  // empty
  EXPECT_TRUE(gSeenReports.empty());
  CallVirtual<void>(table, kCurveSetTableSlotReleaseEntry, 3u);  // = capacity
  ASSERT_EQ(gSeenReports.size(), 1u);
  EXPECT_EQ(gSeenReports[0].text, Text(kTextCurveSetTableIndexOutOfRange));
  EXPECT_EQ(gSeenReports[0].value1, 3u);
  EXPECT_EQ(gSeenReports[0].value2, 3u);
  EXPECT_EQ(HeapUsed(), filled);

  CallVirtual<void>(table, kCurveSetTableSlotReleaseEntry, 0u);
  EXPECT_EQ(Entry(table, 0), 0u);
  EXPECT_LT(HeapUsed(), filled);
  EXPECT_NE(Entry(table, 1), 0u);

  CallVirtual<void>(table, kCurveSetTableSlotClear);
  EXPECT_EQ(TableOf(table).entries, 0u);
  const int32_t cleared = HeapUsed();
  // The first clear set the entries address to 0, and the second must accept that without freeing
  // again.
  CallVirtual<void>(table, kCurveSetTableSlotClear);
  EXPECT_EQ(HeapUsed(), cleared);
  // Without entries every query answers nothing.
  EXPECT_EQ(CallVirtual<uint32_t>(table, kCurveSetTableSlotCountNamed, GuestText("b")), 0u);
  EXPECT_EQ(GetTableEntryOwner(table, 1), 0u);
  // The one report is still that of index 3, so the queries on the cleared table reported nothing,
  // although index 1 lies within the capacity.
  EXPECT_EQ(gSeenReports.size(), 1u);
}

TEST_F(CurveTableTest, NamesMatchOnlyTheSameBytesOfTheSameLength) {
  const uint32_t distance = Set("distance");
  const uint32_t speed = Set("speed");
  // Capacity 4 leaves the last entry empty, so each search also has to pass over an entry without
  // a reference. The first and third entries refer to the same set, which is why that name counts
  // twice.
  const uint32_t table = TableOfSets({distance, speed, distance}, 4);
  struct Case {
    const char* name;
    uint32_t count;
    uint32_t set;  // whose name FindStoredCurveSetName answers, 0 for none
  };
  // The names that must not match cover a difference in case, one byte too many, a mere prefix and
  // the empty text.
  const Case cases[] = {{"distance", 2, distance}, {"speed", 1, speed}, {"Distance", 0, 0},
                        {"distances", 0, 0},       {"dist", 0, 0},      {"", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint32_t name = GuestText(c.name);
    EXPECT_EQ(CallVirtual<uint32_t>(table, kCurveSetTableSlotHasName, name), c.count != 0u ? 1u : 0u);
    EXPECT_EQ(CallVirtual<uint32_t>(table, kCurveSetTableSlotCountNamed, name), c.count);
    // The set's own text, which callers keep, not the one asked with.
    EXPECT_EQ(CallVirtual<uint32_t>(table, kCurveSetTableSlotFindName, name),
              c.set != 0u ? uint32_t{TestSet(c.set).set.name} : 0u);
  }
  // This compares addresses, not characters: the answer is the very text the set holds.
  EXPECT_EQ(CallVirtual<uint32_t>(table, kCurveSetTableSlotEntryName, 1u), uint32_t{TestSet(speed).set.name});
  EXPECT_EQ(CallVirtual<uint32_t>(table, kCurveSetTableSlotEntryName, 3u), 0u) << "empty";
  EXPECT_TRUE(gSeenReports.empty());
  EXPECT_EQ(CallVirtual<uint32_t>(table, kCurveSetTableSlotEntryName, 4u), 0u) << "beyond";
  ASSERT_EQ(gSeenReports.size(), 1u);
  EXPECT_EQ(gSeenReports[0].text, Text(kTextCurveSetTableIndexOutOfRange));
  EXPECT_EQ(gSeenReports[0].value1, 4u);
}

TEST_F(CurveTableTest, NamedCurvesMultiplyForIdZeroAndAddOtherwiseOverEveryMatchingSet) {
  const uint32_t table = TableOfSets({Set("v", 2.0f), Set("other", 100.0f), Set("v", 3.0f)}, 3);
  const float one = *kParamMultiplicativeNeutral;
  const float zero = *kParamAdditiveNeutral;
  const uint32_t found = Found(0u);
  // The product starts from the multiplicative neutral value and takes in 2 and 3. The set called
  // other would bring in 100 if names were ignored.
  EXPECT_EQ(Evaluate(table, "v", 0u, 0u, found), one * 2.0f * 3.0f);
  EXPECT_EQ(*GuestRecord<be_u32>(found), 1u);
  EXPECT_EQ(Evaluate(table, "v", 4u, 0u, found), zero + 2.0f + 3.0f);
  const uint32_t set = GuestRecord<CurveSetReference>(Entry(table, 0))->set;
  EXPECT_EQ(TestSet(set).evaluatedId, 4u);
  EXPECT_EQ(float(TestSet(set).evaluatedX), zero) << "no variable: x = K0";

  // No match: the neutral value, the flag untouched.
  const uint32_t untouched = Found(0xABu);
  // Asking for a name no set has, with a flag preset to 0xAB, shows that the flag is written only
  // on a match; a 0 written there would be caught as well.
  EXPECT_EQ(Evaluate(table, "w", 0u, 0u, untouched), one);
  EXPECT_EQ(Evaluate(table, "w", 7u, 0u, untouched), zero);
  EXPECT_EQ(*GuestRecord<be_u32>(untouched), 0xABu);

  // With a variable the curves are read at its current value; reading it
  // draws nothing.
  const uint32_t variable = Variable("v", 0.25f);
  // The sum stays 2 + 3 because test sets ignore x; the x they recorded is what shows that the
  // variable was read.
  EXPECT_EQ(Evaluate(table, "v", 4u, variable, found), 5.0f);
  EXPECT_EQ(float(TestSet(set).evaluatedX), 0.25f);
  EXPECT_EQ(gDraws, 0u);
}

TEST_F(CurveTableTest, ApplyingPassesEachSetItsVariablesValueOrKZeroWithoutOne) {
  const uint32_t bound = Set("distance", 0.0f, 0.25f);
  const uint32_t unbound = Set("missing");
  // The set without a variable comes first, so a missing variable must not end the pass before the
  // next set is reached.
  const uint32_t table = TableOfSets({unbound, bound}, 3);
  const uint32_t variable = Variable("distance", 0.1f);
  // The base differs from the current value of 0.1, so an x taken without a draw would be 0.1 and
  // fail the checks below.
  SetBaseValue(variable, 0.5f);
  SetVariationMapping(variable, 0.0f, 1.0f);  // half-width = the set's amount, 0.25
  SetParameterKnown(variable, 1u);
  // The largest draw lands at the upper end: 0.5 + 0.25 = 0.75. Later a draw of 0 lands at the
  // lower end: 0.5 - 0.25 = 0.25.
  gDrawn = static_cast<int32_t>(kRandomSourceLargest);
  const uint32_t target = Target(0);

  CallVirtual<void>(table, kCurveSetTableSlotApply, target);
  EXPECT_EQ(TestSet(unbound).applies, 1u);
  EXPECT_EQ(TestSet(unbound).appliedTarget, target);
  EXPECT_EQ(float(TestSet(unbound).appliedX), float(*kParamAdditiveNeutral));
  EXPECT_EQ(TestSet(unbound).appliedEnable, 0u);
  EXPECT_EQ(TestSet(bound).applies, 1u);
  EXPECT_EQ(float(TestSet(bound).appliedX), 0.75f) << "drawn at the top of [0.25, 0.75]";
  EXPECT_EQ(TestSet(bound).appliedEnable, 1u);
  // Two sets were applied but only one has a variable, so there is one draw.
  EXPECT_EQ(gDraws, 1u);

  // Without randomise-on-read only the refresh flag makes a new draw.
  SetRandomizeOnRead(variable, 0u);
  // A new draw would now give 0.25, so the 0.75 seen below proves that the earlier value was kept.
  gDrawn = 0;
  CallVirtual<void>(table, kCurveSetTableSlotApply, target);
  EXPECT_EQ(float(TestSet(bound).appliedX), 0.75f);
  EXPECT_EQ(gDraws, 1u);
  CallVirtual<void>(table, kCurveSetTableSlotApply, Target(1));
  EXPECT_EQ(float(TestSet(bound).appliedX), 0.25f);
  EXPECT_EQ(gDraws, 2u);
}

TEST_F(CurveTableTest, AReferencePassesTheSetsOperationsOnAndFreesOnlyItself) {
  const uint32_t set = Set("name", 4.5f, 0.125f);
  const int32_t before = HeapUsed();
  const uint32_t reference = CreateCurveSetReference(heap_, set, 0x44u);
  ASSERT_NE(reference, 0u);
  EXPECT_EQ(CallVirtual<uint32_t>(reference, kCurveSetReferenceSlotName), uint32_t{TestSet(set).set.name});
  // This slot answers the set's level, given as 0.125 above, and not the 4.5 that evaluating
  // gives.
  EXPECT_EQ(CallVirtual<float>(reference, kCurveSetReferenceSlotFloat), 0.125f);
  EXPECT_EQ(CallVirtual<float>(reference, kCurveSetReferenceSlotEvaluate, 0u, 9u, 0.5f), 4.5f);
  EXPECT_EQ(TestSet(set).evaluatedId, 9u);
  EXPECT_EQ(float(TestSet(set).evaluatedX), 0.5f);
  // The target is a plain number rather than an address, which works because RecordApply stores it
  // without reading through it.
  CallVirtual<void>(reference, kCurveSetReferenceSlotApply, 0x1234u, 0.75f, 1u);
  EXPECT_EQ(TestSet(set).appliedTarget, 0x1234u);
  EXPECT_EQ(float(TestSet(set).appliedX), 0.75f);
  EXPECT_EQ(TestSet(set).appliedEnable, 1u);
  EXPECT_EQ(CallVirtual<uint32_t>(reference, kCurveSetReferenceSlotInit), 1u);
  CallVirtual<void>(reference, kCurveSetReferenceSlotDispose);
  EXPECT_EQ(HeapUsed(), before);
  EXPECT_EQ(TestSet(set).set.table, setClass_) << "the set is not touched";
}

// A loaded set over a table from the curve-set writer: "distance" drives
// field +40 (its scale at +44) from 0 to 10 over x in [0, 1], and adds 2 to
// the id-23 sum when enabled.
TEST_F(CurveTableTest, ALoadedSetIsAppliedWithTheValueAndTheKnownFlagOfTheInstancesVariable) {
  // Samples run from 0 to 65535 and are scaled by the row's ranges, given as x at full scale, x at
  // zero, y at full scale, y at zero. The ramp thus gives y = 10x, and the flat curve's single
  // full-scale sample gives 2 for its y range of 0 to 2.
  const std::vector<uint8_t> ramp = tools::WriteCurvePointTable({{0, 0}, {65535, 65535}});
  const std::vector<uint8_t> flat = tools::WriteCurvePointTable({{0, 65535}});
  const std::vector<uint8_t> bytes = tools::WriteCurveSetTable(
      {{1, 1.0f, 0.0f, 10.0f, 0.0f, ramp}, {kCurveIdMarkedSum, 1.0f, 0.0f, 2.0f, 0.0f, flat}});
  const uint32_t data = Scratch(static_cast<uint32_t>(bytes.size()));
  std::memcpy(GuestRecord<uint8_t>(data), bytes.data(), bytes.size());
  const uint32_t descriptor = Scratch(sizeof(CurveSetDescriptor));
  CurveSetDescriptor& d = *GuestRecord<CurveSetDescriptor>(descriptor);
  d.name = GuestText("distance");
  d.tableData = data;
  d.tableSize = static_cast<uint32_t>(bytes.size());
  const uint32_t set = CreateParameterCurveSet(heap_, descriptor);
  ASSERT_NE(set, 0u);
  const uint32_t table = TableOfSets({set}, 1);
  auto field = [](uint32_t target, uint32_t offset) { return float(*GuestRecord<be_f32>(target + offset)); };
  auto prepared = [&](uint8_t refresh) {
    // Each pass gets a new target, so a value left by an earlier pass cannot satisfy a later
    // check.
    const uint32_t target = Target(refresh);
    *GuestRecord<be_f32>(target + 44) = 1.0f;
    return target;
  };

  // No variable: x = K0, not enabled.
  const uint32_t alone = prepared(0);
  CallVirtual<void>(table, kCurveSetTableSlotApply, alone);
  EXPECT_EQ(field(alone, 40), 0.0f);
  EXPECT_EQ(field(alone, 892), 0.0f);

  const uint32_t variable = Variable("distance", 0.25f);
  SetBaseValue(variable, 0.25f);
  SetVariationMapping(variable, 0.0f, 0.0f);  // every draw gives the base
  const uint32_t unknown = prepared(0);
  CallVirtual<void>(table, kCurveSetTableSlotApply, unknown);
  // x is 0.25 on a ramp from 0 to 10, so the field gets 2.5. This curve does not depend on the
  // variable being known.
  EXPECT_EQ(field(unknown, 40), 2.5f);
  EXPECT_EQ(field(unknown, 892), 0.0f) << "an unknown variable does not enable id 23";

  // Only this call lies between the two passes, and after it the variable counts as known, which
  // lets the id-23 curve add its 2.
  AttachCurveSetVariables(table, instance_);
  const uint32_t known = prepared(0);
  CallVirtual<void>(table, kCurveSetTableSlotApply, known);
  EXPECT_EQ(field(known, 40), 2.5f);
  EXPECT_EQ(field(known, 892), 2.0f);

  // The table goes first because its reference still points at the set. Disposing of the table
  // leaves the set alive, so the test must release it and then free its record with flag 1.
  CallVirtual<void>(table, kCurveSetTableSlotDispose);
  ReleaseParameterCurveSet(set);
  DestroyParameterCurveSet(set, 1u);
}

}  // namespace korvend::soundengine::test
