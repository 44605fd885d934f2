#pragma once
// The voice bank: the engine's front-end store of voice pools. Sounds take
// voices from it and give them back; the control code queues voice source
// requests on the pool with the most free voices, named by handles
// (serial << 8 | pool index), and the engine core's update purges the
// finished ones. Slots: 0 delete, 2 init, 3 clean-up, 4 create a pool, 5
// the request records' allocation argument.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kFirstRequestSerial = 256;

struct VoiceBank {
  be_u32 table;
  be_u32 totalCapacity;
  be_u32 ownerWord;
  be_u32 allocator;
  be_u32 pools;  // poolCount VoicePool words
  be_u32 poolCount;
  be_u32 serial;  // of the next handle
};
KORVEND_RECORD_SIZE(VoiceBank, 28);

uint32_t CreateVoiceBank(uint32_t allocator, uint32_t ownerWord, uint32_t capacities, uint32_t count);
uint32_t InitVoiceBank(uint32_t bank, uint32_t capacities, uint32_t count);
void CleanUpVoiceBank(uint32_t bank);
uint32_t DeleteVoiceBank(uint32_t bank, uint32_t flags);
uint32_t GetBankRequestAlignment(uint32_t bank, uint32_t word);
// The pool-index operations refuse an index at or above the pool count
// (reported, -1): 0 (no voice, no record), or nothing for a release.
uint32_t AcquireBankVoice(uint32_t bank, uint32_t poolIndex, uint32_t a, uint32_t b);
uint32_t StealBankVoice(uint32_t bank, uint32_t poolIndex, uint32_t request, uint32_t a, uint32_t b,
                        uint32_t noticeWord);
void ReleaseBankVoice(uint32_t bank, uint32_t voice);
// The first pool with the most free voices; 0 without pools.
uint32_t PickBankPoolWithMostFree(uint32_t bank);
uint32_t GetBankPoolFreeCount(uint32_t bank, uint32_t poolIndex);
uint32_t GetBankPoolVoiceTable(uint32_t bank, uint32_t poolIndex);
uint32_t GetBankPoolRequestCursor(uint32_t bank, uint32_t poolIndex);
// The new handle, or 0 (no memory, reported -3).
uint32_t QueueSourceCreateRequest(uint32_t bank, uint32_t word);
uint32_t QueueSourceRetireRequest(uint32_t bank, uint32_t handle);
void PurgeBankRequests(uint32_t bank);

std::span<const GuestFunctionDef> VoiceBankGuestFunctions();
std::span<GuestGlobalBase* const> VoiceBankGuestGlobals();

}  // namespace korvend::soundengine
