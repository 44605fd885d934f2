/*
 * Manages the memory behind a voice: a state record, a parameter record and two sample buffers.
 * Each buffer's address is held twice, in the element and in the state record, and the two must be
 * kept equal; its size is in the state record alone. The state record must therefore exist before
 * a buffer is allocated, and the buffers must be freed before the records. An element may also be
 * built over records and buffers handed to it, and the record functions then leave the records
 * alone.
 */
#include "soundengine/voices/voice_element.h"

#include "generated/default/guest_class.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/voices/voices_constants.h"

#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kElementAlignment = 4;
constexpr uint32_t kBufferGranule = 16;
constexpr uint32_t kElementMemoryBudget = 188;
constexpr uint32_t kElementMemoryCopies = 3;

// Slots 0, 4 and 5 are empty here, yet a failed record allocation calls slot 5, so a derived class
// must have stored its own table before it allocates records.
GuestClassTable<7> kVoiceElementTable{
    "kVoiceElementTable",
    {nullptr, GuestSlot<&GetSampleBufferAddress>(), GuestSlot<&GetSampleBuffer1Address>(),
     GuestSlot<&DeleteVoiceElement>(), nullptr, nullptr, GuestSlot<&GetVoiceElementAlignment>()}};

VoiceElement& Element(uint32_t element) { return *GuestRecord<VoiceElement>(element); }
VoiceStateRecord& State(uint32_t element) { return *GuestRecord<VoiceStateRecord>(Element(element).stateRecord); }
uint32_t Alignment(uint32_t element) { return CallVirtual<uint32_t>(element, kElementSlotAlignment); }

// The state record's address and size words of buffer `index`.
be_u32& BufferAddressWord(uint32_t element, uint32_t index) {
  return index == 0u ? State(element).bufferAddress0 : State(element).bufferAddress1;
}
be_u32& BufferSizeWord(uint32_t element, uint32_t index) {
  // An index other than 0 means buffer 1 here, so the range check is left to the callers.
  return index == 0u ? State(element).bufferSize0 : State(element).bufferSize1;
}

uint32_t AllocateRecord(uint32_t element, uint32_t size, const GuestGlobalBase& tag, const GuestGlobalBase& text,
                        uint32_t cleared) {
  const uint32_t record =
      AllocThroughAllocator(Element(element).allocator, size, tag.address(), Alignment(element), kAllocKindLow);
  if (record == 0u) {
    ReportEngineErrorByCode(kReportError, text.address(), kEngineErrorMemory);
    CallVirtual<void>(element, kElementSlotCleanup);
    return 0;
  }
  // Cleared may be less than the size: the state record has 112 bytes, of which 108 are cleared,
  // so its last word keeps whatever the memory held.
  std::memset(GuestRecord<uint8_t>(record), 0, cleared);
  return record;
}

}  // namespace

uint32_t ConstructVoiceElement(uint32_t element, uint32_t allocator, uint32_t ownerWord, uint32_t recordsOwned) {
  VoiceElement& e = Element(element);
  e = VoiceElement{};
  e.table = kVoiceElementTable.address();
  e.allocator = allocator;
  e.recordsOwned = recordsOwned;
  e.ownerWord = ownerWord;
  return element;
}

uint32_t ConstructVoiceElementWithRecords(uint32_t element, uint32_t allocator, uint32_t ownerWord,
                                          uint32_t stateRecord, uint32_t paramRecord, uint32_t buffer0,
                                          uint32_t buffer1) {
  VoiceElement& e = Element(element);
  // The reset leaves recordsOwned at 0, which is what stops FreeElementRecords from freeing
  // records that belong to someone else.
  e = VoiceElement{};
  e.table = kVoiceElementTable.address();
  e.allocator = allocator;
  e.stateRecord = stateRecord;
  e.paramRecord = paramRecord;
  e.buffer[0] = buffer0;
  e.buffer[1] = buffer1;
  e.ownerWord = ownerWord;
  return element;
}

uint32_t RestoreVoiceElementTable(uint32_t element) {
  Element(element).table = kVoiceElementTable.address();
  return element;
}

