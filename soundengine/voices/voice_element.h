#pragma once
// The voice element: the base of the front end's pool voices and the
// engine voices. It owns (or only refers to) the voice's state and
// parameter records and allocates, grows and frees its two sample buffers,
// whose addresses and sizes it keeps in the state record. Slot 5 cleans up,
// slot 6 gives the alignment of the records and buffers, slot 3 deletes.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kVoiceSpanSlots = 4;
inline constexpr uint32_t kVoiceParamChannels = 8;

inline constexpr uint32_t kElementSlotBuffer0 = 1;
inline constexpr uint32_t kElementSlotBuffer1 = 2;
inline constexpr uint32_t kElementSlotDelete = 3;
inline constexpr uint32_t kElementSlotInit = 4;
inline constexpr uint32_t kElementSlotCleanup = 5;
inline constexpr uint32_t kElementSlotAlignment = 6;

struct VoiceElement {
  be_u32 table;
  be_u32 allocator;         // of the records
  be_u32 bufferAllocator[2];
  be_u32 recordsOwned;      // 1: the element allocates and frees its records
  be_u32 stateRecord;
  be_u32 paramRecord;
  be_u32 buffer[2];
  be_u32 ownerWord;
};
KORVEND_RECORD_SIZE(VoiceElement, 40);

// The record the two halves of a voice share: state and command words, the
// two four-slot span mailboxes and their counters, the play position, the
// sample buffers and the end-of-data word.
struct VoiceStateRecord {
  be_u32 state;    // EngineVoiceState
  be_u32 command;  // kVoiceCommand* bits
  be_u32 frontAddress[kVoiceSpanSlots];
  be_u32 frontLength[kVoiceSpanSlots];
  be_u32 engineAddress[kVoiceSpanSlots];
  be_u32 engineLength[kVoiceSpanSlots];
  be_u32 frontCounter;
  be_u32 engineCounter;
  be_u32 position;
  be_u32 bufferAddress0;
  be_u32 bufferSize0;
  be_u32 bufferAddress1;
  be_u32 bufferSize1;
  be_u32 loopPosition;
  be_u32 endOfData;
  be_u32 tail;  // never cleared
};
KORVEND_RECORD_SIZE(VoiceStateRecord, 112);
KORVEND_FIELD_AT(VoiceStateRecord, frontCounter, 72);
KORVEND_FIELD_AT(VoiceStateRecord, bufferAddress0, 84);
KORVEND_FIELD_AT(VoiceStateRecord, endOfData, 104);
inline constexpr uint32_t kVoiceStateClearedBytes = 108;

struct VoiceParamRecord {
  uint8_t channels;
  uint8_t positionMode;
  uint8_t pad0[2];
  be_f32 sourceRate;
  be_f32 modeValue;
  be_f32 rate;
  be_f32 scalar;
  be_f32 outputGains[6];
  be_u32 pad1;
  be_f32 pairFirst;
  be_u32 pad2;
  be_f32 pairSecond;
  be_u32 pad3[4];
  be_f32 direct[kVoiceParamChannels];
  be_f32 matrix[kVoiceParamChannels][kVoiceParamChannels];
  be_f32 indexed[kVoiceParamChannels];
  be_u32 word396;  // the playback's stream mode
  be_u32 word400;
  be_u32 pad4;
  be_u32 sourceId;  // the voice source to attach to, 0 for none
  be_u32 word412;   // low byte: the channel order's swap flag
};
KORVEND_RECORD_SIZE(VoiceParamRecord, 416);
KORVEND_FIELD_AT(VoiceParamRecord, pairFirst, 48);
KORVEND_FIELD_AT(VoiceParamRecord, direct, 76);
KORVEND_FIELD_AT(VoiceParamRecord, matrix, 108);
KORVEND_FIELD_AT(VoiceParamRecord, indexed, 364);
KORVEND_FIELD_AT(VoiceParamRecord, sourceId, 408);

uint32_t ConstructVoiceElement(uint32_t element, uint32_t allocator, uint32_t ownerWord, uint32_t recordsOwned);
uint32_t ConstructVoiceElementWithRecords(uint32_t element, uint32_t allocator, uint32_t ownerWord,
                                          uint32_t stateRecord, uint32_t paramRecord, uint32_t buffer0,
                                          uint32_t buffer1);
uint32_t RestoreVoiceElementTable(uint32_t element);
uint32_t DeleteVoiceElement(uint32_t element, uint32_t flags);
// 1 without allocating when the records are not owned; 0 after a report
// (-3) and the element's slot 5 when a record cannot be had.
uint32_t AllocateElementRecords(uint32_t element);
void FreeElementRecords(uint32_t element);
// The size rounded up to 16; an index in use is refused (-1), a failed
// allocation clears the buffer's words (-3).
uint32_t AllocateSampleBuffer(uint32_t element, uint32_t allocator, uint32_t size, uint32_t index);
// Buffer 1 only; 1 without change when it is already as large; a failed
// grow keeps the old buffer.
uint32_t GrowSampleBuffer(uint32_t element, uint32_t allocator, uint32_t size);
void FreeSampleBuffers(uint32_t element);
// Writes {state record, parameter record, buffer 0, buffer 1} to out.
void GetElementRecords(uint32_t element, uint32_t out);
uint32_t GetSampleBufferAddress(uint32_t element);
uint32_t GetSampleBuffer1Address(uint32_t element);
uint32_t GetSampleBufferSize(uint32_t element);
uint32_t GetSampleBuffer1Size(uint32_t element);
// 3 x (CalcEngineHeapSize(n) + 188).
uint32_t CalcVoiceElementMemory(uint32_t n);
uint32_t GetVoiceElementAlignment(uint32_t element);
// Slot 5, then slot 3 with flag 1.
void ReleaseAndDeleteObject(uint32_t object);

std::span<const GuestFunctionDef> VoiceElementGuestFunctions();
std::span<GuestGlobalBase* const> VoiceElementGuestGlobals();

}  // namespace korvend::soundengine
