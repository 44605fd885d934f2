// Sound instances over the demo cue bank: creation into the context's
// list, identity counters, the unbound getters, the variable names,
// shutdown with and without row slots, and playback state through start,
// the group's voices and stops.

#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_core.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/core/update_worker.h"
#include "soundengine/groups/group_voice.h"
#include "soundengine/objects/bank_sound_handles.h"
#include "soundengine/objects/definition_binding.h"
#include "soundengine/objects/instance_state.h"
#include "soundengine/objects/instance_variables.h"
#include "soundengine/objects/param_block.h"
#include "soundengine/objects/sound_instance.h"
#include "soundengine/objects/sound_instance_texts.h"
#include "soundengine/params/curve_set_table.h"
#include "soundengine/params/randomized_parameter.h"
#include "tests/soundengine/tree_play_fixture.h"
#include "tools/demo_sound_banks.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace korvend::soundengine::test {
namespace {

constexpr const char* kBlipCue = "cue_10073";

// Each test makes its instances through Make or MakeBound, and both pass the one guest word at
// result_ as the result argument. Result therefore speaks for the last call that wrote there, so
// check it before the next call. Fields are read straight from guest memory through Inst, without
// the engine's getters.
class SoundInstanceTest : public TreePlayTest {
 protected:
  void SetUp() override {
    TreePlayTest::SetUp();
    LoadBank(tools::DemoSoundBank(1));
    result_ = Scratch(4);
  }
  // Releases the leftover instances before the base fixture is torn down, and only those that are
  // idle. A test that releases an instance itself must take it out of made_ first, or the state
  // read here would come from a freed record.
  void TearDown() override {
    for (uint32_t instance : made_) {
      if (Inst(instance).state == kInstanceSummaryIdle) CallVirtual<void>(instance, kInstanceSlotRelease, 0u);
    }
    TreePlayTest::TearDown();
  }
  // A failed creation is noted but does not end the test, since the caller gets the address back
  // and may check it itself. Only non-null instances enter made_.
  uint32_t Make() {
    const uint32_t instance = CreateSoundInstance(context_, GuestPtr<be_i32>(result_));
    EXPECT_EQ(Result(), 0);
    if (instance != 0u) made_.push_back(instance);
    return instance;
  }
  // Looks the name up in set_, the table set of the fixture. The checks are EXPECT because
  // GoogleTest's ASSERT macros return without a value and cannot stand in a function that returns
  // one.
  uint32_t MakeBound(const char* name) {
    const uint32_t instance = Make();
    BindDefinitionByNameFromTable(instance, GuestText(name), set_, result_);
    EXPECT_EQ(Result(), 0);
    EXPECT_NE(Inst(instance).definition, 0u);
    return instance;
  }
  int32_t Result() const { return *GuestRecord<be_i32>(result_); }
  static SoundInstance& Inst(uint32_t instance) { return *GuestRecord<SoundInstance>(instance); }
  // The group's voices of the instance, active and pending, with their states.
  std::vector<uint32_t> VoiceStates(uint32_t instance) {
    // The lists link the node field inside each GroupVoice, not the start of the record, so the
    // field's offset is subtracted to reach the voice. A voice belongs to the instance when its
    // firstId equals the instance's id. Active voices come first in the answer, pending ones after
    // them.
    std::vector<uint32_t> states;
    for (uint32_t head : {uint32_t{Group().active.head}, uint32_t{Group().pending.head}}) {
      for (uint32_t node = head; node != 0u; node = GuestRecord<EngineListNode>(node)->next) {
        const GroupVoice& v = *GuestRecord<GroupVoice>(node - offsetof(GroupVoice, node));
        if (v.firstId == Inst(instance).instanceId) states.push_back(v.state);
      }
    }
    return states;
  }
  // One update step by hand, taken between entering and leaving the core's first lock. The group
  // is updated before the instance, so the instance's state is worked out from voices that have
  // already moved on in this step.
  void Pump(uint32_t instance) {
    CallVirtual<void>(core_, kEngineCoreSlotEnterFirst);
    UpdateVoiceGroup(group_);
    UpdateInstanceState(instance);
    CallVirtual<void>(core_, kEngineCoreSlotLeaveFirst);
  }
  // The counters follow the voices: 1, 2-4, 8, 6.
  void ExpectCountersMatchVoices(uint32_t instance) {
    // Recounts the voices from the lists and compares the sums with the counters kept in the
    // instance. Voices in states 1, 3 and 8 give 1, 1, 1 and 0; a voice in state 5 or 7 is counted
    // nowhere.
    int32_t expected[4] = {0, 0, 0, 0};
    for (uint32_t state : VoiceStates(instance)) {
      if (state == 1u) ++expected[0];
      if (state >= 2u && state <= 4u) ++expected[1];
      if (state == 8u) ++expected[2];
      if (state == 6u) ++expected[3];
    }
    const SoundInstance& s = Inst(instance);
    EXPECT_EQ(int32_t{s.countStarting}, expected[0]);
    EXPECT_EQ(int32_t{s.countSounding}, expected[1]);
    EXPECT_EQ(int32_t{s.countFault}, expected[2]);
    EXPECT_EQ(int32_t{s.countDelayed}, expected[3]);
  }

