// The settings screen: where its rows are read and written, the user row
// skipped without a signed-in user, the arrows at the ends and their pulse,
// the sound levels applied at once, the vibration preview, the draw's
// default colour and blank texts, and when leaving saves.

#include "tests/game/ui/options_fixture.h"

#include "game/settings/input_settings.h"
#include "game/settings/sound_settings.h"
#include "game/tasks/input_map.h"
#include "tests/support/content_task_frames.h"

namespace korvend::ui::test {
namespace {

// Follows nine setting rows from the settings blocks into the screen's values array, through steps
// on the cursor row, and back out on leaving. Rows 0 to 2 reach the sound levels at once, while
// the save switch in row 3 waits until the screen is left. The front end decides whether row 8 can
// be reached and whether leaving may save, and the signed-in user decides whether row 3 exists for
// the cursor and the draw. Tests that write the cursor directly call OptionsSettingsMoveV
// afterwards, so that the range and arrows belong to the new row.
class OptionsSettingsTest : public OptionsFixture {
 protected:
  static OptionsSettingsPtr Settings() { return CompositeSettings(Composite()); }
  static UiArrowPairPtr Arrows() { return SettingsArrows(Settings()); }
  void OpenSettings() { OpenScreen(Settings().address(), SettingsPanel(Settings())); }
  static int32_t Row() { return Settings()->screen.vertical_cursor; }
  static void Down() { PressFor(0, core::PadDown); }
  // The frame count is spelled out here only because the held mask follows it in PressFor's
  // parameters.
  static void Up() { PressFor(0, core::PadUp, 1, core::PadUp); }
  static void Right() { PressFor(0, core::PadRight); }
  static void Left() { PressFor(0, core::PadLeft, 1, core::PadLeft); }
  // Leaves with confirm and waits until the screen has finished.
  static void Leave() {
    PressFor(core::PadA);
    ASSERT_TRUE(PumpUntil([] { return !Listed(Settings().address()); }));
  }
  // A busy content task counts as a save, so a task left over from an earlier case has to be
  // finished before this is asked again.
  static bool SaveStarted() { return !services::IsContentTaskIdle(); }
};

TEST_F(OptionsSettingsTest, OpenReadsEveryRowFromItsPlace) {
  // Four different numbers show which word feeds which row: row 0 reads the third (9), row 1 the
  // second (3) and row 2 the fourth (11). The first word, 7, has no row.
  settings::gSettingsBlockA->sound = settings::SoundLevels{be_u32{7u}, be_i32{3}, be_i32{9}, be_i32{11}};
  settings::gSettingsBlockA->save_enabled = 0u;
  settings::gSettingsBlockA->record_a = 6u;
  // The user record becomes 0, 1, 0, 1 and is expected in rows 4 to 7.
  for (uint32_t i = 0; i < 4; ++i) settings::GetUserSettingsRecord(0)->values[i] = i % 2;
  RunFrontEnd(true);
  OpenSettings();
  const int32_t expected[] = {9, 3, 11, 0, 0, 1, 0, 1, 6};
  for (int32_t row = 0; row < kSettingsRowCount; ++row) EXPECT_EQ(Settings()->values[row], expected[row]) << row;
  // The opening copy keeps the record's word order, not the row order: index 0 holds the 7 that no
  // row shows, and index 2 holds row 0's 9.
  EXPECT_EQ(Settings()->opening[0], 7);
  EXPECT_EQ(Settings()->opening[2], 9);
  EXPECT_EQ(Settings()->screen.vertical_max, 8);
  EXPECT_EQ(Settings()->screen.horizontal_max, kSettingsOpenValueCount);
  // The horizontal cursor mirrors the value of the row under the vertical cursor, here row 0's 9.
  EXPECT_EQ(Settings()->screen.horizontal_cursor, 9);
  EXPECT_EQ(SettingsPanel(Settings())->kind, kSettingsPanelKind);
}

TEST_F(OptionsSettingsTest, TheUserRowIsSkippedBothWaysWithoutAUser) {
  RunFrontEnd(true);
  OpenSettings();
  SignIn(false);
  // Row 3 lies between 2 and 4, so a step down and a step up each have to jump over it.
  Settings()->screen.vertical_cursor = 2;
  Down();
  EXPECT_EQ(Row(), 4);
  Up();
  EXPECT_EQ(Row(), 2);
  SignIn(true);
  Down();
  EXPECT_EQ(Row(), 3);
}

TEST_F(OptionsSettingsTest, TheArrowsFollowTheEndsAndPulseOnTheMovedSide) {
  RunFrontEnd(true);
  OpenSettings();
  // Starting one row above and stepping down lets the move itself load row 3's range and arrows.
  Settings()->screen.vertical_cursor = 2;
  Down();  // row 3, the user row: 0..1
  ASSERT_EQ(Row(), 3);
  EXPECT_EQ(Settings()->screen.horizontal_max, 1);
  EXPECT_EQ(Arrows()->left_enabled, 1) << "saving is on (1)";
  EXPECT_EQ(Arrows()->right_enabled, 0) << "at the maximum";
  Left();
  EXPECT_EQ(Settings()->values[3], 0);
  EXPECT_EQ(Arrows()->left_enabled, 0) << "at 0";
  EXPECT_EQ(Arrows()->right_enabled, 1);
  EXPECT_EQ(Arrows()->nudge_direction, -1) << "the left arrow pulses";
  Right();
  EXPECT_EQ(Arrows()->nudge_direction, 1);
  EXPECT_EQ(settings::gSettingsBlockA->save_enabled, 1u) << "row 3 is written only when leaving";
}

TEST_F(OptionsSettingsTest, TheSoundRowsApplyAtOnceEachToItsWord) {
  RunFrontEnd(true);
  OpenSettings();
  // No row owns the first word, so a known value there shows whether a step on another row
  // disturbs it.
  settings::gSettingsBlockA->sound.first = 42u;
  struct Case {
    int32_t row;
    size_t word;  // of the levels record
  };
  for (const Case& c : {Case{0, 2}, Case{1, 1}, Case{2, 3}}) {
    SCOPED_TRACE(c.row);
    Settings()->screen.vertical_cursor = c.row;
    // Refreshes the range for the row just written into the cursor; the cursor stays on that row,
    // as the Left below changes that row's own word.
    OptionsSettingsMoveV(Settings(), 1);
    const settings::SoundLevels before = *settings::GetSoundLevels();
    Left();
    const settings::SoundLevels after = *settings::GetSoundLevels();
    // Viewing the record as four words lets one loop check that the chosen word drops by one and
    // the other three stay the same.
    const be_u32* b = reinterpret_cast<const be_u32*>(&before);
    const be_u32* a = reinterpret_cast<const be_u32*>(&after);
    for (size_t w = 0; w < 4; ++w) {
      EXPECT_EQ(uint32_t{a[w]}, uint32_t{b[w]} - (w == c.word ? 1u : 0u)) << "word " << w;
    }
  }
}

TEST_F(OptionsSettingsTest, TheVibrationRowPreviewsOnlyWhenTurnedOn) {
  RunFrontEnd(true);
  OpenSettings();
  settings::GetUserSettingsRecord(0)->values[0] = 0u;
  Settings()->values[kSettingsVibrationRow] = 0;
  Settings()->screen.vertical_cursor = kSettingsVibrationRow;
  OptionsSettingsMoveV(Settings(), 1);
  core::ControllerState& pad = tasks::gInputMap->controllers.controllers[0];
  // Cleared so that the 10 read after the step can only come from this step.
  pad.vibration_frames = 0;
  Right();
  EXPECT_EQ(Settings()->values[kSettingsVibrationRow], 1);
  EXPECT_EQ(pad.vibration_frames, 10) << "one short vibration";
  // The first preview's leftovers are cleared too, or the zero expected after turning the row off
  // would not be meaningful.
  pad.vibration_frames = 0;
  pad.vibration_priority = 0;
  Left();
  EXPECT_EQ(Settings()->values[kSettingsVibrationRow], 0);
  EXPECT_EQ(pad.vibration_frames, 0) << "turning it off gives none";
}

TEST_F(OptionsSettingsTest, LeavingSavesOnlyANetChangeAndOnlyWithTheFrontEnd) {
  struct Case {
    const char* name;
    bool front_end;
    int32_t steps;  // left steps on row 0, then as many right unless `back` is false
    bool back;
    bool saved;
  };
  // With one step left and one right the level returns to its opening value, so nothing is saved.
  // Outside the front end the changed level stays in the settings although no save starts.
  const Case cases[] = {
      {"nothing changed", true, 0, true, false},
      {"row 0 changed and changed back", true, 1, true, false},
      {"row 0 changed", true, 1, false, true},
      {"outside the front end", false, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunFrontEnd(c.front_end);
    OpenSettings();
    // Read after opening and before the steps, because row 0 writes its level through at every
    // step.
    const int32_t level = settings::GetSoundLevels()->level2;
    for (int32_t i = 0; i < c.steps; ++i) Left();
    if (c.back) {
      for (int32_t i = 0; i < c.steps; ++i) Right();
    }
    Leave();
    EXPECT_EQ(SaveStarted(), c.saved);
    EXPECT_EQ(settings::GetSoundLevels()->level2, c.back ? level : level - c.steps);
    // Ends a save this case may have started; otherwise SaveStarted would still report it in the
    // next case.
    korvend::test::FinishContentTask();
    RunFrontEnd(false);
  }
}

TEST_F(OptionsSettingsTest, OutsideTheFrontEndRowEightIsOutOfReachAndLeavingWritesEveryRow) {
  RunFrontEnd(false);
  OpenSettings();
  EXPECT_EQ(Settings()->screen.vertical_max, 7);
  // Seven steps reach row 7 from row 0; the other three show that the cursor neither wraps nor
  // enters row 8.
  for (int i = 0; i < 10; ++i) Down();
  EXPECT_EQ(Row(), 7);
  // Only the screen's array is changed, so the settings can take these values only on leaving. Row
  // 5 is the second word of the user record, since row 4 is its first, and row 8 is written even
  // though the cursor cannot reach it.
  Settings()->values[5] = 1;
  Settings()->values[8] = 9;
  Settings()->values[3] = 0;
  Leave();
  EXPECT_EQ(settings::GetUserSettingsRecord(0)->values[1], 1u);
  EXPECT_EQ(settings::gSettingsBlockA->record_a, 9u);
  EXPECT_EQ(settings::gSettingsBlockA->save_enabled, 0u);
  EXPECT_FALSE(SaveStarted());
}

TEST_F(OptionsSettingsTest, ALoadedValueOutOfRangeComesIntoRangeWithTheFirstStep) {
  RunFrontEnd(true);
  OpenSettings();
  struct Case {
    int32_t value;
    uint32_t press;
    int32_t after;
    uint8_t left, right;  // the arrows before the step: the signed comparisons
  };
  // The value is first brought into 0..20 and then stepped: 99 becomes 20 and a left step gives
  // 19, while -5 becomes 0 and a right step gives 1. Stepping first would turn -5 into -4 and end
  // at 0. An unsigned comparison would take INT32_MIN for a huge value and light the left arrow
  // instead of the right.
  const Case cases[] = {
      {99, core::PadLeft, 19, 1, 0},
      {INT32_MIN, core::PadRight, 1, 0, 1},
      {INT32_MAX, core::PadLeft, 19, 1, 0},
      {-5, core::PadRight, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Settings()->values[2] = c.value;
    Settings()->screen.vertical_cursor = 2;
    OptionsSettingsMoveV(Settings(), 1);
    EXPECT_EQ(Arrows()->left_enabled, c.left);
    EXPECT_EQ(Arrows()->right_enabled, c.right);
    EXPECT_EQ(SettingsValueText(2, c.value), kSettingsBlankText);
    PressFor(0, c.press, 1, c.press);
    EXPECT_EQ(Settings()->values[2], c.after);
  }
}

TEST_F(OptionsSettingsTest, TheDrawShowsTheDefaultInGreenAndBlankTextsForBadValues) {
  RunFrontEnd(true);
  OpenSettings();
  // With every row at its default, the two rows changed below are the ones expected in another
  // colour.
  for (int32_t row = 0; row < kSettingsRowCount; ++row) Settings()->values[row] = (*SettingsRowDefault)[row];
  Settings()->values[1] = 3;   // not its default
  Settings()->values[2] = 99;  // a loaded block may hold anything
  Settings()->screen.vertical_cursor = 0;
  auto draw = [] {
    return DrawnTexts([] { OptionsSettingsDraw(Settings()); });
  };
  std::vector<DrawnText> texts = draw();
  ASSERT_EQ(texts.size(), 18u) << "nine labels and nine values";
  // Texts come in pairs, label at 2 * row and value at 2 * row + 1, so index 1 is row 0's value
  // and index 5 is row 2's. The mask drops the alpha byte.
  EXPECT_EQ(texts[1].colour & 0xFFFFFFu, kSettingsDefaultColour) << "row 0 at its default";
  EXPECT_EQ(texts[3].colour & 0xFFFFFFu, 0xFFFFFFu) << "row 1 off its default";
  EXPECT_EQ(texts[5].colour & 0xFFFFFFu, 0xFFFFFFu) << "row 2's bad value";
  EXPECT_EQ(texts[5].glyphs, 3) << "text 401, \"---\"";
  EXPECT_EQ(SettingsValueText(2, 99), kSettingsBlankText);
  EXPECT_EQ(SettingsValueText(2, -1), kSettingsBlankText);
  EXPECT_EQ(SettingsValueText(7, 2), 556);
  EXPECT_EQ(SettingsValueText(7, 3), kSettingsBlankText) << "never the next row's label";
  ASSERT_NE(*GuestRecord<be_u32>(Arrows().address()), 0u) << "the arrows around the cursor row's value";

  SignIn(false);
  // No pump runs here to work out the range again, so the limit is lowered by hand to put row 8
  // out of reach.
  Settings()->screen.vertical_max = 7;
  texts = draw();
  ASSERT_EQ(texts.size(), 16u) << "the user row stays empty";
  const uint8_t dimmed = static_cast<uint8_t>(float(*kOptionsDimmedAlpha) * 255.0f);
  // Row 3's pair is gone, so later rows move down by two indices: row 8's label is 16 - 2 = 14 and
  // its value 15.
  EXPECT_EQ(texts[14].colour >> 24, dimmed) << "row 8 out of reach";
  EXPECT_EQ(texts[15].colour & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_EQ(texts[15].glyphs, 3) << "row 8 out of reach shows text 401";
  const float step = texts[2].y - texts[0].y;
  // Index 4 is row 2's label and index 6 is now row 4's, two lines apart.
  EXPECT_FLOAT_EQ(texts[6].y - texts[4].y, 2 * step) << "the empty row keeps its line";
}

}  // namespace
}  // namespace korvend::ui::test
