// The stage package rules: which players a rule matches, what a requesting
// and a withholding rule do, and the return of the withheld packages.

#include "tests/game/flow/stage_load_fixture.h"

#include "game/flow/stage_package_rules.h"
#include "game/object_pool/ground/pool_records.h"

#include <algorithm>
#include <vector>

namespace korvend::flow::test {
namespace {

// Each test writes rows of the shared rule table, sets the current player, points `rule_index` at
// a row and applies that one rule. The effect shows in the package slot, as a reference taken or
// an option cleared, and in a bit of the game state numbered after the row. Those withheld bits
// are what `ReturnWithheldStagePackages` later works from, so rules have to be applied before
// anything can be returned. The last test leaves the table as authored and checks its contents.
constexpr int32_t kSlot = 24;
// As a rule's type or variant, this value matches every player.
constexpr int32_t kAny = -1;

struct RuleCase {
  const char* name;
  // 1 requests the package for players who match; 0 withholds it from players who do not.
  uint8_t load;
  int32_t rule_type;
  int32_t rule_variant;
  int32_t player_type;
  int32_t player_variant;
  // 1 only when a package was requested. Withholding also returns 0, so the result alone cannot
  // tell it from a rule that did nothing.
  uint32_t result;
  int32_t references;  // of the rule's slot afterwards
  uint8_t option;      // of the rule's slot afterwards
  bool requested_bit;
  bool withheld_bit;
};

class StagePackageRuleTest : public StageLoadTest {
 protected:
  void SetUp() override {
    StageLoadTest::SetUp();
    // The table is shared by all tests, so a row changed here would otherwise carry over into the
    // next one.
    saved_rules_ = *StagePackageRuleTable;
  }
  void TearDown() override {
    *StagePackageRuleTable = saved_rules_;
    StageLoadTest::TearDown();
  }

  // Replaces the whole row, so nothing of the authored rule at that index remains.
  static void SetRule(int32_t index, uint8_t load, int32_t type, int32_t variant, int32_t slot = kSlot) {
    (*StagePackageRuleTable)[static_cast<size_t>(index)] = StagePackageRule{be_i32{slot}, load, {}, be_i32{type},
                                                                            be_i32{variant}};
  }

