/*
 * Holds the failure texts, tags and numeric constants for column tables, their column indexes and
 * the table holder. The table messages spell out what a valid image has to satisfy, from its
 * opening mark and sizes to the places of its rows, pools, descriptors and names. Texts, floats
 * and one integer share a single span through their base type.
 */
#include "soundengine/tables/table_constants.h"

namespace korvend::soundengine {

#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

ENGINE_TEXT(kTextTableBadMode, "Column table: no such allocation mode");
ENGINE_TEXT(kTextTableNoCallbacks, "Column table: no allocation callbacks");
ENGINE_TEXT(kTextTableNoMemory, "Column table: no memory for the table");
ENGINE_TEXT(kTextTableBadMagic, "Column table: the image does not start with the table mark");
// With the next two texts this describes one chain of sizes: header size <= table size <= image
// size. If a header took 32 bytes, an image of 20 would be too short, a table size of 16 too
// small, and a table size of 100 in an image of 80 too long.
ENGINE_TEXT(kTextTableTooLong, "Column table: the table is longer than its image");
ENGINE_TEXT(kTextTableImageShort, "Column table: the image is shorter than a table header");
ENGINE_TEXT(kTextTableSizeSmall, "Column table: the table size is below its header");
ENGINE_TEXT(kTextTableRowsOutside, "Column table: the rows run past the table");
ENGINE_TEXT(kTextTablePoolOutside, "Column table: a pool starts past the table");
// Names are checked against the string pool and not just the table, since an offset can lie inside
// the table and still miss the pool. kTextTableTextOutside is the same check for texts held in the
// table.
ENGINE_TEXT(kTextTableNameOutside, "Column table: a name lies outside the string pool");
ENGINE_TEXT(kTextTableDescriptorsOutside, "Column table: the column descriptors run past the table");
ENGINE_TEXT(kTextTableRowTooNarrow, "Column table: the row is narrower than its columns");
ENGINE_TEXT(kTextTableTextOutside, "Column table: a text lies outside the string pool");
ENGINE_TEXT(kTextTableNoColumn, "Column table: no such column");
ENGINE_TEXT(kTextIndexNoCallbacks, "Column index: the table has no callbacks");
ENGINE_TEXT(kTextIndexBadSlot, "Column index: no such index slot");
// A slot can be refused because it covers a column or because it holds rows. The separate texts
// show which part of its state was left over.
ENGINE_TEXT(kTextIndexSlotTaken, "Column index: the slot already covers a column");
ENGINE_TEXT(kTextIndexSlotHasRows, "Column index: the slot already holds rows");
ENGINE_TEXT(kTextIndexNoMemory, "Column index: no memory for the rows");
ENGINE_TEXT(kTextIndexReleaseFree, "Column index: no index in the slot to release");
ENGINE_TEXT(kTextHolderOpen, "Table holder: the table does not open");
ENGINE_TEXT(kTextTextLineCut, "Text line: cut at the buffer's end");
ENGINE_TEXT(kTagColumnTable, "ColumnTable");
ENGINE_TEXT(kTagColumnIndex, "ColumnIndex");

#undef ENGINE_TEXT

ImageConstant<be_f32> kDefaultTableFloat{"kDefaultTableFloat", be_f32{0.0f}};
// The one integer here; the other numeric constants are be_f32, so code that goes through the span
// must not assume one value type.
ImageConstant<be_u32> kReportTableAllocFailure{"kReportTableAllocFailure", be_u32{1u}};
// Two ascending pairs of bounds: 20 to 20000 here, and 0 to 1 in kMapFloor and kMapCeiling. A
// change to either end must keep low below high, or the range becomes empty or reversed.
ImageConstant<be_f32> kMapLow{"kMapLow", be_f32{20.0f}};
ImageConstant<be_f32> kMapHigh{"kMapHigh", be_f32{20000.0f}};
ImageConstant<be_f32> kMapFloor{"kMapFloor", be_f32{0.0f}};
ImageConstant<be_f32> kMapCeiling{"kMapCeiling", be_f32{1.0f}};

std::span<GuestGlobalBase* const> TableConstantGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &kTextTableBadMode,     &kTextTableNoCallbacks,  &kTextTableNoMemory,          &kTextTableBadMagic,
      &kTextTableTooLong,     &kTextTableImageShort,   &kTextTableSizeSmall,         &kTextTableRowsOutside,
      &kTextTablePoolOutside, &kTextTableNameOutside,  &kTextTableDescriptorsOutside, &kTextTableRowTooNarrow,
      &kTextTableTextOutside, &kTextTableNoColumn,     &kTextIndexNoCallbacks,       &kTextIndexBadSlot,
      &kTextIndexSlotTaken,   &kTextIndexSlotHasRows,  &kTextIndexNoMemory,          &kTextIndexReleaseFree,
      &kTextHolderOpen,       &kTextTextLineCut,       &kTagColumnTable,             &kTagColumnIndex,
      &kDefaultTableFloat,    &kReportTableAllocFailure, &kMapLow,                   &kMapHigh,
      &kMapFloor,             &kMapCeiling,
  };
  return globals;
}

}  // namespace korvend::soundengine