  uint32_t result_ = 0;
  std::vector<uint32_t> made_;
};

// A slot left empty would call guest address 0 the first time it is used.
TEST_F(SoundInstanceTest, EverySlotOfTheInterfaceNamesAFunction) {
  // The interface is read as a plain array of big-endian guest words, one function address for
  // each slot.
  const be_u32* slots = GuestRecord<be_u32>(kSoundInstanceInterface.address());
  for (uint32_t slot = 0; slot < kInstanceSlotCount; ++slot) EXPECT_NE(slots[slot], 0u) << "slot " << slot;
}

TEST_F(SoundInstanceTest, TheIdentityCountersSkipTheAnyValue) {
  // Pairs a counter with the function that takes from it, so that the same sequence runs over the
  // three counters.
  struct Counter {
    GuestGlobal<be_u32>* counter;
    uint32_t (*next)();
  };
  for (const Counter& c : {Counter{&gInstanceIdCounter, &TakeNextInstanceId},
                           Counter{&gStartSerialCounter, &TakeNextStartSerial},
                           Counter{&gBindingSerialCounter, &TakeNextBindingSerial}}) {
    **c.counter = 0xFFFFFFFDu;
    // A counter holds the last value handed out, and a take adds one before answering. From
    // 0xFFFFFFFD the first take gives 0xFFFFFFFE; the second would give 0xFFFFFFFF, which is
    // skipped, and answers 0; the third answers 1, which is also what the counter then holds.
    EXPECT_EQ(c.next(), 0xFFFFFFFEu);
    EXPECT_EQ(c.next(), 0u);
    EXPECT_EQ(c.next(), 1u);
    EXPECT_EQ(uint32_t{**c.counter}, 1u);
  }
}

TEST_F(SoundInstanceTest, ANewInstanceIsFirstInItsContextIdleAndUnbound) {
  *gInstanceIdCounter = 41u;
  // With the counter at 41 the first instance gets id 42 and the second 43, the id checked below.
  const uint32_t first = Make();
  const uint32_t second = Make();
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  // The context's list points at the contextLink field inside the instance, so the offset is added
  // before comparing. The newer instance is at the head.
  EXPECT_EQ(uint32_t{Context().instances.head}, second + offsetof(SoundInstance, contextLink));
  EXPECT_EQ(Context().instances.count, 2u);
  const SoundInstance& s = Inst(second);
  EXPECT_EQ(s.table, kSoundInstanceInterface.address());
  EXPECT_EQ(s.instanceId, 43u);
  EXPECT_EQ(GetInstanceId(second), 43u);
  EXPECT_EQ(GetInstanceRegistry(second), group_);
  EXPECT_EQ(GetInstanceLock(second), core_);
  // Only the pending block names its instance at creation. The committed one keeps 0 until a start
  // copies the pending block over it.
  EXPECT_EQ(s.pending.manager, second);
  EXPECT_EQ(s.committed.manager, 0u);
  EXPECT_EQ(s.state, kInstanceSummaryIdle);
  EXPECT_EQ(s.startInfo[0], 0u);
  EXPECT_EQ(s.startInfo[1], 1u);
  ASSERT_NE(s.curveSetTable, 0u);
  EXPECT_EQ(GuestRecord<CurveSetTable>(s.curveSetTable)->capacity, 8u);

  CallVirtual<void>(second, kInstanceSlotRelease, result_);
  // The instance is already released, so it must leave made_ before TearDown looks at its state.
  made_.pop_back();
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(Context().instances.count, 1u);
  EXPECT_EQ(uint32_t{Context().instances.head}, first + offsetof(SoundInstance, contextLink));
}

TEST_F(SoundInstanceTest, CreationWithoutMemoryOrWithoutRowSlotsAnswersNull) {
  constexpr int32_t kSmallHeap = 16384;
  // The heap needs an address that is a multiple of 8. Adding 7 and clearing the low three bits
  // moves an address ending in 3 up by 5, and the 8 spare bytes leave room for that shift.
  const uint32_t small = CreateEngineHeapInBuffer((Scratch(kSmallHeap + 8) + 7u) & ~7u, kSmallHeap);
  ASSERT_NE(small, 0u);
  // A hole that holds the instance and nothing more.
  const uint32_t hole = AllocZeroedFromAllocator(sizeof(SoundInstance), small, 0, 4);
  ASSERT_NE(hole, 0u);
  // Takes one-byte blocks until the heap refuses, so that nothing is left but what the test later
  // frees on purpose.
  while (AllocZeroedFromAllocator(1, small, 0, 4) != 0u) {
  }
  // Creation takes its memory from the context's allocator, so swapping it is enough to starve it.
  // The fixture's heap is put back at the end of the test, before the tear-down uses the context
  // again.
  Context().allocator = small;
  gSeenReports.clear();
  *GuestRecord<be_i32>(result_) = 5;
  EXPECT_EQ(CreateSoundInstance(context_, GuestPtr<be_i32>(result_)), 0u);
  EXPECT_EQ(Result(), kEngineErrorMemory);
  const std::vector<std::string> noMemory = ReportTexts();
  ASSERT_EQ(noMemory.size(), 1u);
  // Searching backwards from position 0 can only match at the start, so this compares the
  // beginning of the report and leaves the rest of its text open.
  EXPECT_EQ(noMemory[0].rfind(Text(kTextSoundInstanceNoMemory), 0), 0u) << noMemory[0];

  // Now exactly one block of the instance's size is free. The instance itself can be made, but its
  // row slot set finds no memory, which leads to the second way of failing.
  FreeTaggedBlock(hole, sizeof(SoundInstance));
  gSeenReports.clear();
  EXPECT_EQ(CreateSoundInstance(context_, GuestPtr<be_i32>(result_)), 0u);
  EXPECT_EQ(Result(), 0) << "a missing row slot set is reported but not a failed result";
  const std::vector<std::string> texts = ReportTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), Text(kTextSoundInstanceNoRowSlots)), texts.end());
  EXPECT_EQ(Context().instances.count, 0u);
  // The half-made instance was freed: its block serves again.
  EXPECT_EQ(AllocZeroedFromAllocator(sizeof(SoundInstance), small, 0, 4), hole);
  Context().allocator = heap_;
}

