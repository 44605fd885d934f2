/*
 * Runs an engine voice from construction to disposal, driven by a command word in its state record
 * and settings in its parameter record. UpdateEngineVoice is the heartbeat: it obeys the command,
 * follows the playback, exchanges stream spans and then advances the state from starting through
 * buffered to running. A start builds two heaps, a span queue, an optional voice source and the
 * playback, in that order. ResetEngineVoice takes all of it down and serves failed starts,
 * restarts, finished playback and disposal alike. InitEngineVoice has to succeed before anything
 * touches the state or parameter record.
 */
#include "soundengine/voices/engine_voice.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/stream/span_queue.h"
#include "soundengine/voice/completion_group.h"
#include "soundengine/voice/stream_sound.h"
#include "soundengine/voice/units.h"
#include "soundengine/voice/voice_control.h"
#include "soundengine/voices/engine_voice_params.h"
#include "soundengine/voices/engine_voice_pool.h"
#include "soundengine/voices/engine_voice_spans.h"
#include "soundengine/voices/voices_constants.h"

namespace korvend::soundengine {
namespace {

constexpr uint32_t kEngineVoiceAlignment = 4;
constexpr int32_t kSourceListKind = 2;
// Each of the two buffers carries this header and one block cost on top of its contents, 24 + 44 =
// 68 bytes.
constexpr uint32_t kEngineHeapHeaderBytes = 24;
constexpr uint32_t kEngineHeapBlockCost = 44;

// The order is the call interface: virtual calls reach these functions by slot number, so an entry
// can't move without its slot constant.
GuestClassTable<8> kEngineVoiceTable{
    "kEngineVoiceTable",
    {GuestSlot<&DisposeEngineVoice>(), GuestSlot<&GetSampleBufferAddress>(), GuestSlot<&GetSampleBuffer1Address>(),
     GuestSlot<&DeleteEngineVoice>(), GuestSlot<&InitEngineVoice>(), GuestSlot<&CleanupEngineVoice>(),
     GuestSlot<&GetVoiceElementAlignment>(), GuestSlot<&CreateEngineVoicePlayback>()}};

EngineVoice& Voice(uint32_t voice) { return *GuestRecord<EngineVoice>(voice); }
VoiceStateRecord& State(uint32_t voice) { return *GuestRecord<VoiceStateRecord>(Voice(voice).element.stateRecord); }
VoiceParamRecord& Params(uint32_t voice) { return *GuestRecord<VoiceParamRecord>(Voice(voice).element.paramRecord); }
// Valid only while playback is nonzero; callers check that first.
uint32_t Core(uint32_t voice) { return GuestRecord<StreamSound>(Voice(voice).playback)->voice; }
uint32_t Sources(uint32_t voice) { return voice + static_cast<uint32_t>(offsetof(EngineVoice, sources)); }

// Every voice source on the reference list lets go of the voice.
void DropSourceReferences(uint32_t voice) {
  GuestStackScratch next(4);
  const uint32_t list = Sources(voice);
  uint32_t node = GuestRecord<PayloadList>(list)->first;
  while (node != 0u) {
    RemoveGroupMember(GuestRecord<PayloadNode>(node)->payload, voice);
    // The removal writes the following node's address into the scratch word, so the loop never
    // reads a node that has already been taken off the list. The payload is used before that for
    // the same reason.
    RemovePayloadNode(next.address(), list, node);
    node = *GuestRecord<be_u32>(next.address());
  }
}

void DetachAttachedSource(uint32_t voice) {
  EngineVoice& v = Voice(voice);
  if (v.source == 0u) return;
  RemoveGroupMember(v.source, voice);
  // Zeroing the field makes a second call do nothing, which matters because both reset and cleanup
  // detach.
  v.source = 0;
}

// Needs the state record, so InitEngineVoice calls it only after the records have been allocated.
void ResetSpanIndexes(uint32_t voice) {
  Voice(voice).frontIndex = 0;
  Voice(voice).engineIndex = 0;
  State(voice).frontCounter = 1;
  State(voice).engineCounter = 1;
}

// Builds everything a playing voice holds; false at the first step that fails.
bool BuildPlayback(uint32_t voice) {
  // Later steps use earlier results: the queue is created in heap1, and the playback is handed
  // both heaps and the queue. After a failure the finished parts stay in their fields, and
  // StartEngineVoice clears them through ResetEngineVoice.
  EngineVoice& v = Voice(voice);
  v.heap1 = CreateEngineHeapInBuffer(CallVirtual<uint32_t>(voice, kElementSlotBuffer0),
                                     static_cast<int32_t>(GetSampleBufferSize(voice)));
  if (v.heap1 == 0u) return false;
  v.heap2 = CreateEngineHeapInBuffer(CallVirtual<uint32_t>(voice, kElementSlotBuffer1),
                                     static_cast<int32_t>(GetSampleBuffer1Size(voice)));
  if (v.heap2 == 0u) return false;
  v.queue = CreatePlainSpanQueue(v.heap1, kVoiceQueueJoin, kVoiceQueueNodes);
  if (v.queue == 0u) return false;
  const uint32_t id = Params(voice).sourceId;
  // Id 0 means the voice plays without a source. A nonzero id must be found in the pool and accept
  // the voice as a member, or the whole start fails.
  if (id != 0u) {
    v.source = FindPoolSource(v.pool, id);
    if (v.source == 0u || AddGroupMember(v.source, voice) == 0u) return false;
    // Marks the voice as waiting for its source; UpdateEngineVoice clears the bit when the voice
    // begins to run.
    v.flags = v.flags | kVoiceFlagAttached;
  }
  v.playback = CallVirtual<uint32_t>(voice, kEngineVoiceSlotPlayback);
  return v.playback != 0u;
}

void StopOrHalt(uint32_t voice, bool halt) {
  EngineVoice& v = Voice(voice);
  if (v.playback == 0u) {
    // With no playback there is nothing to fade, so only the state changes.
    State(voice).state = kEngineVoiceStopped;
  } else if (v.flags != 0u) {
    // Any flag set, whether attached or loop, ends the voice at once. The state is written after
    // the reset because the reset leaves its own value there.
    ResetEngineVoice(voice);
    State(voice).state = kEngineVoiceStopped;
  } else if (halt) {
    // A halt fades out and a stop enters the envelope's release. Both leave the state alone;
    // FollowPlayback marks the voice stopped once the status word is 0.
    StopVoiceWithFade(Core(voice));
  } else {
    ReleaseVoice(Core(voice));
  }
}

void ObeyCommands(uint32_t voice, uint32_t command) {
  EngineVoice& v = Voice(voice);
  // Runs before the loop bits because a reset clears all flags; a loop-on in the same command
  // therefore survives it.
  if ((command & kVoiceCommandReset) != 0u && v.playback != 0u) ResetEngineVoice(voice);
  if ((command & kVoiceCommandLoopOn) != 0u) {
    v.flags = v.flags | kVoiceFlagLoop;
  } else if ((command & kVoiceCommandLoopOff) != 0u) {
    v.flags = v.flags & static_cast<uint8_t>(~kVoiceFlagLoop);
  }
  // Start wins over stop, and stop over halt, when several bits are set together.
  if ((command & kVoiceCommandStart) != 0u) {
    if (v.playback != 0u) {
      // The old playback must go first, or BuildPlayback would overwrite the handles of live
      // objects.
      ResetEngineVoice(voice);
      State(voice).state = kEngineVoiceStopped;
    }
    StartEngineVoice(voice);
  } else if ((command & kVoiceCommandStop) != 0u) {
    StopOrHalt(voice, false);
  } else if ((command & kVoiceCommandHalt) != 0u) {
    StopOrHalt(voice, true);
  }
}

void FollowPlayback(uint32_t voice, uint32_t command) {
  EngineVoice& v = Voice(voice);
  // The stream sound was given this word's address as its playingWord; 0 is taken to mean that the
  // playback has ended.
  if (v.status == 0u) {
    ResetEngineVoice(voice);
    State(voice).state = kEngineVoiceStopped;
    return;
  }
  if ((command & kVoiceCommandParams) != 0u) ApplyEngineVoiceParams(voice);
  // Repeating this on each update does no harm, since the voice keeps the first nonzero mode.
  if (v.playback != 0u && Params(voice).positionMode != 0u) SetVoiceLoopModeOnce(Core(voice), Params(voice).positionMode);
}

void ExchangeSpans(uint32_t voice) {
  ReleaseStreamSpans(voice);
  CollectStreamSpans(voice);
  VoiceStateRecord& s = State(voice);
  uint32_t pending = 0;
  for (const be_u32& length : s.frontLength) pending += length;
  // The end is passed on only when no front length remains: lengths of 0 and 512 leave 512
  // pending, so the input stays open for a later update. The playback can be used unchecked
  // because a nonzero heap2 between steps implies a completed start.
  if (s.endOfData == 1u && pending == 0u) GuestRecord<StreamSound>(Voice(voice).playback)->inputEnded = 1;
  s.position = GetVoiceReadPosition(Core(voice));
  s.loopPosition = WrapVoicePosition(Core(voice));
}

}  // namespace

uint32_t NewEngineVoice(uint32_t record) {
  const uint32_t allocator = GuestRecord<EngineVoiceRecord>(record)->allocator;
  const uint32_t voice =
      AllocZeroedFromAllocator(sizeof(EngineVoice), allocator, kTagEngineVoice.address(), kEngineVoiceAlignment);
  if (voice == 0u) {
    ReportEngineErrorByCode(kReportError, kTextEngineVoiceNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  ConstructEngineVoice(voice, record);
  // A failed init deletes the voice with bit 0 set, which also frees its block, so the caller gets
  // either a usable voice or 0.
  if (CallVirtual<uint32_t>(voice, kElementSlotInit) == 0u) {
    CallVirtual<uint32_t>(voice, kElementSlotDelete, 1u);
    return 0;
  }
  return voice;
}

uint32_t ConstructEngineVoice(uint32_t block, uint32_t record) {
  const EngineVoiceRecord& r = *GuestRecord<EngineVoiceRecord>(record);
  const EngineVoiceDescriptor& d = *GuestRecord<EngineVoiceDescriptor>(r.descriptor);
  ConstructVoiceElementWithRecords(block, r.allocator, r.ownerWord, d.stateRecord, d.paramRecord, d.buffer0,
                                   d.buffer1);
  EngineVoice& v = Voice(block);
  // Set after the base construction so that virtual calls on the finished voice reach this class's
  // slots.
  v.element.table = kEngineVoiceTable.address();
  v.playback = 0;
  v.owner = uint32_t{r.owner};
  v.pool = uint32_t{r.pool};
  v.queue = 0;
  v.index = uint32_t{r.index};
  v.heap1 = 0;
  v.heap2 = 0;
  v.frontIndex = 0;
  v.engineIndex = 0;
  v.stateCopy = 0;
  v.flags = 0;
  v.source = 0;
  v.sources = PayloadList{};
  v.sources.allocator = uint32_t{r.listAllocator};
  // The list is cleared as a whole first, so its allocator and kind have to be filled in
  // afterwards.
  v.sources.kind = kSourceListKind;
  return block;
}

uint32_t DeleteEngineVoice(uint32_t voice, uint32_t flags) {
  RestoreVoiceElementTable(voice);
  // Only bit 0 releases the memory. The address is returned either way and must not be used after
  // a free.
  if ((flags & 1u) != 0u) FreeTaggedBlock(voice, sizeof(EngineVoice));
  return voice;
}

uint32_t InitEngineVoice(uint32_t voice) {
  const uint32_t made = AllocateElementRecords(voice);
  // On failure the state record may not exist, so nothing is written to it.
  if (made != 0u) {
    ResetSpanIndexes(voice);
    State(voice).state = kEngineVoiceReset;
    Voice(voice).flags = 0;
  }
  return made;
}

void CleanupEngineVoice(uint32_t voice) {
  DropSourceReferences(voice);
  DetachAttachedSource(voice);
  FreeElementRecords(voice);
}

void DisposeEngineVoice(uint32_t voice) {
  // The reset has to come first: it writes the state record, which cleanup frees, and cleanup
  // itself doesn't take down the playback, queue or heaps.
  ResetEngineVoice(voice);
  ReleaseAndDeleteObject(voice);
}

uint32_t CreateEngineVoicePlayback(uint32_t voice) {
  const EngineVoice& v = Voice(voice);
  const VoiceParamRecord& p = Params(voice);
  // The creation record lives in guest stack scratch and lasts only for this call.
  GuestStackScratch room(sizeof(StreamSoundRecord));
  StreamSoundRecord& r = *GuestRecord<StreamSoundRecord>(room.address());
  r.engine = uint32_t{v.owner};
  r.owner = uint32_t{v.heap1};
  r.allocator = uint32_t{v.heap2};
  r.source = uint32_t{v.queue};
  r.channels = uint32_t{p.channels};
  r.rate = float{p.sourceRate};
  r.slotWord = uint32_t{v.index};
  // Passes the address of status rather than its value, so the playing mark can be written
  // straight into this voice.
  r.playingWord = voice + static_cast<uint32_t>(offsetof(EngineVoice, status));
  r.mode = uint32_t{p.word396};
  r.words[0] = uint32_t{p.word400};
  r.words[1] = uint32_t{p.word412};
  return CreateStreamSound(room.address());
}

void StartEngineVoice(uint32_t voice) {
  if (!BuildPlayback(voice)) {
    ResetEngineVoice(voice);
    State(voice).state = kEngineVoiceStopped;
    return;
  }
  // Settings go in before the start because StartVoice reads some of them, such as the start
  // delay's duration.
  ApplyEngineVoiceParams(voice);
  StartVoice(Core(voice));
  State(voice).state = kEngineVoiceStarting;
}

void ResetEngineVoice(uint32_t voice) {
  DropSourceReferences(voice);
  DetachAttachedSource(voice);
  EngineVoice& v = Voice(voice);
  // The playback goes before the queue and heaps it was given, and the queue before heap1, in
  // which it was created. Each handle is zeroed, so a repeated reset skips what is already gone.
  if (v.playback != 0u) {
    CallVirtual<void>(v.playback, kStreamSoundSlotRelease);
    CallVirtual<uint32_t>(v.playback, kStreamSoundSlotDelete, 1u);
    v.playback = 0;
  }
  if (v.queue != 0u) {
    DestroySpanQueue(v.queue);
    v.queue = 0;
  }
  if (v.heap1 != 0u) {
    DestroyAllInList(v.heap1);
    v.heap1 = 0;
  }
  v.heap2 = 0;
  ResetSpanIndexes(voice);
  State(voice).state = kEngineVoiceReset;
  v.flags = 0;
}

void UpdateEngineVoice(uint32_t voice) {
  // Read once, so obeying and following act on the same command even if a step in between changes
  // the record.
  const uint32_t command = State(voice).command;
  if (command != 0u) ObeyCommands(voice, command);
  // Tested afresh after the command, which may have just created or removed the playback; the
  // heap2 test below is repeated for the same reason.
  if (Voice(voice).playback != 0u) FollowPlayback(voice, command);
  if (Voice(voice).heap2 != 0u) ExchangeSpans(voice);
  EngineVoice& v = Voice(voice);
  VoiceStateRecord& s = State(voice);
  // A started voice counts as buffered only once its queue holds data.
  if (s.state == kEngineVoiceStarting && v.heap2 != 0u && GetQueuedLength(v.queue, kVoiceQueueData) != 0u) {
    s.state = kEngineVoiceBuffered;
  }
  // Without a source the voice can pass from starting through buffered to running in a single
  // update. With one it waits until the source's group reports finished.
  if (s.state == kEngineVoiceBuffered && v.playback != 0u && (v.source == 0u || IsGroupFinished(v.source) == 1u)) {
    // With the attached bit gone, and no loop flag set, a later stop releases the envelope instead
    // of resetting the voice.
    v.flags = v.flags & static_cast<uint8_t>(~kVoiceFlagAttached);
    s.state = kEngineVoiceRunning;
  }
  if (v.playback != 0u) SyncVoiceLoopFlag(voice);
  v.stateCopy = uint32_t{s.state};
}

uint32_t AddVoiceSourceReference(uint32_t voice, uint32_t source) { return JoinMemberGroup(voice, source); }

void RemoveVoiceSourceReference(uint32_t voice, uint32_t source) { LeaveMemberGroup(voice, source); }

// Covers what a start places in heap1; the queue part must use the same join and node constants as
// BuildPlayback, or the buffer wouldn't match the queue created in it.
uint32_t CalcEngineVoiceBuffer0Size() {
  return kEngineHeapHeaderBytes + kEngineHeapBlockCost + GetStreamSoundWorkSize() +
         CalcPlainSpanQueueHeapSize(kVoiceQueueJoin, kVoiceQueueNodes);
}

uint32_t CalcEngineVoiceBuffer1Size(uint32_t count, uint32_t kind) {
  return kEngineHeapHeaderBytes + kEngineHeapBlockCost + GetStreamInputSize(count, kind);
}

std::span<const GuestFunctionDef> EngineVoiceGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(NewEngineVoice),           GUEST_FUNCTION(DeleteEngineVoice),
      GUEST_FUNCTION(InitEngineVoice),          GUEST_FUNCTION(CleanupEngineVoice),
      GUEST_FUNCTION(DisposeEngineVoice),       GUEST_FUNCTION(CreateEngineVoicePlayback),
      GUEST_FUNCTION(StartEngineVoice),         GUEST_FUNCTION(ResetEngineVoice),
      GUEST_FUNCTION(UpdateEngineVoice),        GUEST_FUNCTION(AddVoiceSourceReference),
      GUEST_FUNCTION(RemoveVoiceSourceReference), GUEST_FUNCTION(CalcEngineVoiceBuffer0Size),
      GUEST_FUNCTION(CalcEngineVoiceBuffer1Size),
  };
  return functions;
}

std::span<GuestGlobalBase* const> EngineVoiceGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kEngineVoiceTable};
  return globals;
}

}  // namespace korvend::soundengine
