// The save storage task's screen layer as it reaches the draw layers: the
// whole view darkened just under the panel, and the notice's text in the
// box between the panel frame's two corner points, kept 16 units off the
// box's top and bottom edges while it fits on one line.

#include "tests/game/draw/draw_layer_fixture.h"
#include "tests/game/ui/ui_elements_fixture.h"

#include "game/core/localized_text.h"
#include "game/draw/draw_item.h"
#include "game/draw/draw_layers.h"
#include "game/scene/scene_object.h"
#include "game/services/save/save_storage_machine.h"
#include "game/services/save/save_storage_task.h"
#include "game/ui/image_constants_ui.h"
#include "game/ui/ui_panel.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"

#include <string>
#include <vector>

namespace korvend::ui::test {
namespace {

using draw::test::LayerEntries;

constexpr int32_t kDarkeningLayer = 16;  // panel depth 17 - 1
constexpr int32_t kTextLayer = 18;       // panel depth 17 + 1
constexpr int32_t kSavingText = 308;

class SaveNoticeDrawTest : public UiElementsFixture {
 protected:
  void SetUp() override {
    UiElementsFixture::SetUp();
    services::ConstructSaveStorageTask();
    services::SaveStorageTask& task = *services::gSaveStorageTask;
    task.panel_depth = services::kSaveStoragePanelDepth;
    task.minimum_time_flag = 0;  // a save: the saving text
    const UiPanelPtr panel = Panel();
    UiPanelInit(panel);
    UiPanelOpen(panel, 0, 0);
    for (int i = 0; i < 100 && UiPanelIsOpen(panel) == 0u; ++i) UiPanelUpdate(panel);
  }
  void TearDown() override {
    services::DestroySaveStorageTask();
    UiElementsFixture::TearDown();
  }
  static UiPanelPtr Panel() {
    return UiPanelPtr(GuestPtrTo(&services::gSaveStorageTask->progress_panel[0]).address());
  }
  static void Draw() { services::DrawSaveStorageTask(services::gSaveStorageTask.address()); }
};

TEST_F(SaveNoticeDrawTest, TheViewDarkensUnderThePanelAndTheTextSitsInTheBoxBetweenItsCorners) {
  ASSERT_EQ(UiPanelIsOpen(Panel()), 1u);
  // The frame's corner points, as the panel draw places them.
  scene::DrawSceneObject(PanelFrame(Panel()));
  GuestStackScratch points(6 * sizeof(be_f32));
  ASSERT_EQ(UiPanelGetPoint(Panel(), GuestPtr<be_f32>(points.address()), kUpperLeftPart.address()), 1u);
  ASSERT_EQ(UiPanelGetPoint(Panel(), GuestPtr<be_f32>(points.address() + 12), kLowerRightPart.address()), 1u);
  const float left = points.as<be_f32>()[0];
  const float top = points.as<be_f32>()[1];

  // The saving text on one line, then the same text broken into two.
  const uint32_t text = core::GetLocalizedText(kSavingText);
  ASSERT_NE(text, 0u);
  const std::string saving(ReadGuestString(text));
  const size_t space = saving.find(' ');
  ASSERT_NE(space, std::string::npos);
  struct Case {
    const char* name;
    char break_with;
    float first_line_top;
  } const cases[] = {
      {"one line: 16 units in from the top", ' ', top + 16.0f},
      {"two lines: the box as the points give it", '\n', top},
  };
  for (const Case& c : cases) {
    draw::ResetDrawLayers();
    GuestRecord<char>(text)[space] = c.break_with;
    Draw();
    const std::vector<GuestPtr<draw::DrawLayerEntry>> dark = LayerEntries(kDarkeningLayer);
    ASSERT_EQ(dark.size(), 1u) << c.name;
    const draw::DrawItem& fill = dark[0]->item;
    EXPECT_EQ(uint32_t{fill.colour}, 0xC0000000u) << c.name;
    EXPECT_EQ(float{fill.scale[0]}, 1280.0f) << c.name << ": the whole view";
    EXPECT_EQ(float{fill.scale[1]}, 720.0f) << c.name;
    const std::vector<GuestPtr<draw::DrawLayerEntry>> glyphs = LayerEntries(kTextLayer);
    ASSERT_FALSE(glyphs.empty()) << c.name << ": the notice's text";
    EXPECT_EQ(float{glyphs[0]->item.position[0]}, left) << c.name;
    EXPECT_EQ(float{glyphs[0]->item.position[1]}, c.first_line_top) << c.name;
    std::string drawn = saving;
    drawn[space] = c.break_with;
    EXPECT_EQ(LastDrawnText(), drawn) << c.name;
  }
  GuestRecord<char>(text)[space] = ' ';
}

TEST_F(SaveNoticeDrawTest, AClosedPanelDarkensTheViewWithoutText) {
  UiPanelReset(Panel());
  draw::ResetDrawLayers();
  Draw();
  EXPECT_EQ(LayerEntries(kDarkeningLayer).size(), 1u);
  EXPECT_TRUE(LayerEntries(kTextLayer).empty());
}

}  // namespace
}  // namespace korvend::ui::test
