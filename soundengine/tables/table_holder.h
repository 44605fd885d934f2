#pragma once
// The table holder: the small object through which the sound engine's
// objects keep an opened column table and its row count, the two fixed row
// shapes read from it, the template record that rows of the template table
// fill, and the logarithmic mapping of a frequency to a 0-to-1 position.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_class.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kTableHolderSlotDelete = 1;
inline constexpr uint32_t kTableHolderSlotClose = 3;
inline constexpr uint32_t kTableHolderSlots = 4;
// The holder opens its tables with the allocator's second kind.
inline constexpr uint32_t kTableHolderMode = 2;

struct TableHolder {
  be_u32 table_class;
  be_u32 table;      // the open ColumnTable, 0 when closed
  be_u32 row_count;  // 0 when closed
};
KORVEND_RECORD_SIZE(TableHolder, 12);

struct RowRecord {
  be_u32 name;           // column 0, text
  be_u32 alt_key;        // column 1, 32 bits
  be_u32 template_name;  // column 2, text
  be_u32 extra_text;     // column 3 (tables of at least 4 columns), else 0
  uint8_t flags;         // column 4, byte
  uint8_t pad[3];
};
KORVEND_RECORD_SIZE(RowRecord, 20);

struct DirectoryRow {
  be_u32 name;       // column 0, text
  be_u32 byte_word;  // column 1, byte
  be_u32 value[2];   // the second half of column 2's decoded value
};
KORVEND_RECORD_SIZE(DirectoryRow, 16);

// One row of a template table in memory (texts are string-pool addresses).
struct TemplateRecord {
  be_u32 name;
  be_u32 kind;
  be_u32 child_mode;
  be_u32 body_text;
  be_u32 variables_text;
  be_f32 value_col5;
  be_f32 value_col6;
  be_f32 value_col7;
  be_f32 values_col9[5];
  be_f32 value_col14;
  be_u32 byte_col74;
  be_f32 envelope[6];
  uint8_t fixed_byte;
  uint8_t pad0[3];
  be_u32 fixed_word;
  be_f32 range[4];
  be_f32 range_defaults[2];
  uint8_t byte_col19;
  uint8_t pad1[3];
  be_u32 byte_col48;
  be_u32 text_col47;
  be_u32 byte_col49;
  be_f32 value_col50;
  uint8_t byte_col51;
  uint8_t pad2[3];
  be_u32 reserved_word;
  be_f32 array_col22[8];
  be_f32 array_col58[8];
  be_u32 text_col20;
  be_u32 text_col21;
  be_f32 array_col31[8];
  be_f32 array_col66[8];
  be_u32 text_col30;
  be_u32 texts_col39[8];
  be_f32 values_col52[6];
  uint8_t trailer_bytes[3];
  uint8_t pad3;
};
KORVEND_RECORD_SIZE(TemplateRecord, 344);

extern GuestClassTable<kTableHolderSlots> kTableHolderTable;

// 1 with the table open and its row count kept; 0 after a report with the
// holder closed.
uint32_t OpenTableHolder(uint32_t holder, uint32_t allocator, uint32_t image, uint32_t length);
void CloseTableHolder(uint32_t holder);
// The deleting destructor: reinstalls the root table and frees the holder's
// tagged block when bit 0 of flags is set.
void DeleteTableHolder(uint32_t holder, uint32_t flags);
void ReleaseTableHolder(uint32_t holder);
uint32_t ReadRowRecord(uint32_t holder, uint32_t row, uint32_t record);
uint32_t ReadDirectoryRow(uint32_t holder, uint32_t row, uint32_t out);
uint32_t ReadDirectoryRowByKey(uint32_t holder, uint32_t key, uint32_t out);
void ResetParameterRecord(uint32_t record);
float MapToLogPosition(float x);

std::span<const GuestFunctionDef> TableHolderGuestFunctions();
std::span<GuestGlobalBase* const> TableHolderGuestGlobals();

}  // namespace korvend::soundengine
