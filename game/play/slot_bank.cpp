/*
 * Applied modes are counted and the last value kept, whatever its range; the mode read back does
 * not follow them.
 */
#include "game/play/slot_bank.h"

namespace korvend::play {

namespace {
SlotBankModeCalls gSlotBankModeCalls;
}  // namespace

uint32_t GetSlotBankMode() { return 0; }

void ApplySlotBankMode(uint32_t mode) {
  ++gSlotBankModeCalls.count;
  gSlotBankModeCalls.last_mode = mode;
}

const SlotBankModeCalls& GetSlotBankModeCalls() { return gSlotBankModeCalls; }

void ClearSlotBankModeCalls() { gSlotBankModeCalls = {}; }

}  // namespace korvend::play
