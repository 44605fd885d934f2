#pragma once
// The eight views and the stack of saved view ids through which drawing code
// selects the view it works with (PushView before, PopView after). Until the
// view manager exists the records keep their image-load values and no view is
// current at start. Main thread only.

#include "game/play/view_record.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::play {

inline constexpr int32_t kViewCount = 8;
inline constexpr int32_t kViewStackCapacity = 7;
// PushView's argument for the default view.
inline constexpr int32_t kDefaultViewId = 8;
// Saved for "no view was current"; popping it leaves no view current.
inline constexpr uint8_t kNoViewId = 0xFF;

struct ViewTable {
  ViewRecord views[kViewCount];
  uint8_t current_id;
  uint8_t pad_2881[3];
  GuestPtr<ViewRecord> current;
  GuestPtr<ViewRecord> default_view;
  uint8_t pad_2892[20];
  int8_t stack_count;
  uint8_t stack_ids[kViewStackCapacity];  // oldest first
  uint8_t pad_2920[16];
};
KORVEND_RECORD_SIZE(ViewTable, 2936);
KORVEND_FIELD_AT(ViewTable, current_id, 2880);
KORVEND_FIELD_AT(ViewTable, current, 2884);
KORVEND_FIELD_AT(ViewTable, default_view, 2888);
KORVEND_FIELD_AT(ViewTable, stack_count, 2912);
KORVEND_FIELD_AT(ViewTable, stack_ids, 2913);

class ViewTableGlobal final : public GuestGlobal<ViewTable> {
 public:
  using GuestGlobal<ViewTable>::GuestGlobal;
  // Each record's id and the default view's matrices and near distance.
  void WriteInitialValue(uint8_t* host) const override;
};
extern ViewTableGlobal gViewTable;  // 0x83C51210

// Saves the current view's id and makes view `id` current (8: the default
// view, or no view while there is none). 0 and nothing changes when seven ids
// are saved or the id names no view (logged).
uint32_t PushView(int32_t id);
// Makes the last saved view current again; 0 when nothing is saved.
uint32_t PopView();

// The current view's near and far distances into the non-null pointers;
// nothing without a current view.
void GetViewClipRange(GuestPtr<be_f32> near_out, GuestPtr<be_f32> far_out);
void SetViewClipRange(float near_distance, float far_distance);

}  // namespace korvend::play
