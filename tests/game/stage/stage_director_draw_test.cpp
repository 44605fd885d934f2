// The director's caption, chosen from the roster, and its draw by start-up
// state and caption kind, over the demo folder's bank 7 (backdrop, caption
// and figure-show models) and a roster of two entries whose other entry
// carries the flags under test.

#include "tests/game/stage/stage_director_fixture.h"

#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/math/matrix_stack.h"
#include "game/roster/roster_record.h"
#include "game/scene/scene_object.h"
#include "game/stage/scene_layer/image_constants_scene_layer_elements.h"
#include "game/stage/stage_script.h"
#include "tests/support/final_roster.h"
#include "tests/support/installed_scene_banks.h"

#include <string>

namespace korvend::stage::test {
namespace {

// Sets the other roster entry's flags and checks which caption the director chooses, then draws
// each start-up state with each caption kind and counts the items queued. The caption tests begin
// without a roster and make one when needed; it must exist before its flags are set. The draw
// tests build backdrop, figures and caption by hand on separate draw layers, so a count tells
// which kind of object was drawn.
constexpr int32_t kDirectorBank = 7;
// The upper 16 bits of a model id are the bank and the lower ones the model's index, so 0x70002 is
// model 2 of bank 7.
constexpr uint32_t kBackdropModel = 0x70000u;
constexpr uint32_t kCaptionModel = 0x70001u;
constexpr uint32_t kShowModel = 0x70002u;
constexpr int32_t kOtherEntry = 1;

class StageDirectorCaptionTest : public StageDirectorTest {
 protected:
  void SetUp() override {
    StageDirectorTest::SetUp();
    for (const auto& [name, spec] : tools::DemoSceneBanks()) {
      if (name == "scene/scn07.scb") banks_.Install(kDirectorBank, spec);
    }
    // Model indices 0 to 2 are used, so the bank needs at least three.
    ASSERT_GT(scene::gSceneBankModule->slots[kDirectorBank].count.get(), 2);
    *roster::gRosterEntryCount = 0;
    *roster::gRosterReadyCount = 0;
    Start(0);
  }
  void TearDown() override {
    StageDirectorTest::TearDown();
    *roster::gRosterEntryCount = 0;
    *roster::gRosterReadyCount = 0;
  }

  // Task 31 in its final phase with two entries, the local one first.
  static void MakeFinalPhaseRoster() {
    ASSERT_TRUE(korvend::test::StartFinalRoster());
  }
  // Looks up the roster task's work area on each call, so MakeFinalPhaseRoster has to come first.
  static roster::RosterRecord& Roster() {
    return *GuestRecord<roster::RosterRecord>(tasks::FindTaskWorkArea(roster::kRosterTaskId));
  }
  static void SetOtherEntryFlags(uint32_t flags) { Roster().entries[kOtherEntry].flags = flags; }

  static std::string CaptionNode() {
    return korvend::test::SelectedSceneNodeName(GuestPtrTo(&Work().caption));
  }

