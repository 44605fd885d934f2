/*
 * Looks up menu entries in a fixed table and tests progress bits to tell whether an entry is still
 * locked. The kind from the table decides whether a second variant reads the second progress word.
 */
#include "game/services/menu_entry_locks.h"

#include "generated/default/guest_pointer.h"

namespace korvend::services {
namespace {

constexpr int32_t kSharedEntry = 6;
constexpr uint32_t kSharedEntryBit = 5;
// Entry 14 shares this bit with entry 13, so setting it in the first word opens both.
constexpr int32_t kLastEntryBit = 13;

// Entries 1, 5 and 9 have a plain second variant; 2, 7 and 12 split their
// numbers at 2, 3 and 4.
constexpr std::array<MenuEntry, kMenuEntryCount> kEntries = {{
    {0, 0}, {1, 0}, {2, 2}, {0, 0}, {0, 0}, {1, 0}, {0, 0}, {2, 3},
    {0, 0}, {1, 0}, {0, 0}, {0, 0}, {2, 4}, {0, 0}, {0, 0},
}};

bool InRange(int32_t primary) { return primary >= 0 && primary <= kLastMenuEntry; }

}  // namespace

ImageConstant<std::array<MenuEntry, kMenuEntryCount>> MenuEntryTable{"MenuEntryTable", kEntries};

uint32_t MenuEntryKind(int32_t primary) {
  return InRange(primary) ? (*MenuEntryTable)[static_cast<size_t>(primary)].kind.get() : 0u;
}

uint32_t MenuEntryValue(int32_t primary) {
  return InRange(primary) ? (*MenuEntryTable)[static_cast<size_t>(primary)].value.get() : 0u;
}

uint32_t IsUnlockItemLocked(uint32_t progress, int32_t primary, int32_t secondary) {
  // An entry out of range and entry 0 are settled before the progress words are read.
  if (!InRange(primary)) return 1;
  if (primary == 0) return 0;
  const GuestPtr<be_u32> words(progress);
  const uint32_t first = words.get()[0];
  const uint32_t second = words.get()[1];
  if (primary == kSharedEntry) return ((first | second) >> kSharedEntryBit & 1u) == 0u ? 1u : 0u;
  const uint32_t bit = static_cast<uint32_t>(primary == kLastMenuEntry ? kLastEntryBit : primary);
  // `secondary` counts only where a second variant exists: entry 2 with secondary 1 tests bit 2 of
  // the second word, while entry 3 stays with the first.
  const uint32_t word = MenuEntryKind(primary) != 0u && secondary != 0 ? second : first;
  return (word >> bit & 1u) == 0u ? 1u : 0u;
}

}  // namespace korvend::services