TEST_F(SoundInstanceTest, TheDefinitionGettersOfAnUnboundInstanceAnswerZero) {
  const uint32_t instance = Make();
  // For these four an unbound instance is an error: the answer is 0 and the result is set to the
  // state error.
  for (uint32_t slot : {kInstanceSlotGetDefinitionInfoA, kInstanceSlotGetDefinitionInfoB,
                        kInstanceSlotGetDefinitionName, kInstanceSlotGetDefinitionInfoC}) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(CallVirtual<uint32_t>(instance, slot, result_), 0u);
    EXPECT_EQ(Result(), kEngineErrorState);
  }
  // These two answer 0 without a failure.
  for (uint32_t slot : {kInstanceSlotGetDefinitionSourceTable, kInstanceSlotGetTemplateInfo}) {
    *GuestRecord<be_i32>(result_) = 7;
    EXPECT_EQ(CallVirtual<uint32_t>(instance, slot, result_), 0u);
    EXPECT_EQ(Result(), 0);
  }
  // Null is treated differently by the two questions: an unbound instance uses no source table,
  // not even table 0, yet it counts as bound to definition 0 because its definition field is 0.
  EXPECT_EQ(UsesSourceTable(instance, 0u), 0u);
  EXPECT_EQ(IsBoundTo(instance, 0u), 1u);

  const uint32_t bound = MakeBound(kBlipCue);
  EXPECT_EQ(GetDefinitionSourceTable(bound, result_), set_);
  EXPECT_EQ(UsesSourceTable(bound, set_), 1u);
  EXPECT_EQ(IsBoundTo(bound, Inst(bound).definition), 1u);
  const HandleDescriptor& d = GuestRecord<BankSoundHandle>(Inst(bound).definition)->descriptor;
  // A name other than 0 keeps the comparison below from passing on the 0 an unbound instance would
  // answer.
  EXPECT_NE(d.name, 0u);
  const std::pair<uint32_t, uint32_t> words[] = {{kInstanceSlotGetDefinitionInfoA, d.infoA},
                                                 {kInstanceSlotGetDefinitionInfoB, d.infoB},
                                                 {kInstanceSlotGetDefinitionName, d.name},
                                                 {kInstanceSlotGetDefinitionInfoC, d.infoC}};
  for (const auto& [slot, word] : words) {
    EXPECT_EQ(CallVirtual<uint32_t>(bound, slot, result_), word) << slot;
    EXPECT_EQ(Result(), 0);
  }
}

