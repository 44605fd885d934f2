#include "soundengine/core/sound_engine.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/core_texts.h"
#include "soundengine/core/engine_core.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/core/sound_engine_ops.h"
#include "soundengine/graph/node_render.h"
#include "soundengine/graph/render_block.h"
#include "soundengine/mix/fold_stage.h"
#include "soundengine/objects/engine_object.h"
#include "soundengine/objects/insert_connection.h"
#include "soundengine/objects/position_cursors.h"
#include "soundengine/objects/sound_context.h"
#include "soundengine/voices/engine_voice_pool.h"
#include "soundengine/voices/voice_bank.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kEngineAlignment = 4;
constexpr uint32_t kRenderHookBefore = 0;
constexpr uint32_t kRenderHookAfter = 1;
constexpr float kZeroRate = 0.0f;

struct EngineRenderStorage {
  RenderBlock block;
  uint8_t buffers[kPrivateBlockChannels][kPrivateChannelBytes];
};

GuestClassTable<kSoundEngineSlotCount> kSoundEngineTable{
    "kSoundEngineTable",
    {GuestSlot<&ReleaseSoundEngine>(),       GuestSlot<&SetSoundEngineRenderHook>(),
     GuestSlot<&DeleteSoundEngine>(),        GuestSlot<&RenderSoundEngine>(),
     GuestSlot<&RestoreReverbDefaults>(),    GuestSlot<&SetReverbPreDelay>(),
     GuestSlot<&UpdateReverb>(),             GuestSlot<&SetReverbCombTimes>(),
     GuestSlot<&SetReverbCombBands>(),       GuestSlot<&SetReverbDecayTime>(),
     GuestSlot<&SetDelayTime>(),             GuestSlot<&SetDelayParameter>(),
     GuestSlot<&GetSoundEngineCore>(),       GuestSlot<&SetMixerOption>(),
     GuestSlot<&GetMixerOption>(),           GuestSlot<&SetOutputChannels>(),
     GuestSlot<&GetOutputChannels>(),        GuestSlot<&AttachOutputInsert>(),
     GuestSlot<&DetachOutputInsert>(),       GuestSlot<&GetSoundEngineClockList>(),
     GuestSlot<&InitializeSoundEngine>(),    GuestSlot<&ShutdownSoundEngine>()}};

SoundEngine& Engine(uint32_t engine) { return *GuestRecord<SoundEngine>(engine); }
uint32_t RouteMixerOf(uint32_t stage) { return GuestRecord<SourceStage>(stage)->routeMixer; }
uint32_t MixerOf(uint32_t core) { return GuestRecord<EngineCore>(core)->mixer; }

// The report text of the first configuration field that is refused, or 0.
uint32_t RefusedConfigText(const SoundEngineConfig& c) {
  if (c.sourceCapacity == 0u) return kTextEngineNoSources.address();
  if (c.groupCount == 0u || c.groupCount > kMaxEngineGroups) return kTextEngineBadGroups.address();
  const float rate = c.sampleRate;
  if (!(rate > kZeroRate) || rate > kMaxSampleRate) return kTextEngineBadRate.address();
  if (c.objectLimit == 0u) return kTextEngineNoObjects.address();
  return 0;
}

uint32_t FailedStep(uint32_t engine, uint32_t resultOut, const GuestGlobalBase& text) {
  SetEngineResult(resultOut, kEngineErrorMemory);
  ReportEngineErrorByCode(kReportError, text.address(), kEngineErrorMemory);
  CallVirtual<void>(engine, kEngineSlotShutdown);
  return 0;
}

void Unlink(uint32_t source, uint32_t consumer, be_u32& link) {
  if (link == 0u) return;
  UnlinkEngineObjects(source, consumer, link);
  link = 0u;
}

template <typename Release>
void ReleasePart(be_u32& field, Release release) {
  const uint32_t part = field;
  if (part == 0u) return;
  release(part);
  field = 0u;
}

void CallRenderHook(uint32_t hook, uint32_t phase, uint32_t frames) {
  if (hook != 0u) CallGuest<void>(hook, phase, frames);
}

// Copies `count` frames of the block's written slots into the planes at
// `offset`, zeros into the others.
void CopyBlockToPlanes(const RenderBlock& block, uint32_t planeCount, uint32_t planes, uint32_t offset,
                       uint32_t count) {
  for (uint32_t j = 0; j < planeCount; ++j) {
    const uint32_t plane = GuestRecord<be_u32>(planes)[j];
    if (plane == 0u) continue;
    uint8_t* to = GuestRecord<uint8_t>(plane + 4u * offset);
    const bool written = j < kRenderSlotCount && j < block.channels && block.active[j] == 1u && j < block.capacity &&
                         block.planes[j] != 0u;
    if (written) {
      std::memcpy(to, GuestRecord<uint8_t>(block.planes[j]), size_t{count} * 4u);
    } else {
      std::memset(to, 0, size_t{count} * 4u);
    }
  }
}

}  // namespace

