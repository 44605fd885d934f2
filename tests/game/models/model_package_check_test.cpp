// Files placed so that they end where committed memory ends, after a run of
// guard bytes: a read past the file faults, and the check must leave the
// file and the guard as they were.

#include "game/models/model_package_check.h"
#include "generated/default/guest_pointer.h"
#include "tests/support/guarded_block.h"
#include "tools/model_package_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace korvend::models {
namespace {

using Bytes = std::vector<uint8_t>;
using tools::ModelDamage;

// The region ends at 0x6D600000 + 0x80000 = 0x6D680000. Files are placed against that end, so a
// package has to fit into the 0x80000 bytes together with its guard.
constexpr uint32_t kRegion = 0x6D600000;
constexpr uint32_t kRegionSize = 0x80000;

class ModelPackageCheckTest : public testing::Test {
 protected:
  // Committed once for the suite; the tests share the region and place their files in it one after
  // the other.
  static void SetUpTestSuite() { test::CommitGuardedRegion(kRegion, kRegionSize, "model package check block"); }

  // Places the bytes, runs the check and then compares guard and file with what was written. The
  // expectations do not stop the function, so the caller still gets the result to judge when one
  // of them fails.
  static ModelCheckResult Check(const Bytes& bytes) {
    const uint32_t block = test::PlaceGuarded(kRegion + kRegionSize, bytes);
    ModelCheckResult result = CheckModelPackage(block, static_cast<uint32_t>(bytes.size()));
    EXPECT_TRUE(test::GuardIntact(block));
    EXPECT_TRUE(test::BlockUnchanged(block, bytes)) << "the check changes nothing";
    return result;
  }
};

TEST_F(ModelPackageCheckTest, TheDemoFileAndEmptyFormsPass) {
  EXPECT_TRUE(Check(tools::BuildModelPackage(tools::DemoModelPackage()).bytes).Passed());
  EXPECT_TRUE(Check(Bytes{0, 0, 0, 0}).Passed()) << "an empty table";
  EXPECT_TRUE(Check(tools::BuildModelPackage({tools::StageModelSpec{}}).bytes).Passed()) << "three empty groups";
}

TEST_F(ModelPackageCheckTest, EachBrokenRuleIsRefusedWithItsReason) {
  struct Case {
    ModelDamage damage;
    ModelCheck check;
    int32_t model;
  };
  // The last column is the model that the result blames. It is -1 while the table itself is at
  // fault, and 1 for kHeaderTwice, where the second model arrives at a header already taken.
  const Case cases[] = {
      {ModelDamage::kTableUnended, ModelCheck::kModelTable, -1},
      {ModelDamage::kHeaderOutside, ModelCheck::kRecordBounds, 0},
      {ModelDamage::kHeaderMisaligned, ModelCheck::kRecordAlignment, 0},
      {ModelDamage::kHeaderTwice, ModelCheck::kReachedTwice, 1},
      {ModelDamage::kSiblingCycle, ModelCheck::kReachedTwice, 0},
      {ModelDamage::kNameUnterminated, ModelCheck::kName, 0},
      {ModelDamage::kTooDeep, ModelCheck::kDepth, 0},
      {ModelDamage::kNodeCountWrong, ModelCheck::kNodeCount, 0},
      {ModelDamage::kKeysMissing, ModelCheck::kKeys, 0},
      {ModelDamage::kKeysOutside, ModelCheck::kRecordBounds, 0},
      {ModelDamage::kAttachmentsUnended, ModelCheck::kRecordBounds, 1},
      {ModelDamage::kFrameNotLeaf, ModelCheck::kFrameSequence, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(tools::ModelDamageName(c.damage));
    const ModelCheckResult result = Check(tools::BuildDamagedModelPackage(c.damage));
    EXPECT_EQ(result.check, c.check) << ModelCheckName(result.check) << ": " << result.detail;
    EXPECT_EQ(result.model, c.model);
    // The reason has to come with a text, not only with a code.
    EXPECT_FALSE(result.detail.empty());
  }
}

TEST_F(ModelPackageCheckTest, AFrameSequenceNeedsFrameCountLeafChildren) {
  tools::StageNodeSpec sequence;
  // This flag is what makes the node a sequence and brings in the rule on its children; the last
  // step of the test clears it.
  sequence.flags = 0x02000000;
  sequence.frame_count = 3;
  sequence.children.resize(2);
  tools::StageModelSpec model;
  model.groups[0].roots.push_back(sequence);
  EXPECT_EQ(Check(tools::BuildModelPackage({model}).bytes).check, ModelCheck::kFrameSequence) << "two of three frames";
  // The model holds its own copy of the node, so the edits go through the model; changing the
  // local variable would have no effect.
  model.groups[0].roots[0].children.resize(3);
  EXPECT_TRUE(Check(tools::BuildModelPackage({model}).bytes).Passed());
  // The frame count stays at 3, yet one child that has a child itself now passes: number and leaf
  // rule bind only while the flag is set.
  model.groups[0].roots[0].flags = 0;
  model.groups[0].roots[0].children.resize(1);
  model.groups[0].roots[0].children[0].children.resize(1);
  EXPECT_TRUE(Check(tools::BuildModelPackage({model}).bytes).Passed()) << "no divisor: no sequence";
}

TEST_F(ModelPackageCheckTest, TracksWithoutKeysAndOddChannelsPass) {
  tools::StageNodeSpec node;
  // Channel 31 has a single key and channel 2 has none; both are legal. They hang in group 2, so
  // the check has to accept them in the last group too.
  node.tracks = {{31, {{0.0f, 1.0f}}}, {2, {}}};
  tools::StageModelSpec model;
  model.groups[2].roots.push_back(node);
  EXPECT_TRUE(Check(tools::BuildModelPackage({model}).bytes).Passed());
}

TEST_F(ModelPackageCheckTest, NoBlockIsRefused) {
  EXPECT_EQ(CheckModelPackage(0, 16).check, ModelCheck::kNoBlock);
  // The end, 0xFFFFFFF0 + 32, does not fit into 32 bits and would wrap to 0x10, so a plain
  // comparison of end and start would mislead. The function is called directly because Check would
  // place a real block.
  EXPECT_EQ(CheckModelPackage(0xFFFFFFF0, 32).check, ModelCheck::kNoBlock);
}

}  // namespace
}  // namespace korvend::models
