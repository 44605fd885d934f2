/*
 * Supplies the names, formats, numbers and handlers with which the entry selection screen finds
 * and places its objects. Fixed names are stored whole, while the number labels and marker parts
 * are printf-style patterns that have to be filled in before a lookup. Animation names are kept in
 * start and end pairs, so their order within an array carries meaning. The plain string lists are
 * turned into image text at compile time, and the results are what the registered constants hold.
 */
#include "game/ui/image_constants_menu_select.h"

#include "game/ui/menu_select_screen.h"

namespace korvend::ui {

using core::ImageText;
using core::MakeImageText;

namespace {

// N is deduced from the list, so the result has exactly as many names as the list and keeps their
// order. A list of the wrong length gives a different array type and does not fit its constant.
template <size_t N>
consteval std::array<UiName, N> Names(const char* const (&names)[N]) {
  std::array<UiName, N> out{};
  // Each string has to fit twelve characters of image text; being consteval, the whole conversion
  // runs at compile time.
  for (size_t i = 0; i < N; ++i) out[i] = MakeImageText<12>(names[i]);
  return out;
}

// Starts sit at even indices and each end directly follows its start, so the loop pair begins at
// index 2.
constexpr const char* kAnimationNames[4] = {"in_s", "in_e", "loop_s", "loop_e"};
constexpr const char* kLeaveNames[2] = {"out_s", "out_e"};
// Returning uses the same two labels as the intro pair above, so renaming those labels in the
// model affects both.
constexpr const char* kReturnNames[2] = {"in_s", "in_e"};

// The rows' titles of the results pages, one per (entry, variant) row.
constexpr std::array<be_i32, kMenuRowCount> kRowLabels = {
    0x202B5, 0x202A2, 0x202A3, 0x202A4, 0x202BE, 0x202BF, 0x202A5, 0x202A6, 0x202A7, 0x202A8, 0x202A9,
    0x202AA, 0x202AB, 0x202B6, 0x202B7, 0x202B8, 0x202B9, 0x202BA, 0x202BB, 0x202BC, 0x202BD};

}  // namespace

ImageConstant<UiName> kMenuSelectBaseNode{"kMenuSelectBaseNode", MakeImageText<12>("sel_base")};
ImageConstant<UiName> kMenuSelectLevelOneNode{"kMenuSelectLevelOneNode", MakeImageText<12>("sel_level1")};
ImageConstant<UiName> kMenuSelectLevelTwoNode{"kMenuSelectLevelTwoNode", MakeImageText<12>("sel_level2")};
ImageConstant<UiName> kMenuSelectNumberNode{"kMenuSelectNumberNode", MakeImageText<12>("sel_number")};
ImageConstant<UiName> kMenuSelectCursorNode{"kMenuSelectCursorNode", MakeImageText<12>("sel_cursor")};
ImageConstant<std::array<UiName, 4>> kMenuSelectAnimations{"kMenuSelectAnimations", Names(kAnimationNames)};
ImageConstant<std::array<UiName, 2>> kMenuSelectLeaveAnimations{"kMenuSelectLeaveAnimations", Names(kLeaveNames)};
ImageConstant<std::array<UiName, 2>> kMenuSelectReturnAnimations{"kMenuSelectReturnAnimations",
                                                                  Names(kReturnNames)};
// The number goes in without padding: 5 gives "num5_s" here and "num5_e" from the end format.
ImageConstant<MenuSelectFormat> kMenuSelectNumberStart{"kMenuSelectNumberStart", MakeImageText<12>("num%d_s")};
ImageConstant<MenuSelectFormat> kMenuSelectNumberEnd{"kMenuSelectNumberEnd", MakeImageText<12>("num%d_e")};
// At eleven characters, this name and the three after it nearly fill the twelve of the text type;
// one more would leave no room for a terminator.
ImageConstant<UiName> kMenuSelectItemPartA{"kMenuSelectItemPartA", MakeImageText<12>("p_sel1_item")};
ImageConstant<UiName> kMenuSelectLabelPartA{"kMenuSelectLabelPartA", MakeImageText<12>("p_sel1_name")};
ImageConstant<UiName> kMenuSelectItemPartB{"kMenuSelectItemPartB", MakeImageText<12>("p_sel2_item")};
ImageConstant<UiName> kMenuSelectLabelPartB{"kMenuSelectLabelPartB", MakeImageText<12>("p_sel2_name")};
ImageConstant<UiName> kMenuSelectArrowLeftPart{"kMenuSelectArrowLeftPart", MakeImageText<12>("p_sel2_arl")};
ImageConstant<UiName> kMenuSelectArrowRightPart{"kMenuSelectArrowRightPart", MakeImageText<12>("p_sel2_arr")};
// The entry number is padded to two digits, so entry 5 gives "p_mk05" and entry 12 gives "p_mk12".
ImageConstant<MenuSelectFormat> kMenuSelectMarkerFormat{"kMenuSelectMarkerFormat", MakeImageText<12>("p_mk%02d")};
// Takes the entry number first and the suffix text second: entry 5 with suffix "a" gives
// "p_mk05a".
ImageConstant<MenuSelectFormat> kMenuSelectMarkerVariantFormat{"kMenuSelectMarkerVariantFormat",
                                                               MakeImageText<12>("p_mk%02d%s")};
ImageConstant<std::array<MenuSelectSuffix, 2>> kMenuSelectMarkerSuffixes{
    "kMenuSelectMarkerSuffixes", std::array<MenuSelectSuffix, 2>{MakeImageText<4>("a"), MakeImageText<4>("b")}};
ImageConstant<be_f32> kMenuSelectLayer{"kMenuSelectLayer", be_f32{2.0f}};
// The number display rests at the least blend a scene object is drawn at,
// so that while its nodes are hidden its draw still places its parts, the
// entries' markers the cursor and the lock marks stand on.
ImageConstant<be_f32> kMenuSelectRestingAlpha{"kMenuSelectRestingAlpha", be_f32{1.0f / 256.0f}};
// Maps an alpha from 0 to 1 onto a byte's range: 1.0 gives 255, and 0.5 gives 127.5 before any
// conversion to an integer.
ImageConstant<be_f32> kMenuSelectAlphaScale{"kMenuSelectAlphaScale", be_f32{255.0f}};
// The labels do not follow row order (row 0 has 0x202B5, row 1 has 0x202A2), so a label must be
// looked up and cannot be computed from the row. All 21 rows have one here, and none uses the -1
// marker.
ImageConstant<std::array<be_i32, kMenuRowCount>> MenuRowTable{"MenuRowTable", kRowLabels};

ImageConstant<ImageText<16>> kMenuSelectScreenName{"kMenuSelectScreenName", MakeImageText<16>("MenuSelect")};
ImageConstant<ImageText<16>> kMenuSelectTextPanelName{"kMenuSelectTextPanelName",
                                                      MakeImageText<16>("MenuSelectText")};

// Uses the six-slot service layout, which has no entries for moves, cancel or confirm.
GuestClassTable<core::kServiceClassSlotCount> kMenuSelectScreenClass{
    "kMenuSelectScreenClass", PinnedAt{0x820028DC},
    {GuestSlot<&MenuSelectScreenDelete>(), GuestSlot<&MenuSelectScreenInit>(), GuestSlot<&MenuSelectScreenRun>(),
     GuestSlot<&MenuSelectScreenFinish>(), GuestSlot<&MenuSelectScreenDraw>(), GuestSlot<&core::ServiceDrawNothing>()}};

}  // namespace korvend::ui