TEST_F(SoundInstanceTest, VariableNamesCountFromTheHeadAndShutdownDestroysThem) {
  const uint32_t instance = Make();
  const uint32_t list = instance + offsetof(SoundInstance, variables);
  // Pushing to the front reverses the order: "near" goes in last and becomes index 0, "far"
  // becomes index 1, and index 2 lies past the end and answers null. The list links the node field
  // inside the parameter, hence the offset.
  for (const char* name : {"far", "near"}) {
    const uint32_t v = CreateRandomizedParameter(heap_, 1.0f);
    ASSERT_NE(v, 0u);
    SetParameterName(v, GuestText(name));
    PushListFront(list, v + offsetof(RandomizedParameter, node));
  }
  EXPECT_EQ(GetVariableCount(instance, result_), 2u);
  EXPECT_EQ(std::string(GuestRecord<const char>(GetVariableName(instance, 0, result_))), "near");
  EXPECT_EQ(std::string(GuestRecord<const char>(GetVariableName(instance, 1, result_))), "far");
  EXPECT_EQ(GetVariableName(instance, 2, result_), 0u);

  // The shutdown empties the variable list and clears the slot set's field but leaves the instance
  // record itself in place, so its fields can still be read and TearDown can release it.
  CallVirtual<void>(instance, kInstanceSlotShutdown);
  EXPECT_EQ(Inst(instance).variables.count, 0u);
  EXPECT_EQ(Inst(instance).curveSetTable, 0u);
}

TEST_F(SoundInstanceTest, ShutdownDetachesRowSlotsOrSkipsAMissingSet) {
  // A row attached at slot 2 raises the set's use count; the shutdown's
  // detach lowers it again.
  const uint32_t attached = Make();
  // Copied into a plain integer before the attach, so it keeps the old count while the record
  // changes.
  const int32_t uses = GuestRecord<SoundTableSet>(set_)->use_count_a;
  AttachRowToSlotFromTable(attached, GuestText("distance_fade"), 2, set_, GuestPtr<be_i32>(result_));
  ASSERT_EQ(Result(), 0);
  EXPECT_EQ(GetTableEntryOwner(Inst(attached).curveSetTable, 2), set_);
  EXPECT_EQ(int32_t{GuestRecord<SoundTableSet>(set_)->use_count_a}, uses + 1);
  CallVirtual<void>(attached, kInstanceSlotShutdown);
  EXPECT_EQ(int32_t{GuestRecord<SoundTableSet>(set_)->use_count_a}, uses);
  EXPECT_EQ(Inst(attached).curveSetTable, 0u);

  // No set at all, and a set of no slots, which is still destroyed.
  const uint32_t none = Make();
  // The set is disposed of by hand and the field cleared at once. With the old address left in
  // place the shutdown would work on a set that is already gone.
  CallVirtual<void>(Inst(none).curveSetTable, kCurveSetTableSlotDispose);
  Inst(none).curveSetTable = 0u;
  CallVirtual<void>(none, kInstanceSlotShutdown);
  EXPECT_EQ(Inst(none).state, kInstanceSummaryIdle);
  const uint32_t empty = Make();
  CallVirtual<void>(Inst(empty).curveSetTable, kCurveSetTableSlotDispose);
  Inst(empty).curveSetTable = CreateCurveSetTable(heap_, 1, 0);
  CallVirtual<void>(empty, kInstanceSlotShutdown);
  EXPECT_EQ(Inst(empty).curveSetTable, 0u);
}


