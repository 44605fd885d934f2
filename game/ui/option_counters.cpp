#include "game/ui/option_counters.h"

#include "game/app_modes/app_mode_record.h"
#include "game/settings/settings_block.h"
#include "game/ui/front_end_mode.h"

#include <cstring>
#include <span>

namespace korvend::ui {
namespace {

constexpr uint8_t kKeptOptionByte = 14;
constexpr uint8_t kUnlimitedUses = 4;
constexpr int32_t kPlayMode = 7;

struct Threshold {
  uint32_t count;
  uint32_t item;
};

constexpr Threshold kCounter52Thresholds[] = {{50, 16}, {100, 17}, {200, 18}};
constexpr Threshold kCounter64Thresholds[] = {{1000, 32}, {3000, 33}};
constexpr uint32_t kCounter52 = 5;
constexpr uint32_t kCounter64 = 8;
constexpr uint32_t kGameEndCounter = 0;
constexpr uint32_t kItemCount = 35;

// Only the main game's play counts: mode 7 with the front end's game choice 0.
bool IsMainGamePlayed() { return app_modes::GetAppMode() == kPlayMode && GetFrontEndMode() == 0; }

void AddToCounter(uint32_t counter, uint32_t amount, std::span<const Threshold> thresholds) {
  settings::GameOptions options = *settings::GetGameOptions();
  uint32_t value = options.counters[counter].get() + amount;
  options.counters[counter] = value;
  *settings::GetGameOptions() = options;
  for (const Threshold& threshold : thresholds) {
    if (value >= threshold.count) UnlockGameItem(threshold.item);
  }
}

}  // namespace

void UnlockGameItem(uint32_t item) {
  if (item >= kItemCount || !IsMainGamePlayed()) return;
  settings::GameOptions options = *settings::GetGameOptions();
  be_u32& bits = item < 32 ? options.unlocked_low : options.unlocked_high;
  uint32_t bit = 1u << (item % 32);
  if (bits.get() & bit) return;
  bits = bits.get() | bit;
  *settings::GetGameOptions() = options;
}

void InitGameOptions(GuestPtr<settings::GameOptions> options) {
  uint8_t kept = options->bytes[kKeptOptionByte];
  std::memset(static_cast<void*>(options.get()), 0, sizeof(settings::GameOptions));
  options->bytes[kKeptOptionByte] = kept;
}

uint32_t OptionByteZeroEqualsFour() { return settings::GetGameOptions()->bytes[0] == kUnlimitedUses ? 1u : 0u; }

int32_t GetOptionByteZeroCount() {
  uint8_t choice = settings::GetGameOptions()->bytes[0];
  return choice <= 3 ? 3 + 2 * choice : 3;
}

void UpdateOptionCounter52() {
  if (!IsMainGamePlayed()) return;
  AddToCounter(kCounter52, 1, kCounter52Thresholds);
}

void AddOptionCounter64(uint32_t amount) {
  if (!IsMainGamePlayed() || amount < 2) return;
  AddToCounter(kCounter64, amount, kCounter64Thresholds);
}

void CountGameEndAndUnlock() {
  if (IsMainGamePlayed()) return;
  AddToCounter(kGameEndCounter, 1, {});
}

void ApplyUnlockProgress() {}

}  // namespace korvend::ui
