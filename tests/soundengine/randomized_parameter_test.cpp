// Randomized parameters: creation, the slot table, the draws around the
// base value, the attachment of a curve-set table's variables to a sound
// instance and the lookup of an instance's variables by name.

#include "soundengine/groups/callback_records.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/objects/instance_variables.h"
#include "soundengine/params/curve_set_table.h"
#include "soundengine/params/curve_sets.h"
#include "soundengine/params/curve_table_texts.h"
#include "soundengine/params/params_constants.h"
#include "soundengine/params/randomized_parameter.h"
#include "tests/soundengine/mix_fixture.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace korvend::soundengine::test {
namespace {

uint32_t gDraws = 0;
int32_t gDrawn = 0;

// Stands in for the random generator: it ignores its argument and returns the scripted number,
// which makes the results exact, and it counts calls so that a test can prove that no draw took
// place.
int32_t ScriptedDraw(uint32_t) {
  ++gDraws;
  return gDrawn;
}

constexpr GuestFunctionDef kParameterTestFunctions[] = {GUEST_FUNCTION(RenderTestSource),
                                                        GUEST_FUNCTION(CountedAllocate), GUEST_FUNCTION(CountedFree),
                                                        GUEST_FUNCTION(ScriptedDraw)};

}  // namespace

// Two allocators are kept apart on purpose. The helpers create parameters, variables and tables
// from heap_, while the instance's context holds the counting one, so the request count covers
// only what the attachment code asks for.
class RandomizedParameterTest : public MixTest {
 protected:
  static void SetUpTestSuite() { LoadTitleWithRecorder(kParameterTestFunctions); }
  void SetUp() override {
    MixTest::SetUp();
    const uint32_t context = Scratch(sizeof(SoundContext));
    GuestRecord<SoundContext>(context)->allocator = counting_;
    instance_ = Scratch(sizeof(SoundInstance));
    GuestRecord<SoundInstance>(instance_)->context = context;
    // The random source is reached through a global record that outlives the test, so its function
    // is saved here and put back in TearDown.
    CallbackRecord& source = *GuestRecord<CallbackRecord>(GetRandomSource());
    savedDraw_ = source.function;
    source.function = GuestAddressOf<&ScriptedDraw>();
    gDraws = 0;
    gDrawn = 0;
  }
  void TearDown() override { GuestRecord<CallbackRecord>(GetRandomSource())->function = savedDraw_; }

  static RandomizedParameter& Param(uint32_t parameter) { return *GuestRecord<RandomizedParameter>(parameter); }
  EngineList& Variables() const { return GuestRecord<SoundInstance>(instance_)->variables; }
  uint32_t GuestText(const std::string& text) {
    const uint32_t address = Scratch(static_cast<uint32_t>(text.size()) + 1u);
    std::memcpy(GuestRecord<char>(address), text.c_str(), text.size() + 1u);
    return address;
  }
  // The offset and scale do not move the base value; they set how far a later draw may stray from
  // it.
  uint32_t Parameter(float base, float offset, float scale) {
    const uint32_t parameter = CreateRandomizedParameter(heap_, base);
    EXPECT_NE(parameter, 0u);
    CallVirtual<void>(parameter, kVariableSlotSetMapping, offset, scale);
    return parameter;
  }
  uint32_t Variable(uint32_t name) {
    const uint32_t variable = CreateRandomizedParameter(heap_, 0.0f);
    CallVirtual<void>(variable, kVariableSlotSetName, name);
    // Each new variable goes to the front, so the list runs from the newest to the oldest.
    PushListFront(instance_ + offsetof(SoundInstance, variables), variable + offsetof(RandomizedParameter, node));
    return variable;
  }
  // The list links the node embedded in a variable; subtracting its offset gives the variable's
  // address.
  static uint32_t VariableAt(uint32_t node) { return node - offsetof(RandomizedParameter, node); }
  static std::string NameOf(uint32_t variable) {
    const uint32_t name = CallVirtual<uint32_t>(variable, kVariableSlotGetName);
    return name == 0u ? std::string("(null)") : std::string(GuestRecord<const char>(name));
  }
  // A curve set record that the table reads only the name of.
  uint32_t SetNamed(uint32_t name) {
    const uint32_t set = Scratch(sizeof(ParameterCurveSet));
    GuestRecord<ParameterCurveSet>(set)->name = name;
    return set;
  }
  // A table whose entry i reads the set named by the text names[i]; kEmpty
  // leaves it empty.
  uint32_t TableReading(std::initializer_list<uint32_t> names) {
    // The index advances over empty entries too, so a position in the list of names is also the
    // position in the table.
    const uint32_t table = CreateCurveSetTable(heap_, 2u, static_cast<uint32_t>(names.size()));
    uint32_t index = 0;
    for (uint32_t name : names) {
      if (name != kEmpty) SetCurveSetTableEntry(table, SetNamed(name), index, 0u);
      ++index;
    }
    return table;
  }

