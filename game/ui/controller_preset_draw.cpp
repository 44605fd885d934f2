// The controller preset screen's draw: the header at the layout object's
// parts (the preset's title, the previous and next labels with the preset
// arrows between them, the description box and the hint) and, while the
// panel is open, the ten rows with their choices, the default choices in
// the highlight colour, the fixed rows dimmed, the arrows around the
// cursor row's choice and the footer.

#include "game/core/system_state.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_part_table.h"
#include "game/tasks/input_map.h"
#include "game/text/text_font.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "game/ui/controller_preset_screen.h"
#include "game/ui/image_constants_options.h"
#include "game/ui/image_constants_presets.h"
#include "game/ui/options_draw.h"
#include "game/ui/options_main_menu.h"
#include "game/ui/ui_text_members.h"
#include "generated/default/guest_thread.h"

#include <array>

namespace korvend::ui {
namespace {

using scene::SceneHandlePtr;

constexpr int32_t kHeaderFont = 5;
constexpr int32_t kTableFont = 4;
constexpr int32_t kCursorBar = 3;
constexpr int32_t kArrowAlignment = 1;
constexpr int32_t kChoiceArrowAlignment = 4;
constexpr uint32_t kDescriptionAlignment = 1;
constexpr uint32_t kGrey = 0xFF808080u;

constexpr std::array<int32_t, kControllerPresetCount> kTitleTexts = {623, 624, 625, 626};
constexpr std::array<int32_t, kControllerPresetCount> kDescriptionTexts = {651, 653, 653, 654};
// Indexed by table row; the ids are not in numeric order, so a row's text cannot be computed from
// its number. The header's next and previous labels reuse the texts of rows 7 and 6.
constexpr std::array<int32_t, kControllerPresetRows> kRowTexts = {629, 628, 630, 627, 632, 635, 631, 634, 633, 636};
// Indexed by the button index held in the screen's maps, 0 to 3.
constexpr std::array<int32_t, kControllerButtonLast + 1> kChoiceTexts = {648, 655, 656, 657};
constexpr int32_t kNextText = 634;
constexpr int32_t kPreviousText = 631;
constexpr int32_t kHintText = 658;
constexpr int32_t kRowSuffixText = 639;
constexpr int32_t kFixedRowText = 401;
constexpr int32_t kFirstFooterText = 638;
constexpr int32_t kSecondFooterText = 659;
constexpr int32_t kFirstSuffixedRow = 8;

// A part of the layout object: its position, colour bytes and alpha.
struct LayoutPart {
  // False when the layout object has no part of that name; the position is then 0, 0 and the
  // colour opaque white, so callers test this before using the position.
  bool found;
  float x;
  float y;
  uint32_t colour;  // the part's colour under its alpha
};

// Reads the part as big-endian floats: x and y at indices 0 and 1, alpha at index 4. The word at
// index 3 holds colour bytes instead of a float.
LayoutPart FindPart(SceneHandlePtr layout, uint32_t name) {
  const uint32_t part = scene::FindSceneObjectPart(layout, name);
  if (part == 0u) return {false, 0.0f, 0.0f, kOpaqueWhite};
  const GuestPtr<be_f32> values(part);
  const uint8_t* rgb = reinterpret_cast<const uint8_t*>(values.get() + 3);
  // Taken byte by byte, so the host's byte order does not matter: bytes 0x12, 0x34, 0x56 give
  // 0x123456.
  const uint32_t bytes = uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2];
  const float alpha = values.get()[4].get() * float(*kOptionsColourScale);
  return {true, values.get()[0].get(), values.get()[1].get(), ColourWithAlpha(bytes, alpha)};
}

// The same rule as PresetRefusesRow in the screen's steps, which keeps the cursor from being
// accepted on these rows. Change both together, or a dimmed row could be edited.
bool IsFixedRow(int32_t preset, int32_t row) { return (preset == 0 || preset == 3) && (row == 4 || row == 5); }

void DrawDescription(SceneHandlePtr layout, int32_t id) {
  const float neutral = *kOptionsNeutral;
  // The two parts are opposite ends of the text box. A missing one is replaced by the neutral
  // value, and the text colour comes from the first part alone.
  const LayoutPart first = FindPart(layout, kPresetBoxFirstPart.address());
  const LayoutPart second = FindPart(layout, kPresetBoxSecondPart.address());
  const OptionsBox box = {first.found ? first.x : neutral, first.found ? first.y : neutral,
                          second.found ? second.x : neutral, second.found ? second.y : neutral};
  DrawOptionsTextBox(box, first.colour, id, kDescriptionAlignment);
}

void DrawHeader(ControllerPresetPtr screen, int32_t preset) {
  const SceneHandlePtr layout = PresetLayout(screen);
  const float neutral = *kOptionsNeutral;
  const float side = *kPresetLabelSideOffset;
  const float inset = *kPresetArrowInset;
  SelectOptionsFont(kHeaderFont);
  const LayoutPart title = FindPart(layout, kPresetTitlePart.address());
  if (title.found) {
    text::DrawSwapColor(title.colour);
    text::DrawSetPen(title.x, title.y);
    DrawOptionsText(kOptionsLabelFormat.address(), kTitleTexts[static_cast<size_t>(preset)]);
  }
  // Stays neutral when the layout has no next label.
  float right = neutral;
  const LayoutPart next = FindPart(layout, kPresetNextPart.address());
  if (next.found) {
    text::DrawSetPen(next.x + side, next.y);
    // Grey at preset 3, where a step up changes nothing; the previous label is grey at preset 0
    // for the same reason.
    text::DrawSwapColor(preset < kControllerPresetCount - 1 ? kOpaqueWhite : kGrey);
    DrawOptionsText(kOptionsBoxFormat.address(), kNextText);
    right = next.x - inset;
  }
  float left = neutral;
  float top = neutral;
  const LayoutPart previous = FindPart(layout, kPresetPreviousPart.address());
  if (previous.found) {
    text::DrawSetPen(previous.x - side, previous.y);
    text::DrawSwapColor(preset <= 0 ? kGrey : kOpaqueWhite);
    DrawOptionsText(kOptionsValueFormat.address(), kPreviousText);
    left = previous.x + inset;
    top = previous.y;
  }
  // The arrows span the gap between the two labels, less an inset at both ends. With labels at 100
  // and 300 and an inset of 10, left is 110, right is 290 and the width 180.
  const float width = previous.found ? right - left : right;
  UiArrowPairPlace(PresetArrows(screen), left, top, width, kArrowAlignment, kOptionsHighlightDepth);
  // The description and the hint use the smaller set of table settings, so the font changes here,
  // after the title and labels.
  SelectOptionsFont(kTableFont);
  DrawDescription(layout, kDescriptionTexts[static_cast<size_t>(preset)]);
  const LayoutPart hint = FindPart(layout, kPresetHintPart.address());
  if (hint.found) {
    text::DrawSwapColor(hint.colour);
    text::DrawSetPen(hint.x, hint.y);
    DrawOptionsText(kOptionsLabelFormat.address(), kHintText);
  }
}

void DrawTable(ControllerPresetPtr screen, int32_t preset) {
  const UiPanelPtr panel = PresetPanel(screen);
  // One scratch block holds two arrays of ten 4-byte values: the default codes, then from byte 40
  // the same defaults as button indices.
  GuestStackScratch scratch(kControllerPresetRows * (sizeof(be_u32) + sizeof(be_i32)));
  const GuestPtr<be_u32> codes(scratch.address());
  const GuestPtr<be_i32> defaults(scratch.address() + kControllerPresetRows * sizeof(be_u32));
  tasks::SetInputDefaults(codes, preset);
  // The screen's maps hold indices, not codes, so the defaults are converted before they can be
  // compared with them.
  ButtonCodesToIndices(screen, defaults, codes);
  SelectOptionsFont(kTableFont);
  // Read after the table font is selected, since the cell height belongs to the current font.
  const float pitch = text::DrawGetCellHeight() + float(*kOptionsLineSpacing);
  const OptionsPoint labels = OptionsPanelPoint(panel, kFirstTextAnchorPart.address());
  const OptionsPoint choices = OptionsPanelPoint(panel, kSecondTextAnchorPart.address());
  const float scale = *kOptionsColourScale;
  const int32_t cursor = screen->screen.vertical_cursor;
  uint32_t cursor_text = 0;
  float cursor_y = 0.0f;
  for (int32_t row = 0; row < kControllerPresetRows; ++row) {
    const float y = labels.y + static_cast<float>(row) * pitch;
    const bool fixed = IsFixedRow(preset, row);
    // Dims the label and the choice alike; the factor is multiplied into the panel's own text
    // alpha, so both still fade with the panel.
    const float factor = fixed ? float(*kOptionsDimmedAlpha) : float(*kOptionsNormalAlpha);
    if (row == cursor) UiPanelDrawAtPoint(panel, y, text::DrawGetCellHeight(), kOptionsHighlightDepth, kCursorBar);
    text::DrawSetPen(labels.x, y);
    text::DrawSwapColor(ColourWithAlpha(kOpaqueWhite, labels.alpha * factor * scale));
    DrawOptionsText(kOptionsLabelFormat.address(), kRowTexts[static_cast<size_t>(row)]);
    if (row >= kFirstSuffixedRow) DrawOptionsText(kOptionsBoxFormat.address(), kRowSuffixText);
    text::DrawSetPen(choices.x, y);
    const int32_t index = screen->maps[preset][row];
    // Guards the lookup in kChoiceTexts: an index outside 0 to 3 shows the same text as a fixed
    // row.
    const bool known = index >= 0 && index <= kControllerButtonLast;
    const int32_t id = fixed || !known ? kFixedRowText : kChoiceTexts[static_cast<size_t>(index)];
    // A fixed row never gets the highlight colour, even when its stored index equals the default.
    const bool at_default = !fixed && index == defaults[row].get();
    const uint32_t rgb = at_default ? kSettingsDefaultColour : 0xFFFFFFu;
    text::DrawSwapColor(ColourWithAlpha(rgb, choices.alpha * factor * scale));
    DrawOptionsText(kOptionsValueFormat.address(), id);
    // Puts the colour back to white, so that neither the next row nor the footer takes on this
    // row's tint.
    text::DrawSwapColor(kOpaqueWhite);
    if (row == cursor) {
      // Kept for the arrows after the loop, which are placed around this text and so depend on the
      // choice shown.
      cursor_text = core::GetLocalizedText(id);
      cursor_y = y;
    }
  }
  // With the cursor off the table no row has set the text or its height, so the arrows are hidden
  // instead of placed.
  if (cursor >= 0 && cursor < kControllerPresetRows) {
    UiArrowPairPlaceAroundText(PresetRowArrows(screen), choices.x, cursor_y - float(*kPresetChoiceArrowLift),
                               kChoiceArrowAlignment, kOptionsHighlightDepth, cursor_text);
  } else {
    UiArrowPairHide(PresetRowArrows(screen));
  }
  // Measured in row pitches from the first label, so the footer moves with the font height and
  // line spacing.
  const float footer = labels.y + float(*kPresetFooterRowFactor) * pitch;
  text::DrawSetPen(labels.x, footer);
  DrawOptionsText(kOptionsLabelFormat.address(), kFirstFooterText);
  text::DrawSetPen(choices.x, footer);
  DrawOptionsText(kOptionsValueFormat.address(), kSecondFooterText);
}

}  // namespace

void ControllerPresetDraw(ControllerPresetPtr screen) {
  UiPanelRefresh(PresetPanel(screen));
  // Both arrow pairs are drawn before DrawHeader and DrawTable place them, so they are drawn where
  // an earlier call put them.
  UiArrowPairDraw(PresetRowArrows(screen));
  UiArrowPairDraw(PresetArrows(screen));
  scene::DrawSceneObject(PresetLayout(screen));
  const int32_t preset = screen->preset;
  // The title and description tables and the maps are indexed by the preset without further
  // checks, so a value outside 0 to 3 must stop here.
  if (preset < 0 || preset >= kControllerPresetCount) return;
  if (scene::IsSceneObjectActive(PresetLayout(screen)) != 0) DrawHeader(screen, preset);
  if (UiPanelIsOpen(PresetPanel(screen)) != 0u) DrawTable(screen, preset);
}

}  // namespace korvend::ui
