// The walks of a converted model's group tree: the root group and the number
// of node descriptions below a group, group nodes included.

#include "game/data/scene_package_records.h"
#include "game/scene/scene_bank.h"
#include "game/scene/scene_package_check.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"
#include "tools/scene_package_writer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::scene::test {
namespace {

using tools::MakeNode;
using tools::NodeListSpec;
using tools::SceneModelSpec;

constexpr uint8_t kGroup = data::kModelNodeGroup;

class SceneModelTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void TearDown() override {
    // Frees the block of the last model a test built; a test that frees it earlier has to set the
    // field to 0, or it would be freed twice.
    if (block_ != 0) xapi::XPhysicalFree(block_);
  }

  // The one model of a package converted where it lies in guest memory.
  uint32_t Model(const SceneModelSpec& model) {
    const tools::ScenePackageSpec spec{{model}};
    // The package is built once just for its size: the converted form holds guest addresses, so
    // the block must exist before the bytes that go into it can be made.
    const uint32_t size = static_cast<uint32_t>(tools::BuildScenePackage(spec).bytes.size());
    // Overwrites the field, so a caller building several models must free the block between calls.
    block_ = xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
    const std::vector<uint8_t> bytes = tools::BuildConvertedScenePackage(spec, block_);
    std::memcpy(GuestRecord<uint8_t>(block_), bytes.data(), bytes.size());
    // A converted package begins with its table of model addresses, and the first word is the only
    // model's.
    return GuestRecord<be_u32>(block_)[0];
  }

  uint32_t block_ = 0;
};

// Each node counts once, and a group node adds its children to itself. The last case has "g0" and
// "d" at the root, "c" and "g1" under "g0", and "a" and "b" under "g1", which makes 6. The second
// adds "g", "a" and "b" to a start of 10 and gets 13.
TEST_F(SceneModelTest, CountModelNodesCountsEveryDescriptionOfTheTree) {
  struct Case {
    const char* name;
    std::vector<NodeListSpec> lists;  // the last is the root
    int32_t start;
    int32_t expected;
  };
  const std::vector<Case> cases = {
      {"group node with an empty child list", {{{}}, {{MakeNode("g", kGroup, 0)}}}, 0, 1},
      {"start count added", {{{MakeNode("a")}}, {{MakeNode("g", kGroup, 0), MakeNode("b")}}}, 10, 13},
      {"two levels below the root",
       {{{MakeNode("a"), MakeNode("b")}},
        {{MakeNode("c"), MakeNode("g1", kGroup, 0)}},
        {{MakeNode("g0", kGroup, 1), MakeNode("d")}}},
       0,
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneModelSpec spec;
    spec.lists = c.lists;
    uint32_t model = Model(spec);
    EXPECT_EQ(CountModelNodes(GetModelRootGroup(model), c.start), c.expected);
    xapi::XPhysicalFree(block_);
    block_ = 0;
  }
  // No group adds nothing, so the start count comes back as it is.
  EXPECT_EQ(CountModelNodes(0, 4), 4);
}

TEST_F(SceneModelTest, TheRootGroupIsTheLastOfTheModelsGroups) {
  SceneModelSpec spec;
  spec.lists = {{{MakeNode("a")}}, {{MakeNode("b")}}, {{MakeNode("g", kGroup, 1), MakeNode("c")}}};
  uint32_t model = Model(spec);
  const data::SceneModel& record = *GuestRecord<data::SceneModel>(model);
  uint32_t root = GetModelRootGroup(model);
  // Two group records of 8 bytes precede the third, hence 16.
  EXPECT_EQ(root, record.groups + 16);
  // The two nodes "g" and "c" confirm that this is the list given last, as the other two lists
  // hold one node each.
  EXPECT_EQ(GuestRecord<data::ModelGroup>(root)->node_count, 2);
  EXPECT_EQ(GetModelRootGroup(0), 0u);
}

// With a group count of 0 the last group would lie before the array, so the empty model has to be
// caught and answer 0.
TEST_F(SceneModelTest, AModelWithoutGroupsHasNoRoot) {
  uint32_t model = Model(SceneModelSpec{});
  EXPECT_EQ(GuestRecord<data::SceneModel>(model)->group_count, 0);
  EXPECT_EQ(GetModelRootGroup(model), 0u);
}

// The demo data's banks are what the running program loads at start; a bank
// the check refuses would leave its callers without models.
TEST_F(SceneModelTest, EveryDemoBankPassesTheCheckWithTheModelsItsCallersName) {
  const std::vector<std::pair<std::string, tools::ScenePackageSpec>> banks = tools::DemoSceneBanks();
  // Stops the test if the number differs, since the fixed positions read at the end, up to 8, need
  // that many banks.
  ASSERT_EQ(banks.size(), 11u);
  for (const auto& [name, spec] : banks) {
    SCOPED_TRACE(name);
    // The check is given the file form, not the converted one the other tests use.
    const std::vector<uint8_t> bytes = tools::BuildScenePackage(spec).bytes;
    block_ = xapi::XPhysicalAlloc(static_cast<uint32_t>(bytes.size()), 0, 0, 0x20000404);
    std::memcpy(GuestRecord<uint8_t>(block_), bytes.data(), bytes.size());
    PackageCheckResult check = CheckScenePackage(block_, static_cast<uint32_t>(bytes.size()));
    EXPECT_TRUE(check.Passed()) << PackageCheckName(check.check) << ": " << check.detail;
    xapi::XPhysicalFree(block_);
    block_ = 0;
  }
  EXPECT_EQ(banks[3].second.models.size(), 4u);
  EXPECT_EQ(banks[5].second.models.size(), 2u);
  EXPECT_EQ(banks[6].second.models.size(), 3u) << "the name entry's two and the ranking rows' figure";
  EXPECT_EQ(banks[8].second.models.size(), 2u);
}

}  // namespace
}  // namespace korvend::scene::test