  // Cannot be 0, because 0 is itself a case to test: a set whose name is null.
  static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
  uint32_t instance_ = 0;
  uint32_t savedDraw_ = 0;
};

TEST_F(RandomizedParameterTest, ANewParameterStartsAtItsValueWithTheNeutralMapping) {
  const uint32_t parameter = CreateRandomizedParameter(heap_, 0.3f);
  ASSERT_NE(parameter, 0u);
  const RandomizedParameter& p = Param(parameter);
  EXPECT_EQ(p.node.prev, 0u);
  EXPECT_EQ(p.node.next, 0u);
  EXPECT_EQ(p.index, 0);
  EXPECT_EQ(p.name, 0u);
  EXPECT_EQ(p.flags, 0u);
  EXPECT_EQ(float(p.variationOffset), float(*kParamAdditiveNeutral));
  EXPECT_EQ(float(p.variationScale), float(*kParamMultiplicativeNeutral));
  EXPECT_EQ(float(p.baseValue), 0.3f);
  EXPECT_EQ(float(p.currentValue), 0.3f);
  EXPECT_EQ(p.pinned, 0u);
  EXPECT_EQ(p.randomizeOnRead, 1u);

  Counting().refuseAt = 1u;
  EXPECT_EQ(CreateRandomizedParameter(counting_, 0.0f), 0u);
  ASSERT_EQ(gSeenReports.size(), 1u);
  EXPECT_EQ(gSeenReports[0].text.rfind(Text(kTextRandomizedParameterNoMemory), 0), 0u);
}

