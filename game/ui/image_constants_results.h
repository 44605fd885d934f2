#pragma once
// Data of the title image that the stage results read, named by role: the
// game overlay's message points and placement, the results screen's part
// keys 1-15, formats A-E, row-name pairs, scales, depth, time constants,
// column table and sprite tables, the collection's grid, cell sizes,
// offsets, centring and sprite tables, the objects' node and animation
// names, the class tables and service names.

#include "game/core/image_text.h"
#include "game/core/service_object.h"
#include "game/ui/image_constants_ui.h"
#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::ui {

// Bank 2 models: the results screen's background and row cursor, its
// new-best badge; the collection's highlight (the menus' marker model) and
// cursor.
inline constexpr uint32_t kResultsObjectModel = 0x20020;     // entry 32
inline constexpr uint32_t kResultsBadgeModel = 0x20021;      // entry 33
inline constexpr uint32_t kCollectionHighlightModel = 0x20016;  // entry 22
inline constexpr uint32_t kCollectionCursorModel = 0x20013;     // entry 19

using ResultsFormat = core::ImageText<12>;
using ResultsPartName = core::ImageText<16>;

// The game overlay's message: the two points' preset, their parts, the
// vertical placement factor and the format.
extern ImageConstant<be_f32> kOverlayPointPreset;
extern ImageConstant<UiName> kOverlayMessagePartA;
extern ImageConstant<UiName> kOverlayMessagePartB;
extern ImageConstant<be_f32> kOverlayMessagePlacement;
extern ImageConstant<core::ImageText<4>> kOverlayMessageFormat;

// Layout points are the parts named with the locator prefix "p_".
// The results screen: part keys 1..15 (index 0 is key 1), formats A (the
// large value), the plain number, B and C (minutes and seconds, tenths), D
// and E (the row cursor's part names), the row-name pairs, the items'
// scale, the cursor's depth, the minutes and tenths factors.
inline constexpr int32_t kResultsPartCount = 15;
extern ImageConstant<std::array<UiName, kResultsPartCount>> kResultsPartKeys;
extern ImageConstant<ResultsFormat> kResultsFormatA;
extern ImageConstant<ResultsFormat> kResultsNumberFormat;
extern ImageConstant<ResultsFormat> kResultsFormatB;
extern ImageConstant<ResultsFormat> kResultsFormatC;
extern ImageConstant<ResultsFormat> kResultsFormatD;
extern ImageConstant<ResultsFormat> kResultsFormatE;
using ResultsRowName = core::ImageText<4>;
extern ImageConstant<std::array<ResultsRowName, 2>> kResultsRowNamesA;
extern ImageConstant<std::array<ResultsRowName, 2>> kResultsRowNamesB;
extern ImageConstant<be_f32> kResultsItemLayer;
extern ImageConstant<be_f32> kResultsCursorDepth;
extern ImageConstant<be_f32> kResultsMinutesFactor;
extern ImageConstant<be_f32> kResultsTenthsFactor;
extern ImageConstant<be_f32> kResultsObjectLayer;
extern ImageConstant<UiName> kResultsBackgroundNode;
extern ImageConstant<UiName> kResultsCursorNode;
extern ImageConstant<UiName> kResultsBadgeNode;
// Intro start and end, loop start and end of the badge and the row cursor.
extern ImageConstant<std::array<UiName, 4>> kResultsObjectAnimations;

// 0: one row; 2: a second row that wraps; another value: a second row.
extern ImageConstant<std::array<be_u32, 15>> ResultsColumnTable;
extern ImageConstant<std::array<be_u32, 10>> kResultsLargeDigits;
extern ImageConstant<std::array<be_u32, 10>> kResultsMediumDigits;
extern ImageConstant<std::array<be_u32, 10>> kResultsSmallDigits;
inline constexpr uint32_t kResultsDashSprite = 0x201E4;
inline constexpr int32_t kResultsRankCount = 6;
extern ImageConstant<std::array<be_u32, kResultsRankCount>> kResultsRankSprites;
inline constexpr int32_t kResultsRowCount = 21;
extern ImageConstant<std::array<be_i32, kResultsRowCount>> kResultsRowTitles;
extern ImageConstant<std::array<be_u32, 2>> kResultsSeparators;

// The collection screen: the grid's part, cell size, the highlight's
// vertical offset, the depth, the sprites' scale, the description's two
// text-box parts and its offset, the completion message's parts, centring
// factor and its layer of the dim; the objects' nodes.
extern ImageConstant<UiName> kCollectionGridPart;
extern ImageConstant<be_f32> kCollectionCellWidth;
extern ImageConstant<be_f32> kCollectionCellHeight;
extern ImageConstant<be_f32> kCollectionHighlightOffsetY;
extern ImageConstant<be_f32> kCollectionDepth;
extern ImageConstant<be_f32> kCollectionItemLayer;
extern ImageConstant<UiName> kCollectionTextPartA;
extern ImageConstant<UiName> kCollectionTextPartB;
extern ImageConstant<UiName> kCollectionMessagePartA;
extern ImageConstant<UiName> kCollectionMessagePartB;
extern ImageConstant<be_f32> kCollectionCentring;
extern ImageConstant<be_f32> kCollectionDimLayer;
extern ImageConstant<be_f32> kCollectionObjectLayer;
extern ImageConstant<UiName> kCollectionHighlightNode;
extern ImageConstant<UiName> kCollectionCursorNode;
extern ImageConstant<std::array<UiName, 4>> kCollectionCursorAnimations;

inline constexpr int32_t kCollectionCellCount = 30;
extern ImageConstant<std::array<be_i32, kCollectionCellCount>> AwardFlagOrder;
extern ImageConstant<std::array<be_i32, 32>> AwardFlagSprites;


extern GuestClassTable<core::kServiceClassSlotCount> kGameOverlayClass;  // 0x82002354
extern GuestClassTable<kScreenClassSlotCount> kResultsScreenClass;       // 0x820022F0
extern GuestClassTable<kScreenClassSlotCount> kCollectionScreenClass;    // 0x820022C4

}  // namespace korvend::ui
