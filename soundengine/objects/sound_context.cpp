/*
 * Builds sound contexts in guest memory, drives their updates and tears them down. Creation makes
 * the voice group, default instance, table array and clock in that order, and a context enters the
 * global registry only once all of them exist. UpdateAllSoundContexts walks that registry and
 * reaches UpdateSoundContext through each context's class table, as do the waits here, which run
 * updates themselves until the instances have stopped. Teardown therefore stops and waits first,
 * while the voice group and clock that an update needs are still there.
 */
#include "soundengine/objects/sound_context.h"

#include "generated/default/guest_thread.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_core.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/core/sound_engine.h"
#include "soundengine/groups/engine_clock.h"
#include "soundengine/groups/group_queries.h"
#include "soundengine/groups/group_stops.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/groups/voice_group.h"
#include "soundengine/objects/bank_sound_handles.h"
#include "soundengine/objects/engine_object.h"
#include "soundengine/objects/instance_state.h"
#include "soundengine/objects/instance_wait_log.h"
#include "soundengine/objects/position_cursors.h"
#include "soundengine/objects/sound_context_texts.h"
#include "soundengine/objects/sound_instance.h"
#include "soundengine/objects/sound_instance_slots.h"
#include "soundengine/voices/voice_bank.h"

#include <cstddef>

namespace korvend::soundengine {

GuestGlobal<SoundContextRegistry> gSoundContextRegistry{"SoundContextRegistry", PinnedAt{0x84B401DC}};

namespace {

constexpr uint32_t kContextAlignment = 4;
constexpr uint32_t kTableAlignment = 4;
constexpr uint32_t kRegistryNodeOffset = offsetof(SoundContext, registryNode);
constexpr uint32_t kInstancesOffset = offsetof(SoundContext, instances);
constexpr uint32_t kContextLinkOffset = offsetof(SoundInstance, contextLink);
constexpr uint32_t kDeleteFree = 1;
constexpr uint32_t kStopAtOnce = 1;
constexpr uint32_t kStopAsked = 0;

SoundContext& ContextAt(uint32_t context) { return *GuestRecord<SoundContext>(context); }
be_u32* Tables(const SoundContext& c) { return GuestRecord<be_u32>(c.tables); }
uint32_t RegistryList() { return gSoundContextRegistry.address() + offsetof(SoundContextRegistry, contexts); }
uint32_t NextNode(uint32_t node) { return GuestRecord<EngineListNode>(node)->next; }
// List links point at contextLink inside the instance, not at its start. The 0 test comes before
// the subtraction because an empty list would otherwise yield a wrapped nonzero address and the
// walks would not end.
uint32_t FirstInstance(uint32_t context) {
  const uint32_t node = ContextAt(context).instances.head;
  return node != 0u ? node - kContextLinkOffset : 0u;
}
uint32_t NextInstance(uint32_t instance) {
  const uint32_t node = NextNode(instance + kContextLinkOffset);
  return node != 0u ? node - kContextLinkOffset : 0u;
}

// The context's own calls keep the caller's result word apart.
class ScratchResult {
 public:
  // Starts at 0 so that a call which writes no result reads as success, which PlayDefault depends
  // on when it tests the word after binding.
  ScratchResult() : block_(sizeof(be_i32)) { *block_.as<be_i32>() = 0; }
  uint32_t address() const { return block_.address(); }

