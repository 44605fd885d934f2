#pragma once
// Title-image data of the scene layer's elements: the visibility threshold
// of the node and figure channels, the named-part suffixes and the special
// node of the model elements, the figure selector table, the overlay's top
// offset and the fade items' level. Zero and one are the maths area's
// (kZero, kOne), the fade alpha's scale is the flow area's kAlphaScale.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::stage {

// A visibility channel above this shows its node (at or below hides it); a
// figure's visibility below it hides the figure.
extern ImageConstant<be_f32> kVisibilityThreshold;
// A node record's rotation (radians) times this is a named part's angle.
extern ImageConstant<be_f32> kPartAngleScale;
// The model element's two factors without a special node.
extern ImageConstant<be_f32> kModelFactorDefault;

inline constexpr int32_t kPartNodeRowCount = 60;
struct PartNodeSuffixTable {
  std::array<char, 12> suffixes[kPartNodeRowCount];
};
// The 60 name endings of a model's named parts, row 1 first.
extern ImageConstant<PartNodeSuffixTable> kPartNodeSuffixes;
// The guest address of row `row`'s suffix (0-based); 0 outside.
uint32_t PartNodeSuffix(int32_t row);

extern ImageConstant<std::array<char, 16>> kSpecialNodeName;
// Low bytes: the figure selector for halves 0, 1 and 2 or more.
extern ImageConstant<std::array<be_u32, 3>> kSelectorTable;
// Added to the view-height map for the overlay's upper range.
extern ImageConstant<be_f32> kOverlayTopOffset;
// The draw level of the screen fades' full-screen items.
extern ImageConstant<be_f32> kFadeLevel;

}  // namespace korvend::stage
