/*
 * Builds one small sound bank in memory, loads it in place into a table set made by hand, and asks
 * the query functions about it. The fixture loads the bank before each test and unloads it after.
 * Queries write a status word through the address that Result() gives, which Status() reads back:
 * 0 for an answer, -1 for a failure. Some failures also leave a report in gSeenReports, so the
 * tests check both the status and whether a report came, and clear the list between steps that
 * count reports.
 */
#include "soundengine/sounds/table_set_queries.h"

#include "soundengine/sounds/table_row_constants.h"
#include "soundengine/sounds/table_set.h"
#include "soundengine/sounds/table_set_query_texts.h"
#include "tests/soundengine/table_fixture.h"
#include "tools/sound_bank_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace korvend::soundengine::test {
namespace {

using tools::SoundTemplateSpec;

// The kind stays at its default, which GetTemplateKind reads back as 0 for a leaf; the body of a
// leaf is the name of its wave.
SoundTemplateSpec Leaf(const std::string& name, const std::string& wave) {
  SoundTemplateSpec t;
  t.name = name;
  t.body = wave;
  return t;
}

// For kind 1 the body holds child template names, each ended by a newline, and the mode decides
// how the leaf counts of the children combine.
SoundTemplateSpec List(const std::string& name, uint8_t mode, const std::string& children) {
  SoundTemplateSpec t;
  t.name = name;
  t.kind = 1;
  t.child_mode = mode;
  t.body = children;
  return t;
}

std::string Repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

// Templates counting 1, 2 and 3 leaves under parents of every mode, a list
// without children, one naming an unknown child, one listing itself, and
// variable lines; two waves, two definitions and one curve set.
tools::SoundBankSpec QueryBank() {
  tools::SoundBankSpec bank;
  // The alt keys 7 and 8 differ from the row numbers 0 and 1, so a getter that mixes up key and
  // row cannot pass.
  bank.definitions = {{"tone", 7, "one", "extra", 6}, {"flagged", 8, "parent0", "", 7}};
  SoundTemplateSpec one = Leaf("one", "tone");
  one.value_a = -3;
  one.value_b = 250;
  // Two lines share the name a, so a collector that adds each name once finds one name here, not
  // two.
  one.variables = "a:1\na:2";
  SoundTemplateSpec two = List("two", 0, "one\none\n");
  two.variables = "b:1";
  bank.templates = {one,
                    two,
                    List("three", 0, "one\none\none\n"),
                    List("parent0", 0, "one\ntwo\nthree\n"),
                    List("parent1", 1, "one\ntwo\nthree\n"),
                    List("parent2", 2, "one\ntwo\nthree\n"),
                    List("parent3", 3, "one\ntwo\nthree\n"),
                    List("empty0", 0, ""),
                    List("empty1", 1, ""),
                    List("empty2", 2, ""),
                    List("ghostly", 0, "ghost\n"),
                    List("loop", 0, "loop\n"),
                    List("wide", 0, Repeated("one\n", 1100)),
                    Leaf("silent", "nowave")};
  // The wave shares its name with the definition "tone", yet leaf "one" reaches it through its
  // body text. No wave is called "nowave", which leaves "silent" unresolved.
  bank.waves = {{"tone", {1, 2, 3, 4}, 5, 2, 0, 44100, 6615}};
  // The ids of the three curves are 0, 4 and 0, so a count by id gives 2 for id 0, 1 for id 4 and
  // 0 for any other.
  bank.curve_sets = {{"distance", "distance_fade", 0,
                      {{0, 1.0f, 0.0f, 1.0f, 0.0f, {{0, 0}, {65535, 65535}}},
                       {4, 1.0f, 0.0f, 1.0f, 0.0f, {{0, 0}, {65535, 65535}}},
                       {0, 1.0f, 0.0f, 1.0f, 0.0f, {{0, 0}, {65535, 65535}}}}}};
  return bank;
}

// Holds the set, the status word and an array of four name slots in guest memory, because the
// queries take guest addresses, not host pointers.
class TableSetQueryTest : public TableTest {
 protected:
  TableSetQueryTest() : set_room_(sizeof(SoundTableSet)), result_room_(4), names_room_(4 * kVariableNameSlotBytes) {
    set_ = set_room_.address();
    SoundTableSet& s = *GuestRecord<SoundTableSet>(set_);
    // The set does not come from CreateSoundTableSet, so its fields are reset here before the
    // interface and the allocator are filled in; the load needs a set in this state.
    s = SoundTableSet{};
    s.table_class = kSoundTableSetInterface.address();
    s.allocator = heap_;
    const std::vector<uint8_t> image = tools::WriteSoundBank(QueryBank());
    // An in-place load borrows the placed image instead of copying it, so the image must stay
    // where it is until the destructor unloads it.
    LoadInPlace(set_, Place(image), static_cast<uint32_t>(image.size()), Result());
    EXPECT_EQ(Status(), 0);
    // Drops whatever the load reported, so each test counts the reports of its own queries.
    gSeenReports.clear();
  }
  // The destructor body runs before the members are destroyed, so the set and the status word
  // still exist during the unload.
  ~TableSetQueryTest() override { UnloadInPlace(set_, Result()); }

