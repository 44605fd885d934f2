// The options composite: its state machine over its five screens, the
// hand-over to application mode 14 and back after 'OPCR', its finish step,
// its row before main and its destructors.

#include "tests/game/ui/options_fixture.h"

#include "game/app_modes/app_mode_record.h"
#include "game/settings/user_settings_io.h"
#include "game/ui/cinematic_task.h"
#include "generated/default/function_table.h"
#include "tests/support/content_task_frames.h"

namespace korvend::ui::test {
namespace {

// Drives the composite mostly by writing its state word and calling its run step directly, so each
// transition can be checked without playing through the screens before it.
class OptionsCompositeTest : public OptionsFixture {
 protected:
  static void StopScreens() {
    const uint32_t screens[] = {CompositeMenu(Composite()).address(), CompositePages(Composite()).address(),
                                CompositePresets(Composite()).address(), CompositeSettings(Composite()).address(),
                                CompositeSaveLoad(Composite()).address()};
    // Stopping is not immediate, so twelve updates follow. Without them a screen started by one
    // case could still be listed in the next, and would hold the composite in its state or satisfy
    // a check by accident.
    for (uint32_t screen : screens) core::StopService(screen);
    Pump(12);
  }
};

TEST_F(OptionsCompositeTest, TheMenuItemsStartTheirScreensAndCancelEnds) {
  struct Case {
    const char* name;
    int32_t cursor;
    uint8_t confirmed;
    uint32_t done;
    int32_t next;
    uint32_t started;  // the screen the item started, or 0
  };
  // The confirmed flag is tested before the cursor counts: cursor 2 unconfirmed ends the
  // composite, while cursor 2 confirmed opens the settings. Confirmed cursors outside 0 to 4, here
  // -1 and 5, also end it. Item 4 starts no screen and goes on to wait for the application mode.
  const Case cases[] = {
      {"cancelled", 2, 0, 1, kOptionsInMenu, 0},
      {"a negative cursor", -1, 1, 1, kOptionsInMenu, 0},
      {"item 0: the pages", 0, 1, 0, kOptionsInPages, CompositePages(Composite()).address()},
      {"item 1: the presets", 1, 1, 0, kOptionsInPresets, CompositePresets(Composite()).address()},
      {"item 2: the settings", 2, 1, 0, kOptionsInSettings, CompositeSettings(Composite()).address()},
      {"item 3: save and load", 3, 1, 0, kOptionsInSaveLoad, CompositeSaveLoad(Composite()).address()},
      {"item 4: the scene", 4, 1, 0, kOptionsAwaitMode, 0},
      {"item 5", 5, 1, 1, kOptionsInMenu, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StopScreens();
    // The menu service is stopped at this point, so the run step sees a finished menu and acts on
    // the cursor and flag written here.
    Composite()->state = kOptionsInMenu;
    Composite()->menu.screen.vertical_cursor = c.cursor;
    Composite()->menu.screen.confirmed = c.confirmed;
    EXPECT_EQ(OptionsCompositeRun(Composite()), c.done);
    EXPECT_EQ(Composite()->state, c.next);
    if (c.started) {
      EXPECT_TRUE(Listed(c.started));
    }
  }
  StopScreens();
  // Opening resets what the last case left behind: the cursor goes from 5 back to 0 and the state
  // to the menu's start. The next run starts the menu, and the one after it stays put because the
  // menu is now busy.
  EXPECT_EQ(OptionsCompositeOpen(Composite()), 1u);
  EXPECT_EQ(Composite()->state, kOptionsStartMenu);
  EXPECT_EQ(Composite()->menu.screen.vertical_cursor, 0);
  EXPECT_EQ(OptionsCompositeRun(Composite()), 0u);
  EXPECT_EQ(Composite()->state, kOptionsInMenu);
  EXPECT_TRUE(Listed(CompositeMenu(Composite()).address()));
  EXPECT_EQ(OptionsCompositeRun(Composite()), 0u) << "the menu is still busy";
  EXPECT_EQ(Composite()->state, kOptionsInMenu);
}

TEST_F(OptionsCompositeTest, PresetsAndSettingsWaitForIdleContentAndSaveLoadReturnsAtOnce) {
  struct Case {
    int32_t state;
    int32_t next;
  };
  // With all screens stopped, each state sees its screen as finished. Pages and save/load go
  // straight back to the menu, while presets and settings pass through the content wait first.
  for (const Case& c : {Case{kOptionsInPages, kOptionsStartMenu}, Case{kOptionsInPresets, kOptionsAwaitContent},
                        Case{kOptionsInSettings, kOptionsAwaitContent}, Case{kOptionsInSaveLoad, kOptionsStartMenu}}) {
    StopScreens();
    Composite()->state = c.state;
    EXPECT_EQ(OptionsCompositeRun(Composite()), 0u);
    EXPECT_EQ(Composite()->state, c.next) << "state " << c.state;
  }
  // Starts a real save so that the content task is busy. The assert makes sure of it, since with
  // an idle task the waiting check below would prove nothing.
  settings::SaveUserSettings(1, -1);
  ASSERT_FALSE(services::IsContentTaskIdle());
  Composite()->state = kOptionsAwaitContent;
  OptionsCompositeRun(Composite());
  EXPECT_EQ(Composite()->state, kOptionsAwaitContent) << "a save is running";
  korvend::test::FinishContentTask();
  OptionsCompositeRun(Composite());
  EXPECT_EQ(Composite()->state, kOptionsStartMenu);
}

TEST_F(OptionsCompositeTest, TheSceneItemWaitsForModeFourteenThenForOpcrToEnd) {
  Composite()->state = kOptionsAwaitMode;
  // Mode 5 is simply not the awaited one, so repeated runs must not move the state.
  // IsScreenServiceInStateSeven reads 1 during this wait and 0 once the scene state is reached.
  app_modes::gAppModeRecord->current_mode = 5;
  for (int i = 0; i < 3; ++i) OptionsCompositeRun(Composite());
  EXPECT_EQ(Composite()->state, kOptionsAwaitMode);
  EXPECT_EQ(IsScreenServiceInStateSeven(), 1u);
  app_modes::gAppModeRecord->current_mode = kOptionsSceneMode;
  OptionsCompositeRun(Composite());
  EXPECT_EQ(Composite()->state, kOptionsInScene);
  EXPECT_EQ(IsScreenServiceInStateSeven(), 0u);
  // The task has to exist before the next run, because the scene state returns to the menu as soon
  // as it finds no 'OPCR' alive.
  CreateOpcrTask();
  OptionsCompositeRun(Composite());
  EXPECT_EQ(Composite()->state, kOptionsInScene) << "'OPCR' is alive";
  tasks::DestroyAllTasks();
  OptionsCompositeRun(Composite());
  EXPECT_EQ(Composite()->state, kOptionsStartMenu);
}

TEST_F(OptionsCompositeTest, FinishStopsFourScreensAndLeavesSaveLoad) {
  const uint32_t screens[] = {CompositeMenu(Composite()).address(), CompositePages(Composite()).address(),
                              CompositeSettings(Composite()).address(), CompositeSaveLoad(Composite()).address()};
  // All four screens must be listed before the finish step, otherwise finding one unlisted
  // afterwards would say nothing. The presets screen is not started here.
  for (uint32_t screen : screens) ASSERT_TRUE(core::StartService(screen, kOptionsSettingsName.address()));
  EXPECT_EQ(OptionsCompositeFinish(Composite()), 1u);
  Pump(40);
  EXPECT_FALSE(Listed(screens[0]));
  EXPECT_FALSE(Listed(screens[1]));
  EXPECT_FALSE(Listed(screens[2]));
  EXPECT_TRUE(Listed(screens[3])) << "save/load is not stopped";
}

TEST_F(OptionsCompositeTest, RunAsAServiceTheCancelledMenuEndsTheComposite) {
  RunFrontEnd(true);
  OptionsCompositeStart();
  const OptionsMainMenuPtr menu = CompositeMenu(Composite());
  // The cancel is pressed only once the menu's list panel is open. The composite then ends by
  // itself through the unconfirmed menu, so the stop call finds it no longer listed and returns 0.
  ASSERT_TRUE(PumpUntil([&] { return UiPanelIsOpen(OptionsMenuList(menu)) != 0u; }));
  EXPECT_EQ(OptionsCompositeIsBusy(), 1u);
  PressFor(core::PadB);
  ASSERT_TRUE(PumpUntil([] { return OptionsCompositeIsBusy() == 0u; }));
  EXPECT_EQ(menu->screen.confirmed, 0);
  EXPECT_EQ(OptionsCompositeStop(), 0u) << "no longer listed";
}

// Every scene handle of the composite's five screens: panels, text members,
// the preset layout and the arrows.
std::vector<uint32_t> HandleWords() {
  // The offsets are written out as byte distances from the composite's start and must be kept in
  // step with its layout. For example, the panel at 80 + 344 adds the words at 448 and 452.
  const uint32_t base = gOptionsComposite.address();
  std::vector<uint32_t> words;
  // Each screen holds three handle words: the first screen, at 80, gives 272, 276 and 392.
  auto screen = [&](uint32_t at) {
    words.push_back(at + 192);
    words.push_back(at + 196);
    words.push_back(at + 312);
  };
  auto panel = [&](uint32_t at) {
    words.push_back(at + 24);
    words.push_back(at + 28);
  };
  auto arrows = [&](uint32_t at) {
    for (uint32_t k = 0; k < 3; ++k) words.push_back(at + 4 * k);
  };
  for (uint32_t at : {80u, 500u, 892u, 1536u, 2012u}) screen(base + at);
  panel(base + 80 + 344);
  panel(base + 80 + 380);
  panel(base + 500 + 352);
  // The preset layout is a single handle word at 1412, not a panel's pair.
  words.push_back(base + 892 + 520);
  panel(base + 892 + 524);
  arrows(base + 892 + 564);
  arrows(base + 892 + 604);
  panel(base + 1536 + 396);
  arrows(base + 1536 + 436);
  panel(base + 2012 + 344);
  return words;
}

TEST_F(OptionsCompositeTest, ItsRowBuildsItAndDestroyingItReleasesNothing) {
  EXPECT_EQ(Composite()->base.class_table.get(), kOptionsCompositeClass.address());
  EXPECT_EQ(kOptionsCompositeClass.address(), 0x82001DE0u);
  EXPECT_EQ(Composite()->menu.screen.base.class_table.get(), 0x82001C5Cu);
  EXPECT_EQ(Composite()->pages.screen.base.class_table.get(), 0x82001C88u);
  EXPECT_EQ(Composite()->presets.screen.base.class_table.get(), kControllerPresetClass.address());
  EXPECT_EQ(Composite()->settings.screen.base.class_table.get(), 0x82001CE0u);
  EXPECT_EQ(Composite()->save_load.screen.base.class_table.get(), 0x82001DB4u);
  EXPECT_EQ(Composite()->save_load.question.base.class_table.get(), kUiLabelSetClass.address());
  for (uint32_t word : HandleWords()) EXPECT_EQ(*GuestRecord<be_u32>(word), 0u) << std::hex << word;
  // A probe of the heap: a 16-byte block is taken and given back, and its address kept. If a later
  // request of the same size returns the same address, the heap is taken to be unchanged in
  // between.
  const uint32_t heap_before = core::OperatorNew(16);
  core::OperatorDelete(heap_before);

  // No screen was opened, so all handles are still zero and the destructors have nothing to
  // release. The class table ending up as the base object's shows that destruction ran through to
  // the base.
  ExitOptionsComposite();
  EXPECT_EQ(Composite()->base.class_table.get(), core::kBaseObjectClass.address()) << "the stub destroys it";
  for (uint32_t word : HandleWords()) EXPECT_EQ(*GuestRecord<be_u32>(word), 0u) << std::hex << word;
  const uint32_t heap_after = core::OperatorNew(16);
  EXPECT_EQ(heap_after, heap_before) << "nothing was allocated or freed";
  core::OperatorDelete(heap_after);

  CallGuest<void>(0x824FA0A0);
  EXPECT_EQ(Composite()->base.class_table.get(), kOptionsCompositeClass.address()) << "the row builds it again";
  // Bit 0 of the argument is what asks the deleting destructor to free the memory as well. The
  // composite is a global object, so 0 is passed.
  CallVirtual(gOptionsComposite.address(), core::kServiceDestroySlot, 0u);
  EXPECT_EQ(Composite()->base.class_table.get(), core::kBaseObjectClass.address())
      << "the deleting destructor without bit 0 destroys the members";
  const uint32_t heap_last = core::OperatorNew(16);
  EXPECT_EQ(heap_last, heap_before) << "and frees nothing";
  core::OperatorDelete(heap_last);
  // The composite is built again so that it is not left destroyed when the test ends.
  ConstructOptionsComposite();
}

TEST_F(OptionsCompositeTest, OpenedScreensReleaseTheirObjectsOnDestruction) {
  RunFrontEnd(true);
  OpenScreen(CompositeSettings(Composite()).address(), SettingsPanel(CompositeSettings(Composite())));
  // 1536 + 396 + 24 is the first handle of the settings panel, also listed by HandleWords(). It
  // must be set here, or the zero checks after the destruction would pass without anything having
  // been released.
  ASSERT_NE(*GuestRecord<be_u32>(gOptionsComposite.address() + 1536 + 396 + 24), 0u);
  ExitOptionsComposite();
  for (uint32_t word : HandleWords()) EXPECT_EQ(*GuestRecord<be_u32>(word), 0u) << std::hex << word;
  ConstructOptionsComposite();
}

}  // namespace
}  // namespace korvend::ui::test
