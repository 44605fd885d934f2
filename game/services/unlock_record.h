#pragma once
// The record of the fifteen collectable items: settings record C, two words
// whose bit i stands for item i (menu_entry_locks.* holds the item table and
// the lock test). Earning an item sets its bit while the main game runs and
// hands the count to the option rewards.

#include <cstdint>

namespace korvend::services {

// A new record at the guest address `record`: item 0 set in the first word.
void InitSettingsRecordC(uint32_t record);
// In front-end mode 0 only: sets the item's bit (in the second word for an
// item that has a second variant when `use_second` is set) in the settings'
// record, then counts the items and hands the count to the rewards.
void SetUnlockItem(int32_t item, int32_t use_second);
// The set bits of the record at `record`, over both words, of the items
// whose table kind is kMenuEntryCounted; the progress of option items 30 and
// 31.
uint32_t CountProgressFlags(uint32_t record);

// The deleting destructor of a front-end object holding two scene objects
// (at +0x4C and +0x50 after its base).
void DeleteTwoObjectScreen(uint32_t object, uint32_t flags);

}  // namespace korvend::services