 private:
  GuestStackScratch block_;
};

// Asks through the instance's class table. States other than starting and playing count as
// inactive, so the waits below end as soon as the summary leaves those two.
bool IsInstanceActive(uint32_t instance) {
  ScratchResult result;
  const uint32_t state = CallVirtual<uint32_t>(instance, kInstanceSlotGetState, result.address());
  return state == kInstanceSummaryStarting || state == kInstanceSummaryPlaying;
}

// The default instance when it is active, else the first active instance
// of the list, or 0.
uint32_t FirstActiveInstance(uint32_t context) {
  const uint32_t own = ContextAt(context).defaultInstance;
  if (own != 0u && IsInstanceActive(own)) return own;
  for (uint32_t instance = FirstInstance(context); instance != 0u; instance = NextInstance(instance)) {
    if (IsInstanceActive(instance)) return instance;
  }
  return 0;
}

void UpdateThroughSlot(uint32_t context, uint32_t resultOut) {
  CallVirtual<void>(context, kSoundContextSlotUpdate, resultOut);
}

// The context's updates run the voice group until the instance stops.
void WaitForInstanceStop(uint32_t context, uint32_t instance) {
  ScratchResult result;
  InstanceWaitLog log = StartInstanceWaitLog();
  // The state is tested before the first update, so an instance that is already inactive costs no
  // pass. Each pass updates the whole context, not just this instance, and the loop ends only
  // through a state change.
  while (IsInstanceActive(instance)) {
    UpdateThroughSlot(context, result.address());
    PauseInstanceWait();
    LogInstanceWaitIfDue(log, instance);
  }
}

void WaitForContextStop(uint32_t context) {
  ScratchResult result;
  InstanceWaitLog log = StartInstanceWaitLog();
  while (CallVirtual<uint32_t>(context, kSoundContextSlotIsContextActive, result.address()) == 1u) {
    UpdateThroughSlot(context, result.address());
    PauseInstanceWait();
    // Looked up again on each pass because the update just made may have stopped the instance
    // logged before. It may also have stopped the last one, hence the 0 test.
    const uint32_t instance = FirstActiveInstance(context);
    if (instance != 0u) LogInstanceWaitIfDue(log, instance);
  }
}

void ReleaseInstance(uint32_t instance) {
  ScratchResult result;
  CallVirtual<void>(instance, kInstanceSlotRelease, result.address());
}

// Also cleans up a partly built context: each member is tested before its release and set to 0
// afterwards. The wait runs an update only while an instance is active, so a context that failed
// before its clock was made does not need one here.
void ReleaseMembers(uint32_t context) {
  // A word of its own matters after a failed creation: StopInstances begins by writing 0, which
  // would erase the error code already stored for the caller.
  ScratchResult result;
  CallVirtual<void>(context, kSoundContextSlotStopInstances, kStopAtOnce, result.address());
  // Has to finish before anything below is released, because the updates it runs use the voice
  // group, the clock and the instance list.
  WaitForContextStop(context);
  SoundContext& c = ContextAt(context);
  if (c.tables != 0u) FreeThroughAllocator(c.allocator, c.tables);
  c.tables = 0u;
  if (c.defaultInstance != 0u) ReleaseInstance(c.defaultInstance);
  c.defaultInstance = 0u;
  // The list head is read only after the default instance's release, so the walk starts from what
  // that release left on the list.
  for (uint32_t instance = FirstInstance(context); instance != 0u;) {
    // Fetched first because the instance, and the link inside it, may be gone once it has been
    // released.
    const uint32_t next = NextInstance(instance);
    ReleaseInstance(instance);
    instance = next;
  }
  if (c.voiceGroup != 0u) DestroyVoiceGroup(c.voiceGroup);
  c.voiceGroup = 0u;
  if (c.clock != 0u) CallVirtual<uint32_t>(c.clock, kEngineClockSlotDelete, kDeleteFree);
  c.clock = 0u;
}

void UnregisterDefinition(uint32_t instance) {
  // An instance with nothing bound holds 0 here and has no handle to take off the list.
  const uint32_t definition = GuestRecord<SoundInstance>(instance)->definition;
  if (definition != 0u) UnregisterBankSoundHandle(definition);
}

// The definitions the context's instances (the default one among them) are
// bound to leave the global handle list.
void UnregisterDefinitions(uint32_t context) {
  for (uint32_t instance = FirstInstance(context); instance != 0u; instance = NextInstance(instance)) {
    UnregisterDefinition(instance);
  }
}

// The constant false lets a bool function store the code, report and fail in one return statement;
// CreateSoundContext ignores the value and returns 0 itself.
bool FailForMemory(uint32_t resultOut, const GuestGlobalBase& text) {
  SetEngineResult(resultOut, kEngineErrorMemory);
  ReportEngineErrorByCode(kReportError, text.address(), kEngineErrorMemory);
  return false;
}

// The voice group and the clock report their own failures.
bool MakeMembers(uint32_t context, uint32_t resultOut) {
  // Stops at the first failure and leaves what was already made in the record, where
  // ReleaseMembers finds it.
  SoundContext& c = ContextAt(context);
  c.voiceGroup = CreateVoiceGroup(context);
  if (c.voiceGroup == 0u) {
    SetEngineResult(resultOut, kEngineErrorMemory);
    return false;
  }
  // Creation receives the caller's result word directly, so the failure branch below adds no code
  // of its own.
  c.defaultInstance = CreateSoundInstance(context, GuestPtr<be_i32>(resultOut));
  if (c.defaultInstance == 0u) return false;
  // One 32-bit guest address per set: a capacity of 16 takes 64 bytes.
  c.tables = AllocThroughAllocator(c.allocator, c.tableCapacity * 4u, kTagContextTables.address(), kTableAlignment,
                                   kAllocKindLow);
  if (c.tables == 0u) return FailForMemory(resultOut, kTextContextTablesNoMemory);
  // Slots at or beyond tableCount hold 0. Adding fills the first of them, and both removal
  // functions clear the slots they give up.
  for (uint32_t i = 0; i < c.tableCapacity; ++i) Tables(c)[i] = 0u;
  c.clock = CreateEngineClock(c.allocator);
  if (c.clock == 0u) {
    SetEngineResult(resultOut, kEngineErrorMemory);
    return false;
  }
  return true;
}

bool InitSoundContext(uint32_t context, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  if (MakeMembers(context, resultOut)) return true;
  // The error code was stored before this call and survives it, since ReleaseMembers does not
  // touch the caller's word.
  ReleaseMembers(context);
  return false;
}

void ConstructSoundContext(uint32_t context, uint32_t allocator, uint32_t engine, uint32_t name, uint32_t capacity) {
  SoundContext& c = ContextAt(context);
  // Leaves the members at 0, the value ReleaseMembers takes to mean not made.
  c = SoundContext{};
  // Must be set before InitSoundContext runs, because its failure path already calls StopInstances
  // and IsContextActive through this table.
  c.table = kSoundContextInterface.address();
  c.allocator = allocator;
  c.engine = engine;
  c.name = name;
  c.tableCapacity = capacity;
  // Fetched once and kept; UpdateSoundContext takes both of its locks through this core.
  c.voiceContext = CallVirtual<uint32_t>(engine, kEngineSlotGetCore);
  // Written again for each context constructed, with the same value each time, so repeating it
  // changes nothing.
  gSoundContextRegistry->table = kSoundContextRegistryInterface.address();
}

// Searches only the first tableCount slots. AddTableSet refuses duplicates, so there is at most
// one match, and the index fits the signed result that uses -1 for absent.
int32_t IndexOfSet(const SoundContext& c, uint32_t set) {
  for (uint32_t i = 0; i < c.tableCount; ++i) {
    if (Tables(c)[i] == set) return static_cast<int32_t>(i);
  }
  return -1;
}

void StopAndUnbindUsers(uint32_t context, uint32_t set) {
  // The next link is read from the instance after the body has run, so stopping, the updates made
  // while waiting and unbinding must all leave it linked on this list.
  for (uint32_t instance = FirstInstance(context); instance != 0u; instance = NextInstance(instance)) {
    if (UsesSourceTable(instance, set) == 0u) continue;
    ScratchResult result;
    if (IsInstanceActive(instance)) {
      ReportEngineError(kReportWarning, kTextContextSetStillPlaying.address());
      CallVirtual<void>(instance, kInstanceSlotStopEx, kStopAtOnce, result.address());
      // The instance must have stopped before it is unbound below. An inactive user skips the
      // warning, the stop and the wait and is only unbound.
      WaitForInstanceStop(context, instance);
    }
    CallVirtual<void>(instance, kInstanceSlotUnbindDefinition, result.address());
  }
}

// Start takes only the result word; a caller without one gets the
// context's, so that a failed binding is still seen.
void PlayDefault(uint32_t context, uint32_t bindSlot, uint32_t argument, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  ScratchResult scratch;
  const uint32_t result = resultOut != 0u ? resultOut : scratch.address();
  const uint32_t own = ContextAt(context).defaultInstance;
  CallVirtual<void>(own, bindSlot, argument, result);
  // A nonzero code from the bind stays in the word for the caller and the start is skipped.
  // Otherwise the start reports into the same word.
  if (*GuestRecord<be_i32>(result) != 0) return;
  CallVirtual<void>(own, kInstanceSlotStart, result);
}

// The registry lives in static storage: its deleting destructor only puts
// the root table back.
uint32_t DeleteSoundContextRegistry(uint32_t registry, uint32_t) {
  GuestRecord<SoundContextRegistry>(registry)->table = EngineObjectRootTable();
  return registry;
}

std::array<PPCFunc*, kSoundContextSlotCount> ContextSlots() {
  // Filled by slot constant rather than by position, so the table follows the numbering in the
  // header. A slot without an assignment would stay null and fail when called.
  std::array<PPCFunc*, kSoundContextSlotCount> slots{};
  slots[kSoundContextSlotDestroy] = GuestSlot<&DestroySoundContext>();
  slots[kSoundContextSlotAddTableSet] = GuestSlot<&AddTableSet>();
  slots[kSoundContextSlotRemoveTableSet] = GuestSlot<&RemoveTableSet>();
  slots[kSoundContextSlotRemoveAllTableSets] = GuestSlot<&RemoveAllTableSets>();
  slots[kSoundContextSlotGetTable] = GuestSlot<&GetTable>();
  slots[kSoundContextSlotGetTableCount] = GuestSlot<&GetTableCount>();
  slots[kSoundContextSlotStopContext] = GuestSlot<&StopContext>();
  slots[kSoundContextSlotForEachInstance] = GuestSlot<&ForEachInstance>();
  slots[kSoundContextSlotStopInstances] = GuestSlot<&StopInstances>();
  slots[kSoundContextSlotQueryPlaybackRegistry] = GuestSlot<&QueryPlaybackRegistry>();
  slots[kSoundContextSlotIsContextActive] = GuestSlot<&IsContextActive>();
  slots[kSoundContextSlotPlayDefaultByName] = GuestSlot<&PlayDefaultByName>();
  slots[kSoundContextSlotPlayDefaultByAltKey] = GuestSlot<&PlayDefaultByAltKey>();
  slots[kSoundContextSlotUpdate] = GuestSlot<&UpdateSoundContext>();
  slots[kSoundContextSlotDelete] = GuestSlot<&DeleteSoundContext>();
  return slots;
}

}  // namespace

GuestClassTable<kSoundContextSlotCount> kSoundContextInterface{"kSoundContextInterface", ContextSlots()};
GuestClassTable<1> kSoundContextRegistryInterface{"kSoundContextRegistryInterface",
                                                  {GuestSlot<&DeleteSoundContextRegistry>()}};

uint32_t CreateSoundContext(uint32_t allocator, uint32_t engine, uint32_t name, uint32_t capacity,
                            uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  const uint32_t context =
      AllocZeroedFromAllocator(sizeof(SoundContext), allocator, kTagSoundContext.address(), kContextAlignment);
  if (context == 0u) {
    FailForMemory(resultOut, kTextContextNoMemory);
    return 0;
  }
  ConstructSoundContext(context, allocator, engine, name, capacity);
  if (!InitSoundContext(context, resultOut)) {
    // InitSoundContext has already released the members, and DeleteSoundContext releases none, so
    // only the block itself is left to free.
    CallVirtual<uint32_t>(context, kSoundContextSlotDelete, kDeleteFree);
    return 0;
  }
  // Registered last, so UpdateAllSoundContexts does not meet a context without its clock or voice
  // group. Inserting at the front means the newest context is updated first.
  PushListFront(RegistryList(), context + kRegistryNodeOffset);
  return context;
}

void DestroySoundContext(uint32_t context, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  // Leaves the registry before teardown starts, so the per-frame walk no longer reaches it; the
  // wait in ReleaseMembers still updates the context directly. A null context passes 0 rather than
  // the bare node offset, which would look like a real address.
  UnlinkListNode(RegistryList(), context != 0u ? context + kRegistryNodeOffset : 0u);
  if (context == 0u) return;
  ReleaseMembers(context);
  // Has to follow ReleaseMembers, which calls through the context's own table; deletion replaces
  // that table and frees the record.
  CallVirtual<uint32_t>(context, kSoundContextSlotDelete, kDeleteFree);
}

uint32_t DeleteSoundContext(uint32_t context, uint32_t flags) {
  // From here on the context's own slots can no longer be reached through the record, even when
  // bit 0 of flags is clear and the block stays.
  ContextAt(context).table = EngineObjectRootTable();
  if ((flags & kDeleteFree) != 0u) FreeTaggedBlock(context, sizeof(SoundContext));
  return context;
}

void AddContextInstance(uint32_t context, uint32_t instance) {
  // Instances go in at the front, so walks visit the newest first and one added during a walk is
  // not visited by it. A null instance is passed on as node 0, not as the link's offset.
  PushListFront(context + kInstancesOffset, instance != 0u ? instance + kContextLinkOffset : 0u);
}

void RemoveContextInstance(uint32_t context, uint32_t instance) {
  UnlinkListNode(context + kInstancesOffset, instance != 0u ? instance + kContextLinkOffset : 0u);
}

void AddTableSet(uint32_t context, uint32_t set, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  SoundContext& c = ContextAt(context);
  // Tested before the duplicate check, so adding a set that is already present to a full table is
  // reported as full.
  if (c.tableCount == c.tableCapacity) {
    ReportEngineErrorWithValue(kReportError, kTextContextTableFull.address(), c.tableCapacity);
    SetEngineResult(resultOut, kEngineErrorState);
    return;
  }
  if (IndexOfSet(c, set) >= 0) {
    SetEngineResult(resultOut, ReportStateError(kTextContextSetAlreadyAdded));
    return;
  }
  be_u32* tables = Tables(c);
  // Moves entries up from the top down, since going upwards would copy the first entry over all
  // the others. Adding C to [A, B] sets slot 2 to B and slot 1 to A, then slot 0 to C. The full
  // check guarantees that slot tableCount exists.
  for (uint32_t i = c.tableCount; i > 0; --i) tables[i] = tables[i - 1];
  tables[0] = set;
  c.tableCount = c.tableCount + 1;
}

void RemoveTableSet(uint32_t context, uint32_t set, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  // Runs before the lookup, so instances bound from the set are stopped and unbound even if it
  // turns out not to be in the table and the call fails.
  StopAndUnbindUsers(context, set);
  SoundContext& c = ContextAt(context);
  const int32_t found = IndexOfSet(c, set);
  if (found < 0) {
    SetEngineResult(resultOut, ReportStateError(kTextContextSetNotAdded));
    return;
  }
  be_u32* tables = Tables(c);
  // Lowered first so that the shift below reads no further than the old last entry. Removing B
  // from [C, B, A] finds index 1, lowers the count to 2, copies A into slot 1 and clears slot 2.
  c.tableCount = c.tableCount - 1;
  for (uint32_t i = static_cast<uint32_t>(found); i < c.tableCount; ++i) tables[i] = tables[i + 1];
  tables[c.tableCount] = 0u;
  HaltSoundVoicesAndWait(c.voiceGroup, set);
}

void RemoveAllTableSets(uint32_t context, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  SoundContext& c = ContextAt(context);
  be_u32* tables = Tables(c);
  for (uint32_t i = 0; i < c.tableCount; ++i) {
    // Works through the voice group alone; stopping and unbinding instances is part of
    // RemoveTableSet only. The count stays unchanged until the loop is done, so the bound holds
    // throughout.
    HaltSoundVoicesAndWait(c.voiceGroup, tables[i]);
    tables[i] = 0u;
  }
  c.tableCount = 0u;
}

uint32_t GetTable(uint32_t context, uint32_t index, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  const SoundContext& c = ContextAt(context);
  // Index 0 is the newest set, and adding another moves each existing set up by one, so an index
  // is not a lasting handle. A negative index from a caller arrives as a large unsigned value and
  // fails this test.
  if (index < c.tableCount) return Tables(c)[index];
  ReportEngineErrorWithValue(kReportError, kTextContextTableIndex.address(), index);
  SetEngineResult(resultOut, kEngineErrorState);
  return 0;
}

uint32_t GetTableCount(uint32_t context, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  return ContextAt(context).tableCount;
}

void StopContext(uint32_t context, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  // Only asks and returns without waiting; the instances may still be active afterwards, which
  // IsContextActive tells.
  CallVirtual<void>(context, kSoundContextSlotStopInstances, kStopAsked, resultOut);
}

void StopInstances(uint32_t context, uint32_t mode, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  // Reduces the mode to 0 or 1 before it reaches the instances, so a mode of 2, for example, is
  // passed on as 0.
  const uint32_t stopMode = mode == kStopAtOnce ? 1u : 0u;
  for (uint32_t instance = FirstInstance(context); instance != 0u; instance = NextInstance(instance)) {
    // The calls share one result word and a failure does not end the walk, so a later instance can
    // overwrite an earlier one's code.
    CallVirtual<void>(instance, kInstanceSlotStopEx, stopMode, resultOut);
  }
}

uint32_t IsContextActive(uint32_t context, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  // Turns the instance address into exactly 1, the value WaitForContextStop compares against.
  return FirstActiveInstance(context) != 0u ? 1u : 0u;
}

void ForEachInstance(uint32_t context, uint32_t argument, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  for (uint32_t instance = FirstInstance(context); instance != 0u; instance = NextInstance(instance)) {
    // Shares the result word between instances in the same way as StopInstances.
    CallVirtual<void>(instance, kInstanceSlotSetLiveByte, argument, resultOut);
  }
}

void PlayDefaultByName(uint32_t context, uint32_t name, uint32_t resultOut) {
  // Differs from the alternate key variant only in the bind slot; PlayDefault does the rest.
  PlayDefault(context, kInstanceSlotBindDefinitionByName, name, resultOut);
}

void PlayDefaultByAltKey(uint32_t context, uint32_t key, uint32_t resultOut) {
  PlayDefault(context, kInstanceSlotBindDefinitionByAltKey, key, resultOut);
}

uint32_t QueryPlaybackRegistry(uint32_t context, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  return CountSoundingVoices(ContextAt(context).voiceGroup);
}

// The render pass advances the engine's cursors inside the first lock, so
// the first cursor's position is read before that lock is left.
void UpdateSoundContext(uint32_t context, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  const SoundContext& c = ContextAt(context);
  const uint32_t core = c.voiceContext;
  // The second lock is taken inside the first and left before it. It covers the voice group update
  // and the purge, while the first stays held for the cursor read as well.
  CallVirtual<void>(core, kEngineCoreSlotEnterFirst);
  CallVirtual<void>(core, kEngineCoreSlotEnterSecond);
  UpdateVoiceGroup(c.voiceGroup);
  PurgeBankRequests(GuestRecord<EngineCore>(core)->voiceBank);
  CallVirtual<void>(core, kEngineCoreSlotLeaveSecond);
  const uint32_t clocks = CallVirtual<uint32_t>(c.engine, kEngineSlotGetClockList);
  // An absolute position, not a step since the last update; it is 0 when the list has no cursor.
  // The local copy lets the clock be advanced after the lock is left.
  const int64_t now = GetFirstCursorPosition(clocks);
  CallVirtual<void>(core, kEngineCoreSlotLeaveFirst);
  AdvanceEngineClock(c.clock, now);
  // Runs outside both locks, after the voice group and clock have been brought up to date. The
  // next link is read after each update, so an update must leave its instance on the list.
  for (uint32_t instance = FirstInstance(context); instance != 0u; instance = NextInstance(instance)) {
    UpdateInstanceState(instance);
  }
}

void UnregisterEngineContexts(uint32_t engine) {
  for (uint32_t node = gSoundContextRegistry->contexts.head; node != 0u;) {
    // Taken before the node can be unlinked, so the walk does not depend on what unlinking does to
    // its links.
    const uint32_t next = NextNode(node);
    const uint32_t context = node - kRegistryNodeOffset;
    if (ContextAt(context).engine == engine) {
      UnlinkListNode(RegistryList(), node);
      UnregisterDefinitions(context);
    }
    node = next;
  }
}

void UpdateAllSoundContexts(uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  for (uint32_t node = gSoundContextRegistry->contexts.head; node != 0u; node = NextNode(node)) {
    // The same result word goes to each context, and each update resets it to 0 first, so it ends
    // up with the last context's result. The next node is read after the update, which must
    // therefore leave its context registered.
    UpdateThroughSlot(node - kRegistryNodeOffset, resultOut);
  }
}

std::span<const GuestFunctionDef> SoundContextGuestFunctions() {
  // Each function placed in one of this file's class tables is also listed here, including the
  // registry's deleting function.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x824916C0, CreateSoundContext), GUEST_FUNCTION(DestroySoundContext),
      GUEST_FUNCTION(DeleteSoundContext),     GUEST_FUNCTION(DeleteSoundContextRegistry),
      GUEST_FUNCTION(AddContextInstance),     GUEST_FUNCTION(RemoveContextInstance),
      GUEST_FUNCTION(AddTableSet),            GUEST_FUNCTION(RemoveTableSet),
      GUEST_FUNCTION(RemoveAllTableSets),     GUEST_FUNCTION(GetTable),
      GUEST_FUNCTION(GetTableCount),          GUEST_FUNCTION(StopContext),
      GUEST_FUNCTION(StopInstances),          GUEST_FUNCTION(IsContextActive),
      GUEST_FUNCTION(ForEachInstance),        GUEST_FUNCTION(PlayDefaultByName),
      GUEST_FUNCTION(PlayDefaultByAltKey),    GUEST_FUNCTION(QueryPlaybackRegistry),
      GUEST_FUNCTION(UpdateSoundContext), GUEST_FUNCTION_AT(0x82491340, UpdateAllSoundContexts),
  };
  return functions;
}

std::span<GuestGlobalBase* const> SoundContextGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gSoundContextRegistry, &kSoundContextInterface,
                                             &kSoundContextRegistryInterface};
  return globals;
}

}  // namespace korvend::soundengine
