/*
 * Checks how a sound instance sets, reads, attaches, detaches and prunes its named variables. The
 * fixture builds a context, a definition, a template and table sets as guest records whose method
 * tables point at the small functions here. A lookup goes from the instance through its definition
 * to the template, and through its context or a given table set to the rows. Two globals are
 * shared with those functions: the tables the context answers and the use count of each set. The
 * instance starts without a definition, so a test must call Bind and TemplateKnowsName before it
 * can expect the template to take part.
 */
#include "soundengine/objects/instance_variables.h"

#include "soundengine/groups/sound_owners.h"
#include "soundengine/objects/instance_param_texts.h"
#include "soundengine/objects/param_block.h"
#include "soundengine/params/curve_set_table.h"
#include "soundengine/params/curve_sets.h"
#include "soundengine/params/randomized_parameter.h"
#include "soundengine/sounds/table_set.h"
#include "soundengine/tree/sound_nodes.h"
#include "tests/soundengine/dsp_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace korvend::soundengine::test {
namespace {

// A template that knows one variable and contributes a fixed value for it.
struct TestTemplate {
  be_u32 table;
  // Guest address of the one name the template recognizes; 0 means it recognizes none.
  be_u32 knownName;
  be_f32 value;
};

// A definition reduced to one question: slot 3 of its table answers the template node.
struct TestDefinition {
  be_u32 table;
  be_u32 node;
};

// The index is the order in which the context offers its tables. An entry of 0 plays a table that
// the context fails to answer.
std::vector<uint32_t> gContextTables;
// Uses per table set address. A set never touched reads as 0, and the signed count would show an
// unmatched removal as -1.
std::map<uint32_t, int32_t> gTableUses;

// Compares the text and not the address, because each call of Text makes a new copy of a name. A
// null on either side matches nothing and never reaches strcmp.
bool Knows(uint32_t node, uint32_t name) {
  const uint32_t known = GuestRecord<TestTemplate>(node)->knownName;
  return known != 0u && name != 0u && std::strcmp(GuestRecord<const char>(known), GuestRecord<const char>(name)) == 0;
}
uint32_t TestTemplateKnows(uint32_t node, uint32_t name) { return Knows(node, name) ? 1u : 0u; }
// Answers the template's own copy of the name, not the caller's argument, so a variable can be
// named from a text that belongs to the template.
uint32_t TestTemplateDescriptor(uint32_t node, uint32_t name) {
  return Knows(node, name) ? uint32_t{GuestRecord<TestTemplate>(node)->knownName} : 0u;
}
// Writes found only on a match and never clears it, so the caller can tell a real value from a
// neutral one.
float TestTemplateValue(uint32_t node, uint32_t name, uint32_t mode, uint32_t, uint32_t found) {
  // The neutral answer depends on how the mode combines: 1 leaves a product unchanged in mode 0,
  // and 0 leaves a sum unchanged in the others.
  if (!Knows(node, name)) return mode == 0u ? 1.0f : 0.0f;
  *GuestRecord<be_u32>(found) = 1u;
  return GuestRecord<TestTemplate>(node)->value;
}
uint32_t TestDefinitionTemplate(uint32_t definition) { return GuestRecord<TestDefinition>(definition)->node; }
uint32_t TestContextTable(uint32_t, uint32_t index, uint32_t) {
  // An index past the end gives the same 0 as an entry that is deliberately empty.
  return index < gContextTables.size() ? gContextTables[index] : 0u;
}
uint32_t TestContextTableCount(uint32_t, uint32_t) { return static_cast<uint32_t>(gContextTables.size()); }
int32_t TestTableAddUse(uint32_t set) { return ++gTableUses[set]; }
int32_t TestTableRemoveUse(uint32_t set) { return --gTableUses[set]; }
// A row's curves evaluate to the row's level.
float TestRowEvaluate(uint32_t set, uint32_t, uint32_t, float) { return GuestRecord<ParameterCurveSet>(set)->level; }

constexpr GuestFunctionDef kVariableTestFunctions[] = {
    GUEST_FUNCTION(TestTemplateKnows),     GUEST_FUNCTION(TestTemplateDescriptor), GUEST_FUNCTION(TestTemplateValue),
    GUEST_FUNCTION(TestDefinitionTemplate), GUEST_FUNCTION(TestContextTable),      GUEST_FUNCTION(TestContextTableCount),
    GUEST_FUNCTION(TestTableAddUse),       GUEST_FUNCTION(TestTableRemoveUse),     GUEST_FUNCTION(TestRowEvaluate),
};

class InstanceVariablesTest : public DspTest {
 protected:
  static void SetUpTestSuite() { LoadTitleWithRecorder(kVariableTestFunctions); }
  void SetUp() override {
    DspTest::SetUp();
    // Both globals outlast a test, so tables and counts from the one before would otherwise carry
    // over.
    gContextTables.clear();
    gTableUses.clear();
    result_ = Scratch(4);
    const uint32_t context = Scratch(sizeof(SoundContext));
    GuestRecord<SoundContext>(context)->allocator = heap_;
    GuestRecord<SoundContext>(context)->table =
        ClassOf({{4, GuestAddressOf<&TestContextTable>()}, {5, GuestAddressOf<&TestContextTableCount>()}});
    instance_ = Scratch(sizeof(SoundInstance));
    Instance().context = context;
    // Gives the instance eight row slots, numbered 0 to 7; the slot tests use 7 as the last good
    // one and 8 as the first refused.
    Instance().curveSetTable = CreateCurveSetTable(heap_, 1u, kRowSlots);
    ASSERT_NE(Instance().curveSetTable, 0u);
    node_ = Scratch(sizeof(TestTemplate));
    GuestRecord<TestTemplate>(node_)->table = ClassOf({{kNodeSlotQueryAny, GuestAddressOf<&TestTemplateKnows>()},
                                                      {kNodeSlotFindFirst, GuestAddressOf<&TestTemplateDescriptor>()},
                                                      {kNodeSlotCombinedValue, GuestAddressOf<&TestTemplateValue>()}});
    // Only the value is fixed here. Each test chooses the known name itself, and can change it
    // midway.
    GuestRecord<TestTemplate>(node_)->value = 3.0f;
    definition_ = Scratch(sizeof(TestDefinition));
    GuestRecord<TestDefinition>(definition_)->table = ClassOf({{3, GuestAddressOf<&TestDefinitionTemplate>()}});
    GuestRecord<TestDefinition>(definition_)->node = node_;
    rowClass_ = ClassOf({{kCurveSetSlotEvaluate, GuestAddressOf<&TestRowEvaluate>()}});
    setClass_ = ClassOf({{kTableSetSlotAddUse, GuestAddressOf<&TestTableAddUse>()},
                         {kTableSetSlotRemoveUse, GuestAddressOf<&TestTableRemoveUse>()}});
  }

