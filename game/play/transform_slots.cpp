#include "game/play/transform_slots.h"

namespace korvend::play {

GuestGlobal<TransformSlotData> gTransformSlotData{"TransformSlotData"};

void ResetTransformSlotTables() {
  TransformSlotData& slots = *gTransformSlotData;
  if (slots.references == 0) slots.busy = 0;
  slots.references = slots.references + 1;
}

uint8_t IsTransformDataLoading() { return gTransformSlotData->busy; }

}  // namespace korvend::play