TEST_F(SoundInstanceTest, StartCommitsACopyAndTheStateFollowsTheVoicesUntilAStopEndsIt) {
  const uint32_t instance = MakeBound(kBlipCue);
  CallVirtual<void>(instance, kInstanceSlotSetBasePair0, 0.5f, result_);
  // A value other than 0 in the pending block makes the reset done by the start visible.
  Inst(instance).pending.silenceRule = 9u;
  *gStartSerialCounter = 70u;
  CallVirtual<void>(instance, kInstanceSlotStart, result_);
  ASSERT_EQ(Result(), 0);
  // This is a reference into guest memory, not a copy, so the checks further down see each later
  // change of the instance.
  const SoundInstance& s = Inst(instance);
  EXPECT_EQ(s.state, kInstanceSummaryStarting);
  EXPECT_EQ(s.started, 1u);
  EXPECT_EQ(s.stopRequested, 0u);
  // The counter stood at 70 and a start takes one serial, so this start is number 71.
  EXPECT_EQ(s.startSerial, 71u);
  EXPECT_EQ(s.pending.silenceRule, 0u);
  // The scale was set on the pending block only, and the start carried it over to the committed
  // one. The flag checked next is 1 after a start and 0 after a plain commit.
  EXPECT_EQ(float{s.committed.volumeScale}, 0.5f);
  EXPECT_EQ(s.committed.refreshFlag, 1u);
  EXPECT_EQ(s.committed.sourceSet, set_);
  EXPECT_EQ(s.committed.groupHandle, 0u);
  EXPECT_EQ(s.committed.manager, instance);
  ASSERT_EQ(VoiceStates(instance).size(), 1u);
  ExpectCountersMatchVoices(instance);

  // Commit hands a new copy on without the start mark.
  CallVirtual<void>(instance, kInstanceSlotSetBasePair0, 0.25f, result_);
  CallVirtual<void>(instance, kInstanceSlotCommit, result_);
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(float{s.committed.volumeScale}, 0.25f);
  EXPECT_EQ(s.committed.refreshFlag, 0u);

  for (int i = 0; i < 4; ++i) Pump(instance);
  ExpectCountersMatchVoices(instance);
  ASSERT_EQ(VoiceStates(instance).size(), 1u);
  const uint32_t voiceState = VoiceStates(instance)[0];
  // How far the voice gets in four steps is left open, so the expected summary is taken from the
  // voice: state 1 means the instance is still starting, a later one that it is playing.
  EXPECT_EQ(s.state, voiceState == 1u ? kInstanceSummaryStarting : kInstanceSummaryPlaying) << voiceState;

  CallVirtual<void>(instance, kInstanceSlotStop, result_);
  EXPECT_EQ(s.stopRequested, 1u);
  ExpectCountersMatchVoices(instance);
  const uint32_t worker = GuestRecord<EngineCore>(core_)->updateWorker;
  // Stopping takes several passes, so the update worker and the group are run in turn until the
  // instance has no voice left. The limit of 50 turns a voice that does not end into a failed
  // check below instead of an endless loop.
  for (int i = 0; i < 50 && !VoiceStates(instance).empty(); ++i) {
    RunEngineUpdatePass(worker);
    Pump(instance);
  }
  EXPECT_TRUE(VoiceStates(instance).empty());
  ExpectCountersMatchVoices(instance);
  EXPECT_EQ(s.state, kInstanceSummaryIdle);
  // The stop mark goes away together with the last voice, when the state returns to idle.
  EXPECT_EQ(s.stopRequested, 0u);
}

