// The six choice markers: their nodes and looks by the leader flag and the
// stage, the looks after a confirmation by the cursor, the decisive marker,
// and task 46's draw of the record's objects by mode.

#include "tests/game/stage_events/stage_event_show_fixture.h"

#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/math/matrix_stack.h"
#include "game/stage_events/branch_prompt.h"
#include "game/stage_events/image_constants_stage_event_show.h"
#include "game/stage_events/ready_banner_show.h"
#include "game/stage_events/stage_event_draw.h"
#include "tools/demo_stage_event_models.h"

#include <array>

namespace korvend::stage_events::test {
namespace {

using korvend::test::SelectedSceneNodeName;

// The tests here never run the whole stage: they set the shared status record by hand, call one
// marker function, and read the resulting objects and labels back. Gtest builds a new fixture for
// each test, but not for the cases inside one.
class ChoiceMarkersTest : public StageEventShowFixture {
 protected:
  // The flag word is assigned, not or-ed, so bits left by an earlier case are dropped. Stage and
  // flags come first because the markers' nodes and looks depend on both.
  static void Create(bool leader, int32_t stage) {
    flow::SetStageNumber(stage);
    S().flags = leader ? StageEventFlag::Leader : 0u;
    CreateChoiceMarkers(Status());
  }
  // Reads through the handle without checking it, so ask only about a marker whose object exists.
  static bool Loops(int32_t k) { return ((*Marker(k))->flags & scene::kSceneObjectLoop) != 0; }
};

TEST_F(ChoiceMarkersTest, NodesAndLooksFollowTheLeaderFlagAndTheStage) {
  struct Case {
    bool leader;
    int32_t stage;
    std::array<const char*, 6> nodes;
    std::array<const char*, 6> labels;
  };
  // Rows two and three differ only in the stage, and only their two out nodes change with it. Row
  // one changes the flag and the stage together.
  const Case cases[] = {
      {false, 0, {"mk_left", "mk_right", "mk_out_a", "mk_out_b", "", "mk_frame"},
       {"b_in_s", "b_in_s", "a_in_s", "a_in_s", "", "a_in_s"}},
      {true, 8, {"mk_left", "mk_right", "mk_out_a8", "mk_out_b8", "mk_lead", "mk_frame_ld"},
       {"a_in_s", "a_in_s", "a_in_s", "a_in_s", "lead_s", "a_in_s"}},
      {true, 15, {"mk_left", "mk_right", "mk_out_a15", "mk_out_b15", "mk_lead", "mk_frame_ld"},
       {"a_in_s", "a_in_s", "a_in_s", "a_in_s", "lead_s", "a_in_s"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    // TearDown serves as the reset between cases. It also runs before the first case and once more
    // from gtest, so it has to tolerate repeated calls with no SetUp between them.
    TearDown();
    Create(c.leader, c.stage);
    for (int32_t k = 0; k < kChoiceMarkerCount; ++k) {
      EXPECT_EQ(SelectedSceneNodeName(Marker(k)), c.nodes[k]) << k;
      EXPECT_EQ(StartLabel(Marker(k)), c.labels[k]) << k;
      if (*Marker(k)) {
        EXPECT_EQ(BoundModel(Marker(k)), kChoiceMarkerModelKey) << k;
        // Marker 4 is the one marker that must not loop when it is created.
        EXPECT_EQ(Loops(k), k != 4) << k;
      }
    }
  }
}

TEST_F(ChoiceMarkersTest, AConfirmationGivesTheChosenLookToTheCursorsSideOnce) {
  struct Case {
    bool leader;
    int32_t cursor;
    std::array<const char*, 4> looks;  // markers 0..3
  };
  // Cursor 0 gives chosen_s to markers 0 and 2, cursor 1 to markers 1 and 3. Of the unchosen pair,
  // the outer marker takes end_s, and the inner one other_s with the leader flag or auto_s without
  // it.
  const Case cases[] = {{true, 0, {"chosen_s", "other_s", "chosen_s", "end_s"}},
                        {true, 1, {"other_s", "chosen_s", "end_s", "chosen_s"}},
                        {false, 1, {"auto_s", "chosen_s", "end_s", "chosen_s"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.leader << " " << c.cursor);
    TearDown();
    Create(c.leader, 0);
    S().cursor = c.cursor;
    // With both cursors equal there is no cursor move in the update, so the changed looks come
    // from the confirmation alone.
    S().previous_cursor = c.cursor;
    S().choice_confirmed = 1;
    AnimateChoiceMarkers(Status());  // the end looks are requested
    AnimateChoiceMarkers(Status());  // and set
    for (int32_t k = 0; k < 4; ++k) {
      EXPECT_EQ(StartLabel(Marker(k)), c.looks[k]) << k;
      EXPECT_FALSE(Loops(k)) << k;
      EXPECT_EQ(S().markers[k].state, 2) << k;
    }
    EXPECT_FALSE(*Marker(4)) << "the leader's marker goes at once";
    EXPECT_EQ(StartLabel(Marker(5)), "end_s");
    // The markers already stand in state 2, so raising the confirmation again must not restart
    // their end looks.
    S().choice_confirmed = 1;
    AnimateChoiceMarkers(Status());
    EXPECT_EQ(StartLabel(Marker(2)), c.looks[2]) << "a second confirmation changes nothing";
    EXPECT_EQ(S().markers[5].state, 2);
  }
}

TEST_F(ChoiceMarkersTest, TheDecisiveMarkerIsTheCursorsForTheLeaderElseMarkerZero) {
  struct Case {
    bool leader;
    int32_t gone;  // the marker whose object is removed, so it counts as done
    uint32_t result;
  };
  // The cursor is 1 in every case. With the leader flag, losing marker 0 gives 0 and losing marker
  // 1 gives 1; without the flag the two answers swap.
  for (const Case c : {Case{false, 0, 1}, Case{true, 0, 0}, Case{true, 1, 1}, Case{false, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << c.leader << " " << c.gone);
    TearDown();
    Create(c.leader, 0);
    S().cursor = 1;
    S().previous_cursor = 1;
    scene::DestroySceneObject(Marker(c.gone));
    EXPECT_EQ(AnimateChoiceMarkers(Status()), c.result);
  }
}

// The draw: the demo pictures the objects queue on their layer, as the
// pictures' texts (a blank banner strip shows as "strip").
class StageEventDrawTest : public StageEventShowFixture {
 protected:
  void SetUp() override {
    StageEventShowFixture::SetUp();
    math::ConstructMatrixStack();
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
    RunStageReady(Status());
    S().banner_state = 1;
    RunStageEventBanner(Status());
    // Assigned before the markers are created, because the expected list includes the leader's own
    // marker.
    S().flags = StageEventFlag::Leader;
    CreateChoiceMarkers(Status());
  }
  static std::vector<std::string> Drawn() {
    draw::ResetDrawLayers();
    StageEventDraw(Status());
    const std::vector<tools::ScreenPicture> pictures = tools::DemoStageEventPictures();
    std::vector<std::string> drawn;
    // Whatever its name suggests, this constant is used here as the index of the layer to read.
    const auto layer = static_cast<int32_t>(*kStagePresentationSpeed);
    const GuestPtr<draw::DrawLayerEntry> sentinel = draw::DrawLayerAt(layer)->head;
    // The entries form a ring that ends at the sentinel. The cap of 64 turns a broken ring into a
    // failed comparison instead of an endless loop.
    for (GuestPtr<draw::DrawLayerEntry> e = sentinel->next; e != sentinel && drawn.size() < 64; e = e->next) {
      // The subtraction is unsigned: an id two above the base gives entry 2, while an id below the
      // base wraps to a huge number, fails the size check and shows as "?".
      const uint32_t entry = (e->item.image_id & 0xFFFFu) - tools::kDemoStageEventImages;
      drawn.push_back(entry < pictures.size() ? (pictures[entry].text.empty() ? "strip" : pictures[entry].text) : "?");
    }
    return drawn;
  }
};

TEST_F(StageEventDrawTest, EachModeDrawsItsObjects) {
  const std::vector<std::string> banner = {"strip", "PLAINS", "NOW ENTERING"};
  const std::vector<std::string> markers = {"ROUTE A", "ROUTE B", "A", "B", "LEAD", "YOUR CHOICE"};
  // Every object draws its nodes from the model's last to its first.
  auto then = [](std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
  };
  struct Case {
    int32_t mode;
    uint32_t flags;
    uint32_t mask;
    std::vector<std::string> drawn;
  };
  // Markers need both Running mode and ChoiceShown; Opening ignores that flag. The last two rows
  // repeat states that would draw something, so their empty lists are due to the mask alone.
  const Case cases[] = {
      {StageEventMode::Ready, 0, 0, then({"READY"}, banner)},
      {StageEventMode::Finished, 0, 0, then({"READY"}, banner)},
      {StageEventMode::Running, StageEventFlag::ChoiceShown, 0, then(markers, banner)},
      {StageEventMode::Running, 0, 0, banner},
      {StageEventMode::Opening, StageEventFlag::ChoiceShown, 0, banner},
      {StageEventMode::Clear, 0, 0, banner},
      {StageEventMode::Ready, 0, 3, {}},
      {StageEventMode::Running, StageEventFlag::ChoiceShown, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.flags << " " << c.mask);
    S().mode = c.mode;
    S().flags = StageEventFlag::Leader | c.flags;
    flow::gGameState->mask_word = c.mask;
    EXPECT_EQ(Drawn(), c.drawn);
  }
}

}  // namespace
}  // namespace korvend::stage_events::test
