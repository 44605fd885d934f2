/*
 * Clears a game options record except for one byte, and turns option byte 0 into a count of uses.
 */
#include "game/ui/option_counters.h"

#include "game/settings/settings_block.h"

#include <cstring>

namespace korvend::ui {
namespace {

constexpr uint8_t kKeptOptionByte = 14;
constexpr uint8_t kUnlimitedUses = 4;

}  // namespace

void InitGameOptions(GuestPtr<settings::GameOptions> options) {
  // Read before the memset, which clears this byte too.
  uint8_t kept = options->bytes[kKeptOptionByte];
  std::memset(static_cast<void*>(options.get()), 0, sizeof(settings::GameOptions));
  options->bytes[kKeptOptionByte] = kept;
}

uint32_t OptionByteZeroEqualsFour() { return settings::GetGameOptions()->bytes[0] == kUnlimitedUses ? 1u : 0u; }

int32_t GetOptionByteZeroCount() {
  uint8_t choice = settings::GetGameOptions()->bytes[0];
  // Choice 2 gives 3 + 2 * 2 = 7.
  return choice <= 3 ? 3 + 2 * choice : 3;
}

}  // namespace korvend::ui
