#pragma once
// The column tables' and table holders' constants of the title image: their
// report texts and allocation tags, the default float, the flag that makes a
// failed allocation during an open reported, and the bounds of the
// logarithmic position mapping.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "soundengine/engine_texts.h"

#include <span>

namespace korvend::soundengine {

extern ImageConstant<EngineText> kTextTableBadMode;
extern ImageConstant<EngineText> kTextTableNoCallbacks;
extern ImageConstant<EngineText> kTextTableNoMemory;
extern ImageConstant<EngineText> kTextTableBadMagic;
extern ImageConstant<EngineText> kTextTableTooLong;
extern ImageConstant<EngineText> kTextTableImageShort;
extern ImageConstant<EngineText> kTextTableSizeSmall;
extern ImageConstant<EngineText> kTextTableRowsOutside;
extern ImageConstant<EngineText> kTextTablePoolOutside;
extern ImageConstant<EngineText> kTextTableNameOutside;
extern ImageConstant<EngineText> kTextTableDescriptorsOutside;
extern ImageConstant<EngineText> kTextTableRowTooNarrow;
extern ImageConstant<EngineText> kTextTableTextOutside;
extern ImageConstant<EngineText> kTextTableNoColumn;
extern ImageConstant<EngineText> kTextIndexNoCallbacks;
extern ImageConstant<EngineText> kTextIndexBadSlot;
extern ImageConstant<EngineText> kTextIndexSlotTaken;
extern ImageConstant<EngineText> kTextIndexSlotHasRows;
extern ImageConstant<EngineText> kTextIndexNoMemory;
extern ImageConstant<EngineText> kTextIndexReleaseFree;
extern ImageConstant<EngineText> kTextHolderOpen;
extern ImageConstant<EngineText> kTextTextLineCut;
extern ImageConstant<EngineText> kTagColumnTable;
extern ImageConstant<EngineText> kTagColumnIndex;

extern ImageConstant<be_f32> kDefaultTableFloat;
extern ImageConstant<be_u32> kReportTableAllocFailure;
// Hz: the positions 0 and 1 of MapToLogPosition.
extern ImageConstant<be_f32> kMapLow;
extern ImageConstant<be_f32> kMapHigh;
extern ImageConstant<be_f32> kMapFloor;
extern ImageConstant<be_f32> kMapCeiling;

std::span<GuestGlobalBase* const> TableConstantGuestGlobals();

}  // namespace korvend::soundengine