  static constexpr uint32_t kRowSlots = 8;

  SoundInstance& Instance() const { return *GuestRecord<SoundInstance>(instance_); }
  GuestPtr<be_i32> result() const { return GuestPtr<be_i32>(result_); }
  int32_t Result() const { return *GuestRecord<be_i32>(result_); }
  // Copies the terminator too. Each call answers a new address, so a test that compares a report's
  // value1 must keep the address it passed in.
  uint32_t Text(const std::string& text) {
    const uint32_t address = Scratch(static_cast<uint32_t>(text.size()) + 1u);
    std::memcpy(GuestRecord<char>(address), text.c_str(), text.size() + 1u);
    return address;
  }
  using EngineTest::Text;
  // Slots not listed are left as Scratch delivers them. Nothing checks the range, so a slot must
  // be below kTableSetSlotCount whichever class the table is for.
  uint32_t ClassOf(std::initializer_list<std::pair<uint32_t, uint32_t>> slots) {
    const uint32_t table = Scratch(4 * kTableSetSlotCount);
    for (const auto& [slot, function] : slots) GuestRecord<be_u32>(table)[slot] = function;
    return table;
  }
  // Kept out of SetUp so that tests can also see how an instance without a definition behaves.
  void Bind() { Instance().definition = definition_; }
  void TemplateKnowsName(const char* name) { GuestRecord<TestTemplate>(node_)->knownName = Text(name); }
  // A table set holding rows (curve sets) whose variable and row names are
  // the given texts, each curve evaluating to level.
  uint32_t TableWithRows(std::initializer_list<const char*> names, float level = 2.0f) {
    const uint32_t set = Scratch(sizeof(SoundTableSet));
    SoundTableSet& s = *GuestRecord<SoundTableSet>(set);
    s.table_class = setClass_;
    s.object_count = static_cast<uint32_t>(names.size());
    // One word more than the rows need, so an empty list of names still asks for a nonzero size.
    s.objects = Scratch(4 * static_cast<uint32_t>(names.size()) + 4);
    uint32_t i = 0;
    for (const char* name : names) {
      const uint32_t row = Scratch(sizeof(ParameterCurveSet));
      ParameterCurveSet& r = *GuestRecord<ParameterCurveSet>(row);
      r.table = rowClass_;
      r.name = Text(name);
      // Both names share one text, so a row is found by the same word whichever of the two is
      // compared.
      r.secondName = r.name;
      r.level = level;
      GuestRecord<be_u32>(s.objects)[i++] = row;
    }
    return set;
  }
  // Answers the table set whose row fills the slot, or 0 for an empty slot.
  uint32_t SlotTable(uint32_t slot) const { return GetTableEntryOwner(Instance().curveSetTable, slot); }
  uint32_t Find(const char* name) { return FindInstanceVariable(instance_, Text(name)); }
  // A variable of the name pushed at the front, with its index and pin.
  uint32_t Variable(const char* name, int32_t index, uint32_t pinned) {
    const uint32_t v = CreateRandomizedParameter(heap_, 0.0f);
    SetParameterName(v, Text(name));
    SetParameterIndex(v, index);
    SetWordAtForty(v, pinned);
    // Marked known from the start, so a variable that later reads as unknown must have lost the
    // mark in the call under test.
    SetParameterKnown(v, 1u);
    // The list links the node inside the parameter, not the parameter's start, so both addresses
    // need their offsets. Pushing at the front leaves the list in reverse order of creation.
    PushListFront(instance_ + offsetof(SoundInstance, variables), v + offsetof(RandomizedParameter, node));
    return v;
  }
  static uint32_t Flags(uint32_t variable) { return GuestRecord<RandomizedParameter>(variable)->flags; }

