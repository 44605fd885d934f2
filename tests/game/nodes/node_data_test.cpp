// The node data file: the writer's file checked and converted in place, each
// damaged form refused by its rule with the image left as it was and an
// empty layout, the stage table's ends, and the request's initialiser row.

#include "node_fixture.h"

#include "game/data/load_request.h"
#include "game/nodes/node_data_check.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/stage_script_entry.h"
#include "tools/demo_stage_one_nodes.h"
#include "platform/crt/exit_handlers.h"

#include <bit>
#include <cstring>
#include <utility>
#include <vector>

namespace korvend::nodes::test {
namespace {

// Builds node data files, hands them to the load completion as the loader would, and reads the
// image back through guest addresses. Deliver joins the steps: it places the bytes, fills the
// shared load request, runs the completion and returns the block address, to which the
// expectations add file offsets. A good file leaves gNodeData naming that block; a refused one
// leaves it at 0 with the bytes untouched.
class NodeDataTest : public NodeFixture {
 protected:
  // The loader's completion for a file of these bytes.
  uint32_t Deliver(const std::vector<uint8_t>& bytes) {
    const uint32_t block = Place(bytes);
    data::LoadRequest& request = data::LoadRequestAt(NodeLoadRequest.address());
    // The completion is passed the block and the ready word's address but no size, so state, size
    // and data must stand in the request before the call.
    request.state = data::kLoadDataReady;
    request.size = static_cast<uint32_t>(bytes.size());
    request.data = block;
    *gNodeDataReady = 0;
    EXPECT_EQ(OnTask7NodeDataLoaded(block, gNodeDataReady.address()), 0u);
    // Drops the block's address and size from the request, so a second Deliver in the same test
    // starts from a fresh one.
    request = data::LoadRequest{};
    data::InitLoadRequest(NodeLoadRequest.address());
    return block;
  }
  static const StageScriptEntry& Stage(int32_t stage) { return *GuestRecord<StageScriptEntry>(GetStageScriptEntry(stage)); }
};

TEST_F(NodeDataTest, TheWritersFileConvertsOnceWithSharedScriptsAndZeroOffsetsKept) {
  tools::NodeDataSpec spec = tools::DemoNodeData();
  spec.scripts[0].records.push_back({0x2, 45, {}});  // no descriptor array
  spec.stage_scripts[2] = 0;                          // sharing stage 0's script
  const uint32_t block = Deliver(tools::BuildNodeData(spec).bytes);
  EXPECT_EQ(IsNodeDataLoaded(), 1);
  ASSERT_EQ(*gNodeData, block);
  const NodeDataHeader& header = *GuestRecord<NodeDataHeader>(block);
  EXPECT_EQ(header.word_0, 1u);
  // Built again from the same spec to learn the offsets inside the file. This relies on two builds
  // of one spec having the same layout.
  const tools::BuiltNodeData built = tools::BuildNodeData(spec);
  EXPECT_EQ(header.stage_table, block + built.table);
  EXPECT_EQ(Stage(0).script, block + built.scripts[0]);
  EXPECT_EQ(Stage(2).script, Stage(0).script) << "both stages relocated to the one script";
  EXPECT_EQ(Stage(2).word_0, 2u);
  EXPECT_EQ(Stage(1).script, block + built.scripts.at(1)) << "stage 1's own script";
  // Offset 0 means no script and must not be relocated: adding the block to it would give the
  // header's address, which looks like a valid script.
  EXPECT_EQ(Stage(3).script, 0u) << "a stage without a script keeps 0";
  // The written records by their thresholds (the ones after 0 are unique).
  const std::vector<tools::NodeRecordSpec>& written = spec.scripts[0].records;
  // Gives the index of the first written record with this threshold, which is also its index in
  // the image. An unknown threshold gives written.size(), the end marker's slot, so the read stays
  // inside the script.
  const auto at = [&](int32_t threshold) {
    size_t r = 0;
    while (r < written.size() && written[r].threshold != threshold) ++r;
    return r;
  };
  const StageScriptRecord* records = GuestRecord<StageScriptRecord>(Stage(0).script);
  // Stages 0 and 2 both lead to this record, so a script converted once per stage would show wrong
  // flags here.
  EXPECT_EQ(records[0].flags, 0x1u) << "converted once, not back";
  EXPECT_EQ(records[at(17)].threshold, 17);
  EXPECT_EQ(records[at(45)].descriptors, 0u);
  EXPECT_EQ(records[written.size()].flags, kNodeDataEnd);
  const NodeDescriptor& first = *GuestRecord<NodeDescriptor>(records[0].descriptors);
  EXPECT_EQ(first.flags, 0x801u);
  EXPECT_EQ(float{first.position[2]}, 300.0f);
  EXPECT_EQ(first.sprite_anim, -1);
  EXPECT_EQ(first.events, 0u) << "no event list";
  EXPECT_EQ(GuestRecord<NodeDescriptor>(records[0].descriptors)[1].start_delay, 30);
  EXPECT_EQ(first.kind, 9);
  const NodeDescriptor& trigger = *GuestRecord<NodeDescriptor>(records[at(100)].descriptors);
  ASSERT_NE(trigger.events, 0u);
  const NodeEvent* events = GuestRecord<NodeEvent>(trigger.events);
  EXPECT_EQ(events[0].type, 14);
  EXPECT_EQ(events[0].parameter, 0x80000u);
  EXPECT_EQ(events[1].type, 15);
  EXPECT_EQ(events[2].type, static_cast<int32_t>(kNodeDataEnd));
  const NodeDescriptor& flier = GuestRecord<NodeDescriptor>(records[at(40)].descriptors)[1];
  EXPECT_EQ(float{GuestRecord<NodeEvent>(flier.events)[1].time}, 60.0f);
  // Stage 1's triggers name the followed-target and target-group keys.
  const StageScriptRecord& stage_one_first = *GuestRecord<StageScriptRecord>(Stage(1).script);
  const NodeDescriptor* stage_one = GuestRecord<NodeDescriptor>(stage_one_first.descriptors);
  for (int32_t t = 0; t < 2; ++t) {
    ASSERT_NE(stage_one[t].events, 0u) << "trigger " << t;
    EXPECT_EQ(stage_one[t].kind, 0);
    EXPECT_EQ(GuestRecord<NodeEvent>(stage_one[t].events)[0].type, 14);
  }
  EXPECT_EQ(GuestRecord<NodeEvent>(stage_one[0].events)[0].parameter, tools::kStageOneFollowedTargetKey);
  EXPECT_EQ(GuestRecord<NodeEvent>(stage_one[1].events)[0].parameter, tools::kStageOneTargetGroupKey);
}

TEST_F(NodeDataTest, ATableOfOnlyItsEndMarkerConvertsTheHeaderAlone) {
  const std::vector<uint8_t> bytes = tools::BuildNodeData({}).bytes;
  const uint32_t block = Deliver(bytes);
  EXPECT_EQ(GuestRecord<NodeDataHeader>(block)->stage_table, block + 12);
  // The table starts at offset 12, right behind the header, so its end marker must hold the same
  // bytes before and after conversion.
  EXPECT_EQ(std::memcmp(GuestRecord<uint8_t>(block) + 12, bytes.data() + 12, bytes.size() - 12), 0);
  EXPECT_EQ(GetStageScriptEntry(0), 0u);
}

TEST_F(NodeDataTest, TheTableIsReadByClampedStageAndEndsWhereTheFileEndsIt) {
  tools::NodeDataSpec spec = tools::DemoNodeData();
  Deliver(tools::BuildNodeData(spec).bytes);
  EXPECT_EQ(GetStageScriptEntry(-1), GetStageScriptEntry(0));
  EXPECT_EQ(GetStageScriptEntry(40), GetStageScriptEntry(37));
  // Without this, the comparison above would also pass if both lookups gave 0.
  EXPECT_NE(GetStageScriptEntry(37), 0u);
  // Two stages put the end marker at index 2. Stage 40 is clamped to 37 first, and the lookup must
  // still stop at the marker instead of reading 35 entries beyond it.
  spec.stage_scripts.resize(2);
  Deliver(tools::BuildNodeData(spec).bytes);
  EXPECT_NE(GetStageScriptEntry(1), 0u);
  EXPECT_EQ(GetStageScriptEntry(2), 0u) << "at the table's end marker";
  EXPECT_EQ(GetStageScriptEntry(40), 0u) << "stage 37 lies past it";
}

TEST_F(NodeDataTest, EachDamagedFileIsRefusedByItsRuleAndLeftAsItWas) {
  // Each row names the one rule that must report the damage, so reordering the checks can change a
  // result. Stages may share a script, as the first test does, but a descriptor array reached
  // twice is refused.
  const std::pair<tools::NodeDataDamage, NodeDataCheck> cases[] = {
      {tools::NodeDataDamage::kHeaderShort, NodeDataCheck::kHeader},
      {tools::NodeDataDamage::kTableOutside, NodeDataCheck::kTableOffset},
      {tools::NodeDataDamage::kTableMisaligned, NodeDataCheck::kTableOffset},
      {tools::NodeDataDamage::kTableUnended, NodeDataCheck::kTableEnd},
      {tools::NodeDataDamage::kScriptMisaligned, NodeDataCheck::kBlockAlignment},
      {tools::NodeDataDamage::kScriptOutside, NodeDataCheck::kBlockBounds},
      {tools::NodeDataDamage::kScriptInsideBlock, NodeDataCheck::kReachedTwice},
      {tools::NodeDataDamage::kRecordsUnended, NodeDataCheck::kBlockEnd},
      {tools::NodeDataDamage::kDescriptorsOutside, NodeDataCheck::kBlockBounds},
      {tools::NodeDataDamage::kDescriptorsShared, NodeDataCheck::kReachedTwice},
      {tools::NodeDataDamage::kEventsMisaligned, NodeDataCheck::kBlockAlignment},
      {tools::NodeDataDamage::kEventsUnended, NodeDataCheck::kBlockEnd},
  };
  for (const auto& [damage, rule] : cases) {
    SCOPED_TRACE(tools::NodeDataDamageName(damage));
    const std::vector<uint8_t> bytes = tools::BuildDamagedNodeData(damage);
    const uint32_t block = Place(bytes);
    const NodeDataCheckResult result = CheckNodeDataFile(block, static_cast<uint32_t>(bytes.size()));
    EXPECT_EQ(result.check, rule) << NodeDataCheckName(result.check) << ": " << result.detail;
    EXPECT_FALSE(result.detail.empty());
    const uint32_t delivered = Deliver(bytes);
    EXPECT_EQ(std::memcmp(GuestRecord<uint8_t>(delivered), bytes.data(), bytes.size()), 0) << "left unconverted";
    EXPECT_EQ(*gNodeData, 0u) << "an empty layout";
    EXPECT_EQ(GetStageScriptEntry(0), 0u);
    EXPECT_EQ(IsNodeDataLoaded(), 1) << "the boot goes on";
  }
  // The undamaged demo file goes through the same direct call; a rule drawn too tight would refuse
  // it here.
  EXPECT_TRUE(CheckNodeDataFile(Place(tools::BuildNodeData(tools::DemoNodeData()).bytes),
                                static_cast<uint32_t>(tools::BuildNodeData(tools::DemoNodeData()).bytes.size()))
                  .Passed());
  EXPECT_EQ(CheckNodeDataFile(0, 16).check, NodeDataCheck::kNoBlock);
}

TEST_F(NodeDataTest, TheInitialiserRowConstructsTheRequestAndItsStubReleasesIt) {
  data::LoadRequest& request = data::LoadRequestAt(NodeLoadRequest.address());
  // With each word at 0x5A5A5A5A, the 4 in heap and the 0 in callbacks[0] can come only from the
  // constructor.
  std::memset(static_cast<void*>(&request), 0x5A, sizeof(request));
  ConstructNodeLoadRequestRow();
  EXPECT_EQ(request.state, static_cast<uint32_t>(data::kLoadIdle));
  EXPECT_EQ(request.heap, 4u);
  EXPECT_EQ(request.callbacks[0], 0u);
  // Construction already left the request idle, so it is moved to complete here; otherwise an idle
  // state after the exit handlers would prove nothing.
  request.state = data::kLoadComplete;
  crt::RunExitHandlers();
  EXPECT_EQ(request.state, static_cast<uint32_t>(data::kLoadIdle)) << "the stub released it";
  EXPECT_EQ(GuestAddressOf<&ConstructNodeLoadRequestRow>(), kNodeLoadRequestRow);
  EXPECT_EQ(GuestAddressOf<&ReleaseNodeLoadRequestStub>(), kNodeLoadRequestExitStub);
}

}  // namespace
}  // namespace korvend::nodes::test
