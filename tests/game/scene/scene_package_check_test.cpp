// Packages placed so that they end where committed memory ends, after a run
// of guard bytes: a read past the block faults, and the check must leave the
// block and the guard as they were.

#include "game/data/scene_package_relocation.h"
#include "game/scene/scene_package_check.h"
#include "generated/default/guest_pointer.h"
#include "tests/support/guarded_block.h"
#include "tools/scene_package_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace korvend::scene {
namespace {

using Bytes = std::vector<uint8_t>;
using tools::ScenePackageDamage;

// The region ends at 0x6D400000 + 0x80000 = 0x6D480000, and packages are placed against that end.
// A 4-byte block therefore starts at 0x6D47FFFC.
constexpr uint32_t kRegion = 0x6D400000;
constexpr uint32_t kRegionSize = 0x80000;

// All tests place their packages in the same region, so a block address is good only until the
// next Place.
class ScenePackageCheckTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { test::CommitGuardedRegion(kRegion, kRegionSize, "scene package check block"); }

  static uint32_t Place(const Bytes& bytes) { return test::PlaceGuarded(kRegion + kRegionSize, bytes); }
  // Looks at both sides of the rule: the guard bytes before the block and the block's own bytes,
  // compared with the copy it was placed from.
  static bool Unchanged(uint32_t block, const Bytes& bytes) {
    return test::GuardIntact(block) && test::BlockUnchanged(block, bytes);
  }

  // Places the bytes, runs the check and confirms that it only read them. This holds for refused
  // packages as well as accepted ones.
  static PackageCheckResult Check(const Bytes& bytes) {
    uint32_t block = Place(bytes);
    PackageCheckResult result = CheckScenePackage(block, static_cast<uint32_t>(bytes.size()));
    EXPECT_TRUE(Unchanged(block, bytes));
    return result;
  }
};

// Each row breaks a package in one way and names the check that must catch it. The model is the
// index of the faulty one, or -1 where the refusal concerns the model list or count and no single
// model.
TEST_F(ScenePackageCheckTest, EachHostilePackageIsRefusedByItsOwnCheck) {
  struct Row {
    ScenePackageDamage damage;
    PackageCheck check;
    int32_t model;
  };
  using enum ScenePackageDamage;
  const Row rows[] = {
      {kListUnterminated, PackageCheck::kModelList, -1},
      {kTooManyModels, PackageCheck::kModelCount, -1},
      {kModelPastEnd, PackageCheck::kRecordBounds, 1},
      {kModelUnaligned, PackageCheck::kRecordAlignment, 1},
      {kTableCountWraps, PackageCheck::kRecordBounds, 0},
      {kCurveValuesWrap, PackageCheck::kCurveValues, 0},
      {kCurveWithoutValues, PackageCheck::kCurveValues, 0},
      {kSharedCurveValues, PackageCheck::kReachedTwice, 0},
      {kNodeInTwoLists, PackageCheck::kReachedTwice, 0},
      {kValueOnStoredBytes, PackageCheck::kReachedTwice, 0},
      {kNameUnterminated, PackageCheck::kName, 1},
      {kNameOnConvertedBytes, PackageCheck::kNameOverlap, 0},
      {kGroupChildOffTable, PackageCheck::kGroupChild, 0},
      {kMeshChildOffTable, PackageCheck::kMeshChild, 0},
      {kLinkOffNode, PackageCheck::kNodeLink, 0},
      {kChildListTwice, PackageCheck::kChildTree, 0},
      {kRootAsChild, PackageCheck::kChildTree, 0},
      {kListTooDeep, PackageCheck::kDepth, 0},
      {kLinkCycle, PackageCheck::kLinkChain, 0},
      {kLinkChainTooLong, PackageCheck::kLinkChain, 0},
  };
  // Ties the table to the list of damage kinds: a kind added there without a row here fails at
  // once.
  ASSERT_EQ(std::size(rows), tools::kAllScenePackageDamage.size());
  for (const Row& row : rows) {
    SCOPED_TRACE(tools::ScenePackageDamageName(row.damage));
    PackageCheckResult result = Check(tools::BuildDamagedScenePackage(row.damage));
    // Comparing names instead of enum values makes a failure readable. The std::string on one side
    // ensures that the text is compared, not a pointer.
    EXPECT_EQ(PackageCheckName(result.check), std::string(PackageCheckName(row.check))) << result.detail;
    EXPECT_EQ(result.model, row.model);
    EXPECT_FALSE(result.detail.empty());
  }
}

