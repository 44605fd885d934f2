/*
 * Keeps one opened column table behind a small holder object and copies its rows into fixed record
 * shapes. Opening stores the table address and row count together and closing zeroes both, so the
 * row readers only compare the row with the count, which refuses every row of a closed holder.
 * Closing and deleting are reached through the holder's class table. The record reset and the
 * logarithmic mapping stand apart and touch no holder.
 */
#include "soundengine/tables/table_holder.h"

#include "generated/default/guest_thread.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/objects/engine_object.h"
#include "soundengine/tables/column_table.h"
#include "soundengine/tables/table_constants.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace korvend::soundengine {

// The positions must match kTableHolderSlotDelete (1) and kTableHolderSlotClose (3); slots 0 and 2
// hold no function.
GuestClassTable<kTableHolderSlots> kTableHolderTable{
    "kTableHolderTable", {nullptr, GuestSlot<&DeleteTableHolder>(), nullptr, GuestSlot<&CloseTableHolder>()}};

namespace {

TableHolder& HolderAt(uint32_t holder) { return *GuestRecord<TableHolder>(holder); }

void CallHolderSlot(uint32_t holder, uint32_t slot, auto... arguments) {
  CallGuest<void>(GuestVirtualSlot(holder, slot), holder, arguments...);
}

}  // namespace

uint32_t OpenTableHolder(uint32_t holder, uint32_t allocator, uint32_t image, uint32_t length) {
  TableHolder& h = HolderAt(holder);
  // The old table word is overwritten without being destroyed, so a holder must be closed before
  // it is opened again.
  h.table = OpenColumnTable(allocator, kTableHolderMode, image, length);
  if (h.table != 0u) {
    h.row_count = GetRowCount(h.table);
    return 1;
  }
  ReportEngineErrorByCode(kReportError, kTextHolderOpen.address(), kEngineErrorMemory);
  // The table word is already 0 here, so CloseTableHolder destroys nothing and only clears a row
  // count left from before.
  CallHolderSlot(holder, kTableHolderSlotClose);
  return 0;
}

void CloseTableHolder(uint32_t holder) {
  TableHolder& h = HolderAt(holder);
  if (h.table != 0u) DestroyColumnTable(h.table);
  h.table = 0u;
  h.row_count = 0u;
}

void DeleteTableHolder(uint32_t holder, uint32_t flags) {
  HolderAt(holder).table_class = kEngineObjectRootTable.address();
  if ((flags & 1u) != 0u) FreeTaggedBlock(holder, sizeof(TableHolder));
}

void ReleaseTableHolder(uint32_t holder) {
  // Closing has to come first: DeleteTableHolder does not destroy the table, and with bit 0 set it
  // frees the block that holds the table's address.
  CallHolderSlot(holder, kTableHolderSlotClose);
  CallHolderSlot(holder, kTableHolderSlotDelete, 1u);
}

uint32_t ReadRowRecord(uint32_t holder, uint32_t row, uint32_t record) {
  const TableHolder& h = HolderAt(holder);
  if (row >= h.row_count) return 0;
  RowRecord& r = *GuestRecord<RowRecord>(record);
  r.name = GetColumnString(h.table, row, 0);
  r.alt_key = GetColumnU32(h.table, row, 1);
  r.template_name = GetColumnString(h.table, row, 2);
  r.extra_text = GetColumnCount(h.table) >= 4u ? GetColumnString(h.table, row, 3) : 0u;
  r.flags = GetColumnByte(h.table, row, 4);
  return 1;
}

uint32_t ReadDirectoryRow(uint32_t holder, uint32_t row, uint32_t out) {
  const TableHolder& h = HolderAt(holder);
  if (row >= h.row_count) return 0;
  DirectoryRow& d = *GuestRecord<DirectoryRow>(out);
  d.name = GetColumnString(h.table, row, 0);
  GuestStackScratch wide(sizeof(DecodedColumnValue));
  GetColumnWide(h.table, row, 2, wide.address());
  std::memcpy(d.value, wide.as<DecodedColumnValue>()->value, sizeof(d.value));
  d.byte_word = GetColumnByte(h.table, row, 1);
  return 1;
}

uint32_t ReadDirectoryRowByKey(uint32_t holder, uint32_t key, uint32_t out) {
  const TableHolder& h = HolderAt(holder);
  if (h.table == 0u) return 0;
  // A row of -1 becomes 4294967295 in the cast, which no row count exceeds, so ReadDirectoryRow
  // returns 0 and leaves out untouched.
  return ReadDirectoryRow(holder, static_cast<uint32_t>(FindColumnTableRow(h.table, 0, key)), out);
}

// Not a full clear: fields such as kind, child_mode, value_col5 and text_col47 keep what they
// held, so a caller that needs them zero must clear them itself.
void ResetParameterRecord(uint32_t record) {
  TemplateRecord& r = *GuestRecord<TemplateRecord>(record);
  r.name = 0u;
  r.body_text = 0u;
  r.variables_text = 0u;
  std::fill(std::begin(r.array_col22), std::end(r.array_col22), be_f32{0.0f});
  std::fill(std::begin(r.array_col58), std::end(r.array_col58), be_f32{0.0f});
  r.text_col20 = 0u;
  r.text_col21 = 0u;
  std::fill(std::begin(r.array_col31), std::end(r.array_col31), be_f32{0.0f});
  std::fill(std::begin(r.array_col66), std::end(r.array_col66), be_f32{0.0f});
  r.text_col30 = 0u;
  std::fill(std::begin(r.texts_col39), std::end(r.texts_col39), be_u32{0u});
}

float MapToLogPosition(float x) {
  const float low = *kMapLow;
  const float high = *kMapHigh;
  const float c = std::min(std::max(x, low), high);
  const float log_low = static_cast<float>(std::log(static_cast<double>(low)));
  // The division by log_low cancels out in the final ratio, leaving ln(c / low) / ln(high / low).
  // With bounds of 20 and 20000, for example, 200 gives 0.769 / 2.306, about 0.333. The low bound
  // must be positive and not 1, where its logarithm is 0.
  const float above = static_cast<float>(std::log(static_cast<double>(c))) / log_low - 1.0f;
  const float span = static_cast<float>(std::log(static_cast<double>(high))) / log_low - 1.0f;
  const float r = above / span;
  // The negated tests also catch a NaN, which passes through the clamp above and comes out here as
  // 0.
  if (!(r > float{*kMapFloor})) return 0.0f;
  if (!(r < float{*kMapCeiling})) return 1.0f;
  return r;
}

std::span<const GuestFunctionDef> TableHolderGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(OpenTableHolder),     GUEST_FUNCTION(CloseTableHolder),      GUEST_FUNCTION(DeleteTableHolder),
      GUEST_FUNCTION(ReleaseTableHolder),  GUEST_FUNCTION(ReadRowRecord),         GUEST_FUNCTION(ReadDirectoryRow),
      GUEST_FUNCTION(ReadDirectoryRowByKey), GUEST_FUNCTION(ResetParameterRecord), GUEST_FUNCTION(MapToLogPosition),
  };
  return functions;
}

std::span<GuestGlobalBase* const> TableHolderGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kTableHolderTable};
  return globals;
}

}  // namespace korvend::soundengine