void SetEngineResult(uint32_t resultOut, int32_t value) {
  if (resultOut != 0u) *GuestRecord<be_i32>(resultOut) = value;
}

uint32_t CreateSoundEngineWithConfig(uint32_t allocator, uint32_t config, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  const SoundEngineConfig c = *GuestRecord<SoundEngineConfig>(config);
  const uint32_t refused = RefusedConfigText(c);
  if (refused != 0u) {
    SetEngineResult(resultOut, kEngineErrorArgument);
    ReportEngineError(kReportError, refused);
    return 0;
  }
  const uint32_t engine = AllocZeroedFromAllocator(sizeof(SoundEngine), allocator, kTagSoundEngine.address(),
                                                   kEngineAlignment);
  if (engine == 0u) {
    SetEngineResult(resultOut, kEngineErrorMemory);
    ReportEngineErrorByCode(kReportError, kTextSoundEngineNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  SoundEngine& e = Engine(engine);
  e = SoundEngine{};
  e.table = kSoundEngineTable.address();
  e.allocator = allocator;
  e.config = c;
  if (CallVirtual<uint32_t>(engine, kEngineSlotInitialize, allocator, allocator, resultOut) == 0u) {
    CallVirtual<uint32_t>(engine, kEngineSlotDelete, 1u);
    return 0;
  }
  return engine;
}

uint32_t InitializeSoundEngine(uint32_t engine, uint32_t allocatorA, uint32_t allocatorB, uint32_t resultOut) {
  SoundEngine& e = Engine(engine);
  const SoundEngineConfig& c = e.config;
  e.core = CreateEngineCore(allocatorA, kTagEngineCore.address(), c.sourceCapacity, c.groupCount);
  if (e.core == 0u) return FailedStep(engine, resultOut, kTextEngineNoCore);
  const uint32_t bank = GuestRecord<EngineCore>(e.core)->voiceBank;
  e.sourceStage = CreateSourceStage(allocatorB, kTagSourceStage.address(), c.sourceCapacity, c.groupCount,
                                    GetBankPoolVoiceTable(bank, 0), GetBankPoolRequestCursor(bank, 0), c.sampleRate);
  if (e.sourceStage == 0u) return FailedStep(engine, resultOut, kTextEngineNoSourceStage);
  e.outputLink = AllocEngineLink(allocatorA);
  if (e.outputLink == 0u) return FailedStep(engine, resultOut, kTextEngineNoOutputLink);
  e.postStage = CreateChannelFoldStage(allocatorA, kTagEnginePostStage.address());
  if (e.postStage == 0u) return FailedStep(engine, resultOut, kTextEngineNoPostStage);
  e.outputStage = CreateInsertConnection(allocatorA, kTagEngineOutputStage.address());
  if (e.outputStage == 0u) return FailedStep(engine, resultOut, kTextEngineNoOutputStage);
  e.sourceToMixerLink = LinkEngineObjects(RouteMixerOf(e.sourceStage), MixerOf(e.core));
  if (e.sourceToMixerLink == 0u) return FailedStep(engine, resultOut, kTextEngineNoChainLink);
  e.mixerToPostLink = LinkEngineObjects(MixerOf(e.core), e.postStage);
  if (e.mixerToPostLink == 0u) return FailedStep(engine, resultOut, kTextEngineNoChainLink);
  e.postToOutputLink = LinkEngineObjects(e.postStage, e.outputStage);
  if (e.postToOutputLink == 0u) return FailedStep(engine, resultOut, kTextEngineNoChainLink);
  PushTargetLink(e.outputStage, e.outputLink);
  e.clockList = CreatePositionCursorList(allocatorA);
  if (e.clockList == 0u) return FailedStep(engine, resultOut, kTextEngineNoClockList);
  return 1;
}

void ShutdownSoundEngine(uint32_t engine) {
  SoundEngine& e = Engine(engine);
  if (e.outputStage != 0u && e.outputLink != 0u) RemoveTargetLink(e.outputStage, e.outputLink);
  if (e.sourceStage != 0u && e.core != 0u) {
    Unlink(RouteMixerOf(e.sourceStage), MixerOf(e.core), e.sourceToMixerLink);
    if (e.outputStage != 0u && e.postStage != 0u) Unlink(e.postStage, e.outputStage, e.postToOutputLink);
    if (e.postStage != 0u) Unlink(MixerOf(e.core), e.postStage, e.mixerToPostLink);
  }
  ReleasePart(e.outputStage, DestroyInsertConnection);
  ReleasePart(e.postStage, [](uint32_t stage) { CallVirtual<uint32_t>(stage, kNodeSlotDelete, 1u); });
  ReleasePart(e.outputLink, [](uint32_t link) { FreeTaggedBlock(link, sizeof(EngineLink)); });
  // The source stage goes before the core: a voice still playing keeps its
  // playback in a sample buffer lent by the core's voice bank, and its reset
  // touches that playback and the bank's state records.
  ReleasePart(e.sourceStage, [](uint32_t stage) { CallVirtual<void>(stage, kSourceStageSlotDestroy); });
  ReleasePart(e.core, [](uint32_t core) { CallVirtual<void>(core, kEngineCoreSlotDestroy); });
  ReleasePart(e.clockList, [](uint32_t list) { CallVirtual<void>(list, kCursorSlotDispose); });
}

// A context still alive when its engine goes is left unregistered: a later
// engine's update and registrations never reach it.
void ReleaseSoundEngine(uint32_t engine, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  UnregisterEngineContexts(engine);
  CallVirtual<void>(engine, kEngineSlotShutdown);
  CallVirtual<uint32_t>(engine, kEngineSlotDelete, 1u);
}

uint32_t DeleteSoundEngine(uint32_t engine, uint32_t flags) {
  Engine(engine).table = kSoundEngineTable.address();
  if ((flags & 1u) != 0u) FreeTaggedBlock(engine, sizeof(SoundEngine));
  return engine;
}

uint32_t GetSoundEngineClockList(uint32_t engine) { return Engine(engine).clockList; }

uint32_t GetSoundEngineCore(uint32_t engine) { return Engine(engine).core; }

void RenderSoundEngine(uint32_t engine, uint32_t planeCount, uint32_t frameCount, uint32_t planes,
                       uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  const SoundEngine& e = Engine(engine);
  GuestStackScratch storage(sizeof(EngineRenderStorage) + 8);
  const uint32_t blockAddress = (storage.address() + 7u) & ~7u;
  RenderBlock& block = *GuestRecord<RenderBlock>(blockAddress);
  InitPrivateRenderBlock(block, blockAddress + offsetof(EngineRenderStorage, buffers));
  block.channels = 0u;
  const uint32_t core = e.core;
  CallVirtual<void>(core, kEngineCoreSlotEnterFirst);
  const uint32_t hook = e.renderHook;  // the first lock keeps it for both calls
  CallRenderHook(hook, kRenderHookBefore, 0u);
  CallVirtual<void>(core, kEngineCoreSlotEnterSecond);
  UpdateEngineVoicePool(GuestRecord<SourceStage>(e.sourceStage)->voicePool);
  for (uint32_t start = 0; start < frameCount; start += kEngineRenderBlockFrames) {
    const uint32_t source = GuestRecord<EngineLink>(e.outputLink)->source;
    if (source != 0u) RenderNode(source, blockAddress);
    const uint32_t count = std::min(kEngineRenderBlockFrames, frameCount - start);
    if (planes != 0u) CopyBlockToPlanes(block, planeCount, planes, start, count);
  }
  AdvancePositionCursors(e.clockList, frameCount);
  CallVirtual<void>(core, kEngineCoreSlotLeaveSecond);
  CallRenderHook(hook, kRenderHookAfter, frameCount);
  CallVirtual<void>(core, kEngineCoreSlotLeaveFirst);
}

std::span<const GuestFunctionDef> SoundEngineObjectGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateSoundEngineWithConfig), GUEST_FUNCTION(InitializeSoundEngine),
      GUEST_FUNCTION(ShutdownSoundEngine),         GUEST_FUNCTION(ReleaseSoundEngine),
      GUEST_FUNCTION(DeleteSoundEngine),           GUEST_FUNCTION(GetSoundEngineClockList),
      GUEST_FUNCTION(GetSoundEngineCore),          GUEST_FUNCTION(RenderSoundEngine),
      GUEST_FUNCTION(SetSoundEngineRenderHook),    GUEST_FUNCTION(RestoreReverbDefaults),
      GUEST_FUNCTION(SetReverbPreDelay),           GUEST_FUNCTION(UpdateReverb),
      GUEST_FUNCTION(SetReverbCombTimes),          GUEST_FUNCTION(SetReverbCombBands),
      GUEST_FUNCTION(SetReverbDecayTime),          GUEST_FUNCTION(SetDelayTime),
      GUEST_FUNCTION(SetDelayParameter),           GUEST_FUNCTION(SetMixerOption),
      GUEST_FUNCTION(GetMixerOption),              GUEST_FUNCTION(SetOutputChannels),
      GUEST_FUNCTION(GetOutputChannels),           GUEST_FUNCTION(AttachOutputInsert),
      GUEST_FUNCTION(DetachOutputInsert),
  };
  return functions;
}

std::span<GuestGlobalBase* const> SoundEngineObjectGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kSoundEngineTable};
  return globals;
}

}  // namespace korvend::soundengine
