#pragma once
// Data of the title image that the entry selection screen reads, named by
// role: its objects' nodes and animations, the number's label formats, the
// parts its items and arrows sit at, the entry markers' part formats and
// variant suffixes, the row labels, the float constants, its class table
// and service names.

#include "game/core/image_text.h"
#include "game/core/service_object.h"
#include "game/ui/image_constants_ui.h"
#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::ui {

// The base object and the cursor marker are bank 2 entry 32; the panels
// and the number display come from the model under key 0x50000.
inline constexpr uint32_t kMenuSelectObjectModel = 0x20020;
inline constexpr uint32_t kMenuSelectPanelKey = 0x50000;
// Items: bank 6 entries 46 (a free entry) and 45 (a locked one), the lock
// mark on a marker (bank 2 entry 610).
inline constexpr uint32_t kMenuSelectFreeItem = 0x6002E;
inline constexpr uint32_t kMenuSelectLockedItem = 0x6002D;
inline constexpr uint32_t kMenuSelectLockMark = 0x20262;
inline constexpr uint32_t kMenuSelectLockMarkFlag = 0x40;
inline constexpr int32_t kMenuSelectTextPanelDepth = 12;
inline constexpr int32_t kMenuSelectNumberText = 229;
inline constexpr int32_t kMenuRowCount = 21;

using MenuSelectFormat = core::ImageText<12>;
using MenuSelectSuffix = core::ImageText<4>;

extern ImageConstant<UiName> kMenuSelectBaseNode;
extern ImageConstant<UiName> kMenuSelectLevelOneNode;
extern ImageConstant<UiName> kMenuSelectLevelTwoNode;
extern ImageConstant<UiName> kMenuSelectNumberNode;
extern ImageConstant<UiName> kMenuSelectCursorNode;
// Intro start and end, loop start and end; the leaving and the returning
// pair of the level panels.
extern ImageConstant<std::array<UiName, 4>> kMenuSelectAnimations;
extern ImageConstant<std::array<UiName, 2>> kMenuSelectLeaveAnimations;
extern ImageConstant<std::array<UiName, 2>> kMenuSelectReturnAnimations;
// The number display's two labels for a number.
extern ImageConstant<MenuSelectFormat> kMenuSelectNumberStart;
extern ImageConstant<MenuSelectFormat> kMenuSelectNumberEnd;
// The level panels' item and label parts, the arrows' two parts.
extern ImageConstant<UiName> kMenuSelectItemPartA;
extern ImageConstant<UiName> kMenuSelectLabelPartA;
extern ImageConstant<UiName> kMenuSelectItemPartB;
extern ImageConstant<UiName> kMenuSelectLabelPartB;
extern ImageConstant<UiName> kMenuSelectArrowLeftPart;
extern ImageConstant<UiName> kMenuSelectArrowRightPart;
// The entry markers' parts: one per entry, with a variant suffix for
// entries that have two.
extern ImageConstant<MenuSelectFormat> kMenuSelectMarkerFormat;
extern ImageConstant<MenuSelectFormat> kMenuSelectMarkerVariantFormat;
extern ImageConstant<std::array<MenuSelectSuffix, 2>> kMenuSelectMarkerSuffixes;
// The objects' layer (below the items' default layer, so the items show
// over the panels), the number display's resting blend value, the factor
// from a part's alpha to an item's alpha byte.
extern ImageConstant<be_f32> kMenuSelectLayer;
extern ImageConstant<be_f32> kMenuSelectRestingAlpha;
extern ImageConstant<be_f32> kMenuSelectAlphaScale;
// The row label of each (entry, variant) row, -1: none.
extern ImageConstant<std::array<be_i32, kMenuRowCount>> MenuRowTable;

extern ImageConstant<core::ImageText<16>> kMenuSelectScreenName;
extern ImageConstant<core::ImageText<16>> kMenuSelectTextPanelName;
extern GuestClassTable<core::kServiceClassSlotCount> kMenuSelectScreenClass;  // 0x820028DC

}  // namespace korvend::ui
