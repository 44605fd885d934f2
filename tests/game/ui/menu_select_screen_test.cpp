// The entry selection screen frame by frame over the demo's loading-screen
// model: a single-choice confirm, a level-2 cancel, the draw only while
// the loading screen's task lives, and the cursor marker on the chosen
// entry's marker.

#include "tests/game/ui/ui_elements_fixture.h"

#include "game/draw/draw_layers.h"
#include "game/flow/gswt_work.h"
#include "game/ui/image_constants_menu_select.h"
#include "game/ui/menu_result_screen.h"
#include "game/ui/menu_select_screen.h"
#include "platform/crt/exit_handlers.h"
#include "tests/game/draw/draw_layer_fixture.h"
#include "tools/scene_package_writer.h"

namespace korvend::ui::test {
namespace {

using core::PadA;
using core::PadB;

// Adds to the base fixture the demo scene for bank 5, the constructed selection screen and an
// all-zero result record. A test that wants another entry or more progress writes it before
// Open().
class MenuSelectScreenTest : public UiElementsFixture {
 protected:
  void SetUp() override {
    UiElementsFixture::SetUp();
    banks_.Install(5, tools::DemoSceneBanks()[5].second);
    InitMenuSelectScreenRow();
    std::memset(static_cast<void*>(gMenuResult.get()), 0, sizeof(MenuResultRecord));
  }
  void TearDown() override {
    // The exit handlers run while the base fixture's set-up is still standing, so they have to
    // come before its own teardown.
    crt::RunExitHandlers();
    UiElementsFixture::TearDown();
  }
  static MenuSelectScreenPtr Screen() { return MenuSelectScreenPtr(gMenuSelectScreen.address()); }
  static scene::SceneHandlePtr Handle(size_t offset) { return MenuSelectHandle(Screen(), offset); }
  static void Pump(int frames = 1) {
    for (int i = 0; i < frames; ++i) core::UpdateServices();
  }
  // A press lasts exactly one update: it is set before the pump and released after it, so later
  // pumps see no button.
  static void Frame(uint32_t pressed) {
    Press(0, pressed);
    Pump();
    Release(0);
  }
  static void Open() {
    OpenMenuScreenService();
    // Two updates must be enough for level 1 to have its model. The check below stops Open() if
    // the model has no nodes, but the calling test still continues.
    Pump(2);
    ASSERT_EQ(Nodes(Handle(offsetof(MenuSelectScreen, level_one))) > 0, true);
  }
  static bool TextPanelListed() { return core::IsServiceListed(MenuSelectText(Screen()).address()); }
  static void StartLoadingScreenTask() { ASSERT_TRUE(tasks::CreateTaggedTask(flow::kGswtTag, 0, 5)); }
};

// With the zeroed record entry 0 is chosen and has a single number, so the confirm goes straight
// to the showing state and skips the number state.
TEST_F(MenuSelectScreenTest, ASingleChoiceConfirmEndsWithoutTheSecondLevel) {
  Open();
  Frame(PadA);
  EXPECT_EQ(gMenuResult->state, kMenuResultShowing) << "entry 0 has one number";
  // Each frame until the screen ends is checked, so a level-2 model or text panel that appears
  // only briefly still fails. The limit of 60 keeps a stuck screen from looping forever; the busy
  // check after the loop then reports it.
  for (int i = 0; i < 60 && core::IsServiceBusy(gMenuSelectScreen.address()); ++i) {
    EXPECT_EQ(Nodes(Handle(offsetof(MenuSelectScreen, level_two))), 0) << "frame " << i;
    EXPECT_FALSE(TextPanelListed());
    Pump();
  }
  EXPECT_FALSE(core::IsServiceBusy(gMenuSelectScreen.address())) << "done once level 1 has left";
  EXPECT_EQ(MenuResultScreenBusy(), 0u);
  EXPECT_EQ(GetMenuResultPrimary(), 0);
}

TEST_F(MenuSelectScreenTest, ALevelTwoCancelHidesTheNumberAndLoopsLevelOneAgain) {
  gMenuResult->primary = 9;
  // Bit 9 of the first progress word belongs with primary 9. With both set, the confirm below
  // leads to the number state; with the zeroed record of the previous test it leads to showing.
  gMenuResult->progress[0] = 1u << 9;
  Open();
  const scene::SceneHandlePtr number = Handle(offsetof(MenuSelectScreen, number));
  EXPECT_TRUE(AllHidden(number));
  Frame(PadA);
  ASSERT_EQ(gMenuResult->state, kMenuResultNumber);
  EXPECT_GT(Nodes(Handle(offsetof(MenuSelectScreen, level_two))), 0) << "level 2 got its model";
  EXPECT_EQ(HiddenNodes(number), 0);
  EXPECT_EQ(StartLabel(number), "num0_s");
  EXPECT_TRUE(TextPanelListed());
  EXPECT_EQ(Text(MenuSelectText(Screen())->text), Text(core::GetLocalizedText(kMenuSelectNumberText)));

  // The cancel takes effect within this one update: the state is back at choosing, the number is
  // hidden and level 1 has its returning animation with the loop queued behind it.
  Frame(PadB);
  EXPECT_EQ(gMenuResult->state, kMenuResultChoosing);
  EXPECT_TRUE(AllHidden(number));
  const scene::SceneHandlePtr level_one = Handle(offsetof(MenuSelectScreen, level_one));
  EXPECT_EQ(StartLabel(level_one), "in_s") << "the returning pair";
  ASSERT_TRUE((*level_one)->queued_start_label);
  EXPECT_EQ(Text((*level_one)->queued_start_label->name), "loop_s") << "then the loop";
  // The text panel needs some updates to leave the service list, hence the wait. The screen itself
  // stays busy, because a cancel at level 2 goes back one level and does not close it.
  Pump(20);
  EXPECT_FALSE(TextPanelListed()) << "stopped until the next level-1 confirm";
  EXPECT_TRUE(core::IsServiceBusy(gMenuSelectScreen.address()));
}

TEST_F(MenuSelectScreenTest, NothingIsDrawnWhileTheLoadingScreenTaskIsAbsent) {
  Open();
  // The queue is emptied just before the draw, so the count comes from this call alone. No update
  // runs between the two draws, which leaves the loading screen's task as the only difference
  // between them.
  draw::ResetDrawLayers();
  MenuSelectScreenDraw(Screen());
  EXPECT_EQ(draw::test::QueuedCount(), 0u);
  StartLoadingScreenTask();
  MenuSelectScreenDraw(Screen());
  EXPECT_GT(draw::test::QueuedCount(), 0u);
}

// Entry 1's marker, which the cursor marker must stand on.
void ExpectTheCursorOnEntryOnesMarker(scene::SceneHandlePtr number, scene::SceneHandlePtr cursor_handle) {
  // The lookup takes a guest address, so the name is first copied into guest stack memory. Its six
  // characters and the terminator fit the 8 bytes.
  GuestStackScratch name(8);
  WriteGuestString(name.address(), "p_mk01", 8);
  const uint32_t part = scene::FindSceneObjectPart(number, name.address());
  ASSERT_NE(part, 0u) << "entry 1's marker";
  const scene::SceneObject& cursor = **cursor_handle;
  // The part's address is read as an array of big-endian floats, and only its first two values are
  // compared with the cursor's position. The assert above has already returned if the part was not
  // found, so address 0 is not read.
  EXPECT_EQ(cursor.position[0].get(), GuestPtr<be_f32>(part).get()[0].get());
  EXPECT_EQ(cursor.position[1].get(), GuestPtr<be_f32>(part).get()[1].get());
}

TEST_F(MenuSelectScreenTest, TheCursorMarkerSitsOnTheChosenEntrysMarker) {
  // Without this task the draw queues nothing, and the cursor test depends on the draw.
  StartLoadingScreenTask();
  gMenuResult->primary = 9;
  gMenuResult->progress[0] = 1u << 9;
  Open();
  Frame(PadA);  // level 2: the number display shows, and with it the markers
  ASSERT_EQ(gMenuResult->state, kMenuResultNumber);
  // Today's stage-event table has entry 0's markers only.
  gMenuResult->primary = 0;
  // Updates and draws alternate because the draw places the markers that the cursor has to follow.
  // Marker names count from 1 while primary counts from 0, so primary 0 must match "p_mk01".
  for (int i = 0; i < 3; ++i) {
    Pump();
    MenuSelectScreenDraw(Screen());
  }
  ExpectTheCursorOnEntryOnesMarker(Handle(offsetof(MenuSelectScreen, number)),
                                   Handle(offsetof(MenuSelectScreen, cursor)));
}

// At level 1 the number display's nodes are hidden, yet its draw still
// places the markers, so the cursor marker stands on the chosen entry's.
TEST_F(MenuSelectScreenTest, AtLevelOneTheCursorMarkerSitsOnTheChosenEntrysMarkerToo) {
  StartLoadingScreenTask();
  Open();
  ASSERT_EQ(gMenuResult->state, kMenuResultChoosing);
  // The same alternation as at level 2, but with the record still all zero, so primary is 0 and
  // the expected marker is again the first.
  for (int i = 0; i < 3; ++i) {
    Pump();
    MenuSelectScreenDraw(Screen());
  }
  EXPECT_TRUE(AllHidden(Handle(offsetof(MenuSelectScreen, number))));
  ExpectTheCursorOnEntryOnesMarker(Handle(offsetof(MenuSelectScreen, number)),
                                   Handle(offsetof(MenuSelectScreen, cursor)));
}

}  // namespace
}  // namespace korvend::ui::test