  uint32_t instance_ = 0;
  uint32_t result_ = 0;
  uint32_t node_ = 0;
  uint32_t definition_ = 0;
  uint32_t rowClass_ = 0;
  uint32_t setClass_ = 0;
};

TEST_F(InstanceVariablesTest, AnUnknownNameCreatesNothingAndIsReportedByName) {
  Bind();
  TemplateKnowsName("distance");
  const uint32_t name = Text("speed");
  SetInstanceVariable(instance_, name, 1.0f, result());
  SetInstanceVariablePair(instance_, name, 1.0f, 2.0f, result());
  // An unknown name is reported but leaves the result at 0, unlike a failed attach, which sets
  // kEngineErrorState.
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(Instance().variables.count, 0u);
  ASSERT_EQ(gSeenReports.size(), 2u);
  for (const SeenReport& report : gSeenReports) {
    EXPECT_EQ(report.text, Text(kTextVariableUnknown));
    EXPECT_EQ(report.value1, name);
  }
  // The first two calls ran unmuted, so the muted count of 1 comes from the next call alone.
  gEngineReportState->mute = 1u;
  SetInstanceVariable(instance_, name, 1.0f, result());
  EXPECT_EQ(gEngineReportState->muted, 1u) << "a warning, not an error";
}

TEST_F(InstanceVariablesTest, SettingMarksAnExistingVariableChangedAndThePairNever) {
  Bind();
  TemplateKnowsName("distance");
  SetInstanceVariable(instance_, Text("distance"), 2.0f, result());
  ASSERT_EQ(Instance().variables.count, 1u);
  const uint32_t v = Find("distance");
  ASSERT_NE(v, 0u) << "named by the template's descriptor";
  EXPECT_EQ(GetBaseValue(v), 2.0f);
  EXPECT_EQ(Flags(v), kVariableFlagKnown) << "a new variable is known, not changed";

  SetInstanceVariable(instance_, Text("distance"), 3.0f, result());
  EXPECT_EQ(Instance().variables.count, 1u);
  EXPECT_EQ(GetBaseValue(v), 3.0f);
  EXPECT_EQ(Flags(v), kVariableFlagKnown | kVariableFlagChanged);

  // Clears the mark left by the second set; otherwise the later check could not tell whether the
  // pair had set it.
  SetParameterChanged(v, 0u);
  SetInstanceVariablePair(instance_, Text("distance"), 0.5f, 4.0f, result());
  // The pair's first value becomes the offset and its second the scale.
  EXPECT_EQ(GetVariationOffset(v), 0.5f);
  EXPECT_EQ(GetVariationScale(v), 4.0f);
  EXPECT_EQ(Flags(v) & kVariableFlagChanged, 0u);
  EXPECT_TRUE(gSeenReports.empty());
}

TEST_F(InstanceVariablesTest, ValuesCombineRowsAndTemplateByMode) {
  const uint32_t table = TableWithRows({"distance"}, 2.0f);
  // Attached before Bind, which shows that a row can fill a slot while the instance has no
  // definition.
  AttachRowToSlotFromTable(instance_, Text("distance"), 0, table, result());
  ASSERT_EQ(Result(), 0);

  const uint32_t name = Text("distance");
  // The attached row alone would give 2, but without a definition the read answers the default and
  // reports it.
  EXPECT_EQ(GetInstanceVariable(instance_, name, 0, result()), float{*kParamDefaultA}) << "unbound";
  ASSERT_EQ(gSeenReports.size(), 1u);
  EXPECT_EQ(gSeenReports[0].text, Text(kTextVariableUnbound));

  Bind();
  TemplateKnowsName("distance");
  EXPECT_EQ(GetInstanceVariable(instance_, name, 0, result()), 6.0f) << "row 2 times template 3";
  EXPECT_EQ(GetInstanceVariable(instance_, name, 2, result()), 5.0f) << "row 2 plus template 3";
  // The template now answers a neutral 1 for "distance" in mode 0, so the row's 2 stands.
  TemplateKnowsName("volume");
  EXPECT_EQ(GetInstanceVariable(instance_, name, 0, result()), 2.0f) << "the row alone";
  // Drops the report of the unbound read, so that the count of 1 below belongs to the unknown
  // name.
  gSeenReports.clear();
  const uint32_t unknown = Text("speed");
  EXPECT_EQ(GetInstanceVariable(instance_, unknown, 0, result()), float{*kParamDefaultA});
  ASSERT_EQ(gSeenReports.size(), 1u);
  EXPECT_EQ(gSeenReports[0].text, Text(kTextVariableUnknown));
  EXPECT_EQ(gSeenReports[0].value1, unknown);
}

TEST_F(InstanceVariablesTest, AttachingSearchesTheContextsTablesInOrder) {
  const uint32_t first = TableWithRows({"volume"});
  const uint32_t second = TableWithRows({"pitch", "distance"});
  gContextTables = {first, second};
  // There is no definition here, so the variable comes from the row alone and starts at the
  // default value.
  AttachRowToSlot(instance_, Text("distance"), 3, result());
  EXPECT_EQ(Result(), 0);
  // The first table has no "distance" row, so the search moves on and the slot records the second
  // set, whose use count goes up by one.
  EXPECT_EQ(SlotTable(3), second);
  EXPECT_EQ(gTableUses[second], 1);
  const uint32_t v = Find("distance");
  ASSERT_NE(v, 0u);
  EXPECT_EQ(GuestRecord<RandomizedParameter>(v)->index, 1) << "one row defines the name";
  EXPECT_EQ(GetBaseValue(v), float{*kParamDefaultA});
  EXPECT_TRUE(gSeenReports.empty());

  const uint32_t missing = Text("speed");
  AttachRowToSlot(instance_, missing, 4, result());
  // Both tables were answered and neither has the row, which makes this an error.
  EXPECT_EQ(Result(), kEngineErrorState);
  ASSERT_EQ(gSeenReports.size(), 1u);
  EXPECT_EQ(gSeenReports[0].text, Text(kTextRowNotFound));
  EXPECT_EQ(gSeenReports[0].value1, missing);
}

TEST_F(InstanceVariablesTest, ATableTheContextDoesNotAnswerEndsTheSearchQuietly) {
  // The 0 at index 1 stops the search before the third table, although that one has the row. The
  // result stays 0 with no report, whereas a search that runs through all its tables without a
  // match is an error.
  gContextTables = {TableWithRows({"volume"}), 0u, TableWithRows({"distance"})};
  AttachRowToSlot(instance_, Text("distance"), 0, result());
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(SlotTable(0), 0u);
  EXPECT_EQ(Instance().variables.count, 0u);
  EXPECT_TRUE(gSeenReports.empty());
}

TEST_F(InstanceVariablesTest, SlotsBeyondTheSetsEightAreRefusedAndTouchNothing) {
  const uint32_t table = TableWithRows({"distance"});
  gContextTables = {table};
  using Operation = std::function<void(uint32_t slot)>;
  // Each operation takes only the slot, so one loop can try all three with slots 8 and 9, six runs
  // in all.
  const std::pair<const char*, Operation> operations[] = {
      {"AttachRowToSlot", [&](uint32_t s) { AttachRowToSlot(instance_, Text("distance"), s, result()); }},
      {"AttachRowToSlotFromTable",
       [&](uint32_t s) { AttachRowToSlotFromTable(instance_, Text("distance"), s, table, result()); }},
      {"DetachSlot", [&](uint32_t s) { DetachSlot(instance_, s, result()); }},
  };
  for (const auto& [name, run] : operations) {
    for (uint32_t slot : {8u, 9u}) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(slot));
      // Cleared for each run so that exactly one report belongs to it.
      gSeenReports.clear();
      run(slot);
      EXPECT_EQ(Result(), kEngineErrorState);
      ASSERT_EQ(gSeenReports.size(), 1u);
      EXPECT_EQ(gSeenReports[0].text, Text(kTextRowSlotOutOfRange));
      EXPECT_EQ(gSeenReports[0].value1, slot);
      // A refused slot must be caught before the table's use is counted or a variable is created,
      // or these two would no longer be zero.
      EXPECT_EQ(gTableUses[table], 0);
      EXPECT_EQ(Instance().variables.count, 0u);
    }
  }
  gSeenReports.clear();
  // Slot 7 is the last valid one. Attaching and then detaching it must bring the use count back to
  // 0.
  AttachRowToSlotFromTable(instance_, Text("distance"), 7, table, result());
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(SlotTable(7), table);
  DetachSlot(instance_, 7, result());
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(SlotTable(7), 0u);
  EXPECT_EQ(gTableUses[table], 0);
  EXPECT_TRUE(gSeenReports.empty());
}

