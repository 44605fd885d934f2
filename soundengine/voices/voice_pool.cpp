/*
 * Makes a fixed number of voices ahead of time, lends them out, takes them back and reassigns busy
 * ones. CreateVoicePool allocates, constructs and initialises in that order; construction must
 * come first because initialisation calls through the class table it stores. A voice sits on the
 * free or the used list through a node inside its own record, so lending and returning only relink
 * it, while its sample buffers are allocated on lending and freed on return. CleanUpVoicePool
 * releases the pool's parts and DeleteVoicePool then frees just the pool record. Objects are named
 * by guest addresses, with 0 for none.
 */
#include "soundengine/voices/voice_pool.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/groups/callback_records.h"
#include "soundengine/sample/stolen_voice.h"
#include "soundengine/voices/pool_voice.h"
#include "soundengine/voices/voice_request.h"
#include "soundengine/voices/voices_constants.h"

#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kPoolAlignment = 8;
// The lists link the node inside a voice, not the voice itself: add this to a voice's address to
// get its node, subtract it from a node to get back to the voice.
constexpr uint32_t kNodeOffset = offsetof(PoolVoice, node);
// Goes into both size calculations of CalcVoicePoolHeapSize, so the heap's share and the voice
// element's share are worked out with the same unit.
constexpr int32_t kVoiceHeapUnit = 4;
constexpr uint32_t kNoticeOne = 1;

// The position of an entry is the slot number passed to CallVirtual, so DestroyPoolElement has to
// stay at index 2 to match kVoicePoolSlotDisposeVoice. EmptyPoolMethod fills index 7, for which
// voice_pool.h has no slot constant.
GuestClassTable<8> kVoicePoolTable{
    "kVoicePoolTable",
    {GuestSlot<&DeleteVoicePool>(), GuestSlot<&CreatePoolElement>(), GuestSlot<&DestroyPoolElement>(),
     GuestSlot<&ReturnEight>(), GuestSlot<&CalcVoicePoolHeapSize>(), GuestSlot<&GetVoiceFixedBufferSize>(),
     GuestSlot<&GetVoiceRequestBufferSize>(), GuestSlot<&EmptyPoolMethod>()}};

VoicePool& Pool(uint32_t pool) { return *GuestRecord<VoicePool>(pool); }
PoolVoice& Voice(uint32_t voice) { return *GuestRecord<PoolVoice>(voice); }
// Reads the record's address out of the voice on each call, so the voice must already have its
// state record.
VoiceStateRecord& State(uint32_t voice) { return *GuestRecord<VoiceStateRecord>(Voice(voice).element.stateRecord); }
uint32_t Field(uint32_t pool, size_t offset) { return pool + static_cast<uint32_t>(offset); }
uint32_t FreeList(uint32_t pool) { return Field(pool, offsetof(VoicePool, freeList)); }
uint32_t UsedList(uint32_t pool) { return Field(pool, offsetof(VoicePool, usedList)); }
uint32_t Requests(uint32_t pool) { return Field(pool, offsetof(VoicePool, requests)); }
be_u32* Voices(uint32_t pool) { return GuestRecord<be_u32>(Pool(pool).voices); }
uint32_t Heap4() { return static_cast<uint32_t>(CalcEngineHeapSize(kVoiceHeapUnit)); }

// Takes memory from the pool's own allocator and reports a failure, but still returns 0, so a
// caller has to test the result and stop.
uint32_t Allocate(uint32_t pool, uint32_t size, const GuestGlobalBase& tag, uint32_t alignment,
                  const GuestGlobalBase& text) {
  const uint32_t block = AllocThroughAllocator(Pool(pool).allocator, size, tag.address(), alignment, kAllocKindLow);
  if (block == 0u) ReportEngineErrorByCode(kReportError, text.address(), kEngineErrorMemory);
  return block;
}

// The voice's node at the front of the free list, as PushListFront links it.
void PushFreeFront(uint32_t pool, uint32_t voice) {
  EngineList& list = Pool(pool).freeList;
  EngineListNode& node = Voice(voice).node;
  const uint32_t at = voice + kNodeOffset;
  // A voice that joins a non-empty list must have both links at 0; a link already set means that
  // its node still belongs to a list.
  if (list.head != 0u) {
    if (node.prev != 0u || node.next != 0u) ReportEngineError(kReportError, kTextPoolVoiceNodeLinked.address());
    EngineListNode& first = *GuestRecord<EngineListNode>(list.head);
    node.next = uint32_t{list.head};
    node.prev = uint32_t{first.prev};
    first.prev = at;
  } else {
    // A list without a head can have no tail either, so a leftover tail is reported before it is
    // replaced.
    if (list.tail != 0u) ReportEngineError(kReportError, kTextPoolFreeListTail.address());
    list.tail = at;
  }
  list.head = at;
  list.count = list.count + 1u;
}