TEST_F(RandomizedParameterTest, TheSlotTableAnswersTheInstancesAndTheCurveTablesCalls) {
  const uint32_t p = Parameter(0.5f, 0.0f, 1.0f);
  // The flags are read straight from memory, so the checks see the whole word and notice a setter
  // that disturbs another bit.
  const uint32_t flagsAt = p + offsetof(RandomizedParameter, flags);
  auto flags = [&] { return uint32_t{*GuestRecord<be_u32>(flagsAt)}; };

  // A negative index means inactive: -3 answers 0 and 2 answers 1.
  CallVirtual<void>(p, kVariableSlotSetIndex, -3);
  EXPECT_EQ(Param(p).index, -3);
  EXPECT_EQ(CallVirtual<uint32_t>(p, kVariableSlotIsActive), 0u);
  CallVirtual<void>(p, kVariableSlotSetIndex, 2);
  EXPECT_EQ(CallVirtual<uint32_t>(p, kVariableSlotIsActive), 1u);

  CallVirtual<void>(p, kVariableSlotSetChanged, 1u);
  // Changed and known are separate bits. Setting the first must leave the second clear, and
  // setting both must give exactly their union.
  EXPECT_EQ(flags(), kVariableFlagChanged);
  EXPECT_EQ(CallVirtual<uint32_t>(p, kVariableSlotIsKnown), 0u);
  CallVirtual<void>(p, kVariableSlotSetKnown, 1u);
  EXPECT_EQ(flags(), kVariableFlagChanged | kVariableFlagKnown);
  EXPECT_EQ(CallVirtual<uint32_t>(p, kVariableSlotIsKnown), 1u);
  CallVirtual<void>(p, kVariableSlotSetChanged, 0u);
  CallVirtual<void>(p, kVariableSlotSetKnown, 0u);
  EXPECT_EQ(flags(), 0u);

  EXPECT_EQ(CallVirtual<uint32_t>(p, kVariableSlotIsPinned), 0u);
  // A stored 7 is answered as 1: the slot tells whether the word is nonzero and does not return
  // the word.
  SetWordAtForty(p, 7u);
  EXPECT_EQ(CallVirtual<uint32_t>(p, kVariableSlotIsPinned), 1u);

  CallVirtual<void>(p, kVariableSlotSetBaseValue, 0.625f);
  EXPECT_EQ(GetBaseValue(p), 0.625f);
  CallVirtual<void>(p, kVariableSlotSetMapping, 0.125f, 2.0f);
  EXPECT_EQ(GetVariationOffset(p), 0.125f);
  EXPECT_EQ(GetVariationScale(p), 2.0f);
  EXPECT_EQ(CallVirtual<float>(p, kVariableSlotCurrentValue), 0.5f) << "the base moved, the value not";

  const uint32_t name = GuestText("pitch");
  CallVirtual<void>(p, kVariableSlotSetName, name);
  // The same address comes back, so the parameter refers to the caller's text and that text has to
  // outlive it.
  EXPECT_EQ(CallVirtual<uint32_t>(p, kVariableSlotGetName), name);

  // The empty slots change nothing.
  RandomizedParameter before = Param(p);
  CallVirtual<void>(p, kVariableSlotEmptyA);
  CallVirtual<void>(p, kVariableSlotEmptyB);
  EXPECT_EQ(std::memcmp(&before, &Param(p), sizeof before), 0);

  EXPECT_EQ(GetRandomizeOnRead(p), 1u);
  SetRandomizeOnRead(p, 0u);
  EXPECT_EQ(GetRandomizeOnRead(p), 0u);

  const int32_t used = HeapUsed();
  CallVirtual<void>(p, kVariableSlotDispose);
  EXPECT_LT(HeapUsed(), used);
  const uint32_t q = Parameter(0.0f, 0.0f, 0.0f);
  DeleteObjectIfPresent(0u);
  // The new parameter takes the space the disposed one gave up, so the use is back at the earlier
  // figure, and deleting a null object must not change it.
  EXPECT_EQ(HeapUsed(), used);
  DeleteObjectIfPresent(q);
  EXPECT_LT(HeapUsed(), used);
}