TEST_F(ScenePackageCheckTest, SoundPackagesPassAndConvert) {
  // Starts from a full model and empties one node name and one mesh frame name, so both remain
  // acceptable to the check.
  tools::ScenePackageSpec names_at_zero{{tools::MakeFullSceneModel("z")}};
  names_at_zero.models[0].lists[1].nodes[0].name.clear();
  names_at_zero.models[0].meshes[0].frames[0].name.clear();
  struct Case {
    const char* what;
    tools::ScenePackageSpec spec;
  };
  // The two cases of 64 hold the accepted side of the depth and chain limits; kListTooDeep and
  // kLinkChainTooLong cover the refused side.
  const Case cases[] = {
      {"no models", {}},
      {"two full models", {{tools::MakeFullSceneModel("a"), tools::MakeFullSceneModel("b")}}},
      {"names at offset 0", names_at_zero},
      {"lists 64 deep", {{tools::MakeNestedSceneModel(64)}}},
      {"a chain of 64 linked nodes", {{tools::MakeLinkedSceneModel(64)}}},
      {"an empty model", {{tools::SceneModelSpec{}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes file = tools::BuildScenePackage(c.spec).bytes;
    // Placed by hand instead of through Check, because the block itself is needed again for the
    // conversion.
    uint32_t block = Place(file);
    PackageCheckResult result = CheckScenePackage(block, static_cast<uint32_t>(file.size()));
    EXPECT_TRUE(result.Passed()) << PackageCheckName(result.check) << ": " << result.detail;
    // The conversion works on the block in place, so it must follow the check. It answers the
    // number of models, for example 0 for the empty package and 2 for the pair.
    EXPECT_EQ(data::RelocateScenePackage(block), c.spec.models.size());
  }
}

// The game refuses a bank file the check refuses, and the loader halts on a
// missing one: every demo bank must pass.
TEST_F(ScenePackageCheckTest, EveryDemoBankPasses) {
  auto banks = tools::DemoSceneBanks();
  // Pins the number of banks, so the loop can't pass by running over an empty or shortened list.
  EXPECT_EQ(banks.size(), 11u);
  for (const auto& [name, spec] : banks) {
    SCOPED_TRACE(name);
    Bytes file = tools::BuildScenePackage(spec).bytes;
    PackageCheckResult result = Check(file);
    EXPECT_TRUE(result.Passed()) << PackageCheckName(result.check) << ": " << result.detail;
  }
}

// Here the block and size are passed directly, as these cases need pairs that don't describe a
// placed package.
TEST_F(ScenePackageCheckTest, BlocksThatHoldNoPackage) {
  Bytes list_only = {0, 0, 0, 0};
  uint32_t block = Place(list_only);
  struct Case {
    const char* what;
    uint32_t block;
    uint32_t size;
    PackageCheck check;
  };
  // The second case ends at 0xFFFFFF00 + 0x200 = 0x100000100, which wraps to 0x100 in 32 bits, so
  // a plain 32-bit sum would look small. The last has 3 bytes left before committed memory ends,
  // and reading a whole word there would run one byte past it.
  const Case cases[] = {
      {"no block", 0, 64, PackageCheck::kNoBlock},
      {"past the end of guest memory", 0xFFFFFF00, 0x200, PackageCheck::kNoBlock},
      {"no bytes", block, 0, PackageCheck::kModelList},
      {"shorter than a word", block + 1, 3, PackageCheck::kModelList},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CheckScenePackage(c.block, c.size).check, c.check);
  }
  // One look at the end is enough, since no case places a new block.
  EXPECT_TRUE(Unchanged(block, list_only));
}

}  // namespace
}  // namespace korvend::scene