// Fills the voice array in creation order but pushes each voice on the front of the free list:
// with a capacity of 3 the list reads voice 2, 1, 0, and voice 2 is lent first. When a creation
// fails, the earlier voices stay in the array for CleanUpVoicePool to dispose of.
bool CreateVoices(uint32_t pool, uint32_t ownerWord, uint32_t poolIndex) {
  for (uint32_t i = 0; i < Pool(pool).capacity; ++i) {
    const uint32_t voice =
        CallVirtual<uint32_t>(pool, kVoicePoolSlotCreateVoice, uint32_t{Pool(pool).heap}, ownerWord, poolIndex);
    Voices(pool)[i] = voice;
    if (voice == 0u) return false;
    PushFreeFront(pool, voice);
  }
  return true;
}

// Each step needs the ones before it: CreateVoices writes into the array and draws on the heap,
// and the voice table is filled from finished voices. A failure returns at once and undoes
// nothing, because InitVoicePool then runs the clean-up.
bool InitParts(uint32_t pool, uint32_t ownerWord, uint32_t poolIndex) {
  VoicePool& p = Pool(pool);
  const uint32_t arrayBytes = 4u * p.capacity;
  p.voices = Allocate(pool, arrayBytes, kTagPoolVoiceArray, kPoolAlignment, kTextPoolVoiceArrayNoMemory);
  if (p.voices == 0u) return false;
  // If voice creation stops halfway, the remaining entries are 0 and CleanUpVoicePool skips them;
  // without this clear it would dispose of whatever the memory held.
  std::memset(GuestRecord<uint8_t>(p.voices), 0, arrayBytes);
  // The heap gets just the bytes this slot computes for the capacity, so a class that creates
  // larger voices through slot 1 has to answer with a larger size here too.
  const uint32_t size = CallVirtual<uint32_t>(pool, kVoicePoolSlotHeapSize, uint32_t{p.capacity});
  p.heapBuffer = Allocate(pool, size, kTagPoolHeapBuffer, kPoolAlignment, kTextPoolHeapBufferNoMemory);
  if (p.heapBuffer == 0u) return false;
  p.heap = CreateEngineHeapInBuffer(p.heapBuffer, static_cast<int32_t>(size));
  if (p.heap == 0u || !CreateVoices(pool, ownerWord, poolIndex)) return false;
  const uint32_t alignment = CallVirtual<uint32_t>(pool, kVoicePoolSlotTableAlignment);
  p.voiceTable = Allocate(pool, p.capacity * static_cast<uint32_t>(sizeof(VoiceTableEntry)), kTagPoolVoiceTable,
                          alignment, kTextPoolVoiceTableNoMemory);
  if (p.voiceTable == 0u) return false;
  // Entry i belongs to voice i of the array, so the table keeps creation order however the free
  // and used lists change.
  for (uint32_t i = 0; i < p.capacity; ++i) {
    GetElementRecords(Voices(pool)[i], p.voiceTable + i * static_cast<uint32_t>(sizeof(VoiceTableEntry)));
  }
  return true;
}

// The voice must already be on the used list. AcquirePoolVoice appends there as well, so the list
// runs from the voice lent or stolen longest ago to the most recent one.
void MoveToUsedEnd(uint32_t pool, uint32_t voice) {
  UnlinkListNode(UsedList(pool), voice + kNodeOffset);
  PushListBack(UsedList(pool), voice + kNodeOffset);
}

// Clears the state record's first 108 bytes but the buffer words (and the
// state word when `keepState`), and the voice's per-use words.
void ResetLentWords(uint32_t voice, bool keepState) {
  VoiceStateRecord& s = State(voice);
  // Copied out before the clear, which covers them. Without the buffer words the voice's sample
  // buffers would stay allocated with no address left to reuse or free them by.
  const uint32_t state = s.state;
  const uint32_t address0 = s.bufferAddress0, size0 = s.bufferSize0;
  const uint32_t address1 = s.bufferAddress1, size1 = s.bufferSize1;
  std::memset(GuestRecord<uint8_t>(Voice(voice).element.stateRecord), 0, kVoiceStateClearedBytes);
  s.bufferAddress0 = address0;
  s.bufferSize0 = size0;
  s.bufferAddress1 = address1;
  s.bufferSize1 = size1;
  if (keepState) s.state = state;
  // The two counters restart at 1, while the voice's front and engine indexes below restart at 0.
  s.frontCounter = 1;
  s.engineCounter = 1;
  PoolVoice& v = Voice(voice);
  v.ring = 0;
  v.ownerSound = 0;
  v.frontIndex = 0;
  v.engineIndex = 0;
  v.sourceEnd = 0;
}

