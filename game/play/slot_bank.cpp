#include "game/play/slot_bank.h"

namespace korvend::play {

uint32_t GetSlotBankMode() { return 0; }

}  // namespace korvend::play
