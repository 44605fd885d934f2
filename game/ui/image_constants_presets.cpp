/*
 * Supplies the controller preset screen with action codes, animation labels, part names and layout
 * offsets. The codes are single bits (0x800, 2, 4 and 8), so several can be combined in one mask.
 * The codes and the preset animations both have kPresetButtonCount entries, so changing that count
 * means extending both.
 */
#include "game/ui/image_constants_presets.h"

namespace korvend::ui {

using core::MakeImageText;

// The first four assignable actions of the input presets.
ImageConstant<std::array<be_u32, kPresetButtonCount>> ButtonCodeTable{
    "ButtonCodeTable", std::array<be_u32, kPresetButtonCount>{0x00000800u, 0x00000002u, 0x00000004u, 0x00000008u}};
// The index is the digit in the name: index 2 gives "pre2_s". Only start labels are kept here.
ImageConstant<std::array<UiName, kPresetButtonCount>> PresetAnimationTable{
    "PresetAnimationTable",
    std::array<UiName, kPresetButtonCount>{MakeImageText<12>("pre0_s"), MakeImageText<12>("pre1_s"),
                                           MakeImageText<12>("pre2_s"), MakeImageText<12>("pre3_s")}};
// The first entry is an end label without a start beside it; the loop's start and end follow at
// indices 1 and 2.
ImageConstant<std::array<UiName, 3>> PresetCommonAnimations{
    "PresetCommonAnimations",
    std::array<UiName, 3>{MakeImageText<12>("in_e"), MakeImageText<12>("loop_s"), MakeImageText<12>("loop_e")}};
ImageConstant<be_f32> kPresetLayoutLayer{"kPresetLayoutLayer", be_f32{3.0f}};

ImageConstant<UiName> kPresetTitlePart{"kPresetTitlePart", MakeImageText<12>("p_pr_title")};
ImageConstant<UiName> kPresetNextPart{"kPresetNextPart", MakeImageText<12>("p_pr_next")};
ImageConstant<UiName> kPresetPreviousPart{"kPresetPreviousPart", MakeImageText<12>("p_pr_prev")};
ImageConstant<UiName> kPresetBoxFirstPart{"kPresetBoxFirstPart", MakeImageText<12>("p_pr_box0")};
ImageConstant<UiName> kPresetBoxSecondPart{"kPresetBoxSecondPart", MakeImageText<12>("p_pr_box1")};
ImageConstant<UiName> kPresetHintPart{"kPresetHintPart", MakeImageText<12>("p_pr_hint")};

// Equal to the arrow inset below, but a separate constant, so labels can be moved without moving
// the arrows.
ImageConstant<be_f32> kPresetLabelSideOffset{"kPresetLabelSideOffset", be_f32{24.0f}};
ImageConstant<be_f32> kPresetArrowInset{"kPresetArrowInset", be_f32{24.0f}};
ImageConstant<be_f32> kPresetChoiceArrowLift{"kPresetChoiceArrowLift", be_f32{2.0f}};
// A multiplier, unlike the distances above: applied to 20 it gives 210.
ImageConstant<be_f32> kPresetFooterRowFactor{"kPresetFooterRowFactor", be_f32{10.5f}};

}  // namespace korvend::ui