TEST_F(RandomizedParameterTest, ADrawStaysWithinTheHalfWidthAndTheEnginesRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const int32_t largest = static_cast<int32_t>(kRandomSourceLargest);
  struct Case {
    const char* what;
    float base, offset, scale, amount;
    int32_t drawn;
    float expected;
    uint32_t draws;
  };
  // The half-width is offset + scale * amount: 0.125 + 0.5 * 0.25 = 0.25 around 0.5 reaches 0.75.
  // With 0.5 + 0.5 * 0.5 = 0.75 the ends would be -0.25 and 1.25, but the result stays within 0
  // and 1. A half-width that is zero, negative or NaN keeps the base value and does not even call
  // the generator.
  const Case cases[] = {
      {"no width", 0.4f, 0.0f, 0.0f, 0.9f, largest, 0.4f, 0},
      {"negative width", 0.4f, 0.1f, -1.0f, 1.0f, largest, 0.4f, 0},
      {"NaN width", 0.4f, nan, 1.0f, 1.0f, largest, 0.4f, 0},
      {"the generator's 0 gives lo", 0.5f, 0.0f, 1.0f, 0.25f, 0, 0.25f, 1},
      {"its largest gives hi", 0.5f, 0.0f, 1.0f, 0.25f, largest, 0.75f, 1},
      {"a wide draw reaches K0", 0.5f, 0.5f, 0.5f, 0.5f, 0, 0.0f, 1},
      {"and K1", 0.5f, 0.5f, 0.5f, 0.5f, largest, 1.0f, 1},
      {"offset and scale in one", 0.5f, 0.125f, 0.5f, 0.25f, largest, 0.75f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gDraws = 0;
    gDrawn = c.drawn;
    // Each case gets a new parameter, so no current value is carried over from the case before.
    const uint32_t p = Parameter(c.base, c.offset, c.scale);
    EXPECT_EQ(CallVirtual<float>(p, kVariableSlotRandomize, c.amount), c.expected);
    EXPECT_EQ(float(Param(p).currentValue), c.expected);
    EXPECT_EQ(gDraws, c.draws);
  }
  // A middle draw: lo + r / largest x (hi - lo) in single precision.
  gDrawn = 1000;
  const uint32_t p = Parameter(0.5f, 0.0f, 1.0f);
  // With base 0.5 and half-width 0.25, lo is 0.25 and hi - lo is 0.5, so the expected value is
  // 1000 / largest * 0.5 + 0.25.
  const float fraction = 1000.0f / static_cast<float>(largest);
  EXPECT_EQ(RandomizeParameter(p, 0.25f), std::fmaf(fraction, 0.5f, 0.25f));
}

TEST_F(RandomizedParameterTest, ReadingDrawsOnlyWhenForcedOrRandomizingOnRead) {
  const uint32_t p = Parameter(0.5f, 0.0f, 1.0f);
  gDrawn = static_cast<int32_t>(kRandomSourceLargest);
  // The second argument forces a draw and the third is its amount. A new parameter randomizes on
  // read, so this call draws without being forced and gets 0.5 + 0.25.
  EXPECT_EQ(CallVirtual<float>(p, kVariableSlotValue, 0u, 0u, 0.25f), 0.75f);
  EXPECT_EQ(gDraws, 1u);
  SetRandomizeOnRead(p, 0u);
  // A draw would now give 0.25, so reading 0.75 again shows that the stored value was returned.
  gDrawn = 0;
  EXPECT_EQ(CallVirtual<float>(p, kVariableSlotValue, 0u, 0u, 0.25f), 0.75f) << "the stored value";
  EXPECT_EQ(gDraws, 1u);
  EXPECT_EQ(CallVirtual<float>(p, kVariableSlotValue, 0u, 1u, 0.25f), 0.25f) << "forced";
  EXPECT_EQ(gDraws, 2u);
  // The forced draw also replaced the stored value, although randomizing on read is off.
  EXPECT_EQ(CallVirtual<float>(p, kVariableSlotCurrentValue), 0.25f);
}

TEST_F(RandomizedParameterTest, VariablesAreFoundByTheirExactName) {
  const uint32_t speed = Variable(GuestText("speed"));
  const uint32_t distance = Variable(GuestText("distance"));
  // A variable without a name is in the list as well, so a search that finds nothing must pass a
  // null name on its way.
  Variable(0u);
  struct Case {
    const char* name;
    uint32_t found;
  };
  // The whole name has to agree, including letter case: a prefix and a longer text both miss. The
  // empty name does not find the nameless variable.
  const Case cases[] = {{"distance", distance}, {"speed", speed}, {"Speed", 0}, {"spee", 0}, {"speeds", 0}, {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The name is written to new guest memory for each case, so a hit comes from comparing
    // characters and not addresses.
    EXPECT_EQ(FindInstanceVariable(instance_, GuestText(c.name)), c.found);
  }
  EXPECT_EQ(FindInstanceVariable(instance_, 0u), 0u) << "a null name finds nothing";
}

TEST_F(RandomizedParameterTest, AttachingCreatesEachMissingVariableOnceAtTheFrontAndMarksEveryOneKnown) {
  const uint32_t existing = Variable(GuestText("distance"));
  // Entry 0 needs a new variable, entry 1 is skipped, entry 2 finds the existing one, and entry 3
  // must find the variable made for entry 0, although its text is a separate copy.
  const uint32_t table = TableReading({GuestText("speed"), kEmpty, GuestText("distance"), GuestText("speed")});
  const int32_t before = HeapUsed();
  AttachCurveSetVariables(table, instance_);
  ASSERT_EQ(Variables().count, 2u);
  // The created variable went in at the head, which leaves the older one at the tail.
  const uint32_t created = VariableAt(Variables().head);
  EXPECT_EQ(NameOf(created), "speed");
  EXPECT_EQ(VariableAt(Variables().tail), existing);
  EXPECT_EQ(IsParameterKnown(created), 1u);
  EXPECT_EQ(IsParameterKnown(existing), 1u);
  EXPECT_EQ(GetBaseValue(created), float(*kParamAdditiveNeutral));
  EXPECT_EQ(GetCurrentValue(created), float(*kParamAdditiveNeutral));
  EXPECT_EQ(GetRandomizeOnRead(created), 1u);
  EXPECT_EQ(Counting().requests, 1u) << "from the context's allocator";
  // The name is the set's own text.
  const uint32_t reference = GuestRecord<be_u32>(GuestRecord<CurveSetTable>(table)->entries)[0];
  const uint32_t set = GuestRecord<CurveSetReference>(reference)->set;
  EXPECT_EQ(GetParameterName(created), GuestRecord<ParameterCurveSet>(set)->name);

  // A second pass finds every name.
  SetParameterKnown(existing, 0u);
  // The known mark was cleared just before, so this pass has to set it again on a variable it only
  // finds, and the list must not grow.
  AttachCurveSetVariables(table, instance_);
  EXPECT_EQ(Variables().count, 2u);
  EXPECT_EQ(IsParameterKnown(existing), 1u);
  EXPECT_LT(before, HeapUsed());
  EXPECT_TRUE(gSeenReports.empty());
}

TEST_F(RandomizedParameterTest, AttachingWithAnEmptyTableOrANullNameAndAFailedCreation) {
  // Entries without a set are passed over: no variable appears and the allocator is not asked.
  AttachCurveSetVariables(TableReading({kEmpty, kEmpty}), instance_);
  EXPECT_EQ(Variables().count, 0u);
  EXPECT_EQ(Counting().requests, 0u);

  // A null name finds nothing and makes a variable without a name.
  AttachCurveSetVariables(TableReading({0u}), instance_);
  ASSERT_EQ(Variables().count, 1u);
  EXPECT_EQ(GetParameterName(VariableAt(Variables().head)), 0u);

  // The failed creation reports once and ends the pass.
  Counting().requests = 0u;
  // With the request count back at 0, refusing request 1 hits the creation for entry 0.
  Counting().refuseAt = 1u;
  gSeenReports.clear();
  AttachCurveSetVariables(TableReading({GuestText("a"), GuestText("b")}), instance_);
  // The one variable left is the nameless one from the step before; the refused one was not linked
  // in.
  EXPECT_EQ(Variables().count, 1u);
  EXPECT_EQ(Counting().requests, 1u) << "entry 1 is not visited";
  // The first report comes from the failed creation itself, the second from the attachment that
  // needed it.
  ASSERT_EQ(gSeenReports.size(), 2u);
  EXPECT_EQ(gSeenReports[1].text, Text(kTextCurveSetVariableNotCreated));
}

}  // namespace korvend::soundengine::test