  uint32_t Result() const { return result_room_.address(); }
  int32_t Status() const { return *GuestRecord<be_i32>(result_room_.address()); }
  // Gives -1 for an unknown name and writes the shared status word. Nested as an argument it runs
  // before the outer query, which then has the last word on Status().
  int32_t Row(const char* name) { return FindTemplateRow(set_, Key(name), Result()); }
  uint32_t Names() const { return names_room_.address(); }
  std::string NameSlot(uint32_t i) const { return GuestRecord<const char>(Names() + i * kVariableNameSlotBytes); }
  // Counts reports whose text matches exactly, whatever their values are.
  size_t Reports(const GuestGlobalBase& text) {
    const std::vector<std::string> texts = ReportTexts();
    return static_cast<size_t>(std::count(texts.begin(), texts.end(), Text(text)));
  }

  GuestStackScratch set_room_;
  GuestStackScratch result_room_;
  GuestStackScratch names_room_;
  uint32_t set_ = 0;
};

TEST_F(TableSetQueryTest, DefinitionGettersReadTheRowAndFlagBitZeroOnly) {
  EXPECT_EQ(HostText(GetDefinitionTemplateName(set_, Key("tone"), Result())), "one");
  EXPECT_EQ(HostText(GetDefinitionExtraText(set_, Key("tone"), Result())), "extra");
  EXPECT_EQ(GetDefinitionAltKey(set_, Key("tone"), Result()), 7u);
  EXPECT_EQ(GetDefinitionFlag(set_, Key("tone"), Result()), 0u);  // flags 6
  EXPECT_EQ(GetDefinitionFlagByAltKey(set_, 8, Result()), 1u);    // flags 7
  EXPECT_EQ(HostText(GetDefinitionNameByAltKey(set_, 8, Result())), "flagged");
  EXPECT_EQ(GetDefinitionAltKeyAt(set_, 1, Result()), 8u);
  EXPECT_EQ(Status(), 0);
  // An unknown alt key fails through the status alone, while a row number past the end is also
  // reported. With rows 0 and 1 in the bank, row 2 is the first one outside.
  EXPECT_EQ(GetDefinitionExtraTextByAltKey(set_, 99, Result()), 0u);
  EXPECT_EQ(Status(), -1);
  EXPECT_EQ(GetDefinitionNameAt(set_, 2, Result()), 0u);
  EXPECT_EQ(Status(), -1);
  EXPECT_EQ(ReportTexts(), std::vector<std::string>{Text(kTextDefinitionRowOutside)});
}

TEST_F(TableSetQueryTest, TemplateRowsKindsValuesAndDefinitionsTemplates) {
  const int32_t one = Row("one");
  ASSERT_GE(one, 0);
  // The definition "tone" names template "one", so going through the definition must end at the
  // same row as the direct lookup.
  EXPECT_EQ(FindTemplateRowOfDefinition(set_, Key("tone"), Result()), one);
  EXPECT_EQ(GetTemplateKind(set_, one, Result()), 0u);
  EXPECT_EQ(GetTemplateKind(set_, Row("two"), Result()), 1u);
  EXPECT_EQ(GetTemplateValueA(set_, one, Result()), -3.0f);
  EXPECT_EQ(GetTemplateValueB(set_, one, Result()), 250.0f);
  EXPECT_EQ(Status(), 0);
  EXPECT_EQ(Row("nothing"), -1);
  EXPECT_EQ(Status(), -1);
  EXPECT_EQ(FindTemplateRowOfDefinition(set_, Key("nothing"), Result()), -1);
  EXPECT_EQ(Status(), -1);
  // A failed value query returns the constant kFloatDefaultA, so the caller must read the status
  // to tell a fallback from a stored value. The bank has 14 templates, which puts row 999 far
  // outside.
  EXPECT_EQ(GetTemplateValueA(set_, 999, Result()), float{*kFloatDefaultA});
  EXPECT_EQ(Status(), -1);
  EXPECT_TRUE(ReportTexts().empty());
}

TEST_F(TableSetQueryTest, ChildrenCountNameAndFailWithOneReport) {
  const int32_t three = Row("three");
  EXPECT_EQ(GetTemplateChildCount(set_, three, Result()), 3u);
  EXPECT_EQ(GetTemplateChildCount(set_, Row("empty0"), Result()), 0u);
  EXPECT_EQ(HostText(GetTemplateChildName(set_, three, 2, Result())), "one");
  EXPECT_EQ(Status(), 0);
  EXPECT_EQ(GetTemplateChildName(set_, three, 3, Result()), 0u);
  EXPECT_EQ(Status(), -1);
  ASSERT_EQ(gSeenReports.size(), 1u);
  EXPECT_EQ(gSeenReports[0].text, Text(kTextNoChildLine));
  EXPECT_EQ(gSeenReports[0].value1, static_cast<uint32_t>(three));
  EXPECT_EQ(gSeenReports[0].value2, 3u);
  gSeenReports.clear();
  EXPECT_EQ(GetTemplateChildName(set_, Row("ghostly"), 0, Result()), 0u);
  EXPECT_EQ(Status(), -1);
  EXPECT_TRUE(ReportTexts().empty());
}

TEST_F(TableSetQueryTest, LeavesCombineByChildMode) {
  struct Case {
    const char* name;
    uint32_t leaves;
    int32_t status;
  };
  // Mode 0 adds the children up: parent0 gives 1 + 2 + 3 = 6. Modes 1 and 2 give 3 for the same
  // children, and mode 3 is refused. An empty list is a valid 0 with status 0, whereas the unknown
  // child of "ghostly" gives 0 with status -1.
  const Case cases[] = {{"one", 1, 0},     {"three", 3, 0},   {"parent0", 6, 0}, {"parent1", 3, 0},
                        {"parent2", 3, 0}, {"parent3", 0, -1}, {"empty0", 0, 0},  {"empty1", 0, 0},
                        {"empty2", 0, 0},  {"ghostly", 0, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(CountTemplateLeaves(set_, Row(c.name), Result()), c.leaves) << c.name;
    EXPECT_EQ(Status(), c.status) << c.name;
  }
  // "flagged" names parent0, so its count is that template's 6.
  EXPECT_EQ(CountDefinitionLeaves(set_, Key("flagged"), Result()), 6u);
  EXPECT_EQ(CountDefinitionLeaves(set_, Key("nothing"), Result()), 0u);
  EXPECT_EQ(Status(), -1);
}

TEST_F(TableSetQueryTest, SelfListingOrTooWideTemplatesStopWithOneReport) {
  // "loop" lists itself, so the walk would never reach a leaf; the depth limit is what ends it.
  EXPECT_EQ(CountTemplateLeaves(set_, Row("loop"), Result()), 0u);
  EXPECT_EQ(Status(), -1);
  EXPECT_EQ(Reports(kTextTemplatesTooDeep), 1u);
  ASSERT_EQ(gSeenReports.size(), 1u);
  // The second value is one more than the limit, and a single report arrives although the failure
  // passes back up through all the nested levels.
  EXPECT_EQ(gSeenReports[0].value2, kTemplateDepthLimit + 1);
  gSeenReports.clear();
  EXPECT_EQ(CollectTemplateVariableNames(set_, Key("loop"), Names(), 4, 0, Result()), 0u);
  EXPECT_EQ(Status(), -1);
  EXPECT_EQ(Reports(kTextTemplatesTooDeep), 1u);
  gSeenReports.clear();
  // A tree too wide to walk stops the same way.
  EXPECT_EQ(CountTemplateLeaves(set_, Row("wide"), Result()), 0u);
  EXPECT_EQ(Status(), -1);
  // "wide" has 1100 leaves just one level down, so breadth alone ends the walk with the same text
  // as excess depth.
  EXPECT_EQ(Reports(kTextTemplatesTooDeep), 1u);
  // The next query starts a fresh walk.
  EXPECT_EQ(CountTemplateLeaves(set_, Row("parent0"), Result()), 6u);
  EXPECT_EQ(Status(), 0);
}

TEST_F(TableSetQueryTest, WaveOfALeafOnlyAndReportedWhenMissing) {
  GuestStackScratch out(12);
  // This points into the output room itself, so each later check sees what the latest call wrote.
  const be_u32* words = out.as<be_u32>();
  ResolveTemplateWave(set_, Row("one"), out.address(), Result());
  EXPECT_EQ(Status(), 0);
  EXPECT_EQ((std::vector<uint32_t>{words[0], words[1], words[2]}), (std::vector<uint32_t>{2, 44100, 6615}));
  ResolveTemplateWave(set_, Row("two"), out.address(), Result());
  EXPECT_EQ(Status(), -1);
  // A refused list overwrites the three words with zeros, so no values of the earlier wave remain.
  // Having no wave is normal for a list and is not reported; a leaf whose wave is missing is.
  EXPECT_EQ((std::vector<uint32_t>{words[0], words[1], words[2]}), (std::vector<uint32_t>{0, 0, 0}));
  EXPECT_TRUE(ReportTexts().empty());
  ResolveTemplateWave(set_, Row("silent"), out.address(), Result());
  EXPECT_EQ(Status(), -1);
  EXPECT_EQ(Reports(kTextNoTemplateWave), 1u);
}

TEST_F(TableSetQueryTest, VariableNamesAreAddedOnceAcrossTheTree) {
  EXPECT_EQ(CollectTemplateVariableNames(set_, Key("one"), Names(), 4, 0, Result()), 1u);
  EXPECT_EQ(NameSlot(0), "a");
  // The fifth argument is the number of names already in the array. Starting at 1, the search
  // finds "a" in slot 0 and the count stays 1.
  EXPECT_EQ(CollectTemplateVariableNames(set_, Key("one"), Names(), 4, 1, Result()), 1u);
  // The template's own name "b" comes first, then the "a" of its children; "one" is listed twice
  // but adds its name once.
  EXPECT_EQ(CollectTemplateVariableNames(set_, Key("two"), Names(), 4, 0, Result()), 2u);
  EXPECT_EQ(NameSlot(0), "b");
  EXPECT_EQ(NameSlot(1), "a");
  EXPECT_EQ(Status(), 0);
  EXPECT_EQ(CollectDefinitionVariableNames(set_, 0, Names(), 4, Result()), 1u);
  EXPECT_EQ(CollectDefinitionVariableNames(set_, 5, Names(), 4, Result()), 0u);
  EXPECT_EQ(Status(), -1);
}

TEST_F(TableSetQueryTest, FullNameArrayStopsAddingWithOneReport) {
  // The fill pattern makes a write past the permitted slots visible.
  std::memset(GuestRecord<uint8_t>(Names()), 0x55, 4 * kVariableNameSlotBytes);
  // With room for one name, "b" takes slot 0 and "a" is turned away. The two children carry four
  // "a" lines between them, yet one report is expected.
  EXPECT_EQ(CollectTemplateVariableNames(set_, Key("two"), Names(), 1, 0, Result()), 1u);
  EXPECT_EQ(NameSlot(0), "b");
  EXPECT_EQ(GuestRecord<uint8_t>(Names())[kVariableNameSlotBytes], 0x55);
  EXPECT_EQ(Reports(kTextVariableNamesFull), 1u);
  gSeenReports.clear();
  EXPECT_EQ(CollectTemplateVariableNames(set_, Key("two"), Names(), 0, 0, Result()), 0u);
  EXPECT_EQ(GuestRecord<uint8_t>(Names())[kVariableNameSlotBytes], 0x55);
}

TEST_F(TableSetQueryTest, ObjectsByIndexNamesAndCurvesOfAnId) {
  EXPECT_EQ(HostText(GetObjectName(set_, 0, Result())), "distance");
  EXPECT_EQ(HostText(GetObjectSecondName(set_, 0, Result())), "distance_fade");
  EXPECT_EQ(QueryObject(set_, 0, 0, Result()), 2u);
  EXPECT_EQ(QueryObject(set_, 0, 4, Result()), 1u);
  EXPECT_EQ(QueryObject(set_, 0, 9, Result()), 0u);
  EXPECT_EQ(Status(), 0);
  EXPECT_TRUE(ReportTexts().empty());
  EXPECT_EQ(GetObjectName(set_, 1, Result()), 0u);
  EXPECT_EQ(Status(), -1);
  ASSERT_EQ(gSeenReports.size(), 1u);
  EXPECT_EQ(gSeenReports[0].text, Text(kTextObjectIndexOutside));
  EXPECT_EQ(gSeenReports[0].value1, 1u);
}

TEST_F(TableSetQueryTest, TemplateQueriesOnASetWithoutTemplatesReport) {
  SoundTableSet& s = *GuestRecord<SoundTableSet>(set_);
  const uint32_t holder = s.template_table;
  // Takes the template table away while the set stays loaded; the saved address goes back at the
  // end so that the unload in the destructor finds the set as it was.
  s.template_table = 0u;
  EXPECT_EQ(GetTemplateKind(set_, 4, Result()), 0u);
  EXPECT_EQ(Status(), -1);
  EXPECT_EQ(FindTemplateRow(set_, Key("one"), Result()), -1);
  EXPECT_EQ(Status(), -1);
  // Both queries fail, but one report is expected: the row query reports with its row 4, and the
  // lookup by name just returns -1.
  ASSERT_EQ(gSeenReports.size(), 1u);
  EXPECT_EQ(gSeenReports[0].text, Text(kTextNoTemplateTable));
  EXPECT_EQ(gSeenReports[0].value1, 4u);
  s.template_table = holder;
}

}  // namespace
}  // namespace korvend::soundengine::test