  korvend::test::InstalledSceneBanks banks_;
};

TEST_F(StageDirectorCaptionTest, TheKindFollowsTheRosterAndNamesTheCaptionsNode) {
  struct Case {
    const char* what;
    uint32_t flags;  // of the other entry
    int32_t kind;
    const char* node;
  };
  // In these cases the gate is tried first: 0x8 opens it unless 0x100 or 0x100000 is set, and then
  // flag 2 gives kind 1, or kind 2 when it is absent or joined by 0x1000. With the gate shut, 0x1
  // gives kind 0 and otherwise kind 3 remains.
  const Case cases[] = {
      {"final phase, nobody waiting to join", 0, 3, "caption_last"},
      {"final phase, the other entry flagged 1", 0x1, 0, ""},
      {"the gate open", 0x8, 2, "caption_press"},
      {"the gate open over flag 1", 0x8 | 0x1, 2, "caption_press"},
      {"the gate open with flag 2", 0x8 | 0x2, 1, "caption_join"},
      {"flag 2 but 0x1000 too", 0x8 | 0x2 | 0x1000, 2, "caption_press"},
      {"the gate shut by 0x100", 0x8 | 0x2 | 0x100, 3, "caption_last"},
      {"the gate shut by 0x100000", 0x8 | 0x100000, 3, "caption_last"},
  };
  UpdateDirectorCaption(Work());
  EXPECT_EQ(Work().caption_kind.get(), 0) << "no roster";
  EXPECT_FALSE(Work().caption);
  MakeFinalPhaseRoster();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Work().caption_kind = -1;  // no kind yet: every case builds its caption afresh
    SetOtherEntryFlags(c.flags);
    UpdateDirectorCaption(Work());
    EXPECT_EQ(Work().caption_kind.get(), c.kind);
    EXPECT_EQ(static_cast<bool>(Work().caption), c.kind != 0) << "a caption exists only for kinds 1..3";
    EXPECT_EQ(CaptionNode(), c.node);
  }
}

TEST_F(StageDirectorCaptionTest, TheCaptionIsRebuiltOnlyWhenItsKindChanges) {
  MakeFinalPhaseRoster();
  SetOtherEntryFlags(0x8);
  UpdateDirectorCaption(Work());
  const uint32_t object = Work().caption.address();
  // Two null captions would also have equal addresses, so the comparison below needs a real one.
  ASSERT_NE(object, 0u);
  const float time = Work().caption->time;
  UpdateDirectorCaption(Work());
  EXPECT_EQ(Work().caption.address(), object) << "the same kind keeps its caption";
  EXPECT_GT(Work().caption->time.get(), time) << "and its animation runs on";
  // Flag 2 moves the kind from 2 to 1. The selected node is checked and not the address, which a
  // new object could share with the old one.
  SetOtherEntryFlags(0x8 | 0x2);
  UpdateDirectorCaption(Work());
  EXPECT_EQ(Work().caption_kind.get(), 1);
  EXPECT_EQ(CaptionNode(), "caption_join");
  SetOtherEntryFlags(0x1);
  UpdateDirectorCaption(Work());
  EXPECT_FALSE(Work().caption) << "kind 0 destroys the caption";
}

class StageDirectorDrawTest : public StageDirectorCaptionTest {
 protected:
  void SetUp() override {
    StageDirectorCaptionTest::SetUp();
    math::ConstructMatrixStack();
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
    StageDirectorWork& work = Work();
    // The create value doubles as the number of the draw layer: the tests truncate it with Layer
    // to find where an object's items were queued.
    scene::CreateSceneObjectFromData(GuestPtrTo(&work.backdrop), kBackdropModel, *kBackdropCreateValue);
    for (int32_t n = 0; n < kFigureCount; ++n) {
      // Node names are numbered from 1, so figure 0 shows node 1.
      scene::CreateSceneObjectWithNode(GuestPtrTo(&work.figures[n]), kShowModel, ShowNodeName(n + 1),
                                       *kFigureCreateValue);
    }
    // The caption object exists whatever caption_kind a test sets, so a missing caption item comes
    // from the draw's own choice.
    scene::CreateSceneObjectFromData(GuestPtrTo(&work.caption), kCaptionModel, *kFadeLevel);
    scene::SelectSceneObjectNode(GuestPtrTo(&work.caption), CaptionNodeName(1));
  }

  // Items queued on a draw layer by one draw of the director.
  struct Drawn {
    uint32_t backdrop;
    uint32_t figures;
    uint32_t caption;
  };
  static Drawn Draw(int32_t state, int32_t kind) {
    Work().startup_state = state;
    Work().caption_kind = kind;
    // Emptied first, because the counts would otherwise include the items of the draw before.
    draw::ResetDrawLayers();
    StageDirectorDraw(WorkPtr());
    return {draw::DrawLayerAt(Layer(*kBackdropCreateValue))->count, draw::DrawLayerAt(Layer(*kFigureCreateValue))->count,
            draw::DrawLayerAt(Layer(*kFadeLevel))->count};
  }
  static int32_t Layer(float value) { return static_cast<int32_t>(value); }
};

TEST_F(StageDirectorDrawTest, EachStateDrawsItsObjectsAndTheCaptionByKind) {
  // Layers that coincided would add their objects' items into one count.
  ASSERT_NE(Layer(*kBackdropCreateValue), Layer(*kFigureCreateValue));
  ASSERT_NE(Layer(*kFigureCreateValue), Layer(*kFadeLevel));
  ASSERT_NE(Layer(*kBackdropCreateValue), Layer(*kFadeLevel));
  // One figure's items, to count the four.
  const Drawn figure_show = Draw(kFigureShow, 0);
  draw::ResetDrawLayers();
  // The director's counts are already copied, so the layers can be reset and one figure drawn
  // alone for comparison.
  scene::DrawSceneObject(GuestPtrTo(&Work().figures[0]));
  const uint32_t one_figure = draw::DrawLayerAt(Layer(*kFigureCreateValue))->count;
  ASSERT_GT(one_figure, 0u);
  EXPECT_EQ(figure_show.figures, kFigureCount * one_figure) << "the four figures";

  for (int32_t state = kSceneLayerShow; state <= kDisplayShow; ++state) {
    for (int32_t kind = 0; kind <= 3; ++kind) {
      SCOPED_TRACE(testing::Message() << "state " << state << ", caption kind " << kind);
      const Drawn drawn = Draw(state, kind);
      EXPECT_EQ(drawn.backdrop != 0u, state == kDemoStage);
      EXPECT_EQ(drawn.figures != 0u, state == kFigureShow);
      // Kind 0 satisfies neither half, so it queues no caption even though the object exists.
      const bool caption = ((kind == 1 || kind == 2) && state != kSceneLayerShow) || (kind == 3 && state == kDemoStage);
      EXPECT_EQ(drawn.caption != 0u, caption);
    }
  }
}

}  // namespace
}  // namespace korvend::stage::test
