/*
 * Builds, runs and tears down the fixed array of engine voices together with the list of voice
 * sources. Creation installs the table and calls the init slot, which allocates the voice array,
 * then a private heap, then one voice per descriptor; a failure at any step unwinds through the
 * same clean-up code that normal release uses. Each update pass works in a fixed order: finished
 * sources leave the list, queued requests add or retire sources, then the voices run and their
 * command words are cleared. Most steps go through the pool's table, so the slot numbers and the
 * table's order must agree.
 */
#include "soundengine/voices/engine_voice_pool.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/voice/completion_group.h"
#include "soundengine/voices/engine_voice.h"
#include "soundengine/voices/small_container.h"
#include "soundengine/voices/voice_request.h"
#include "soundengine/voices/voices_constants.h"

#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kPoolAlignment = 4;
constexpr int32_t kSourceListKind = 2;
constexpr int32_t kVoiceHeapUnit = 4;

// Slots 9, 10 and 17 hold the empty step, so with this table the pass start, pass end and
// request-done calls do nothing. The entries must keep their positions, because the callers reach
// them by the slot constants.
GuestClassTable<18> kEngineVoicePoolTable{
    "kEngineVoicePoolTable",
    {GuestSlot<&DeleteEngineVoicePool>(), nullptr, GuestSlot<&ReleaseEngineVoicePool>(), nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr, GuestSlot<&EmptyEngineVoicePoolStep>(), GuestSlot<&EmptyEngineVoicePoolStep>(),
     GuestSlot<&InitEngineVoicePool>(), GuestSlot<&CleanupEngineVoicePool>(),
     GuestSlot<&CalcEngineVoicePoolHeapSize>(), GuestSlot<&CreatePoolEngineVoice>(),
     GuestSlot<&GetFirstPoolRequest>(), GuestSlot<&GetPoolRequestAt>(), GuestSlot<&EmptyEngineVoicePoolStep>()}};

EngineVoicePool& Pool(uint32_t pool) { return *GuestRecord<EngineVoicePool>(pool); }
uint32_t Sources(uint32_t pool) { return pool + static_cast<uint32_t>(offsetof(EngineVoicePool, sources)); }
be_u32* Voices(uint32_t pool) { return GuestRecord<be_u32>(Pool(pool).voices); }

// Takes over the caller's reference to the source: the list holds it on success, and a failed
// append releases it here, so the caller has nothing to undo. The payload is passed by guest
// address, hence the scratch word.
uint32_t AppendSource(uint32_t pool, uint32_t source) {
  GuestStackScratch word(4);
  *GuestRecord<be_u32>(word.address()) = source;
  if (AppendPayload(Sources(pool), word.address()) != 0u) return 1;
  ReleaseSharedObject(source);
  return 0;
}

// Only starts the group and leaves it in the list. ServiceSources drops it in a later pass, once
// the group reports that it is done. An unknown id is reported and changes nothing.
void RetireSource(uint32_t pool, uint32_t id) {
  const uint32_t source = FindPoolSource(pool, id);
  if (source == 0u) {
    ReportEngineErrorWithValue(kReportError, kTextPoolSourceMissing.address(), id);
    return;
  }
  StartGroup(source);
}

void ServiceSources(uint32_t pool) {
  GuestStackScratch next(4);
  const uint32_t list = Sources(pool);
  uint32_t node = GuestRecord<PayloadList>(list)->first;
  while (node != 0u) {
    const uint32_t source = GuestRecord<PayloadNode>(node)->payload;
    UpdateGroupFinished(source);
    if (IsGroupDone(source) != 1u) {
      node = GuestRecord<PayloadNode>(node)->next;
      continue;
    }
    // The payload was read from the node before this point, so the node can go next.
    // RemovePayloadNode leaves the following node in the scratch word, and the walk goes on from
    // there instead of reading the removed node.
    ReleaseSharedObject(source);
    RemovePayloadNode(next.address(), list, node);
    node = *GuestRecord<be_u32>(next.address());
  }
}

