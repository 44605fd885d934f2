#pragma once
// The 35 unlock items: one bit each in the saved game options, a second set
// of bits for the items the player has seen, the unlock with its notice,
// and the ten progress counters that unlock items at fixed thresholds.
// Unlocks and counts happen only while the main game is played:
// application mode 7 with front-end mode 0.

#include <cstdint>

namespace korvend::ui {

// Item 0..34 whose bit is clear, in the main game: the bit is set, the
// record stored and the item's notice shown. Anything else does nothing.
void UnlockGameItem(int32_t item);  // 0x821392E8
// In every mode; 0 for an item outside 0..34.
uint32_t HasUnlockedItem(int32_t item);
// Unlocked and not seen; for an item outside 0..34, whether any unlock
// word differs from its seen word.
uint32_t IsItemNew(int32_t item);
uint32_t AreAllItemsUnlocked();

// The counters: each adds one (AddOptionCounter64 its amount, at least 2)
// and then unlocks every item whose threshold the new count has reached,
// in order.
void CountGameEndAndUnlock();  // 0x82139560, counter 0: items 0-3
void CountItemsA();            // counter 1: items 4-6
void ApplyUnlockProgress();    // 0x821396E0, counter 2: items 7-9
void AddUnlockCounter3();      // items 10, 11
void AddUnlockCounter4();      // items 13, 14
void UpdateOptionCounter52();  // counter 5: items 16-18
void AddUnlockCounter6();      // items 19-21
void CountItemsD();            // counter 7: items 22-25
void AddOptionCounter64(uint32_t amount);  // counter 8: items 32, 33
void AddUnlockCounter9();      // stages played (task 46 records a level): item 34

// The one highest score tier reached (600,000 .. 2,000,000: items 26-29),
// with notice kind 0.
void AwardScoreItems(uint32_t score);
// At least 4 unlocks item 30, at least 8 then item 31 (unsigned).
void UnlockItemsByValue(uint32_t value);

}  // namespace korvend::ui