TEST_F(InstanceVariablesTest, AttachingFromOneTableNeedsTheTableAndTheRow) {
  AttachRowToSlotFromTable(instance_, Text("distance"), 0, 0u, result());
  EXPECT_EQ(Result(), kEngineErrorState);
  const uint32_t missing = Text("speed");
  AttachRowToSlotFromTable(instance_, missing, 0, TableWithRows({"distance"}), result());
  EXPECT_EQ(Result(), kEngineErrorState);
  // One report per refusal, in call order: first the null table, then the row that the given table
  // does not have.
  ASSERT_EQ(gSeenReports.size(), 2u);
  EXPECT_EQ(gSeenReports[0].text, Text(kTextRowNoTable));
  EXPECT_EQ(gSeenReports[1].text, Text(kTextRowNotFound));
  EXPECT_EQ(gSeenReports[1].value1, missing);
  EXPECT_EQ(SlotTable(0), 0u);
}

TEST_F(InstanceVariablesTest, DetachingDropsTheSlotsVariableUnlessTheTemplateKnowsIt) {
  Bind();
  TemplateKnowsName("pitch");
  const uint32_t table = TableWithRows({"distance", "pitch"});
  AttachRowToSlotFromTable(instance_, Text("distance"), 2, table, result());
  AttachRowToSlotFromTable(instance_, Text("pitch"), 5, table, result());
  // Uses are counted per filled slot and not per table: one set with rows in slots 2 and 5 counts
  // twice.
  ASSERT_EQ(gTableUses[table], 2);
  ASSERT_EQ(Instance().variables.count, 2u);

  DetachSlot(instance_, 2, result());
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(SlotTable(2), 0u);
  EXPECT_EQ(gTableUses[table], 1);
  EXPECT_EQ(Find("distance"), 0u) << "neither a row nor the template knows it now";
  EXPECT_EQ(Instance().variables.count, 1u);

  const uint32_t pitch = Find("pitch");
  // Removes the known mark by hand, so the 1 read after the detach shows that detaching set it
  // again because the template knows the name.
  SetParameterKnown(pitch, 0u);
  DetachSlot(instance_, 5, result());
  EXPECT_EQ(gTableUses[table], 0);
  EXPECT_EQ(Find("pitch"), pitch) << "the template keeps it";
  // No attached row defines the name any more, so the index falls from 1 to 0 while the variable
  // itself stays.
  EXPECT_EQ(GuestRecord<RandomizedParameter>(pitch)->index, 0);
  EXPECT_EQ(IsParameterKnown(pitch), 1u);

  DetachSlot(instance_, 5, result());
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(gTableUses[table], 0) << "an empty slot has no table to count";
  EXPECT_TRUE(gSeenReports.empty());
}