// Walks the used list from its oldest voice. With a request level of 5 and matching voices of
// levels 5, 3, 4, 5 and 9, the first 5 is chosen, then 3 replaces it and 4 replaces that; the
// later 5 no longer counts because a choice exists, and 9 is too high. The result is the 4, so the
// last lower level wins, not the lowest.
uint32_t ChooseStealCandidate(uint32_t pool, uint32_t request) {
  const int32_t level = static_cast<int32_t>(uint32_t{*GuestRecord<be_u32>(request + kStealRequestLevelOffset)});
  const uint32_t kind = *GuestRecord<be_u32>(request + kStealRequestKindOffset);
  uint32_t chosen = 0;
  for (uint32_t node = Pool(pool).usedList.head; node != 0u; node = GuestRecord<EngineListNode>(node)->next) {
    const uint32_t voice = node - kNodeOffset;
    const PoolVoice& v = Voice(voice);
    // A voice without an owner sound has no kind to compare, and the kind is read through that
    // address, so the test for 0 must come first.
    if (v.ownerSound == 0u || *GuestRecord<be_u32>(v.ownerSound + kOwnerSoundKindOffset) != kind) continue;
    if (v.level < level || (chosen == 0u && v.level == level)) chosen = voice;
  }
  return chosen;
}

}  // namespace