uint32_t DeleteVoiceElement(uint32_t element, uint32_t flags) {
  RestoreVoiceElementTable(element);
  // Neither records nor buffers are released here, so slot 5 has to run first, as in
  // ReleaseAndDeleteObject.
  if ((flags & 1u) != 0u) FreeTaggedBlock(element, sizeof(VoiceElement));
  return element;
}

uint32_t AllocateElementRecords(uint32_t element) {
  if (Element(element).recordsOwned != 1u) return 1;
  const uint32_t state = AllocateRecord(element, sizeof(VoiceStateRecord), kTagVoiceStateRecord,
                                        kTextStateRecordNoMemory, kVoiceStateClearedBytes);
  // Stored before the parameter record is tried, so that the slot 5 call made when that second
  // allocation fails can find the state record.
  Element(element).stateRecord = state;
  if (state == 0u) return 0;
  const uint32_t params = AllocateRecord(element, sizeof(VoiceParamRecord), kTagVoiceParamRecord,
                                         kTextParamRecordNoMemory, sizeof(VoiceParamRecord));
  Element(element).paramRecord = params;
  return params != 0u ? 1u : 0u;
}

void FreeElementRecords(uint32_t element) {
  VoiceElement& e = Element(element);
  if (e.recordsOwned != 1u) return;
  if (e.paramRecord != 0u) {
    FreeThroughAllocator(e.allocator, e.paramRecord);
    // Both words are zeroed after the free, so a repeated call, or one after a half-finished
    // allocation, frees nothing twice.
    e.paramRecord = 0;
  }
  if (e.stateRecord != 0u) {
    FreeThroughAllocator(e.allocator, e.stateRecord);
    e.stateRecord = 0;
  }
}

uint32_t AllocateSampleBuffer(uint32_t element, uint32_t allocator, uint32_t size, uint32_t index) {
  if (index > 1u) return 0;
  const uint32_t alignment = Alignment(element);
  // Rounds up to a multiple of 16: 100 becomes 115 and then 112, while 112 stays 112. The padded
  // size is the one recorded.
  const uint32_t padded = (size + kBufferGranule - 1u) & ~(kBufferGranule - 1u);
  // The state record's word decides whether the buffer is in use, not the element's.
  // GrowSampleBuffer relies on this and zeroes that word to get past the test.
  if (BufferAddressWord(element, index) != 0u) {
    ReportEngineErrorByCode(kReportError, (index == 0u ? kTextSampleBuffer0InUse : kTextSampleBuffer1InUse).address(),
                            kEngineErrorState);
    return 0;
  }
  const uint32_t tag = (index == 0u ? kTagSampleBuffer0 : kTagSampleBuffer1).address();
  const uint32_t buffer = AllocByAllocatorKind(allocator, padded, tag, alignment, kAllocKindHigh);
  // Overwritten even when the allocation failed, so a caller that still holds an older buffer has
  // to put its address back.
  Element(element).buffer[index] = buffer;
  if (buffer == 0u) {
    ReportEngineErrorByCode(
        kReportError, (index == 0u ? kTextSampleBuffer0NoMemory : kTextSampleBuffer1NoMemory).address(),
        kEngineErrorMemory);
    BufferAddressWord(element, index) = 0;
    BufferSizeWord(element, index) = 0;
    return 0;
  }
  BufferAddressWord(element, index) = buffer;
  BufferSizeWord(element, index) = padded;
  // Kept per buffer because it may differ from the records' allocator; FreeSampleBuffers frees
  // through it.
  Element(element).bufferAllocator[index] = allocator;
  return 1;
}

uint32_t GrowSampleBuffer(uint32_t element, uint32_t allocator, uint32_t size) {
  if (Element(element).buffer[1] == 0u) {
    ReportEngineErrorByCode(kReportError, kTextGrowWithoutBuffer.address(), kEngineErrorState);
    return 0;
  }
  VoiceStateRecord& s = State(element);
  const uint32_t oldSize = s.bufferSize1;
  // The old size is the padded one, so a buffer requested with 100 bytes holds 112 and a later
  // request for 110 changes nothing.
  if (static_cast<int32_t>(oldSize) >= static_cast<int32_t>(size)) return 1;
  // From here until the copy or the restore, this local is the only dependable record of the old
  // buffer.
  const uint32_t old = s.bufferAddress1;
  s.bufferAddress1 = 0;
  s.bufferSize1 = 0;
  if (AllocateSampleBuffer(element, allocator, size, 1) != 0u) {
    // Old and new buffers exist together during the copy, so the allocator needs room for both.
    // The old one is freed through the allocator passed in, which must be the one it came from.
    std::memcpy(GuestRecord<uint8_t>(s.bufferAddress1), GuestRecord<uint8_t>(old), oldSize);
    FreeThroughAllocator(allocator, old);
    return 1;
  }
  // Puts back all three words changed on the way. The buffer's allocator needs no repair, since it
  // is written only after a successful allocation.
  Element(element).buffer[1] = old;
  s.bufferAddress1 = old;
  s.bufferSize1 = oldSize;
  return 0;
}

