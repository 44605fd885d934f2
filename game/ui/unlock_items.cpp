/*
 * Keeps the player's unlock progress in the saved game options and shows a notice when an item is
 * won. The counting calls add to a stored counter and compare the new total with a small table,
 * while the score and value awards compare a number with their own tables and store no count.
 * These paths meet in SetUnlockBit, which reports whether the bit was newly set, so an item
 * already held brings no second notice. The queries only read the record.
 */
#include "game/ui/unlock_items.h"

#include "game/settings/settings_block.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/image_constants_front_end.h"
#include "game/ui/shared_overlay_object.h"

#include <span>

namespace korvend::ui {
namespace {

constexpr int32_t kBitsPerWord = 32;
constexpr uint32_t kScoreNoticeKind = 0;
constexpr uint32_t kMinimumAmount = 2;

struct Threshold {
  uint32_t count;
  int32_t item;
};

struct Counter {
  uint32_t index;
  std::span<const Threshold> thresholds;
};

// Each pair is a count and the item it unlocks, with the counts rising. No table here names item
// 12 or 15, so neither the counters nor the awards unlock them.
constexpr Threshold kCounter0[] = {{1, 0}, {3, 1}, {5, 2}, {10, 3}};
constexpr Threshold kCounter1[] = {{1, 4}, {3, 5}, {5, 6}};
constexpr Threshold kCounter2[] = {{1, 7}, {5, 8}, {10, 9}};
constexpr Threshold kCounter3[] = {{2000, 10}, {5000, 11}};
constexpr Threshold kCounter4[] = {{50, 13}, {200, 14}};
constexpr Threshold kCounter5[] = {{50, 16}, {100, 17}, {200, 18}};
constexpr Threshold kCounter6[] = {{10, 19}, {20, 20}, {50, 21}};
constexpr Threshold kCounter7[] = {{1000, 22}, {3000, 23}, {5000, 24}, {10000, 25}};
constexpr Threshold kCounter8[] = {{1000, 32}, {3000, 33}};
constexpr Threshold kCounter9[] = {{20, 34}};

constexpr Counter kCounters[] = {{0, kCounter0}, {1, kCounter1}, {2, kCounter2}, {3, kCounter3}, {4, kCounter4},
                                 {5, kCounter5}, {6, kCounter6}, {7, kCounter7}, {8, kCounter8}, {9, kCounter9}};

// The highest tier first: only the one highest tier reached counts.
constexpr Threshold kScoreTiers[] = {{2000000, 29}, {1000000, 28}, {800000, 27}, {600000, 26}};

constexpr Threshold kValueItems[] = {{4, 30}, {8, 31}};

bool IsItem(int32_t item) { return item >= 0 && item < kUnlockItemCount; }

// Items 0 to 31 use the low word and the rest the high one. Item 34 is bit 34 % 32 = 2 of the high
// word, mask 4. The item must already be in range, as a negative one would give a negative shift.
be_u32& UnlockWord(settings::GameOptions& options, int32_t item) {
  return item < kBitsPerWord ? options.unlocked_low : options.unlocked_high;
}
uint32_t ItemBit(int32_t item) { return 1u << (item % kBitsPerWord); }

// Sets the item's bit in the stored record; false when it was set already.
bool SetUnlockBit(int32_t item) {
  settings::GameOptions options = *settings::GetGameOptions();
  be_u32& word = UnlockWord(options, item);
  if (word.get() & ItemBit(item)) return false;
  word = word.get() | ItemBit(item);
  *settings::GetGameOptions() = options;
  return true;
}

void Count(const Counter& counter, uint32_t amount) {
  if (FrontEndIsActive() != 0u) return;
  // The new count has to be stored before the unlocks below, since each of them reads and writes
  // the whole record again. Storing this copy afterwards would wipe the bits just set.
  settings::GameOptions options = *settings::GetGameOptions();
  const uint32_t value = options.counters[counter.index].get() + amount;
  options.counters[counter.index] = value;
  *settings::GetGameOptions() = options;
  // Every threshold is tested each time, not just the one newly reached. When counter 0 goes from
  // 2 to 3, items 0 and 1 both pass, and item 0 is dropped if its bit is already set.
  for (const Threshold& threshold : counter.thresholds) {
    if (value >= threshold.count) UnlockGameItem(threshold.item);
  }
}

}  // namespace

void UnlockGameItem(int32_t item) {
  if (FrontEndIsActive() != 0u || !IsItem(item)) return;
  if (!SetUnlockBit(item)) return;
  ShowUnlockNotice((*UnlockNoticeKind)[static_cast<size_t>(item)]);
}

uint32_t HasUnlockedItem(int32_t item) {
  if (!IsItem(item)) return 0;
  settings::GameOptions& options = *settings::GetGameOptions();
  return (UnlockWord(options, item).get() & ItemBit(item)) != 0u ? 1u : 0u;
}

uint32_t IsItemNew(int32_t item) {
  const settings::GameOptions& options = *settings::GetGameOptions();
  if (!IsItem(item)) {
    return options.unlocked_low != options.seen_bits[0] || options.unlocked_high != options.seen_bits[1]
               ? 1u
               : 0u;
  }
  const uint32_t seen = options.seen_bits[item / kBitsPerWord];
  return HasUnlockedItem(item) != 0u && (seen & ItemBit(item)) == 0u ? 1u : 0u;
}

uint32_t AreAllItemsUnlocked() {
  for (int32_t item = 0; item < kUnlockItemCount; ++item) {
    if (HasUnlockedItem(item) == 0u) return 0;
  }
  return 1;
}

void CountGameEndAndUnlock() { Count(kCounters[0], 1); }
void CountItemsA() { Count(kCounters[1], 1); }
void ApplyUnlockProgress() { Count(kCounters[2], 1); }
void AddUnlockCounter3() { Count(kCounters[3], 1); }
void AddUnlockCounter4() { Count(kCounters[4], 1); }
void UpdateOptionCounter52() { Count(kCounters[5], 1); }
void AddUnlockCounter6() { Count(kCounters[6], 1); }
void CountItemsD() { Count(kCounters[7], 1); }
void AddUnlockCounter9() { Count(kCounters[9], 1); }

void AddOptionCounter64(uint32_t amount) {
  if (amount < kMinimumAmount) return;
  Count(kCounters[8], amount);
}

void AwardScoreItems(uint32_t score) {
  for (const Threshold& tier : kScoreTiers) {
    // A score of 850,000 passes over the first two tiers and gets item 27. The loop then ends even
    // if that item was already held, so item 26 is not given in its place.
    if (score < tier.count) continue;
    if (FrontEndIsActive() == 0u && SetUnlockBit(tier.item)) ShowUnlockNotice(kScoreNoticeKind);
    return;
  }
}

void UnlockItemsByValue(uint32_t value) {
  // Both tests run: 9 unlocks item 30 and then item 31.
  for (const Threshold& threshold : kValueItems) {
    if (value >= threshold.count) UnlockGameItem(threshold.item);
  }
}

}  // namespace korvend::ui
