/*
 * Declares constants that engine code refers to by guest address; the variables are defined
 * elsewhere. A user takes a constant's address() and hands it on, a tag as the name of an
 * allocation or a part, a text to a report call. The operation tables carry their slot count in
 * their type, and objects point to them so that calls can be made by slot number.
 */
#pragma once
// Image constants of the engine's threads, workers, record pools, byte
// rings, stream interfaces, span queues and payload lists: their report
// texts, names and allocation tags, the operation tables and the stream
// interface's side map (image_constants_core.cpp).

#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "soundengine/engine_texts.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::soundengine {

// Events, threads and the worker set.
extern ImageConstant<EngineText> kTagSoundEngine;
extern ImageConstant<EngineText> kTextSoundEngineNoMemory;
extern ImageConstant<EngineText> kTextEngineNoSources;
extern ImageConstant<EngineText> kTextEngineBadGroups;
extern ImageConstant<EngineText> kTextEngineBadRate;
extern ImageConstant<EngineText> kTextEngineNoObjects;
extern ImageConstant<EngineText> kTextEngineNoCore;
extern ImageConstant<EngineText> kTextEngineNoSourceStage;
extern ImageConstant<EngineText> kTextEngineNoOutputLink;
extern ImageConstant<EngineText> kTextEngineNoPostStage;
extern ImageConstant<EngineText> kTextEngineNoOutputStage;
extern ImageConstant<EngineText> kTextEngineNoChainLink;
extern ImageConstant<EngineText> kTextEngineNoClockList;
extern ImageConstant<EngineText> kTagEnginePostStage;
extern ImageConstant<EngineText> kTagEngineOutputStage;
// Names the allocation of the core's block. The `name` argument of CreateEngineCore is a different
// value, which is stored in the record.
extern ImageConstant<EngineText> kTagEngineCore;
// CreateEngineCore reports this with the memory error code when the core's own block cannot be
// had. A part that fails later leads to the teardown without this text.
extern ImageConstant<EngineText> kTextEngineCoreNoMemory;
// This tag and the next go to the create calls of the mixer and the effect graph as their name
// argument.
extern ImageConstant<EngineText> kTagEngineMixer;
extern ImageConstant<EngineText> kTagEngineEffectGraph;
// Names the allocation of the stage's block, in the way kTagEngineCore does for the core.
extern ImageConstant<EngineText> kTagSourceStage;
// Reported only for the stage's own block; CreateSourceStage does not use it when the heap block
// or another part is missing.
extern ImageConstant<EngineText> kTextSourceStageNoMemory;
// Names the separate block in which the stage's heap is built. That block is allocated without a
// trailing allocator word, unlike the stage itself.
extern ImageConstant<EngineText> kTagSourceStageHeap;
// Passed to CreateRouteMixer as the name of the stage's route mixer.
extern ImageConstant<EngineText> kTagSourceRouteMixer;
extern ImageConstant<EngineText> kTagEngineUpdateWorker;
extern ImageConstant<EngineText> kTextUpdateWorkerNoMemory;
extern ImageConstant<EngineText> kNameEngineUpdateThread;
extern ImageConstant<EngineText> kNameEngineTickThread;
extern ImageConstant<EngineText> kTextEventNotCreated;
extern ImageConstant<EngineText> kTextThreadNotCreated;
extern ImageConstant<EngineText> kTextSharedWorkerNotCreated;
extern ImageConstant<EngineText> kTextExtraWorkerNotCreated;
extern ImageConstant<EngineText> kTextBadSetWorkerIndex;
// Record pools.
extern ImageConstant<EngineText> kTextPairedPoolsInitialised;
extern ImageConstant<EngineText> kTextPairedPoolsPresent;
extern ImageConstant<EngineText> kTextPairedPoolsBadCounts;
extern ImageConstant<EngineText> kTextPairedPoolsTooSmall;
extern ImageConstant<EngineText> kTextPairedPoolsNotInitialised;
extern ImageConstant<EngineText> kTextFileHandlePoolInitialised;
extern ImageConstant<EngineText> kTextFileHandlePoolTooSmall;
extern ImageConstant<EngineText> kTextFileHandlePoolNotInitialised;
extern ImageConstant<EngineText> kTextPlainPoolBadArgument;
extern ImageConstant<EngineText> kTextPlainPoolInitialised;
extern ImageConstant<EngineText> kTextPlainPoolTooSmall;
extern ImageConstant<EngineText> kTextPlainPoolNotInitialised;
extern ImageConstant<EngineText> kTextNamedPoolBadArgument;
extern ImageConstant<EngineText> kTextNamedPoolInitialised;
extern ImageConstant<EngineText> kTextNamedPoolTooSmall;
extern ImageConstant<EngineText> kTextNamedPoolNotInitialised;
// Byte rings and stream interfaces.
extern ImageConstant<EngineText> kTextByteRingName;
extern ImageConstant<EngineText> kTextPlainByteRingName;
extern ImageConstant<EngineText> kTextRingAlignmentZero;
extern ImageConstant<EngineText> kTextRingLockNotCreated;
extern ImageConstant<EngineText> kTextRingNoMemory;
extern ImageConstant<EngineText> kTextStreamInterfaceName;
extern ImageConstant<EngineText> kTextViewNull;
extern ImageConstant<EngineText> kTextViewNullSpan;
extern ImageConstant<EngineText> kTextViewAreaTooSmall;
extern ImageConstant<EngineText> kTextViewUnsupported;
// Span queues.
extern ImageConstant<EngineText> kTextSpanQueueName;
extern ImageConstant<EngineText> kTextSpanQueueLockNotCreated;
extern ImageConstant<EngineText> kTextSpanQueueNoMemory;
extern ImageConstant<EngineText> kTextSpanQueueBadNumber;
// Payload lists.
extern ImageConstant<EngineText> kTagPayloadNode;
extern ImageConstant<EngineText> kTextPayloadNoMemory;
extern ImageConstant<EngineText> kTextPayloadListInconsistent;
extern ImageConstant<EngineText> kTextPayloadRemoveNull;

// These are numbers of slots, not highest indices. The dispatch code calls slots 2 to 5 of a ring,
// so with six slots the count of a side, slot 5, is the last one.
inline constexpr size_t kByteRingSlots = 6;
inline constexpr size_t kStreamInterfaceSlots = 13;
// Slots 2 to 5 play the same parts here as in the ring's table (acquire, give back, append,
// count), which lets the dispatch code use one set of slot numbers for both.
inline constexpr size_t kSpanQueueSlots = 7;
// The count is a template argument, so a definition has to use the same constant to be the same
// type as its declaration here.
extern GuestClassTable<kByteRingSlots> kByteRingTable;
extern GuestClassTable<kStreamInterfaceSlots> kStreamInterfaceTable;
extern GuestClassTable<kSpanQueueSlots> kSpanQueueTable;
// The side each side of a stream interface reaches on its target.
extern ImageConstant<std::array<be_u32, 2>> kStreamInterfaceSideMap;

// The span owns nothing, so the array of pointers behind it has to outlive the call, as the static
// array in EngineCoreGuestGlobals does.
std::span<GuestGlobalBase* const> CoreConstantGuestGlobals();

}  // namespace korvend::soundengine
