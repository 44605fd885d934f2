/*
 * Answers questions about a record's items from two bit masks, item n being bit n; the has-item
 * test refuses other numbers before it shifts.
 */
#include "game/ui/result_record.h"

namespace korvend::ui {

uint32_t ResultRecordHasItem(uint32_t record, int32_t n) {
  if (!IsResultItem(n)) return 0;
  return ResultRecordPtr(record)->item_mask.get() & (1u << n);
}

uint32_t ResultRecordIsNewItem(uint32_t record, int32_t n) {
  const ResultRecord& r = *ResultRecordPtr(record);
  if (n < 0 || n >= kResultItemBits) return r.item_mask.get() != r.second_mask.get() ? 1u : 0u;
  // With item_mask 6 and second_mask 2, item 2 gives 1 and item 1 gives 0.
  return ResultRecordHasItem(record, n) != 0u && (r.second_mask.get() & (1u << n)) == 0u ? 1u : 0u;
}

uint32_t ResultRecordHasAllItems(uint32_t record) {
  for (int32_t n = 0; n < kResultItemBits; ++n) {
    if (IsResultItem(n) && ResultRecordHasItem(record, n) == 0u) return 0;
  }
  return 1;
}

}  // namespace korvend::ui