void FreeSampleBuffers(uint32_t element) {
  VoiceElement& e = Element(element);
  for (uint32_t index = 0; index < 2u; ++index) {
    // The element's own word is tested first, so an element without buffers never touches the
    // state record here and may have none.
    if (e.buffer[index] == 0u) continue;
    FreeThroughAllocator(e.bufferAllocator[index], e.buffer[index]);
    e.buffer[index] = 0;
    BufferAddressWord(element, index) = 0;
    BufferSizeWord(element, index) = 0;
  }
}

void GetElementRecords(uint32_t element, uint32_t out) {
  const VoiceElement& e = Element(element);
  // The caller must provide room for four words, 16 bytes. A record or buffer that was not
  // allocated is written as 0.
  be_u32* words = GuestRecord<be_u32>(out);
  words[0] = uint32_t{e.stateRecord};
  words[1] = uint32_t{e.paramRecord};
  words[2] = uint32_t{e.buffer[0]};
  words[3] = uint32_t{e.buffer[1]};
}

uint32_t GetSampleBufferAddress(uint32_t element) { return State(element).bufferAddress0; }
uint32_t GetSampleBuffer1Address(uint32_t element) { return State(element).bufferAddress1; }
uint32_t GetSampleBufferSize(uint32_t element) { return State(element).bufferSize0; }
uint32_t GetSampleBuffer1Size(uint32_t element) { return State(element).bufferSize1; }

uint32_t CalcVoiceElementMemory(uint32_t n) {
  // If CalcEngineHeapSize returned 1000, the result would be 3 * (1000 + 188) = 3564.
  return kElementMemoryCopies *
         (static_cast<uint32_t>(CalcEngineHeapSize(static_cast<int32_t>(n))) + kElementMemoryBudget);
}

uint32_t GetVoiceElementAlignment(uint32_t /*element*/) { return kElementAlignment; }

void ReleaseAndDeleteObject(uint32_t object) {
  // Clean-up needs the object's fields, so it must come before the delete that frees the object.
  // The object's table has to provide both slots, and its address must not be used afterwards.
  CallVirtual<void>(object, kElementSlotCleanup);
  CallVirtual<uint32_t>(object, kElementSlotDelete, 1u);
}

std::span<const GuestFunctionDef> VoiceElementGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(ConstructVoiceElement),    GUEST_FUNCTION(ConstructVoiceElementWithRecords),
      GUEST_FUNCTION(RestoreVoiceElementTable), GUEST_FUNCTION(DeleteVoiceElement),
      GUEST_FUNCTION(AllocateElementRecords),   GUEST_FUNCTION(FreeElementRecords),
      GUEST_FUNCTION(AllocateSampleBuffer),     GUEST_FUNCTION(GrowSampleBuffer),
      GUEST_FUNCTION(FreeSampleBuffers),        GUEST_FUNCTION(GetElementRecords),
      GUEST_FUNCTION(GetSampleBufferAddress),   GUEST_FUNCTION(GetSampleBuffer1Address),
      GUEST_FUNCTION(GetSampleBufferSize),      GUEST_FUNCTION(GetSampleBuffer1Size),
      GUEST_FUNCTION(CalcVoiceElementMemory),   GUEST_FUNCTION(GetVoiceElementAlignment),
      GUEST_FUNCTION(ReleaseAndDeleteObject),
  };
  return functions;
}

std::span<GuestGlobalBase* const> VoiceElementGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kVoiceElementTable};
  return globals;
}

}  // namespace korvend::soundengine