 private:
  StagePackageRules saved_rules_{};
};

TEST_F(StagePackageRuleTest, RulesMatchByTypeThenVariantAndRequestOrWithhold) {
  // For example, a withholding rule for type 1 met by a player of type 2 clears the slot's option
  // and sets the withheld bit, but leaves the references at 2. A player of type 1 changes nothing.
  const RuleCase cases[] = {
      {"any player", 1, kAny, kAny, 2, 3, 1, 3, 1, true, false},
      {"type only, matching", 1, 1, kAny, 1, 3, 1, 3, 1, true, false},
      {"type only, other type", 1, 1, kAny, 2, 3, 0, 2, 1, false, false},
      {"variant only, matching", 1, kAny, 2, 0, 2, 1, 3, 1, true, false},
      {"variant matches, type does not", 1, 0, 2, 1, 2, 0, 2, 1, false, false},
      {"type matches, variant does not", 1, 0, 2, 0, 1, 0, 2, 1, false, false},
      {"withheld from others: match keeps it", 0, 1, kAny, 1, 0, 0, 2, 1, false, false},
      {"withheld from others: other type", 0, 1, kAny, 2, 0, 0, 2, 0, false, true},
      {"withheld, any player matches", 0, kAny, kAny, 2, 0, 0, 2, 1, false, false},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case uses the same slot and the same rule index, so what the last case left has to be
    // reset first.
    Package(kSlot).references = kBaseReferences;
    Package(kSlot).option = 1;
    State().requested_package_bits = 0;
    State().withheld_package_bits = 0;
    State().rule_index = 5;
    SetRule(5, c.load, c.rule_type, c.rule_variant);
    SetPlayer(c.player_type, c.player_variant);
    EXPECT_EQ(ApplyStagePackageRule(StatePtr()), c.result);
    EXPECT_EQ(Package(kSlot).references, c.references);
    EXPECT_EQ(Package(kSlot).option, c.option);
    EXPECT_EQ(State().requested_package_bits, c.requested_bit ? 1u << 5 : 0u);
    EXPECT_EQ(State().withheld_package_bits, c.withheld_bit ? 1u << 5 : 0u);
    EXPECT_EQ(State().rule_index, 5) << "the caller moves the index on";
  }
}

TEST_F(StagePackageRuleTest, BitsAccumulateByRuleIndexUpToTheLastRule) {
  SetPlayer(0, 0);
  SetRule(0, 1, kAny, kAny, 3);
  SetRule(14, 1, kAny, kAny, 4);
  SetRule(13, 0, 2, kAny, 36);
  SetRule(1, 0, 2, kAny, 39);
  // The function does not move the index on, so the loop sets it for each rule. Index 14 is the
  // last row.
  for (int32_t index : {0, 1, 13, 14}) {
    State().rule_index = index;
    ApplyStagePackageRule(StatePtr());
  }
  // Rules 0 and 14 give 0x4001. Rules 1 and 13 are for type 2 and the player is type 0, so both
  // withhold, giving 0x2002.
  EXPECT_EQ(State().requested_package_bits, (1u << 0) | (1u << 14));
  EXPECT_EQ(State().withheld_package_bits, (1u << 1) | (1u << 13));
}

TEST_F(StagePackageRuleTest, AnIndexPastTheTableReadsNoRule) {
  // A finished load leaves the index at this value, one past the last row, so the function can
  // meet it and must not read a rule there.
  State().rule_index = kStagePackageRuleCount;
  EXPECT_EQ(ApplyStagePackageRule(StatePtr()), 0u);
  EXPECT_EQ(State().requested_package_bits, 0u);
  EXPECT_EQ(State().withheld_package_bits, 0u);
}

TEST_F(StagePackageRuleTest, WithheldPackagesAreReleasedAndShownAgain) {
  SetPlayer(0, 0);
  SetRule(4, 0, 2, kAny, 36);
  SetRule(6, 0, 2, kAny, 39);
  for (int32_t index : {4, 6}) {
    State().rule_index = index;
    ApplyStagePackageRule(StatePtr());
  }
  ASSERT_EQ(Package(36).option, 0);
  // Raised above the base to show that the return takes off exactly one reference, 3 to 2 here and
  // 2 to 1 for package 36, and does not set a fixed count.
  Package(39).references = 3;
  ReturnWithheldStagePackages(State());
  EXPECT_EQ(Package(36).option, 1);
  EXPECT_EQ(Package(39).option, 1);
  EXPECT_EQ(Package(36).references, kBaseReferences - 1);
  EXPECT_EQ(Package(39).references, 2);
  EXPECT_EQ(Package(42).references, kBaseReferences) << "a rule whose bit is clear is left alone";
}

// The authored table names only packages the demo data holds, and none of
// the stage packages the same load requests afterwards.
TEST_F(StagePackageRuleTest, TheAuthoredRulesNameDemoPackagesOutsideTheStagePackages) {
  const std::vector<int32_t> demo = {3, 4, 5, 10, 15, 20, 21, 22, 24, 31, 36, 39, 41, 42};
  for (const StagePackageRule& rule : *StagePackageRuleTable) {
    EXPECT_NE(std::find(demo.begin(), demo.end(), rule.slot.get()), demo.end()) << rule.slot.get();
    // Row 0 lists stage 0's packages. A slot named by both a rule and the stage would take a
    // reference from each, and the counts could no longer be told apart.
    for (const be_i32& stage_slot : (*object_pool::kPoolLayoutTable)[0].spritePackages) EXPECT_NE(rule.slot, stage_slot);
    if (rule.load == 0) {
      // Withholding clears the slot's option and its return drops a reference, which must not
      // happen to packages the front end still holds.
      for (int32_t held_by_front_end : {5, 10, 15}) EXPECT_NE(rule.slot, held_by_front_end);
    }
  }
}

}  // namespace
}  // namespace korvend::flow::test