TEST_F(InstanceVariablesTest, PruningKeepsWhatEachModeKeeps) {
  struct Case {
    uint32_t mode;
    const char* kept;     // of "ap" (active pinned), "a-", "-p", "--"
    uint32_t knownMask;   // bit per kept variable in that order: still known
  };
  // Mode 0 keeps the active variables and clears their known marks; mode 1 keeps active or pinned
  // ones with their marks. Mode 2 drops everything. Modes 3 and 4 both keep all four, but 3 clears
  // the marks and 4 leaves them.
  const Case cases[] = {
      {0, "ap a-", 0b00}, {1, "ap a- -p", 0b111}, {2, "", 0}, {3, "ap a- -p --", 0b0000}, {4, "ap a- -p --", 0b1111},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Starts each round with an empty list, so variables kept by the previous mode cannot be found
    // again.
    Instance().variables = EngineList{};
    const char* const names[] = {"ap", "a-", "-p", "--"};
    // The second argument, the index, makes a variable active when it is 1; the third pins it. The
    // four calls cover every combination.
    Variable(names[0], 1, 1);
    Variable(names[1], 1, 0);
    Variable(names[2], 0, 1);
    Variable(names[3], 0, 0);
    PruneInstanceVariables(instance_, c.mode);
    std::string kept;
    uint32_t known = 0;
    uint32_t bit = 0;
    // Looks the names up in the order of the array, because the list itself runs the other way.
    for (const char* name : names) {
      const uint32_t v = Find(name);
      if (v == 0u) continue;
      kept += kept.empty() ? std::string(name) : " " + std::string(name);
      // The bit moves on only for a variable that was found, so the mask has no gaps: in mode 1
      // the three kept ones fill bits 0 to 2, giving 0b111.
      known |= IsParameterKnown(v) << bit++;
    }
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(known, c.knownMask);
  }
}

}  // namespace
}  // namespace korvend::soundengine::test
