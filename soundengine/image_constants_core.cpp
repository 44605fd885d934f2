/*
 * Holds the fixed data of the engine core and its stream helpers: tags and message texts, the
 * class tables that give the byte ring, the stream interface and the span queue their methods, and
 * a small index map. The texts are all made by one macro, and the tables are filled with the
 * addresses of functions declared in the stream headers. Small accessors hand out the table
 * addresses, while the last function lists the objects for the engine's combined globals. A new
 * object has to be both defined and listed, since nothing ties the two steps together.
 */
#include "soundengine/core/core_texts.h"
#include "soundengine/stream/byte_ring.h"
#include "soundengine/stream/span_queue.h"
#include "soundengine/stream/stream_interface.h"

namespace korvend::soundengine {

// Expands to a definition without its semicolon, which each use supplies. The objects are not
// const, so they have external linkage and other files can refer to them by name.
#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

ENGINE_TEXT(kTagSoundEngine, "SoundEngine");
ENGINE_TEXT(kTextSoundEngineNoMemory, "Sound engine: no memory for the engine");
ENGINE_TEXT(kTextEngineNoSources, "Sound engine: the source capacity is 0");
// The limits are spelled out in the wording, here 1 to 8 and in the next text above 0 and up to
// 48000. If an accepted range changes, its text has to be changed by hand.
ENGINE_TEXT(kTextEngineBadGroups, "Sound engine: the group count is not 1 to 8");
ENGINE_TEXT(kTextEngineBadRate, "Sound engine: the sample rate is not above 0 and at most 48000");
ENGINE_TEXT(kTextEngineNoObjects, "Sound engine: the object limit is 0");
ENGINE_TEXT(kTextEngineNoCore, "Sound engine: no engine core");
ENGINE_TEXT(kTextEngineNoSourceStage, "Sound engine: no source stage");
ENGINE_TEXT(kTextEngineNoOutputLink, "Sound engine: no output link");
ENGINE_TEXT(kTextEngineNoPostStage, "Sound engine: no channel fold stage");
ENGINE_TEXT(kTextEngineNoOutputStage, "Sound engine: no output insert connection");
ENGINE_TEXT(kTextEngineNoChainLink, "Sound engine: no link in the signal chain");
ENGINE_TEXT(kTextEngineNoClockList, "Sound engine: no clock list");
// Constant and text use different words for the same stage: PostStage here, fold in the text, as
// in kTextEngineNoPostStage above. A search for a logged word may need the other one to find the
// constant.
ENGINE_TEXT(kTagEnginePostStage, "EngineFold");
ENGINE_TEXT(kTagEngineOutputStage, "EngineOutput");
ENGINE_TEXT(kTagEngineCore, "EngineCore");
ENGINE_TEXT(kTextEngineCoreNoMemory, "Engine core: no memory for the core");
ENGINE_TEXT(kTagEngineMixer, "EngineMixer");
ENGINE_TEXT(kTagEngineEffectGraph, "EngineEffects");
ENGINE_TEXT(kTagSourceStage, "SourceStage");
ENGINE_TEXT(kTextSourceStageNoMemory, "Source stage: no memory for the stage");
ENGINE_TEXT(kTagSourceStageHeap, "SourceStageHeap");
ENGINE_TEXT(kTagSourceRouteMixer, "SourceMixer");
ENGINE_TEXT(kTagEngineUpdateWorker, "EngineUpdateWorker");
ENGINE_TEXT(kTextUpdateWorkerNoMemory, "Engine update worker: no memory for the worker");
ENGINE_TEXT(kNameEngineUpdateThread, "EngineUpdate");
ENGINE_TEXT(kNameEngineTickThread, "EngineUpdateTick");
ENGINE_TEXT(kTextEventNotCreated, "Engine thread: no event could be created");
ENGINE_TEXT(kTextThreadNotCreated, "Engine thread: no thread could be created");
ENGINE_TEXT(kTextSharedWorkerNotCreated, "Worker set: a shared worker could not be created");
ENGINE_TEXT(kTextExtraWorkerNotCreated, "Worker set: the extra worker could not be created");
ENGINE_TEXT(kTextBadSetWorkerIndex, "Worker set: no shared worker with that index");
ENGINE_TEXT(kTextPairedPoolsInitialised, "Paired record pools: already initialised");
ENGINE_TEXT(kTextPairedPoolsPresent, "Paired record pools: the pools already exist");
ENGINE_TEXT(kTextPairedPoolsBadCounts, "Paired record pools: bad record counts");
ENGINE_TEXT(kTextPairedPoolsTooSmall, "Paired record pools: the buffer is too small");
ENGINE_TEXT(kTextPairedPoolsNotInitialised, "Paired record pools: not initialised");
ENGINE_TEXT(kTextFileHandlePoolInitialised, "File handle pool: already initialised");
ENGINE_TEXT(kTextFileHandlePoolTooSmall, "File handle pool: the buffer is too small");
ENGINE_TEXT(kTextFileHandlePoolNotInitialised, "File handle pool: not initialised");
ENGINE_TEXT(kTextPlainPoolBadArgument, "Plain record pool: bad count or buffer");
ENGINE_TEXT(kTextPlainPoolInitialised, "Plain record pool: already initialised");
ENGINE_TEXT(kTextPlainPoolTooSmall, "Plain record pool: the buffer is too small");
ENGINE_TEXT(kTextPlainPoolNotInitialised, "Plain record pool: not initialised");
// One text stands for three arguments, so the message alone does not tell whether the count, the
// data length or the buffer was refused.
ENGINE_TEXT(kTextNamedPoolBadArgument, "Named record pool: bad count, data length or buffer");
ENGINE_TEXT(kTextNamedPoolInitialised, "Named record pool: already initialised");
ENGINE_TEXT(kTextNamedPoolTooSmall, "Named record pool: the buffer is too small");
ENGINE_TEXT(kTextNamedPoolNotInitialised, "Named record pool: not initialised");
// Despite the kText prefix this is a bare name and not a message, as are the other constants below
// that end in Name.
ENGINE_TEXT(kTextByteRingName, "ByteRing");
ENGINE_TEXT(kTextPlainByteRingName, "PlainByteRing");
ENGINE_TEXT(kTextRingAlignmentZero, "Byte ring: an alignment of 0 is refused");
ENGINE_TEXT(kTextRingLockNotCreated, "Byte ring: no lock could be created");
ENGINE_TEXT(kTextRingNoMemory, "Byte ring: no memory");
ENGINE_TEXT(kTextStreamInterfaceName, "StreamInterface");
ENGINE_TEXT(kTextViewNull, "Stream interface: no interface");
ENGINE_TEXT(kTextViewNullSpan, "Stream interface: no span");
// Two cases share this text, a missing area and a short one. By its wording 19 bytes are too few
// and 20 are enough.
ENGINE_TEXT(kTextViewAreaTooSmall, "Stream interface: no area, or one below 20 bytes");
ENGINE_TEXT(kTextViewUnsupported, "Stream interface: the operation is not supported");
ENGINE_TEXT(kTextSpanQueueName, "SpanQueue");
ENGINE_TEXT(kTextSpanQueueLockNotCreated, "Span queue: no lock could be created");
ENGINE_TEXT(kTextSpanQueueNoMemory, "Span queue: no memory");
ENGINE_TEXT(kTextSpanQueueBadNumber, "Span queue: no such queue");
ENGINE_TEXT(kTagPayloadNode, "PayloadNode");
ENGINE_TEXT(kTextPayloadNoMemory, "Payload list: no memory for a node");
ENGINE_TEXT(kTextPayloadListInconsistent, "Payload list: no last node but a first");
ENGINE_TEXT(kTextPayloadRemoveNull, "Payload list: no node to remove");

#undef ENGINE_TEXT

// The position of an entry is its slot number, so reordering the entries changes which function a
// slot calls. Slot 0 holds the same DestroySpanQueue as the span queue's table, so a change to
// that function affects both classes.
GuestClassTable<kByteRingSlots> kByteRingTable{
    "kByteRingTable",
    {GuestSlot<&DestroySpanQueue>(), GuestSlot<&ResetByteRing>(), GuestSlot<&AcquireRingSpan>(),
     GuestSlot<&UndoRingSpan>(), GuestSlot<&CommitRingSpan>(), GuestSlot<&GetRingAvailable>()}};

// Slots 2 to 5 and 6 to 9 hold the same four functions in the same order: slot 3 and slot 7, for
// example, both lead to GiveBackViewSpan. The function called is therefore the same whichever of
// the two groups is used, and replacing one entry alone would make the groups differ.
GuestClassTable<kStreamInterfaceSlots> kStreamInterfaceTable{
    "kStreamInterfaceTable",
    {GuestSlot<&ReleaseStreamInterface>(), GuestSlot<&ResetViewTarget>(), GuestSlot<&AcquireViewSpan>(),
     GuestSlot<&GiveBackViewSpan>(), GuestSlot<&CommitViewSpan>(), GuestSlot<&CountViewBytes>(),
     GuestSlot<&AcquireViewSpan>(), GuestSlot<&GiveBackViewSpan>(), GuestSlot<&CommitViewSpan>(),
     GuestSlot<&CountViewBytes>(), GuestSlot<&GetViewName>(), GuestSlot<&CanAcquireViewSpan>(),
     GuestSlot<&ViewUnsupported>()}};

// Has seven entries to the ring's six: slot 6, CountFreeSpanNodes, has no counterpart in the
// ring's table.
GuestClassTable<kSpanQueueSlots> kSpanQueueTable{
    "kSpanQueueTable",
    {GuestSlot<&DestroySpanQueue>(), GuestSlot<&ResetSpanQueue>(), GuestSlot<&TakeSpan>(),
     GuestSlot<&PushSpanFront>(), GuestSlot<&AppendSpan>(), GuestSlot<&GetQueuedLength>(),
     GuestSlot<&CountFreeSpanNodes>()}};

// An identity map: index 0 holds 0 and index 1 holds 1.
ImageConstant<std::array<be_u32, 2>> kStreamInterfaceSideMap{"kStreamInterfaceSideMap", {be_u32{0u}, be_u32{1u}}};

uint32_t ByteRingTable() { return kByteRingTable.address(); }
uint32_t StreamInterfaceTable() { return kStreamInterfaceTable.address(); }
uint32_t SpanQueueTable() { return kSpanQueueTable.address(); }

std::span<GuestGlobalBase* const> CoreConstantGuestGlobals() {
  // Texts, class tables and the side map can share one array because a pointer to each converts to
  // GuestGlobalBase*. There are 70 entries: 66 texts, three tables and the map.
  static GuestGlobalBase* const globals[] = {
      &kTagSoundEngine, &kTextSoundEngineNoMemory, &kTextEngineNoSources, &kTextEngineBadGroups, &kTextEngineBadRate,
      &kTextEngineNoObjects, &kTextEngineNoCore, &kTextEngineNoSourceStage, &kTextEngineNoOutputLink, &kTextEngineNoPostStage,
      &kTextEngineNoOutputStage, &kTextEngineNoChainLink, &kTextEngineNoClockList, &kTagEnginePostStage, &kTagEngineOutputStage,
      &kTagEngineCore, &kTextEngineCoreNoMemory, &kTagEngineMixer, &kTagEngineEffectGraph, &kTagSourceStage,
      &kTextSourceStageNoMemory, &kTagSourceStageHeap, &kTagSourceRouteMixer,
      &kTagEngineUpdateWorker, &kTextUpdateWorkerNoMemory, &kNameEngineUpdateThread, &kNameEngineTickThread,
      &kTextEventNotCreated,           &kTextThreadNotCreated,
      &kTextSharedWorkerNotCreated,    &kTextExtraWorkerNotCreated,
      &kTextBadSetWorkerIndex,         &kTextPairedPoolsInitialised,
      &kTextPairedPoolsPresent,        &kTextPairedPoolsBadCounts,
      &kTextPairedPoolsTooSmall,       &kTextPairedPoolsNotInitialised,
      &kTextFileHandlePoolInitialised, &kTextFileHandlePoolTooSmall,
      &kTextFileHandlePoolNotInitialised, &kTextPlainPoolBadArgument,
      &kTextPlainPoolInitialised,      &kTextPlainPoolTooSmall,
      &kTextPlainPoolNotInitialised,   &kTextNamedPoolBadArgument,
      &kTextNamedPoolInitialised,      &kTextNamedPoolTooSmall,
      &kTextNamedPoolNotInitialised,   &kTextByteRingName,
      &kTextPlainByteRingName,         &kTextRingAlignmentZero,
      &kTextRingLockNotCreated,        &kTextRingNoMemory,
      &kTextStreamInterfaceName,       &kTextViewNull,
      &kTextViewNullSpan,              &kTextViewAreaTooSmall,
      &kTextViewUnsupported,           &kTextSpanQueueName,
      &kTextSpanQueueLockNotCreated,   &kTextSpanQueueNoMemory,
      &kTextSpanQueueBadNumber,        &kTagPayloadNode,
      &kTextPayloadNoMemory,           &kTextPayloadListInconsistent,
      &kTextPayloadRemoveNull,         &kByteRingTable,
      &kStreamInterfaceTable,          &kSpanQueueTable,
      &kStreamInterfaceSideMap,
  };
  // The span takes its length from the array, so an added entry needs no count to be updated. The
  // array is static, which keeps the span valid after the return.
  return globals;
}

}  // namespace korvend::soundengine
