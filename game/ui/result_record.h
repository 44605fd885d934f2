#pragma once
// The item tests on a result record (the game overlay's or settings record
// B): items are 0..31 without 9 and 26, so 30 of them.

#include "game/settings/settings_records.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::ui {

using settings::ResultEntry;
using settings::ResultRecord;
using ResultRecordPtr = GuestPtr<ResultRecord>;

inline constexpr int32_t kResultItemBits = 32;
// Whether n names one of the 30 items.
inline constexpr bool IsResultItem(int32_t n) { return n >= 0 && n < kResultItemBits && n != 9 && n != 26; }

// Non-zero when item n's bit is set in the item mask; 0 for n that names no item.
uint32_t ResultRecordHasItem(uint32_t record, int32_t n);
// For n outside 0..31: 1 when the two masks differ. Otherwise 1 when the
// record has item n and its bit is clear in the second mask.
uint32_t ResultRecordIsNewItem(uint32_t record, int32_t n);
// 1 when every one of the 30 items is set.
uint32_t ResultRecordHasAllItems(uint32_t record);

}  // namespace korvend::ui