TEST_F(SoundInstanceTest, StopExActsByTheStateAndAlwaysMarksTheStopWhileNotEnded) {
  struct Case {
    uint32_t state;
    uint32_t mode;
    uint32_t stateAfter;
    uint32_t stopRequested;
  };
  // Each row gives the state before, the stop mode, the state after and the stop mark after. Idle,
  // playing and starting keep their state and get the mark. Stopped and fault have already ended,
  // so they go to idle at once without it. The value 5, which none of the other rows use, changes
  // nothing.
  const Case cases[] = {
      {kInstanceSummaryIdle, kStopModeRelease, kInstanceSummaryIdle, 1u},
      {kInstanceSummaryPlaying, 2u, kInstanceSummaryPlaying, 1u},
      {kInstanceSummaryStarting, kStopModeHalt, kInstanceSummaryStarting, 1u},
      {kInstanceSummaryStopped, kStopModeRelease, kInstanceSummaryIdle, 0u},
      {kInstanceSummaryFault, kStopModeRelease, kInstanceSummaryIdle, 0u},
      {5u, kStopModeRelease, 5u, 0u},
  };
  const uint32_t instance = Make();
  SoundInstance& s = Inst(instance);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    s.state = c.state;
    // The same instance serves every row, so the mark is cleared first; otherwise the mark of one
    // row would show up in the next. It was not started and has no voices, so the changes seen
    // come from the stop call alone.
    s.stopRequested = 0u;
    CallVirtual<void>(instance, kInstanceSlotStopEx, c.mode, result_);
    EXPECT_EQ(Result(), 0);
    EXPECT_EQ(s.state, c.stateAfter);
    EXPECT_EQ(s.stopRequested, c.stopRequested);
  }
  // A stop on an idle instance leaves it idle: with no voices the state
  // update keeps 0 and the flag.
  s.state = kInstanceSummaryIdle;
  CallVirtual<void>(instance, kInstanceSlotStop, result_);
  UpdateInstanceState(instance);
  EXPECT_EQ(s.state, kInstanceSummaryIdle);
  EXPECT_EQ(s.stopRequested, 1u);
  s.stopRequested = 0u;
}

TEST_F(SoundInstanceTest, ModeTwoLeavesAPlayingVoiceAlone) {
  const uint32_t instance = MakeBound(kBlipCue);
  CallVirtual<void>(instance, kInstanceSlotStart, result_);
  const std::vector<uint32_t> before = VoiceStates(instance);
  ASSERT_EQ(before.size(), 1u);
  // Mode 2 sets the stop mark on the instance but does not touch the voice, so the list of states
  // must equal the copy taken before the call.
  CallVirtual<void>(instance, kInstanceSlotStopEx, 2u, result_);
  EXPECT_EQ(VoiceStates(instance), before);
  EXPECT_EQ(Inst(instance).stopRequested, 1u);
  // Mode 0 then asks the voice to stop.
  CallVirtual<void>(instance, kInstanceSlotStop, result_);
  EXPECT_EQ(VoiceStates(instance), std::vector<uint32_t>{static_cast<uint32_t>(GroupVoiceState::StopRequested)});
  const uint32_t worker = GuestRecord<EngineCore>(core_)->updateWorker;
  for (int i = 0; i < 50 && !VoiceStates(instance).empty(); ++i) {
    RunEngineUpdatePass(worker);
    Pump(instance);
  }
  EXPECT_EQ(Inst(instance).state, kInstanceSummaryIdle);
}