// The caller gets a fully initialised pool or 0, never a partly built one.
uint32_t CreateVoicePool(uint32_t allocator, uint32_t capacity, uint32_t ownerWord, uint32_t poolIndex) {
  const uint32_t pool = AllocZeroedFromAllocator(sizeof(VoicePool), allocator, kTagVoicePool.address(), kPoolAlignment);
  if (pool == 0u) {
    ReportEngineErrorByCode(kReportError, kTextVoicePoolNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  ConstructVoicePool(pool, allocator, capacity);
  if (InitVoicePool(pool, ownerWord, poolIndex) == 0u) {
    // InitVoicePool has already released the parts after its failure, so slot 0, called with bit 0
    // set, only has to free the pool record.
    CallVirtual<uint32_t>(pool, 0, 1u);
    return 0;
  }
  return pool;
}

uint32_t CreateBankPool(uint32_t /*bank*/, uint32_t allocator, uint32_t capacity, uint32_t ownerWord,
                        uint32_t poolIndex) {
  return CreateVoicePool(allocator, capacity, ownerWord, poolIndex);
}

// Zeroing the whole record first is what lets CleanUpVoicePool run at any later point, since it
// tells by a 0 which parts do not exist.
uint32_t ConstructVoicePool(uint32_t pool, uint32_t allocator, uint32_t capacity) {
  VoicePool& p = Pool(pool);
  p = VoicePool{};
  p.allocator = allocator;
  p.capacity = capacity;
  // StealPoolVoice reads the record's function without testing this address for 0, so the field
  // must name a record from the start.
  p.callbackRecord = GetNullCallbackRecord();
  p.table = kVoicePoolTable.address();
  return pool;
}

// After a result of 0 the parts made so far are already released, but the pool record itself still
// belongs to the caller.
uint32_t InitVoicePool(uint32_t pool, uint32_t ownerWord, uint32_t poolIndex) {
  if (InitParts(pool, ownerWord, poolIndex)) return 1;
  CleanUpVoicePool(pool);
  return 0;
}

// Voices are disposed of while the heap they came from still exists, then the heap goes, then the
// buffer that holds it, and last the array the loop read. Each word becomes 0 once its part is
// freed, so a second call does not free it again.
void CleanUpVoicePool(uint32_t pool) {
  VoicePool& p = Pool(pool);
  // Requests are freed whatever their state, finished or not. Starting from the head each time
  // avoids reading a link out of a freed request.
  while (p.requests.head != 0u) {
    const uint32_t request = p.requests.head;
    UnlinkListNode(Requests(pool), request);
    FreeTaggedBlock(request, sizeof(VoiceRequest));
  }
  if (p.voiceTable != 0u) {
    FreeThroughAllocator(p.allocator, p.voiceTable);
    p.voiceTable = 0;
  }
  if (p.voices != 0u) {
    for (uint32_t i = 0; i < p.capacity; ++i) {
      const uint32_t voice = Voices(pool)[i];
      if (voice == 0u) continue;
      CallVirtual<void>(pool, kVoicePoolSlotDisposeVoice, voice);
      Voices(pool)[i] = 0;
    }
  }
  if (p.heap != 0u) {
    DestroyAllInList(p.heap);
    p.heap = 0;
  }
  if (p.heapBuffer != 0u) {
    FreeThroughAllocator(p.allocator, p.heapBuffer);
    p.heapBuffer = 0;
  }
  if (p.voices != 0u) {
    FreeThroughAllocator(p.allocator, p.voices);
    p.voices = 0;
  }
  // The nodes lay inside the voices just disposed of, so the old heads and tails would point into
  // released memory.
  p.freeList = EngineList{};
  p.usedList = EngineList{};
}

// Frees only the record, and only when bit 0 of the flags is set: 1 frees it, 2 does not.
// CleanUpVoicePool must have run before that, as the addresses of the parts are lost with the
// record. After a free the returned address is just a value, no longer a pool.
uint32_t DeleteVoicePool(uint32_t pool, uint32_t flags) {
  Pool(pool).table = kVoicePoolTable.address();
  if ((flags & 1u) != 0u) FreeTaggedBlock(pool, sizeof(VoicePool));
  return pool;
}

// The voice stays on the free list until both buffers exist, so a failure has no list change to
// undo. Nothing is reset here; a voice that was lent before had its words reset by
// ReleasePoolVoice.
uint32_t AcquirePoolVoice(uint32_t pool, uint32_t a, uint32_t b) {
  VoicePool& p = Pool(pool);
  if (p.freeList.count == 0u || p.freeList.head == 0u) return 0;
  const uint32_t voice = p.freeList.head - kNodeOffset;
  const uint32_t size0 = CallVirtual<uint32_t>(pool, kVoicePoolSlotBuffer0Size, a, b);
  if (AllocateSampleBuffer(voice, p.allocator, size0, 0) == 0u) {
    FreeSampleBuffers(voice);
    ReportEngineErrorByCode(kReportError, kTextLentBuffer0NoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  const uint32_t size1 = CallVirtual<uint32_t>(pool, kVoicePoolSlotBuffer1Size, a, b);
  if (AllocateSampleBuffer(voice, p.allocator, size1, 1) == 0u) {
    // Buffer 0 was allocated just before, so it has to be given back here as well.
    FreeSampleBuffers(voice);
    ReportEngineErrorByCode(kReportError, kTextLentBuffer1NoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  UnlinkListNode(FreeList(pool), voice + kNodeOffset);
  PushListBack(UsedList(pool), voice + kNodeOffset);
  return voice;
}

// The voice must be on the used list. It joins the back of the free list while AcquirePoolVoice
// takes the head, so a voice just released is the last of the free ones to be lent again.
void ReleasePoolVoice(uint32_t pool, uint32_t voice) {
  UnlinkListNode(UsedList(pool), voice + kNodeOffset);
  PushListBack(FreeList(pool), voice + kNodeOffset);
  FreeSampleBuffers(voice);
  ResetPoolVoice(voice);
}

// Reassigns a busy voice directly, without passing through the free list. The callback runs while
// the voice still has its old owner sound, because detaching happens only after the buffer has
// grown.
uint32_t StealPoolVoice(uint32_t pool, uint32_t request, uint32_t a, uint32_t b, uint32_t noticeWord) {
  if (Pool(pool).usedList.head == 0u) return 0;
  const uint32_t voice = ChooseStealCandidate(pool, request);
  if (voice == 0u) return 0;
  const uint32_t record = Pool(pool).callbackRecord;
  if (GuestRecord<CallbackRecord>(record)->function != 0u) {
    // The notice lives in guest stack space that lasts only to the end of this block, so a
    // callback may read it during the call but not keep its address.
    GuestStackScratch room(sizeof(StealNotice));
    StealNotice& notice = *GuestRecord<StealNotice>(room.address());
    notice.one = kNoticeOne;
    notice.noticeWord = noticeWord;
    notice.previousBankWord = uint32_t{Voice(voice).bankWord};
    InvokeCallbackRecord(record, room.address());
  }
  // Only buffer 1 is resized: the size this class gives for buffer 0 does not depend on a and b,
  // so the old one still fits.
  const uint32_t size1 = CallVirtual<uint32_t>(pool, kVoicePoolSlotBuffer1Size, a, b);
  if (GrowSampleBuffer(voice, Pool(pool).allocator, size1) == 0u) {
    ReportEngineErrorByCode(kReportError, kTextStealGrowNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  ResetStolenVoice(voice);
  // ResetStolenVoice kept the state word for this test. A stopped voice is reset fully at once;
  // another one keeps its state and gets the reset bit, added with OR so that command bits already
  // set survive.
  if (State(voice).state == kEngineVoiceStopped) {
    ResetPoolVoice(voice);
  } else {
    State(voice).command = State(voice).command | kVoiceCommandReset;
  }
  MoveToUsedEnd(pool, voice);
  return voice;
}

void PurgeFinishedRequests(uint32_t pool) {
  VoicePool& p = Pool(pool);
  uint32_t request = p.requests.head;
  while (request != 0u) {
    // Read before the request can be freed, since its link goes with it.
    const uint32_t next = GuestRecord<VoiceRequest>(request)->next;
    if (GuestRecord<VoiceRequest>(request)->state == kVoiceRequestFinished) {
      UnlinkListNode(Requests(pool), request);
      FreeTaggedBlock(request, sizeof(VoiceRequest));
    }
    request = next;
  }
  // Renewed on each call, because the old cursor may name a request freed above; it becomes 0 when
  // the list is empty.
  p.requestCursor = uint32_t{p.requests.head};
}

// Clears the state word too, but keeps the sample buffer words, so it frees nothing and leaves the
// buffers attached.
void ResetPoolVoice(uint32_t voice) { ResetLentWords(voice, false); }

// Detaching comes first because it needs the owner sound, which ResetLentWords sets to 0.
void ResetStolenVoice(uint32_t voice) {
  DetachStolenVoice(Voice(voice).ownerSound);
  ResetLentWords(voice, true);
}

uint32_t CreatePoolElement(uint32_t /*pool*/, uint32_t heap, uint32_t ownerWord, uint32_t poolIndex) {
  return CreatePoolVoice(heap, ownerWord, poolIndex);
}

// Does nothing for 0; otherwise the voice's own slot 0 carries out the disposal.
void DestroyPoolElement(uint32_t /*pool*/, uint32_t voice) {
  if (voice != 0u) CallVirtual<void>(voice, 0);
}

// Adds up one share for each voice and two heap sizes on top. For n = 3 that makes five Heap4()
// terms, three voice element sizes and three PoolVoice records; for n = 0 the two heap sizes
// remain.
uint32_t CalcVoicePoolHeapSize(uint32_t /*pool*/, uint32_t n) {
  return n * (Heap4() + CalcVoiceElementMemory(kVoiceHeapUnit) + static_cast<uint32_t>(sizeof(PoolVoice))) +
         2u * Heap4();
}

uint32_t GetVoiceFixedBufferSize(uint32_t /*pool*/) { return CalcEngineVoiceBuffer0Size(); }

uint32_t GetVoiceRequestBufferSize(uint32_t /*pool*/, uint32_t a, uint32_t b) {
  return CalcEngineVoiceBuffer1Size(a, b);
}

// Sits in slot 3, so InitParts uses it as the alignment in bytes of the voice table.
uint32_t ReturnEight() { return 8; }

void EmptyPoolMethod() {}

// The array is static because the span only points at it; a plain local array would be gone when
// the caller reads it.
std::span<const GuestFunctionDef> VoicePoolGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateVoicePool),         GUEST_FUNCTION(CreateBankPool),
      GUEST_FUNCTION(ConstructVoicePool),      GUEST_FUNCTION(InitVoicePool),
      GUEST_FUNCTION(CleanUpVoicePool),        GUEST_FUNCTION(DeleteVoicePool),
      GUEST_FUNCTION(AcquirePoolVoice),        GUEST_FUNCTION(ReleasePoolVoice),
      GUEST_FUNCTION(StealPoolVoice),          GUEST_FUNCTION(PurgeFinishedRequests),
      GUEST_FUNCTION(ResetPoolVoice),          GUEST_FUNCTION(ResetStolenVoice),
      GUEST_FUNCTION(CreatePoolElement),       GUEST_FUNCTION(DestroyPoolElement),
      GUEST_FUNCTION(CalcVoicePoolHeapSize),   GUEST_FUNCTION(GetVoiceFixedBufferSize),
      GUEST_FUNCTION(GetVoiceRequestBufferSize), GUEST_FUNCTION(ReturnEight),
      GUEST_FUNCTION(EmptyPoolMethod),
  };
  return functions;
}

std::span<GuestGlobalBase* const> VoicePoolGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kVoicePoolTable};
  return globals;
}

}  // namespace korvend::soundengine
