// The controller preset screen: the maps it opens with, the preset change
// on the shoulders with its clamp, the button choice wrapping, the commit to
// both users with its save, and the draw's labels, fixed rows and defaults.

#include "tests/game/ui/options_fixture.h"

#include "game/settings/input_settings.h"
#include "game/tasks/input_map.h"
#include "game/ui/controller_preset_screen.h"
#include "game/ui/image_constants_presets.h"
#include "game/ui/options_draw.h"
#include "tests/support/content_task_frames.h"
#include "tools/demo_front_end_texts.h"

namespace korvend::ui::test {
namespace {

// A test first writes the users' stored records, then starts the front end and opens the screen,
// because the screen takes its preset and button maps from the records as it opens. After that the
// tests read and change the screen's own copy, which goes back to the records when it is left.
class ControllerPresetScreenTest : public OptionsFixture {
 protected:
  static ControllerPresetPtr Presets() { return CompositePresets(Composite()); }
  void OpenPresets() { OpenScreen(Presets().address(), PresetPanel(Presets())); }
  static int32_t Preset() { return Presets()->preset; }
  static settings::UserInputRecord& Stored(int32_t user) { return *settings::GetUserSettingsRecord(user); }
  // The default indices of `preset`'s ten rows.
  static std::vector<int32_t> Defaults(int32_t preset) {
    GuestStackScratch scratch(10 * 8);
    const GuestPtr<be_u32> codes(scratch.address());
    const GuestPtr<be_i32> indices(scratch.address() + 40);
    tasks::SetInputDefaults(codes, preset);
    ButtonCodesToIndices(Presets(), indices, codes);
    std::vector<int32_t> out;
    for (int i = 0; i < 10; ++i) out.push_back(indices[i]);
    return out;
  }
  // Stores `preset` with the codes of its default indices for `user`.
  static void StoreDefaults(int32_t user, int32_t preset) {
    Stored(user).preset = static_cast<uint32_t>(preset);
    const std::vector<int32_t> defaults = Defaults(preset);
    for (int row = 0; row < 10; ++row) {
      Stored(user).mapping[row] = (*ButtonCodeTable)[static_cast<size_t>(defaults[row])];
    }
  }
  // Leaves with a confirm and waits until the screen is off the service list, by which time the
  // commit has been made. A test that opens the screen again needs this wait.
  static void Leave() {
    PressFor(core::PadA);
    ASSERT_TRUE(PumpUntil([] { return !Listed(Presets().address()); }, 120));
  }
  static bool SaveStarted() { return !services::IsContentTaskIdle(); }
};

TEST_F(ControllerPresetScreenTest, OpenTakesTheStoredPresetAndDefaultsForTheOthers) {
  Stored(0).preset = 2u;
  // Rows 0 to 9 get the indices 3, 2, 1, 0, 3, 2, 1, 0, 3, 2, so row 2 opens as 1 and row 9 as 2.
  // Row 1 would open as 2, so the 0 expected below can only come from the unknown code.
  for (int row = 0; row < 10; ++row) Stored(0).mapping[row] = (*ButtonCodeTable)[static_cast<size_t>(3 - row % 4)];
  Stored(0).mapping[1] = 0x12345678u;  // no button's code
  RunFrontEnd(true);
  OpenPresets();
  EXPECT_EQ(Preset(), 2);
  EXPECT_EQ(Presets()->maps[2][0], 3);
  EXPECT_EQ(Presets()->maps[2][1], 0) << "an unknown code opens as 0";
  EXPECT_EQ(Presets()->maps[2][2], 1);
  EXPECT_EQ(Presets()->maps[2][9], 2);
  EXPECT_EQ(Presets()->screen.horizontal_cursor, 3) << "row 0's button";
  // Only preset 2 was stored; the other three maps must not pick up any of its buttons.
  for (int32_t p : {0, 1, 3}) {
    const std::vector<int32_t> defaults = Defaults(p);
    for (int row = 0; row < 10; ++row) EXPECT_EQ(Presets()->maps[p][row], defaults[row]) << p << " " << row;
  }
  // Preset 2 has a neighbour on both sides, so both arrows are on.
  EXPECT_EQ(PresetArrows(Presets())->left_enabled, 1);
  EXPECT_EQ(PresetArrows(Presets())->right_enabled, 1);
  EXPECT_EQ(PresetPanel(Presets())->kind, kControllerPresetPanelKind);
}

TEST_F(ControllerPresetScreenTest, TheShouldersStepThePresetAndStopSilentlyAtTheEnds) {
  Stored(0).preset = 0u;
  RunFrontEnd(true);
  OpenPresets();
  PressFor(core::PadRB);
  EXPECT_EQ(Preset(), 1);
  EXPECT_EQ(PresetArrows(Presets())->nudge_direction, 1);
  EXPECT_EQ(PresetArrows(Presets())->left_enabled, 1);
  // Four presses from preset 1 reach 2 and 3, and the last two have nowhere to go.
  for (int i = 0; i < 4; ++i) PressFor(core::PadRB);
  EXPECT_EQ(Preset(), 3);
  EXPECT_EQ(PresetArrows(Presets())->right_enabled, 0);
  // The earlier steps left a direction here; clearing it lets the next check tell a refused step
  // from an old nudge.
  PresetArrows(Presets())->nudge_direction = 0;
  PressFor(core::PadRB);
  EXPECT_EQ(Preset(), 3);
  EXPECT_EQ(PresetArrows(Presets())->nudge_direction, 0) << "no nudge past the end";
  // A row other than 0 is needed to show that changing the preset resets the cursor.
  Presets()->screen.vertical_cursor = 6;
  PressFor(core::PadLB, 0, 1, core::PadLB);
  EXPECT_EQ(Preset(), 2);
  EXPECT_EQ(Presets()->screen.vertical_cursor, 0) << "the rows start again";
  EXPECT_EQ(PresetArrows(Presets())->nudge_direction, -1);
  for (int i = 0; i < 4; ++i) PressFor(core::PadLB, 0, 1, core::PadLB);
  EXPECT_EQ(Preset(), 0);
  EXPECT_EQ(PresetArrows(Presets())->left_enabled, 0);
}

TEST_F(ControllerPresetScreenTest, TheButtonWrapsAndFixedRowsAreRefused) {
  Stored(0).preset = 1u;
  RunFrontEnd(true);
  OpenPresets();
  // The map entry and the horizontal cursor hold the same choice for the cursor's row, so both are
  // set before the step.
  Presets()->maps[1][0] = 3;
  Presets()->screen.horizontal_cursor = 3;
  PressFor(0, core::PadRight);
  EXPECT_EQ(Presets()->maps[1][0], 0) << "3 wraps to 0";
  PressFor(0, core::PadLeft, 1, core::PadLeft);
  EXPECT_EQ(Presets()->maps[1][0], 3) << "and back";
  struct Case {
    int32_t preset;
    bool refused;
  };
  for (const Case c : {Case{0, true}, Case{1, false}, Case{2, false}, Case{3, true}}) {
    Presets()->preset = c.preset;
    Presets()->screen.vertical_cursor = 4;
    // The cursor already stands on row 4 when the move is judged. Presets 0 and 3 fix that row and
    // return 0 for it; presets 1 and 2 accept it with 1.
    EXPECT_EQ(ControllerPresetMoveV(Presets(), 1), c.refused ? 0u : 1u) << c.preset;
  }
}

TEST_F(ControllerPresetScreenTest, TheFinishCommitsOneRecordToBothUsersAndSavesOnlyAChange) {
  struct Case {
    const char* name;
    bool front_end;
    bool change;
    bool saved;
  };
  const Case cases[] = {
      {"nothing changed", true, false, false},
      {"a button changed", true, true, true},
      {"outside the front end", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the global settings, so each starts from a reset and from two users with
    // equal records.
    settings::ResetAllSettings();
    settings::gSettingsState->owner_a = 0;
    settings::gSettingsState->owner_b = 1;
    StoreDefaults(0, 1);
    StoreDefaults(1, 1);
    RunFrontEnd(c.front_end);
    OpenPresets();
    // This is a copy, not a reference: leaving the screen rewrites the stored record, and the old
    // words are needed for comparison.
    const settings::UserInputRecord before = Stored(0);
    // Steps one button on and stays within 0 to 3; an index of 3 becomes 0.
    if (c.change) Presets()->maps[1][2] = (Presets()->maps[1][2] + 1) % 4;
    // Taken before leaving, while the screen still holds the map that will be committed.
    const uint32_t expected = (*ButtonCodeTable)[static_cast<size_t>(int32_t{Presets()->maps[1][2]})];
    Leave();
    EXPECT_EQ(Stored(0).mapping[2].get(), expected);
    EXPECT_EQ(Stored(1).mapping[2].get(), expected) << "the second user gets the same record";
    EXPECT_EQ(Stored(1).preset.get(), 1u);
    EXPECT_EQ(Stored(0).values[0].get(), before.values[0].get()) << "the other words are kept";
    // Outside the front end the change still reaches both records, but no save starts.
    EXPECT_EQ(SaveStarted(), c.saved);
    EXPECT_FALSE(scene::IsSceneObjectActive(PresetLayout(Presets()))) << "the layout object is released";
    // Ends the save this case may have started, so the next one begins with an idle content task.
    korvend::test::FinishContentTask();
    RunFrontEnd(false);
  }
}

TEST_F(ControllerPresetScreenTest, TheDrawGreysTheEndsDimsFixedRowsAndMarksDefaults) {
  RunFrontEnd(true);
  struct Case {
    int32_t preset;
    uint32_t previous;  // the previous and next labels' colours
    uint32_t next;
  };
  for (const Case c : {Case{0, 0xFF808080u, 0xFFFFFFFFu}, Case{1, 0xFFFFFFFFu, 0xFFFFFFFFu},
                       Case{3, 0xFFFFFFFFu, 0xFF808080u}}) {
    SCOPED_TRACE(c.preset);
    Stored(0).preset = static_cast<uint32_t>(c.preset);
    tasks::SetInputDefaults(GuestPtrTo(&Stored(0).mapping[0]), c.preset);
    OpenPresets();
    Pump(12);
    const std::vector<int32_t> defaults = Defaults(c.preset);
    // Every row is put on its default and row 1 then moved off it, so exactly one choice should
    // lose the default colour.
    for (int row = 0; row < 10; ++row) Presets()->maps[c.preset][row] = defaults[row];
    Presets()->maps[c.preset][1] = (defaults[1] + 1) % 4;  // off its default
    Presets()->screen.vertical_cursor = 8;
    const std::vector<DrawnText> texts = DrawnTexts([] { ControllerPresetDraw(Presets()); });
    // The two labels mirror each other about x = 640: the previous one is found by its right edge,
    // the next one by its left.
    const DrawnText* previous = TextEndingAt(texts, 400.0f - *kPresetLabelSideOffset, 44.0f);
    const DrawnText* next = TextAt(texts, 880.0f + *kPresetLabelSideOffset, 44.0f);
    ASSERT_NE(previous, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(previous->colour, c.previous);
    EXPECT_EQ(next->colour, c.next);
    const OptionsPoint labels = OptionsPanelPoint(PresetPanel(Presets()), kFirstTextAnchorPart.address());
    const OptionsPoint choices = OptionsPanelPoint(PresetPanel(Presets()), kSecondTextAnchorPart.address());
    std::vector<const DrawnText*> row_choices;
    std::vector<const DrawnText*> row_labels;
    for (const DrawnText& t : texts) {
      // Choices are recognised by a shared right edge and labels by a shared left edge, with a
      // small tolerance for rounding. The height test drops text drawn above the rows.
      if (EndsAt(t, choices.x) && t.y >= labels.y - 0.5f) row_choices.push_back(&t);
      if (std::fabs(t.x - labels.x) < 1.5f && t.y >= labels.y - 0.5f) row_labels.push_back(&t);
    }
    ASSERT_EQ(row_choices.size(), 11u) << "ten rows and the footer";
    const bool fixed_preset = c.preset == 0 || c.preset == 3;
    // The alpha goes from 0..1 to a byte, and the cast drops the fraction.
    const uint8_t dimmed = static_cast<uint8_t>(float(*kOptionsDimmedAlpha) * 255.0f);
    for (int row = 0; row < 10; ++row) {
      // Rows 4 and 5 cannot be changed in presets 0 and 3. They keep a white colour and differ by
      // their alpha, so they must not show the default colour even though their map entries are
      // the defaults.
      const bool fixed = fixed_preset && (row == 4 || row == 5);
      const uint32_t rgb = row_choices[row]->colour & 0xFFFFFFu;
      EXPECT_EQ(rgb, !fixed && row != 1 ? kSettingsDefaultColour : 0xFFFFFFu) << row;
      EXPECT_EQ(row_choices[row]->colour >> 24, fixed ? dimmed : 0xFFu) << row;
      if (fixed) {
        EXPECT_EQ(row_choices[row]->glyphs, 3) << "text 401, \"---\"";
      }
    }
    // Rows 8 and 9 draw the suffix right after their label, in one run.
    const std::map<uint32_t, std::string> demo = tools::DemoFrontEndTexts();
    // Adds up the lengths of the demo texts, so a label and its suffix drawn as one run must have
    // the sum of both as its glyph count.
    auto glyphs = [&](std::initializer_list<uint32_t> ids) {
      int n = 0;
      for (uint32_t id : ids) n += static_cast<int>(demo.at(id).size());
      return n;
    };
    EXPECT_EQ(row_labels[7]->glyphs, glyphs({634}));
    EXPECT_EQ(row_labels[8]->glyphs, glyphs({633, 639}));
    EXPECT_EQ(row_labels[9]->glyphs, glyphs({636, 639}));
    EXPECT_NE(*GuestRecord<be_u32>(PresetRowArrows(Presets()).address()), 0u) << "the value arrows are placed";
    // The midpoint lies between the left edge of row 8's value and the shared right edge: a value
    // from 600 to 640 would put the arrows at 620.
    EXPECT_NEAR(PresetRowArrows(Presets())->x.get(), (row_choices[8]->x + choices.x) * 0.5f, 1.0f)
        << "centred on the cursor row's value";
    Leave();
  }
}

TEST_F(ControllerPresetScreenTest, PresetsOneAndTwoShareTheirDescription) {
  RunFrontEnd(true);
  std::vector<int> glyphs;
  for (int32_t p = 0; p < 4; ++p) {
    Stored(0).preset = static_cast<uint32_t>(p);
    OpenPresets();
    Pump(12);
    const std::vector<DrawnText> texts = DrawnTexts([] { ControllerPresetDraw(Presets()); });
    // The description is compared by its number of glyphs, counted over the text between y = 90
    // and y = 150. Equal counts stand for the same text, different counts for another one.
    int in_box = 0;
    for (const DrawnText& t : texts) {
      if (t.y >= 90.0f && t.y <= 150.0f) in_box += t.glyphs;
    }
    glyphs.push_back(in_box);
    Leave();
  }
  EXPECT_EQ(glyphs[1], glyphs[2]);
  EXPECT_NE(glyphs[0], glyphs[1]);
  EXPECT_NE(glyphs[3], glyphs[1]);
}

}  // namespace
}  // namespace korvend::ui::test