void ServiceRequests(uint32_t pool) {
  uint32_t position = CallVirtual<uint32_t>(pool, kEngineVoicePoolSlotFirstRequest);
  while (position != 0u) {
    const uint32_t request = CallVirtual<uint32_t>(pool, kEngineVoicePoolSlotRequestAt, position);
    if (request == 0u) return;
    // A request already marked finished is not applied a second time, but it still reaches the
    // request-done slot.
    if (GuestRecord<VoiceRequest>(request)->state != kVoiceRequestFinished) ApplyPoolRequest(pool, request);
    // The link is read before the request-done call, so the walk does not depend on the record's
    // content after that call.
    const uint32_t next = GuestRecord<VoiceRequest>(request)->next;
    CallVirtual<void>(pool, kEngineVoicePoolSlotRequestDone, position, request);
    position = next;
  }
}

}  // namespace

// The block comes zeroed, which is why heap and heapBuffer need no assignment: the clean-up code
// takes their 0 as nothing to free. The table must be set before the init slot is called. When
// init fails, the release slot runs the clean-up and then frees the pool block itself.
uint32_t CreateEngineVoicePool(uint32_t allocator, uint32_t owner, uint32_t count, uint32_t ownerWord,
                               uint32_t descriptors, uint32_t requestCursor) {
  const uint32_t pool =
      AllocZeroedFromAllocator(sizeof(EngineVoicePool), allocator, kTagEngineVoicePool.address(), kPoolAlignment);
  if (pool == 0u) {
    ReportEngineErrorByCode(kReportError, kTextEngineVoicePoolNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  EngineVoicePool& p = Pool(pool);
  p.table = kEngineVoicePoolTable.address();
  p.count = count;
  p.ownerWord = ownerWord;
  p.allocator = allocator;
  p.voices = 0;
  p.requestCursor = requestCursor;
  p.sources = PayloadList{};
  p.sources.allocator = allocator;
  p.sources.kind = kSourceListKind;
  if (CallVirtual<uint32_t>(pool, kEngineVoicePoolSlotInit, owner, descriptors) == 0u) {
    CallVirtual<void>(pool, kEngineVoicePoolSlotRelease);
    return 0;
  }
  return pool;
}

uint32_t InitEngineVoicePool(uint32_t pool, uint32_t owner, uint32_t descriptors) {
  EngineVoicePool& p = Pool(pool);
  const uint32_t bytes = 4u * p.count;
  p.voices = AllocThroughAllocator(p.allocator, bytes, kTagEngineVoiceArray.address(), kPoolAlignment, kAllocKindLow);
  if (p.voices == 0u) {
    ReportEngineErrorByCode(kReportError, kTextEngineVoiceArrayNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  // Creation can stop halfway through the array. The zeroed words let DestroyPoolVoices tell the
  // voices that were made from the entries never reached.
  std::memset(GuestRecord<uint8_t>(p.voices), 0, bytes);
  if (CreatePoolVoices(pool, owner, descriptors) == 0u) {
    // If creation came from CreateEngineVoicePool, the release slot runs this clean-up a second
    // time. That works because each pointer is set to 0 once its block is freed.
    CallVirtual<void>(pool, kEngineVoicePoolSlotCleanup);
    return 0;
  }
  return 1;
}

// Needs the voice array from InitEngineVoicePool. The result is all or nothing: if voice 3 of 8
// fails, voices 0 to 2 are disposed of, and the heap and its buffer go as well. The voice array
// itself stays for CleanupEngineVoicePool to free.
uint32_t CreatePoolVoices(uint32_t pool, uint32_t owner, uint32_t descriptors) {
  EngineVoicePool& p = Pool(pool);
  if (p.voices == 0u) return 0;
  const uint32_t size = CallVirtual<uint32_t>(pool, kEngineVoicePoolSlotHeapSize);
  p.heapBuffer = AllocThroughAllocator(p.allocator, size, kTagEngineVoiceHeap.address(), kPoolAlignment, kAllocKindLow);
  if (p.heapBuffer == 0u) {
    ReportEngineErrorByCode(kReportError, kTextEngineVoiceHeapNoMemory.address(), kEngineErrorMemory);
    DestroyPoolVoices(pool);
    return 0;
  }
  p.heap = CreateEngineHeapInBuffer(p.heapBuffer, static_cast<int32_t>(size));
  if (p.heap == 0u) {
    DestroyPoolVoices(pool);
    return 0;
  }
  for (uint32_t i = 0; i < p.count; ++i) {
    // Voice i is tied to descriptor i. Descriptors are 16 bytes each, so voice 3 reads the one at
    // descriptors + 48.
    const uint32_t voice = CallVirtual<uint32_t>(pool, kEngineVoicePoolSlotCreateVoice, owner, i,
                                                 descriptors + i * static_cast<uint32_t>(sizeof(EngineVoiceDescriptor)));
    Voices(pool)[i] = voice;
    if (voice == 0u) {
      DestroyPoolVoices(pool);
      return 0;
    }
  }
  return 1;
}

// Order matters: the voices live in the heap and the heap lives in the buffer, so they go in that
// sequence. It accepts a partly built pool, since each stage is skipped when its word is 0, and a
// repeated call finds nothing left to do.
void DestroyPoolVoices(uint32_t pool) {
  EngineVoicePool& p = Pool(pool);
  if (p.voices != 0u) {
    for (uint32_t i = 0; i < p.count; ++i) {
      const uint32_t voice = Voices(pool)[i];
      if (voice == 0u) continue;
      CallVirtual<void>(voice, 0);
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
}

// One heap's overhead b for the private heap itself, plus b and the 112-byte voice for each entry.
// With b = 48 and two voices that is 48 + 2 x 160 = 368 bytes. If EngineVoice grows, the size
// follows through sizeof.
uint32_t CalcEngineVoicePoolHeapSize(uint32_t pool) {
  const uint32_t b = static_cast<uint32_t>(CalcEngineHeapSize(kVoiceHeapUnit));
  return b + (b + static_cast<uint32_t>(sizeof(EngineVoice))) * Pool(pool).count;
}

uint32_t CreatePoolEngineVoice(uint32_t pool, uint32_t owner, uint32_t index, uint32_t descriptor) {
  const EngineVoicePool& p = Pool(pool);
  GuestStackScratch room(sizeof(EngineVoiceRecord));
  EngineVoiceRecord& r = *GuestRecord<EngineVoiceRecord>(room.address());
  // The voice block comes from the private heap, which is sized for the voices alone; the nodes of
  // its source list come from the pool's own allocator.
  r.allocator = uint32_t{p.heap};
  r.listAllocator = uint32_t{p.allocator};
  r.owner = owner;
  r.pool = pool;
  r.index = index;
  r.ownerWord = uint32_t{p.ownerWord};
  r.descriptor = descriptor;
  return NewEngineVoice(room.address());
}

// Drops the list's reference to each source whether or not its group is done, then destroys the
// voices and finally the array that held them.
void CleanupEngineVoicePool(uint32_t pool) {
  GuestStackScratch next(4);
  const uint32_t list = Sources(pool);
  uint32_t node = GuestRecord<PayloadList>(list)->first;
  while (node != 0u) {
    ReleaseSharedObject(GuestRecord<PayloadNode>(node)->payload);
    RemovePayloadNode(next.address(), list, node);
    node = *GuestRecord<be_u32>(next.address());
  }
  DestroyPoolVoices(pool);
  EngineVoicePool& p = Pool(pool);
  if (p.voices != 0u) {
    FreeThroughAllocator(p.allocator, p.voices);
    p.voices = 0;
  }
}

void ReleaseEngineVoicePool(uint32_t pool) {
  CallVirtual<void>(pool, kEngineVoicePoolSlotCleanup);
  CallVirtual<uint32_t>(pool, 0, 1u);
}

// Bit 0 of flags asks for the block to be freed as well; without it only the table is switched.
// The returned address is then just a value, not a usable pool.
uint32_t DeleteEngineVoicePool(uint32_t pool, uint32_t flags) {
  Pool(pool).table = SmallContainerTable();
  if ((flags & 1u) != 0u) FreeTaggedBlock(pool, sizeof(EngineVoicePool));
  return pool;
}

void UpdateEngineVoicePool(uint32_t pool) {
  ServiceSources(pool);
  CallVirtual<void>(pool, kEngineVoicePoolSlotPassStart);
  // GetFirstPoolRequest reads through requestCursor without a check, so a pool without a request
  // queue must skip this step.
  if (Pool(pool).requestCursor != 0u) ServiceRequests(pool);
  // No entry is tested for 0, because a pool that came out of creation has every voice. The
  // command word is cleared after the update, so a command is acted on in one pass only.
  for (uint32_t i = 0; i < Pool(pool).count; ++i) {
    const uint32_t voice = Voices(pool)[i];
    UpdateEngineVoice(voice);
    GuestRecord<VoiceStateRecord>(GuestRecord<EngineVoice>(voice)->element.stateRecord)->command = 0;
  }
  CallVirtual<void>(pool, kEngineVoicePoolSlotPassEnd);
}

void ApplyPoolRequest(uint32_t pool, uint32_t request) {
  VoiceRequest& r = *GuestRecord<VoiceRequest>(request);
  switch (r.kind) {
    case kVoiceRequestCreate: AddPoolSource(pool, r.handle); break;
    case kVoiceRequestDerive: {
      // A base id that is not in the list turns the derive request into a plain create.
      const uint32_t base = FindPoolSource(pool, r.baseId);
      if (base != 0u) {
        AddDerivedPoolSource(pool, r.handle, base);
      } else {
        AddPoolSource(pool, r.handle);
      }
      break;
    }
    case kVoiceRequestRetire: RetireSource(pool, r.handle); break;
    default: break;
  }
  // Set whether or not the source could be made, so a failed create is reported once and not tried
  // again on the next pass.
  r.state = kVoiceRequestFinished;
}

uint32_t AddPoolSource(uint32_t pool, uint32_t id) {
  const uint32_t source = CreateCompletionGroup(Pool(pool).allocator, id);
  if (source == 0u) {
    ReportEngineErrorWithValue(kReportError, kTextPoolSourceNotCreated.address(), id);
    return 0;
  }
  return AppendSource(pool, source);
}

uint32_t AddDerivedPoolSource(uint32_t pool, uint32_t id, uint32_t base) {
  const uint32_t source = CreateCompletionGroupFrom(Pool(pool).allocator, id, base);
  if (source == 0u) {
    ReportEngineErrorWithValue(kReportError, kTextDerivedPoolSourceNotCreated.address(), id);
    return 0;
  }
  return AppendSource(pool, source);
}

// Returns the first match in list order. Adding a source does not check for an id already present,
// so with duplicates the earlier node is the one found.
uint32_t FindPoolSource(uint32_t pool, uint32_t id) {
  for (uint32_t node = Pool(pool).sources.first; node != 0u; node = GuestRecord<PayloadNode>(node)->next) {
    const uint32_t source = GuestRecord<PayloadNode>(node)->payload;
    if (GuestRecord<CompletionGroup>(source)->key == id) return source;
  }
  return 0;
}

uint32_t GetFirstPoolRequest(uint32_t pool) { return *GuestRecord<be_u32>(Pool(pool).requestCursor); }

// A position is the request's own address here, so the walk in ServiceRequests moves along the
// requests' next words.
uint32_t GetPoolRequestAt(uint32_t /*pool*/, uint32_t position) { return position; }

void EmptyEngineVoicePoolStep(uint32_t /*pool*/) {}

std::span<const GuestFunctionDef> EngineVoicePoolGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateEngineVoicePool),     GUEST_FUNCTION(InitEngineVoicePool),
      GUEST_FUNCTION(CreatePoolVoices),          GUEST_FUNCTION(DestroyPoolVoices),
      GUEST_FUNCTION(CalcEngineVoicePoolHeapSize), GUEST_FUNCTION(CreatePoolEngineVoice),
      GUEST_FUNCTION(CleanupEngineVoicePool),    GUEST_FUNCTION(ReleaseEngineVoicePool),
      GUEST_FUNCTION(DeleteEngineVoicePool),     GUEST_FUNCTION(UpdateEngineVoicePool),
      GUEST_FUNCTION(ApplyPoolRequest),          GUEST_FUNCTION(AddPoolSource),
      GUEST_FUNCTION(AddDerivedPoolSource),      GUEST_FUNCTION(FindPoolSource),
      GUEST_FUNCTION(GetFirstPoolRequest),       GUEST_FUNCTION(GetPoolRequestAt),
      GUEST_FUNCTION(EmptyEngineVoicePoolStep),
  };
  return functions;
}

std::span<GuestGlobalBase* const> EngineVoicePoolGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kEngineVoicePoolTable};
  return globals;
}

}  // namespace korvend::soundengine
