#pragma once
// A shadow slot bank without GPU resources on a page of its own, named by the
// bank pointer while it lives: the slot operations then act on it.

#include "game/score/shadow_slot_bank.h"
#include "tests/support/guarded_block.h"

namespace korvend::test {

inline constexpr uint32_t kTestSlotBankAddress = 0x6D800000;

class TestSlotBank {
 public:
  TestSlotBank() {
    CommitGuardedRegion(kTestSlotBankAddress, 0x1000, "test slot bank");
    score::ConstructSlotBank(kTestSlotBankAddress);
    *score::gSlotBankPointer = kTestSlotBankAddress;
  }
  ~TestSlotBank() { *score::gSlotBankPointer = 0; }
  TestSlotBank(const TestSlotBank&) = delete;
  TestSlotBank& operator=(const TestSlotBank&) = delete;

  score::SlotBank& operator*() const { return *GuestRecord<score::SlotBank>(kTestSlotBankAddress); }
  score::SlotBank* operator->() const { return GuestRecord<score::SlotBank>(kTestSlotBankAddress); }
};

}  // namespace korvend::test
