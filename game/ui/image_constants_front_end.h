#pragma once
// Data of the title image that the top menu reads, named by role: the menu
// screens' part keys, header images, scale, row spacing and marker offsets,
// the label format and the marker's node, the unlock notice's nodes and
// each item's notice kind, the class tables and the service names of the
// manager, its screens and the services it starts.

#include "game/core/image_text.h"
#include "game/core/service_object.h"
#include "game/ui/image_constants_ui.h"
#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::ui {

// Bank 2 entries: the menus' marker (looping) and the unlock notice.
inline constexpr uint32_t kFrontEndMarkerModel = 0x20016;  // entry 22
inline constexpr uint32_t kUnlockNoticeModel = 0x2001A;    // entry 26

// Header images of the two menu screens.
inline constexpr uint32_t kMenuHeaderImage = 0x2032B;
inline constexpr uint32_t kSubMenuHeaderImage = 0x2032D;

// Menu screens: the header panel's anchor part, the list panel's two parts
// (the first gives the rows' y, the second their x), the layer of the header
// image and the labels, the row step of the main menu (two constants per
// row), the marker's offsets from a label,
// the marker's depth and node, the labels' format.
extern ImageConstant<UiName> kMenuHeaderPart;
extern ImageConstant<UiName> kMenuListRowPart;
extern ImageConstant<UiName> kMenuListColumnPart;
extern ImageConstant<be_f32> kMenuLayer;
extern ImageConstant<be_f32> kMenuRowSpacingA;
extern ImageConstant<be_f32> kMenuRowSpacingB;
extern ImageConstant<be_f32> kMenuMarkerOffsetX;
extern ImageConstant<be_f32> kMenuMarkerOffsetY;
extern ImageConstant<be_f32> kMenuMarkerDepth;
extern ImageConstant<UiName> kMenuMarkerNode;
extern ImageConstant<core::ImageText<4>> kMenuLabelFormat;

// The unlock notice: its layer and one node per notice kind 0..3; each
// item's kind.
inline constexpr int32_t kUnlockNoticeKindCount = 4;
inline constexpr int32_t kUnlockItemCount = 35;
extern ImageConstant<be_f32> kUnlockNoticeLayer;
extern ImageConstant<std::array<UiName, kUnlockNoticeKindCount>> kUnlockNoticeNodes;
extern ImageConstant<std::array<be_i32, kUnlockItemCount>> UnlockNoticeKind;

// Service names.
extern ImageConstant<core::ImageText<16>> kFrontEndManagerName;
extern ImageConstant<core::ImageText<16>> kFrontEndMenuName;
extern ImageConstant<core::ImageText<16>> kFrontEndSubMenuName;
extern ImageConstant<core::ImageText<16>> kFrontEndBoxName;
extern ImageConstant<core::ImageText<16>> kOptionsCompositeName;
extern ImageConstant<core::ImageText<16>> kGameOptionsCompositeName;
extern ImageConstant<core::ImageText<16>> kResultsScreenName;
extern ImageConstant<core::ImageText<16>> kCollectionScreenName;
extern ImageConstant<core::ImageText<16>> kGameOverlayName;

extern GuestClassTable<core::kServiceClassSlotCount> kFrontEndManagerClass;  // 0x82001AA0
extern GuestClassTable<kScreenClassSlotCount> kFrontEndMenuScreenClass;      // 0x820019DC
extern GuestClassTable<kScreenClassSlotCount> kFrontEndSubMenuScreenClass;   // 0x82001A08

}  // namespace korvend::ui
