#pragma once
// Data of the title image that the controller preset screen reads, named by
// role: the four button codes a map's indices stand for, the layout
// object's model, its animation per preset and the three common ones, the
// header's part names and the draw constants of its header and table.

#include "game/ui/image_constants_ui.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::ui {

inline constexpr int32_t kPresetButtonCount = 4;
// Scene bank 2 entry 21.
inline constexpr uint32_t kPresetLayoutModel = 0x20015;

// Index i of a preset's map stands for code ButtonCodeTable[i].
extern ImageConstant<std::array<be_u32, kPresetButtonCount>> ButtonCodeTable;
// The layout object's first animation starts at its preset's label and ends
// at the first common label; the other two common labels are the loop.
extern ImageConstant<std::array<UiName, kPresetButtonCount>> PresetAnimationTable;
extern ImageConstant<std::array<UiName, 3>> PresetCommonAnimations;
extern ImageConstant<be_f32> kPresetLayoutLayer;

// The header's parts in the layout object.
extern ImageConstant<UiName> kPresetTitlePart;
extern ImageConstant<UiName> kPresetNextPart;
extern ImageConstant<UiName> kPresetPreviousPart;
extern ImageConstant<UiName> kPresetBoxFirstPart;
extern ImageConstant<UiName> kPresetBoxSecondPart;
extern ImageConstant<UiName> kPresetHintPart;

// The previous and next labels' distance from their parts, the preset
// arrows' inset inside them, the value arrows' lift above the row and the
// footer's row (in row pitches below the first row).
extern ImageConstant<be_f32> kPresetLabelSideOffset;
extern ImageConstant<be_f32> kPresetArrowInset;
extern ImageConstant<be_f32> kPresetChoiceArrowLift;
extern ImageConstant<be_f32> kPresetFooterRowFactor;

}  // namespace korvend::ui
