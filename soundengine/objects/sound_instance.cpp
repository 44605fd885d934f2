/*
 * Creates, initialises, shuts down and frees sound instances, and answers queries about an
 * instance and the definition bound to it. Creation allocates, constructs, initialises and then
 * links the instance into its context's list; release runs shutdown, unlinks and frees. Init,
 * shutdown and destroy are called by slot number through the instance's interface table, so
 * construction has to store that table before the first such call. Objects are passed as 32-bit
 * guest addresses, with 0 standing for none. Shutdown blocks its caller until the instance's state
 * reads idle.
 */
#include "soundengine/objects/sound_instance.h"

#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_core.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/core/sound_engine.h"
#include "soundengine/graph/engine_list.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/groups/voice_group.h"
#include "soundengine/objects/bank_sound_handles.h"
#include "soundengine/objects/instance_state.h"
#include "soundengine/objects/instance_variables.h"
#include "soundengine/objects/instance_wait_log.h"
#include "soundengine/objects/param_block.h"
#include "soundengine/objects/sound_instance_texts.h"
#include "soundengine/params/curve_set_table.h"
#include "soundengine/params/randomized_parameter.h"

#include <cstddef>

namespace korvend::soundengine {

GuestGlobal<be_u32> gInstanceIdCounter{"gInstanceIdCounter"};
GuestGlobal<be_u32> gStartSerialCounter{"gStartSerialCounter"};
GuestGlobal<be_u32> gBindingSerialCounter{"gBindingSerialCounter"};

namespace {

constexpr uint32_t kInstanceAlignment = 4;
constexpr uint32_t kRowSlotKind = 1;
constexpr uint32_t kTemplateSlotGetInfo = 7;

SoundInstance& Instance(uint32_t instance) { return *GuestRecord<SoundInstance>(instance); }
SoundContext& ContextOf(uint32_t instance) { return *GuestRecord<SoundContext>(Instance(instance).context); }
const BankSoundHandle& Definition(uint32_t definition) { return *GuestRecord<BankSoundHandle>(definition); }

uint32_t TakeNext(GuestGlobal<be_u32>& counter) {
  const uint32_t last = *counter;
  // The wrap comes one step early so that 0xFFFFFFFF is skipped: a counter holding 0xFFFFFFFD
  // yields 0xFFFFFFFE, and the call after that yields 0. The value returned is also the one
  // stored, so the next call continues from it.
  const uint32_t next = last == kLastIdentityValue ? 0u : last + 1u;
  *counter = next;
  return next;
}

// The two parameter blocks and the variable list are embedded in the instance, so their addresses
// are the instance's plus a field offset and are valid only as long as the instance is.
uint32_t PendingBlock(uint32_t instance) { return instance + offsetof(SoundInstance, pending); }
uint32_t CommittedBlock(uint32_t instance) { return instance + offsetof(SoundInstance, committed); }
uint32_t VariableList(uint32_t instance) { return instance + offsetof(SoundInstance, variables); }

// A word of the bound definition's descriptor, or 0 with -1 and a report
// when none is bound.
uint32_t DefinitionWord(uint32_t instance, uint32_t resultOut, be_u32 HandleDescriptor::*word,
                        const GuestGlobalBase& text) {
  SetEngineResult(resultOut, 0);
  const uint32_t definition = Instance(instance).definition;
  if (definition == 0u) {
    SetEngineResult(resultOut, kEngineErrorState);
    ReportEngineError(kReportError, text.address());
    return 0;
  }
  // The member pointer picks which descriptor word is read, which lets the four getters share one
  // unbound check. A bound definition may hold 0 in that word too, so the result word, not the
  // return value, tells the two cases apart.
  return Definition(definition).descriptor.*word;
}

// Each round pumps the voice group and recomputes the state under both core
// locks, then sleeps outside them so the render side can end the voices.
void WaitUntilIdle(uint32_t instance) {
  // The log is started once, outside the loop, so that it spans all rounds of the wait.
  InstanceWaitLog log = StartInstanceWaitLog();
  const uint32_t lock = GetInstanceLock(instance);
  for (;;) {
    CallVirtual<void>(lock, kEngineCoreSlotEnterFirst);
    CallVirtual<void>(lock, kEngineCoreSlotEnterSecond);
    UpdateVoiceGroup(Instance(instance).voiceGroup);
    UpdateInstanceState(instance);
    // The locks are left in the reverse of the order they were entered. Both must be released
    // before the pause, or the side that ends the voices could be held up for as long as this loop
    // waits on it.
    CallVirtual<void>(lock, kEngineCoreSlotLeaveSecond);
    CallVirtual<void>(lock, kEngineCoreSlotLeaveFirst);
    // An instance that is already idle returns after one round, without a pause or a log call.
    // There is no timeout: the loop ends only when the state reads idle.
    if (Instance(instance).state == kInstanceSummaryIdle) return;
    PauseInstanceWait();
    LogInstanceWaitIfDue(log, instance);
  }
}

void DestroyVariables(uint32_t instance) {
  for (uint32_t node = Instance(instance).variables.head; node != 0u;) {
    // The link is part of the variable, so the next address is read before the unlink and the
    // dispose; afterwards the node must not be touched.
    const uint32_t next = GuestRecord<EngineListNode>(node)->next;
    // The list stores addresses of the embedded link, and subtracting the link's offset gives the
    // start of the variable, which the virtual call needs.
    const uint32_t variable = node - offsetof(RandomizedParameter, node);
    UnlinkListNode(VariableList(instance), node);
    CallVirtual<void>(variable, kVariableSlotDispose);
    node = next;
  }
}

void DetachRowSlots(uint32_t instance) {
  const uint32_t rowSlots = Instance(instance).curveSetTable;
  // The table is 0 when init could not create it, and shutdown still runs in that case, so this
  // has to be a quiet exit.
  if (rowSlots == 0u) return;
  for (uint32_t slot = 0; slot < GuestRecord<CurveSetTable>(rowSlots)->capacity; ++slot) {
    // Empty slots are skipped. Occupied ones are detached through the instance's own slot, which
    // must happen while the table still exists.
    if (GetTableEntryOwner(rowSlots, slot) != 0u) CallVirtual<void>(instance, kInstanceSlotDetachSlot, slot, 0u);
  }
  CallVirtual<void>(rowSlots, kCurveSetTableSlotDispose);
  // Clearing the field keeps the disposed table from being reached again; a second pass would take
  // the early return above.
  Instance(instance).curveSetTable = 0u;
}

}  // namespace

GuestClassTable<1> kEngineInterfaceBase{"kEngineInterfaceBase", {GuestSlot<&DestroyEngineInterfaceBase>()}};

uint32_t TakeNextInstanceId() { return TakeNext(gInstanceIdCounter); }
uint32_t TakeNextStartSerial() { return TakeNext(gStartSerialCounter); }
uint32_t TakeNextBindingSerial() { return TakeNext(gBindingSerialCounter); }

// A new instance passes through two failure points. Without memory there is nothing to undo. When
// init fails it has already run shutdown itself, so only the destroy call with bit 0 set remains,
// to free the block.
uint32_t CreateSoundInstance(uint32_t context, GuestPtr<be_i32> result) {
  const uint32_t resultOut = result.address();
  SetEngineResult(resultOut, 0);
  const uint32_t allocator = GuestRecord<SoundContext>(context)->allocator;
  const uint32_t instance =
      AllocZeroedFromAllocator(sizeof(SoundInstance), allocator, kTagSoundInstance.address(), kInstanceAlignment);
  if (instance == 0u) {
    SetEngineResult(resultOut, kEngineErrorMemory);
    ReportEngineErrorByCode(kReportError, kTextSoundInstanceNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  ConstructSoundInstance(instance, context);
  if (CallVirtual<uint32_t>(instance, kInstanceSlotInit, kInstanceRowSlotCount) == 0u) {
    CallVirtual<uint32_t>(instance, kInstanceSlotDestroy, 1u);
    return 0;
  }
  // Linking comes last, so an instance whose init failed never enters the context's list and can
  // be freed without an unlink. ReleaseSoundInstance does the matching unlink.
  PushListFront(context + offsetof(SoundContext, instances), instance + offsetof(SoundInstance, contextLink));
  return instance;
}

// Puts every field into the unbound, idle state that the other functions rely on: no definition,
// no row slots, an empty variable list and both parameter blocks reset. It allocates no row slots;
// that is left to init, which can fail. Each call uses up one instance id, even if init fails
// later.
uint32_t ConstructSoundInstance(uint32_t instance, uint32_t context) {
  SoundInstance& s = Instance(instance);
  s.contextLink = EngineListNode{};
  s.unused12 = 0u;
  s.context = context;
  s.definition = 0u;
  // From here on calls by slot number work on this instance; CreateSoundInstance makes the first
  // of them right after construction.
  s.table = kSoundInstanceInterface.address();
  ConstructSoundParamBlock(PendingBlock(instance));
  ResetSoundParamBlock(PendingBlock(instance));
  ConstructSoundParamBlock(CommittedBlock(instance));
  ResetSoundParamBlock(CommittedBlock(instance));
  s.state = kInstanceSummaryIdle;
  // The voice group is copied from the context once, and the wait in shutdown pumps this copy.
  s.voiceGroup = GuestRecord<SoundContext>(context)->voiceGroup;
  s.bindingSerial = 0u;
  s.startSerial = 0u;
  s.curveSetTable = 0u;
  s.stopRequested = 0u;
  s.started = 0u;
  s.startInfo[0] = 0u;
  s.startInfo[1] = 1u;
  s.countStarting = 0;
  s.countSounding = 0;
  s.countFault = 0;
  s.instanceId = TakeNextInstanceId();
  s.variables = EngineList{};
  s.commitFaultReported = 0u;
  return instance;
}

uint32_t InitSoundInstance(uint32_t instance, uint32_t slotCount) {
  SoundInstance& s = Instance(instance);
  s.curveSetTable = CreateCurveSetTable(ContextOf(instance).allocator, kRowSlotKind, slotCount);
  if (s.curveSetTable == 0u) {
    ReportEngineError(kReportError, kTextSoundInstanceNoRowSlots.address());
    // Shutdown runs here with no row slots and no definition bound, so each of its steps has to
    // cope with an instance that was only constructed.
    CallVirtual<void>(instance, kInstanceSlotShutdown);
    return 0;
  }
  // Only the pending block gets the back reference here, and only once the row slots exist.
  s.pending.manager = instance;
  return 1;
}

// The order matters: the stop is requested first, the wait then lasts until the state is idle, and
// only after that are the variables, the row slots and the definition taken away. Tearing them
// down earlier would remove them from an instance that is not idle yet. The 0 passed to the stop
// and unbind calls means no result word is supplied.
void ShutdownSoundInstance(uint32_t instance) {
  CallVirtual<void>(instance, kInstanceSlotStopEx, kStopModeHalt, 0u);
  WaitUntilIdle(instance);
  DestroyVariables(instance);
  DetachRowSlots(instance);
  CallVirtual<void>(instance, kInstanceSlotUnbindDefinition, 0u);
}

// Does no teardown of its own, so shutdown must have run before. Only bit 0 of the flags is
// tested: 1 or 3 frees the block, 0 or 2 leaves the memory to the caller. The returned address is
// just a value once the block is freed.
uint32_t DestroySoundInstance(uint32_t instance, uint32_t flags) {
  // The base table has a single slot, so after this line the instance's other slot numbers must no
  // longer be called.
  Instance(instance).table = kEngineInterfaceBase.address();
  if ((flags & 1u) != 0u) FreeTaggedBlock(instance, sizeof(SoundInstance));
  return instance;
}

uint32_t DestroyEngineInterfaceBase(uint32_t object, uint32_t flags) {
  *GuestRecord<be_u32>(object) = kEngineInterfaceBase.address();
  // The base object is nothing but its table pointer, hence the 4 bytes, where
  // DestroySoundInstance frees the whole instance.
  if ((flags & 1u) != 0u) FreeTaggedBlock(object, 4);
  return object;
}

// Shutdown goes first because its wait reaches the lock through the context, and the unlink needs
// the context field too, so the block is freed last. The caller's address is invalid afterwards.
void ReleaseSoundInstance(uint32_t instance, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  CallVirtual<void>(instance, kInstanceSlotShutdown);
  UnlinkListNode(Instance(instance).context + offsetof(SoundContext, instances),
                 instance + offsetof(SoundInstance, contextLink));
  CallVirtual<uint32_t>(instance, kInstanceSlotDestroy, 1u);
}

uint32_t GetDefinitionInfoA(uint32_t instance, uint32_t resultOut) {
  return DefinitionWord(instance, resultOut, &HandleDescriptor::infoA, kTextInfoAUnbound);
}
uint32_t GetDefinitionInfoB(uint32_t instance, uint32_t resultOut) {
  return DefinitionWord(instance, resultOut, &HandleDescriptor::infoB, kTextInfoBUnbound);
}
uint32_t GetDefinitionName(uint32_t instance, uint32_t resultOut) {
  return DefinitionWord(instance, resultOut, &HandleDescriptor::name, kTextNameUnbound);
}
uint32_t GetDefinitionInfoC(uint32_t instance, uint32_t resultOut) {
  return DefinitionWord(instance, resultOut, &HandleDescriptor::infoC, kTextInfoCUnbound);
}

// Being unbound is an ordinary answer here: the result word stays 0, unlike in the descriptor
// getters above.
uint32_t GetDefinitionSourceTable(uint32_t instance, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  const uint32_t definition = Instance(instance).definition;
  return definition == 0u ? 0u : CallVirtual<uint32_t>(definition, kHandleSlotGetSourceTable);
}

uint32_t GetTemplateInfo(uint32_t instance, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  const uint32_t definition = Instance(instance).definition;
  if (definition == 0u) {
    ReportEngineError(kReportWarning, kTextTemplateInfoUnbound.address());
    return 0;
  }
  const uint32_t sound = CallVirtual<uint32_t>(definition, kHandleSlotGetTemplate);
  // A bound definition without a template gives 0 with no report, so a 0 return does not prove
  // that the instance is unbound.
  return sound == 0u ? 0u : CallVirtual<uint32_t>(sound, kTemplateSlotGetInfo);
}

uint32_t GetVariableCount(uint32_t instance, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  return Instance(instance).variables.count;
}

uint32_t GetVariableName(uint32_t instance, uint32_t index, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  uint32_t node = Instance(instance).variables.head;
  // Walks the links from the head on each call. With two variables, index 1 takes one step and
  // finds the second, while index 2 takes two steps, reaches 0 and returns 0.
  for (uint32_t i = 0; node != 0u && i < index; ++i) node = GuestRecord<EngineListNode>(node)->next;
  if (node == 0u) return 0;
  return CallVirtual<uint32_t>(node - offsetof(RandomizedParameter, node), kVariableSlotGetName);
}

uint32_t GetInstanceRegistry(uint32_t instance) { return Instance(instance).voiceGroup; }
uint32_t GetInstanceId(uint32_t instance) { return Instance(instance).instanceId; }
uint32_t GetInstanceBindingSerial(uint32_t instance) { return Instance(instance).bindingSerial; }
uint32_t GetInstanceLock(uint32_t instance) { return ContextOf(instance).voiceContext; }
// A plain comparison, so asking an unbound instance about definition 0 gives 1.
uint32_t IsBoundTo(uint32_t instance, uint32_t definition) {
  return Instance(instance).definition == definition ? 1u : 0u;
}

// An unbound instance gives 0 whatever table is asked about, even table 0, because the definition
// is checked first.
uint32_t UsesSourceTable(uint32_t instance, uint32_t table) {
  const uint32_t definition = Instance(instance).definition;
  if (definition == 0u) return 0;
  return CallVirtual<uint32_t>(definition, kHandleSlotGetSourceTable) == table ? 1u : 0u;
}

std::span<const GuestFunctionDef> SoundInstanceGuestFunctions() {
  // The array is static because the returned span only refers to it and must stay valid after the
  // call.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(TakeNextInstanceId),      GUEST_FUNCTION(TakeNextStartSerial),
      GUEST_FUNCTION(TakeNextBindingSerial), GUEST_FUNCTION_AT(0x82497B48, CreateSoundInstance),
      GUEST_FUNCTION(ConstructSoundInstance),  GUEST_FUNCTION(InitSoundInstance),
      GUEST_FUNCTION(ShutdownSoundInstance),   GUEST_FUNCTION(DestroySoundInstance),
      GUEST_FUNCTION(DestroyEngineInterfaceBase), GUEST_FUNCTION(ReleaseSoundInstance),
      GUEST_FUNCTION(GetDefinitionInfoA),      GUEST_FUNCTION(GetDefinitionInfoB),
      GUEST_FUNCTION(GetDefinitionName),       GUEST_FUNCTION(GetDefinitionInfoC),
      GUEST_FUNCTION(GetDefinitionSourceTable), GUEST_FUNCTION(GetTemplateInfo),
      GUEST_FUNCTION(GetVariableCount),        GUEST_FUNCTION(GetVariableName),
      GUEST_FUNCTION(GetInstanceRegistry),     GUEST_FUNCTION(GetInstanceId),
      GUEST_FUNCTION(GetInstanceBindingSerial), GUEST_FUNCTION(GetInstanceLock),
      GUEST_FUNCTION(IsBoundTo),               GUEST_FUNCTION(UsesSourceTable),
  };
  return functions;
}

std::span<GuestGlobalBase* const> SoundInstanceGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gInstanceIdCounter, &gStartSerialCounter, &gBindingSerialCounter,
                                             &kSoundInstanceInterface, &kEngineInterfaceBase};
  return globals;
}

}  // namespace korvend::soundengine