TEST_F(SoundInstanceTest, UnstartedAndUnboundInstancesAnswerTheDefaults) {
  const uint32_t unbound = Make();
  // A start without a definition fails with the state error and leaves the instance unstarted,
  // while a commit in the same condition answers 0 and merely does nothing.
  CallVirtual<void>(unbound, kInstanceSlotStart, result_);
  EXPECT_EQ(Result(), kEngineErrorState);
  EXPECT_EQ(Inst(unbound).state, kInstanceSummaryIdle);
  EXPECT_EQ(Inst(unbound).started, 0u);
  CallVirtual<void>(unbound, kInstanceSlotCommit, result_);
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(Inst(unbound).committed.refreshFlag, 0u);

  const uint32_t pair = Scratch(8);
  const auto Pair = [&] {
    return std::pair<uint32_t, uint32_t>{GuestRecord<be_u32>(pair)[0], GuestRecord<be_u32>(pair)[1]};
  };
  // The second instance is bound but not started, which shows that the defaults depend on the
  // missing start and not on the missing definition.
  for (uint32_t instance : {unbound, MakeBound(kBlipCue)}) {
    SCOPED_TRACE(instance);
    *GuestRecord<be_i32>(result_) = 5;
    EXPECT_EQ(CallVirtual<uint32_t>(instance, kInstanceSlotGetPlaybackStatus, result_), 0u);
    EXPECT_EQ(Result(), 0);
    // The words are preset to 7, a value none of the answers contain, so that 0 and 1 can only
    // come from the getter's own writes.
    GuestRecord<be_u32>(pair)[0] = 7u;
    GuestRecord<be_u32>(pair)[1] = 7u;
    GetPlaybackPair(instance, pair, pair + 4);
    EXPECT_EQ(Pair(), (std::pair<uint32_t, uint32_t>{0u, 1u}));
    GuestRecord<be_u32>(pair)[0] = 7u;
    GetLivePlaybackPair(instance, pair, pair + 4, result_);
    EXPECT_EQ(Pair(), (std::pair<uint32_t, uint32_t>{0u, 1u}));
    GuestRecord<be_u32>(pair)[0] = 7u;
    GetStartInfo(instance, pair, pair + 4);
    EXPECT_EQ(Pair(), (std::pair<uint32_t, uint32_t>{0u, 1u}));
    EXPECT_EQ(GetLivePlaybackFloat(instance, result_), float{*kParamDefaultA});
  }
}

TEST_F(SoundInstanceTest, ADefinitionWhoseBankWasDetachedNeitherStartsNorCommits) {
  const uint32_t instance = MakeBound(kBlipCue);
  DetachBankFromHandles(set_);
  // Detaching the bank leaves the definition field set, so a null check on it cannot tell that the
  // sound is gone.
  ASSERT_NE(Inst(instance).definition, 0u);
  gSeenReports.clear();
  CallVirtual<void>(instance, kInstanceSlotStart, result_);
  EXPECT_EQ(Result(), kEngineErrorState);
  EXPECT_EQ(Inst(instance).state, kInstanceSummaryIdle);
  EXPECT_EQ(Inst(instance).started, 0u);
  EXPECT_TRUE(VoiceStates(instance).empty());
  CallVirtual<void>(instance, kInstanceSlotCommit, result_);
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(GetTemplateInfo(instance, result_), 0u);
  const std::string gone = Text(kTextDefinitionWithoutSound);
  // The start, the commit and the template query together leave exactly two reports, both with the
  // same text.
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{gone, gone}));
}

// Game code commits its voices every frame: each instance reports a commit
// that cannot act once, naming itself, and again only after a new bind.
TEST_F(SoundInstanceTest, ACommitThatCannotActIsReportedOncePerInstanceAndBinding) {
  const uint32_t first = Make();
  const uint32_t second = Make();
  const uint32_t gone = MakeBound(kBlipCue);
  DetachBankFromHandles(set_);
  // The instances are committed in turn within a frame, so the three reports come from the first
  // frame in the order first, second, gone. Five frames make 15 commits, and the other 12 add
  // nothing.
  const auto Frames = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      for (uint32_t instance : {first, second, gone}) CallVirtual<void>(instance, kInstanceSlotCommit, result_);
    }
  };
  gSeenReports.clear();
  Frames(5);
  const std::string unbound = Text(kTextCommitUnbound);
  const std::string no_sound = Text(kTextDefinitionWithoutSound);
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{unbound, unbound, no_sound}));
  ASSERT_EQ(gSeenReports.size(), 3u);
  EXPECT_EQ(gSeenReports[0].value1, first);
  EXPECT_EQ(gSeenReports[1].value1, second);
  EXPECT_EQ(gSeenReports[2].value1, gone);

  LoadBank(tools::DemoSoundBank(1));
  // A successful bind followed by an unbind leaves the first instance unbound as before, but its
  // report is armed again. The other two were not bound in between and stay silent, so the next 15
  // commits give one report.
  BindDefinitionByNameFromTable(first, GuestText(kBlipCue), set_, result_);
  ASSERT_EQ(Result(), 0);
  UnbindDefinition(first, result_);
  gSeenReports.clear();
  Frames(5);
  EXPECT_EQ(ReportTexts(), std::vector<std::string>{unbound}) << "only the instance bound since";
  EXPECT_EQ(gSeenReports.front().value1, first);
}

}  // namespace
}  // namespace korvend::soundengine::test
