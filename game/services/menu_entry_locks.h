#pragma once
// The entries a stage selection offers and which of them the player's
// progress has opened: the fifteen-entry table of the title image and the
// lock test over the two progress words of a save.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::services {

inline constexpr int32_t kMenuEntryCount = 15;
inline constexpr int32_t kLastMenuEntry = kMenuEntryCount - 1;

// Kind 0: one variant; any other kind: a second variant; kind 1: the
// entry's bits count toward the collection rewards; kind 2: the number range
// is split between the variants at `value` (used by kind 2 only).
inline constexpr uint32_t kMenuEntrySingle = 0;
inline constexpr uint32_t kMenuEntryCounted = 1;
inline constexpr uint32_t kMenuEntrySplit = 2;

struct MenuEntry {
  be_u32 kind;
  be_u32 value;
};
KORVEND_RECORD_SIZE(MenuEntry, 8);

extern ImageConstant<std::array<MenuEntry, kMenuEntryCount>> MenuEntryTable;

// The entry's kind, 0 for an entry outside 0..14.
uint32_t MenuEntryKind(int32_t primary);
uint32_t MenuEntryValue(int32_t primary);

// Whether the entry may not be chosen yet. `progress` is the guest address
// of the two progress words (first variants, second variants). Entry 0 is
// always open; entry 6 tests bit 5 of either word; another entry tests its
// own bit (entry 14 bit 13) of the first word, or of the second for the
// second variant of an entry that has one. An entry outside 0..14 is locked.
uint32_t IsUnlockItemLocked(uint32_t progress, int32_t primary, int32_t secondary);

}  // namespace korvend::services
