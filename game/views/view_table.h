#pragma once
// The view table: the eight views, the current view, the two default views,
// the slot table, the stack of saved view ids through which drawing code
// selects the view it works with (PushView before, PopView after) and the
// display values of the last update. Main thread only.

#include "game/views/view_record.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::views {

inline constexpr int32_t kViewCount = 8;
inline constexpr int32_t kViewSlotCount = 4;
inline constexpr int32_t kViewStackCapacity = 7;
// PushView's and ApplyViewMatrices' argument for the default view.
inline constexpr int32_t kDefaultViewId = 8;
// OpenView's answer when no view is free or the id names none.
inline constexpr uint8_t kNoFreeView = 255;
// Saved for "no view was current" (only before the view manager's init);
// popping it leaves no view current.
inline constexpr uint8_t kNoViewId = 0xFF;

struct ViewTable {
  ViewRecord views[kViewCount];
  uint8_t current_id;
  uint8_t pad_2881[3];
  GuestPtr<ViewRecord> current;
  GuestPtr<ViewRecord> default_view;
  GuestPtr<ViewRecord> default_view_alt;  // chosen with view 2 passed over
  GuestPtr<ViewRecord> slot_table[kViewSlotCount];
  int8_t stack_count;
  uint8_t stack_ids[kViewStackCapacity];  // oldest first
  uint8_t pad_2920[4];
  be_f32 display_width;
  be_f32 display_height;
  be_f32 display_aspect;
};
KORVEND_RECORD_SIZE(ViewTable, 2936);
KORVEND_FIELD_AT(ViewTable, views, 0);
KORVEND_FIELD_AT(ViewTable, current_id, 2880);
KORVEND_FIELD_AT(ViewTable, current, 2884);
KORVEND_FIELD_AT(ViewTable, default_view, 2888);
KORVEND_FIELD_AT(ViewTable, default_view_alt, 2892);
KORVEND_FIELD_AT(ViewTable, slot_table, 2896);
KORVEND_FIELD_AT(ViewTable, stack_count, 2912);
KORVEND_FIELD_AT(ViewTable, stack_ids, 2913);
KORVEND_FIELD_AT(ViewTable, display_width, 2924);
KORVEND_FIELD_AT(ViewTable, display_height, 2928);
KORVEND_FIELD_AT(ViewTable, display_aspect, 2932);

extern GuestGlobal<ViewTable> gViewTable;  // 0x83C51210

// The current view, or null before the view manager's init.
ViewRecord* CurrentView();
GuestPtr<ViewRecord> ViewAt(int32_t id);

// Initialiser-table row: ConstructViewRecord on all eight records; no exit
// handler.
void ConstructViewTableRecords();

// Opens view `id` (negative: the first closed one), resetting it when it
// was closed; its id, or kNoFreeView when none is free or `id` names no view
// (logged).
uint8_t OpenView(int32_t id);
// open = 0; the view keeps its enabled byte and slot. 0; ids outside 0..7
// are refused and logged.
uint32_t CloseView(int32_t id);
// enabled = 0; the same refusal as CloseView.
uint32_t DisableView(int32_t id);
// The current view's enabled byte; returns `value` (0 without a current view).
uint8_t SetViewEnabled(uint8_t value);
// The current view's slot; 1, or 0 without a current view or for a slot
// outside 0..3 (logged).
uint32_t SetViewSlot(uint8_t slot);
// The id of the default view chosen with view 2 passed over; 0 before the
// first update.
int32_t GetDefaultViewId();
// InitViewRecord on the current view.
void ResetCurrentView();

// Saves the current view's id and makes view `id` current (8: the default
// view, or no view while there is none). 0 and nothing changes when seven
// ids are saved or the id names no view (logged).
uint32_t PushView(int32_t id);
// Makes the last saved view current again; 0 when nothing is saved.
uint32_t PopView();

}  // namespace korvend::views
