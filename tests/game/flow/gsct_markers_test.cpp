// The decision screen's key-3 marker board over the demo model: it lights
// its markers along the stage events' progress rows and brings the centre to
// its final animation once every row was reached.

#include "tests/game/flow/gsct_fixture.h"

#include "game/figures/activities/activity_marker_setup.h"
#include "game/figures/activities/keyed_activity_records.h"
#include "game/stage_events/stage_event_status.h"
#include "tools/scene_package_writer.h"

#include <vector>

namespace korvend::flow::test {
namespace {

TEST_F(GsctTest, TheDecisionScreensBoardLightsItsMarkersAlongTheStageEventRows) {
  korvend::test::InstalledSceneBanks demo;
  demo.Install(kDecisionBank, tools::DemoSceneBanks()[kDecisionBank].second);
  stage_events::ResetStageEventStatus();
  stage_events::StageProgressBlock& block = stage_events::gStageEventStatus->progress;
  block.completed = 2;  // rows 0..2 of stage 0, as the demo sequence leaves them
  for (int row = 0; row < 3; ++row) block.rows[static_cast<size_t>(row)] = {0, 0x81};
  Start();
  const uint32_t entry = figures::FindTask47Entry(static_cast<int32_t>(kGsctTask47Key));
  ASSERT_NE(entry, 0u);
  const figures::ActivityBody& board = GuestRecord<figures::Task47Entry>(entry)->body;
  EXPECT_EQ(board.record_count.get(), 3);
  std::vector<int32_t> lit;
  for (int32_t k = 0; k < figures::kActivityMarkerCount; ++k) {
    if (board.markers[k].lit.get() != 0) lit.push_back(k);
  }
  EXPECT_EQ(lit, (std::vector<int32_t>{0, 20, 21})) << "the stage-0 chain, lit at once in the first frame";
  EXPECT_EQ(board.centre_state.get(), 1) << "every row reached in the first frame";
  Frames(1);
  EXPECT_EQ(board.centre_state.get(), 2);
  EXPECT_EQ(korvend::test::SelectedSceneNodeName(figures::CentreHandle(figures::ActivityBodyOf(entry))), "act_ctr");
  EXPECT_EQ(Text(board.centre.get()->start_label->name), "fin_s");
}

}  // namespace
}  // namespace korvend::flow::test
