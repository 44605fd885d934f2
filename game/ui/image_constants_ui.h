#pragma once
// Data of the title image that the front end's element library reads, named
// by role: the panel-kind table, the node, animation and part names of the
// element models, formats, the arrow and label-set constants, the label
// set's default lines, and the class tables and names of the services.
// The six panel animation names are the sequence screens' range markers
// (game/flow/image_constants_sequence_screens.h: A loop end, B loop start,
// C intro start, D outro end, E intro end, F outro start); the strip's
// format, prefix and part are the caption's there; zero, one, the mirror
// factor, the pivot fraction and two are the maths and scene areas'.

#include "game/core/image_text.h"
#include "game/core/service_object.h"
#include "game/text/image_constants_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>

namespace korvend::ui {

using UiName = core::ImageText<12>;

// Bank 2 entries of the element models.
inline constexpr uint32_t kLabelSetMeasureModel = 0x20010;  // entry 16
inline constexpr uint32_t kPanelHighlightModel = 0x20011;   // entry 17
inline constexpr uint32_t kArrowModel = 0x20012;            // entry 18
inline constexpr uint32_t kTextStripModel = 0x20017;        // entry 23
// The panel frames: one model, a node per kind.
inline constexpr uint32_t kPanelFrameModel = 0x20020;  // entry 32

// Panel kinds 0..29; kind 30 is none.
inline constexpr int32_t kPanelKindCount = 30;
struct PanelKindEntry {
  be_u32 model_id;
  be_u32 node_name;  // guest address
};
KORVEND_RECORD_SIZE(PanelKindEntry, 8);
extern ImageConstant<std::array<UiName, kPanelKindCount>> kPanelKindNodeNames;
extern text::LinkedImageConstant<std::array<PanelKindEntry, kPanelKindCount>> PanelKindTable;

// Panels: the init constant, the highlight's four nodes (0 is selected at
// init), the anchor the highlight is placed at.
extern ImageConstant<be_f32> kPanelInitConstant;
extern ImageConstant<std::array<UiName, 4>> kPanelHighlightNodes;
extern ImageConstant<UiName> kPanelAnchorPart;

// Text members: the panel's two corner parts, its format, the default point
// value, the strip's node.
extern ImageConstant<UiName> kUpperLeftPart;
extern ImageConstant<UiName> kLowerRightPart;
extern ImageConstant<core::ImageText<4>> kTextPanelFormat;
extern ImageConstant<be_f32> kDefaultPointValue;
extern ImageConstant<UiName> kTextStripNode;

// Arrows: the gap between text and arrow, the disabled alpha, the third
// coordinate, the vertical offset of the placing at points, the node and
// animation names.
extern ImageConstant<be_f32> kArrowGap;
extern ImageConstant<be_f32> kArrowDisabledAlpha;
extern ImageConstant<be_f32> kArrowDepthCoordinate;
extern ImageConstant<be_f32> kArrowPointOffset;
extern ImageConstant<UiName> kArrowNormalNode;
extern ImageConstant<UiName> kArrowPulseNode;
extern ImageConstant<UiName> kArrowLeftNode;
extern ImageConstant<UiName> kArrowRightNode;
extern ImageConstant<UiName> kArrowEnabledStart;
extern ImageConstant<UiName> kArrowEnabledEnd;
extern ImageConstant<UiName> kArrowDisabledStart;
extern ImageConstant<UiName> kArrowDisabledEnd;
extern ImageConstant<UiName> kArrowNudgeStart;
extern ImageConstant<UiName> kArrowNudgeEnd;

// Label sets: the measuring node and float, the answer part, the height
// limits, the text layer, the mode-0 row factor, the formats, the default
// lines.
extern ImageConstant<UiName> kLabelSetMeasureNode;
extern ImageConstant<be_f32> kLabelSetMeasureLayer;
extern ImageConstant<UiName> kLabelSetAnswerPart;
extern ImageConstant<be_f32> kLabelSetSmallLimit;
extern ImageConstant<be_f32> kLabelSetLargeLimit;
extern ImageConstant<be_f32> kLabelSetTextLayer;
extern ImageConstant<be_f32> kLabelSetRowFactor;
extern ImageConstant<core::ImageText<4>> kLabelSetFormat;
extern ImageConstant<core::ImageText<8>> kLabelSetAnswerFormat;
extern ImageConstant<core::ImageText<4>> kLabelSetAnswerPrefix;
extern ImageConstant<core::ImageText<8>> kLabelSetLine1;  // 6 characters
extern ImageConstant<core::ImageText<8>> kLabelSetLine2;  // 7 characters
extern ImageConstant<core::ImageText<8>> kLabelSetLine3;  // 7 characters

// Service names.
extern ImageConstant<core::ImageText<16>> kTextPanelName;
extern ImageConstant<core::ImageText<16>> kTextStripName;
extern ImageConstant<core::ImageText<16>> kStartScreenName;
extern ImageConstant<core::ImageText<16>> kSecondScreenName;
extern ImageConstant<core::ImageText<16>> kRankingServiceName;
extern ImageConstant<core::ImageText<16>> kRankingScreenName;

// Screen class tables add the four input slots to the service's six.
inline constexpr uint32_t kScreenClassSlotCount = 10;
enum ScreenSlot : uint32_t {
  kScreenVerticalSlot = 6,
  kScreenHorizontalSlot = 7,
  kScreenCancelSlot = 8,
  kScreenConfirmSlot = 9,
};

extern GuestClassTable<kScreenClassSlotCount> kUiScreenClass;
extern GuestClassTable<core::kServiceClassSlotCount> kUiTextPanelClass;     // 0x82001408
extern GuestClassTable<core::kServiceClassSlotCount> kUiTextStripClass;     // 0x820013C0
extern GuestClassTable<core::kServiceClassSlotCount> kUiLabelSetClass;      // 0x82001840
extern GuestClassTable<core::kServiceClassSlotCount> kActiveUserSetupClass; // 0x8200192C
extern GuestClassTable<core::kServiceClassSlotCount> kFrontEndAuxClass;     // 0x820019B4
extern GuestClassTable<core::kServiceClassSlotCount> kRankingServiceClass;  // 0x82002094

}  // namespace korvend::ui
