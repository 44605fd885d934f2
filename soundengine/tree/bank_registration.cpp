#include "soundengine/tree/bank_registration.h"

#include "generated/default/be.h"
#include "soundengine/groups/group_voice.h"

namespace korvend::soundengine {
namespace {

// The bank's use entries: a list whose first node is the bank's +1916; an
// entry's node is its +4 and the next node its +8.
constexpr uint32_t kBankEntryHeadOffset = 1916;
constexpr uint32_t kEntryNodeOffset = 4;
constexpr uint32_t kEntryNextOffset = 8;
constexpr uint32_t kEntryVoiceOffset = 16;
constexpr uint32_t kEntryFirstIdOffset = 24;
constexpr uint32_t kEntrySecondIdOffset = 28;

uint32_t Word(uint32_t address) { return *GuestRecord<be_u32>(address); }

}  // namespace

void RegisterGroupVoiceWithBank(uint32_t bank, uint32_t voice) {
  const GroupVoice& v = *GuestRecord<GroupVoice>(voice);
  for (uint32_t node = Word(bank + kBankEntryHeadOffset); node != 0u;) {
    const uint32_t entry = node - kEntryNodeOffset;
    if (Word(entry + kEntryFirstIdOffset) == v.firstId && Word(entry + kEntrySecondIdOffset) == v.secondId) {
      *GuestRecord<be_u32>(entry + kEntryVoiceOffset) = voice;
      return;
    }
    node = Word(entry + kEntryNextOffset);
  }
}

std::span<const GuestFunctionDef> BankRegistrationGuestFunctions() {
  static const GuestFunctionDef functions[] = {GUEST_FUNCTION(RegisterGroupVoiceWithBank)};
  return functions;
}

}  // namespace korvend::soundengine
