// Group voices over an engine core with its threads held: creation and
// initialisation (events, delayed copy, sample sound), release and
// destruction with the manager's state counters, the update step's due
// events and status mapping, the bracketed requests and the predicates.

#include "soundengine/core/engine_core.h"
#include "soundengine/core/update_worker.h"
#include "soundengine/groups/engine_clock.h"
#include "soundengine/groups/group_voice.h"
#include "soundengine/groups/group_voice_constants.h"
#include "soundengine/groups/group_voice_update.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/objects/instance_state.h"
#include "soundengine/sample/sample_sound.h"
#include "streamplayer/object_words.h"
#include "tests/soundengine/mix_fixture.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace korvend::soundengine::test {
namespace {

constexpr uint32_t kSources = 8;
constexpr uint32_t kGroups = 2;
// All four differ, so an id stored in or compared with the wrong field shows up. The last one
// serves as the key.
constexpr uint32_t kIds[4] = {11, 22, 33, 44};
constexpr uint32_t kBankWord = 0x5150;
constexpr uint32_t kBankSlotEleven = 11;
constexpr uint32_t kBankSlotUnregister = 14;
// One more than the highest slot in use, 14.
constexpr uint32_t kBankSlots = 15;
// Large enough to include the head of the use list, the word at byte 1916.
constexpr uint32_t kBankBytes = 1920;
constexpr uint32_t kSlotElevenAnswer = 0x77;
constexpr uint32_t kSampleBytes = 4096;
constexpr uint32_t kPcmFormat = 2;
constexpr uint32_t kReaderlessFormat = 3;
// A kind the update step has no action for, used to show that such events stay queued.
constexpr uint32_t kOtherEventKind = 9;

// What the fakes saw: bank unregistrations, fake sound disposals and the
// voice context's inner bracket (with the sounding counter at each call).
struct FakeCalls {
  // One row per call: first, second and fourth id. The third id is not part of the unregister
  // call.
  std::vector<std::vector<uint32_t>> unregistered;
  std::vector<uint32_t> destroyedSounds;
  std::vector<std::string> bracket;
  std::vector<int32_t> soundingAtBracket;
  // The manager whose counter NoteBracket reads. SetUp must store it after resetting this struct
  // and before any fake bracket is entered.
  uint32_t manager = 0;
};
FakeCalls gCalls;

// The answer 5 is arbitrary but not zero, so a caller's result shows whether the bank was really
// called.
uint32_t FakeBankUnregister(uint32_t /*bank*/, uint32_t first, uint32_t second, uint32_t fourth) {
  gCalls.unregistered.push_back({first, second, fourth});
  return 5;
}
uint32_t FakeBankSlotEleven(uint32_t /*bank*/) { return kSlotElevenAnswer; }
void FakeSoundDestroy(uint32_t sound) { gCalls.destroyedSounds.push_back(sound); }
// Samples the sounding counter at the moment of the call, which shows whether a request moved the
// counters inside the bracket or after it.
void NoteBracket(const char* what) {
  gCalls.bracket.push_back(what);
  gCalls.soundingAtBracket.push_back(GuestRecord<SoundInstance>(gCalls.manager)->countSounding);
}
void FakeEnterInner(uint32_t /*context*/) { NoteBracket("enter"); }
void FakeLeaveInner(uint32_t /*context*/) { NoteBracket("leave"); }

constexpr GuestFunctionDef kGroupVoiceTestFunctions[] = {
    GUEST_FUNCTION(RenderTestSource), GUEST_FUNCTION(CountedAllocate), GUEST_FUNCTION(CountedFree),
    GUEST_FUNCTION(FakeBankUnregister), GUEST_FUNCTION(FakeBankSlotEleven), GUEST_FUNCTION(FakeSoundDestroy),
    GUEST_FUNCTION(FakeEnterInner),     GUEST_FUNCTION(FakeLeaveInner),
};

uint32_t Code(GroupVoiceState state) { return static_cast<uint32_t>(state); }

class GroupVoiceTest : public MixTest {
 protected:
  static void SetUpTestSuite() { LoadTitleWithRecorder(kGroupVoiceTestFunctions); }
  void SetUp() override {
    MixTest::SetUp();
    // Comes before the core is created, so the core's threads are held from the start and the
    // tests alone decide when a voice is updated.
    HoldEngineUpdateThreads(true);
    gCalls = FakeCalls{};
    core_ = CreateEngineCore(heap_, 0, kSources, kGroups);
    ASSERT_NE(core_, 0u);
    context_ = Scratch(sizeof(SoundContext));
    // Voices allocate from the fixture's heap, so HeapUsed sees each block they take or give back.
    Context().allocator = heap_;
    Context().voiceContext = core_;
    Context().clock = CreateEngineClock(heap_);
    manager_ = Scratch(sizeof(SoundInstance));
    gCalls.manager = manager_;
    bank_ = MakeBank();
    target_ = Scratch(sizeof(CurveTarget));
    CurveTarget& t = Target();
    t.kind = kSoundKindMemory;
    t.sourceFormat = kPcmFormat;
    t.dataBase = Scratch(kSampleBytes);
    t.dataSize = kSampleBytes;
    t.formatByte = 1;
    t.formatFloat = 48000.0f;
    // The two levels add up: a sound created from this target reports 30 + 4 = 34.
    t.levelA = 30;
    t.levelB = 4;
    // Has room for the request word at byte 64 and the directory text from byte 68 that the
    // streamed sound test writes.
    t.sourceSet = Scratch(128);
    t.ownerNode = bank_;
    t.manager = manager_;
  }
  void TearDown() override {
    // The clock goes first and the core after it; the hold on the threads ends last, once no core
    // is left for them to work on.
    DestroyEngineClock(Context().clock, 1);
    CallVirtual<void>(core_, kEngineCoreSlotDestroy);
    HoldEngineUpdateThreads(false);
  }

  uint32_t MakeBank() {
    const uint32_t table = Scratch(4 * kBankSlots);
    // Just two slots are filled, so these are the bank calls that the voices under test may make.
    GuestRecord<be_u32>(table)[kBankSlotEleven] = GuestAddressOf<&FakeBankSlotEleven>();
    GuestRecord<be_u32>(table)[kBankSlotUnregister] = GuestAddressOf<&FakeBankUnregister>();
    const uint32_t bank = Scratch(kBankBytes);
    *GuestRecord<be_u32>(bank) = table;
    *GuestRecord<be_u32>(bank + 24) = kBankWord;
    return bank;
  }
  // A sound that only reports `status`: streamed, so the update step does
  // not service it, without a voice, and whose disposal is recorded.
  uint32_t FakeSound(int32_t status) {
    const uint32_t table = Scratch(16);
    // The fake sound has the destroy slot and nothing else, so code that handles it must get by on
    // its fields.
    GuestRecord<be_u32>(table)[kSampleSoundSlotDestroy] = GuestAddressOf<&FakeSoundDestroy>();
    const uint32_t sound = Scratch(sizeof(SampleSound));
    SampleSound& s = *GuestRecord<SampleSound>(sound);
    s.table = table;
    s.status = status;
    s.kind = kStreamedSound;
    // This word and the float below are arbitrary values that the accessor test reads back through
    // the voice.
    s.bankWord = 0x99;
    s.setupFloat = 2.5f;
    return sound;
  }
  // A voice context whose inner bracket is recorded.
  uint32_t FakeContext() {
    // Five slots, of which the inner enter and leave are filled. This stands in for the core
    // during requests, not while voices are created or destroyed.
    const uint32_t table = Scratch(20);
    GuestRecord<be_u32>(table)[kEngineCoreSlotEnterSecond] = GuestAddressOf<&FakeEnterInner>();
    GuestRecord<be_u32>(table)[kEngineCoreSlotLeaveSecond] = GuestAddressOf<&FakeLeaveInner>();
    const uint32_t context = Scratch(16);
    *GuestRecord<be_u32>(context) = table;
    return context;
  }

  uint32_t Create() { return CreateGroupVoice(context_, 0x1234, target_, kIds[0], kIds[1], kIds[2], kIds[3]); }
  // A voice in `state` over a fake sound reporting `status`, counted where
  // that state is counted.
  uint32_t VoiceOver(GroupVoiceState state, int32_t status) {
    const uint32_t voice = Create();
    EXPECT_NE(voice, 0u);
    // The real sound is destroyed through its own table before the field is overwritten, because
    // the voice holds its address and the block would otherwise leak. The fakes' log does not see
    // this call.
    CallVirtual<void>(V(voice).sound, kSampleSoundSlotDestroy);
    V(voice).sound = FakeSound(status);
    V(voice).state = Code(state);
    // The state was written directly, past the code that keeps the counters, so the matching
    // counter is raised by hand. Without this a later move out of the state would take it below
    // zero.
    MoveItemBetweenStateCounts(manager_, 0, Code(state));
    return voice;
  }
  void Tick(int64_t now) { AdvanceEngineClock(Context().clock, now); }
  std::vector<uint32_t> EventKinds(uint32_t voice) const {
    std::vector<uint32_t> kinds;
    for (uint32_t node = V(voice).events.head; node != 0u; node = GuestRecord<EngineListNode>(node)->next) {
      // The list links the nodes inside the events, so the node's offset is subtracted to get back
      // to the event.
      kinds.push_back(GuestRecord<TimedEvent>(node - offsetof(TimedEvent, node))->kind);
    }
    return kinds;
  }
  // The list must not be empty: with a head of 0 the subtraction would give a meaningless address.
  const TimedEvent& FirstEvent(uint32_t voice) const {
    return *GuestRecord<TimedEvent>(V(voice).events.head - offsetof(TimedEvent, node));
  }
  // The four counters: starting, sounding, fault, delayed.
  std::vector<int32_t> Counters() const { return CountersOf(manager_); }
  static std::vector<int32_t> CountersOf(uint32_t manager) {
    const SoundInstance& m = *GuestRecord<SoundInstance>(manager);
    return {m.countStarting, m.countSounding, m.countFault, m.countDelayed};
  }

  SoundContext& Context() const { return *GuestRecord<SoundContext>(context_); }
  CurveTarget& Target() const { return *GuestRecord<CurveTarget>(target_); }
  static GroupVoice& V(uint32_t voice) { return *GuestRecord<GroupVoice>(voice); }

  uint32_t core_ = 0;
  uint32_t context_ = 0;
  uint32_t manager_ = 0;
  uint32_t bank_ = 0;
  uint32_t target_ = 0;
};

TEST_F(GroupVoiceTest, AnUndelayedVoiceHoldsItsSoundAtTheTargetLevelAndQueuesNothing) {
  const uint32_t entry = Scratch(32);
  *GuestRecord<be_u32>(bank_ + 1916) = entry + 4;
  GuestRecord<be_u32>(entry)[6] = kIds[0];
  GuestRecord<be_u32>(entry)[7] = kIds[1];
  const uint32_t voice = Create();
  ASSERT_NE(voice, 0u);
  // Creation itself binds the voice to the matching entry, without a separate call.
  EXPECT_EQ(GuestRecord<be_u32>(entry)[4], voice);
  const GroupVoice& v = V(voice);
  EXPECT_EQ(v.owner, context_);
  EXPECT_EQ(v.tag, 0x1234u);
  EXPECT_EQ(v.bank, bank_);
  EXPECT_EQ(v.dataRecord, Target().sourceSet);
  EXPECT_EQ(v.manager, manager_);
  EXPECT_EQ(v.state, Code(GroupVoiceState::Idle));
  EXPECT_EQ(v.delayedCopy, 0u);
  EXPECT_EQ(v.events.count, 0u);
  EXPECT_EQ(std::vector<uint32_t>({v.firstId, v.secondId, v.thirdId, v.fourthId}),
            std::vector<uint32_t>(std::begin(kIds), std::end(kIds)));
  EXPECT_EQ(streamplayer::GetObjectKeyC(voice), kIds[1]);
  ASSERT_NE(v.sound, 0u);
  const SampleSound& s = *GuestRecord<SampleSound>(v.sound);
  EXPECT_EQ(s.kind, kMemorySound);
  EXPECT_EQ(s.bankWord, kBankWord);
  EXPECT_EQ(s.sourceFormat, static_cast<int32_t>(kPcmFormat));
  EXPECT_EQ(GetSampleSoundLevel(v.sound), 34);
  // A new undelayed voice is Idle, a state without a counter, so the manager does not notice it
  // until it is started.
  EXPECT_EQ(Counters(), std::vector<int32_t>({0, 0, 0, 0}));
  CallVirtual<void>(voice, kGroupVoiceSlotDisposal);
}

TEST_F(GroupVoiceTest, TheLevelStepIsSignExtendedAndItsDelayCountsFortyEightPerUnit) {
  // A negative step must come back as -3; widening it without its sign would give a large positive
  // number.
  Target().levelStep = -3;
  Target().levelStepDelay = 2.5f;
  const uint32_t voice = Create();
  ASSERT_NE(voice, 0u);
  EXPECT_EQ(V(voice).levelStep, -3);
  ASSERT_EQ(EventKinds(voice), std::vector<uint32_t>({kGroupEventLevelStep}));
  // 2.5 units at 48 counts each make 120.
  EXPECT_EQ(FirstEvent(voice).countdown, 120);
  CallVirtual<void>(voice, kGroupVoiceSlotDisposal);
}

TEST_F(GroupVoiceTest, AStreamedSoundTakesItsRateRequestWordAndPathsFromTargetAndDataRecord) {
  const uint32_t record = Target().sourceSet;
  *GuestRecord<be_u32>(record + 64) = 0x4321;
  // Seven bytes are the six letters and the terminating zero.
  std::memcpy(GuestRecord<char>(record + 68), "sounds", 7);
  const uint32_t name = Scratch(16);
  std::memcpy(GuestRecord<char>(name), "music.str", 10);
  Target().kind = kSoundKindStreamed;
  // For a streamed sound this field carries the address of the file name.
  Target().dataOffset = name;
  Target().formatFloat = 44100.0f;
  Target().sourceFormat = kReaderlessFormat;  // no reader, so no stream system is needed
  const uint32_t voice = Create();
  ASSERT_NE(voice, 0u);
  const StreamedSampleSound& s = *GuestRecord<StreamedSampleSound>(V(voice).sound);
  EXPECT_EQ(s.base.kind, kStreamedSound);
  EXPECT_EQ(s.requestWord, 0x4321u);
  // The path fields point into the data record and at the target's name, with no copies made, so
  // both must outlive the sound.
  EXPECT_EQ(s.directory, record + 68);
  EXPECT_EQ(s.fileName, name);
  // Sixteen times the sample rate, here 16 * 44100 = 705600.
  EXPECT_EQ(s.rate, 16.0f * 44100.0f);
  CallVirtual<void>(voice, kGroupVoiceSlotDisposal);
}

TEST_F(GroupVoiceTest, KindsOtherThanMemoryAndStreamedFailAndLeaveNothing) {
  for (uint32_t kind : {2u, 7u, 0xFFFFFFFFu}) {
    Target().kind = kind;
    // A level step gives the voice an event to queue, so the heap comparison covers that block as
    // well.
    Target().levelStep = 4;
    gCalls.unregistered.clear();
    const int32_t before = HeapUsed();
    EXPECT_EQ(Create(), 0u) << "kind " << kind;
    EXPECT_EQ(HeapUsed(), before) << "kind " << kind;
    // The voice was already bound to its bank when the sound was refused, so the failed creation
    // has to unregister it again, once.
    EXPECT_EQ(gCalls.unregistered, std::vector<std::vector<uint32_t>>({{kIds[0], kIds[1], kIds[3]}}));
    EXPECT_EQ(Counters(), std::vector<int32_t>({0, 0, 0, 0}));
  }
}

TEST_F(GroupVoiceTest, EveryRefusedAllocationOfADelayedVoiceLeavesNothingBehind) {
  Target().levelStep = 2;
  Target().startDelay = 1.0f;
  Context().allocator = counting_;
  // The voice, the level step, the delayed start and the copy, in turn.
  for (uint32_t refuse = 1; refuse <= 4; ++refuse) {
    gSeenReports.clear();
    const int32_t before = HeapUsed();
    // Starting the count afresh makes the refusal number relative to this creation.
    Counting().requests = 0u;
    Counting().refuseAt = refuse;
    EXPECT_EQ(Create(), 0u) << "refused at " << refuse;
    EXPECT_EQ(HeapUsed(), before) << "refused at " << refuse;
    EXPECT_EQ(Counters(), std::vector<int32_t>({0, 0, 0, 0})) << "refused at " << refuse;
    // The log grows over the rounds. A refused voice block leaves nothing to unregister, while
    // each later refusal adds one call, so the totals run 0, 1, 2, 3.
    EXPECT_EQ(gCalls.unregistered.size(), refuse - 1u) << "refused at " << refuse;
  }
  EXPECT_EQ(ReportTexts().back(), Text(kTextGroupVoiceCopyNoMemory));
  // With refusals off the same target must succeed, which shows that the four failures left the
  // context usable.
  Counting().refuseAt = 0u;
  const uint32_t voice = Create();
  ASSERT_NE(voice, 0u);
  DestroyGroupVoice(voice);
}

TEST_F(GroupVoiceTest, AStartDelayKeepsACopyWithoutItsPoolSelectorAndCountsTheVoiceDelayed) {
  Target().startDelay = 2.0f;
  Target().groupHandle = 3;
  const uint32_t voice = Create();
  ASSERT_NE(voice, 0u);
  const GroupVoice& v = V(voice);
  EXPECT_EQ(v.sound, 0u);
  EXPECT_EQ(v.state, Code(GroupVoiceState::Delayed));
  ASSERT_EQ(EventKinds(voice), std::vector<uint32_t>({kGroupEventDelayedStart}));
  // 2.0 units at 48 counts each make 96.
  EXPECT_EQ(FirstEvent(voice).countdown, 96);
  ASSERT_NE(v.delayedCopy, 0u);
  CurveTarget& copy = *GuestRecord<CurveTarget>(v.delayedCopy);
  EXPECT_EQ(copy.groupHandle, 0u);
  // The selector is the one field meant to differ. Setting it to the target's value lets a plain
  // byte comparison cover everything else.
  copy.groupHandle = 3;
  EXPECT_EQ(std::memcmp(&copy, &Target(), sizeof(CurveTarget)), 0);
  EXPECT_EQ(Counters(), std::vector<int32_t>({0, 0, 0, 1}));

  const int32_t before = HeapUsed();
  // Returns the address it was given, though the block behind it has been freed.
  EXPECT_EQ(DestroyGroupVoice(voice), voice);
  EXPECT_EQ(Counters(), std::vector<int32_t>({0, 0, 0, 0}));
  EXPECT_LT(HeapUsed(), before);
}

TEST_F(GroupVoiceTest, ANanDelayIsDueAtTheFirstUpdateWhichCreatesTheSoundUnreported) {
  Target().startDelay = std::numeric_limits<float>::quiet_NaN();
  const uint32_t voice = Create();
  ASSERT_NE(voice, 0u);
  // The delay is turned into the lowest 32-bit integer, far below zero, so the event is already
  // due when the first update looks at it.
  EXPECT_EQ(FirstEvent(voice).countdown, std::numeric_limits<int32_t>::min());
  Tick(1000);
  // The first advance records the time without subtracting, so the countdown keeps its start value
  // and the event fires in this very update. The sound is made from the copy, which is then freed.
  UpdateGroupVoice(voice);
  const GroupVoice& v = V(voice);
  ASSERT_NE(v.sound, 0u);
  EXPECT_EQ(GetSampleSoundLevel(v.sound), 34);
  EXPECT_EQ(v.delayedCopy, 0u);
  EXPECT_EQ(v.events.count, 0u);
  EXPECT_EQ(v.state, Code(GroupVoiceState::DelayedSoundCreated));
  // The voice has its sound now but still counts as delayed, since the manager has not been told
  // of a start.
  EXPECT_EQ(Counters(), std::vector<int32_t>({0, 0, 0, 1}));
  // The status step leaves the voice alone until the group starts it.
  UpdateGroupVoice(voice);
  EXPECT_EQ(v.state, Code(GroupVoiceState::DelayedSoundCreated));
  // This is the step that moves the voice from the delayed counter to the starting one.
  StartGroupVoice(voice);
  EXPECT_EQ(v.state, Code(GroupVoiceState::Starting));
  EXPECT_EQ(Counters(), std::vector<int32_t>({1, 0, 0, 0}));
  CallVirtual<void>(voice, kGroupVoiceSlotDisposal);
  EXPECT_EQ(Counters(), std::vector<int32_t>({0, 0, 0, 0}));
}

TEST_F(GroupVoiceTest, ADelayedSoundThatCannotBeCreatedLeavesTheVoiceIdleWithItsCopyFreed) {
  // Minus one unit is -48 counts, due at the first update.
  Target().startDelay = -1.0f;
  const uint32_t voice = Create();
  ASSERT_NE(voice, 0u);
  // Spoils the copy after creation has succeeded, because a delayed voice does not try to create
  // its sound until the event fires. Kind 5 is then refused.
  GuestRecord<CurveTarget>(V(voice).delayedCopy)->kind = 5;
  Tick(1000);
  UpdateGroupVoice(voice);
  EXPECT_EQ(V(voice).sound, 0u);
  EXPECT_EQ(V(voice).delayedCopy, 0u);
  EXPECT_EQ(V(voice).state, Code(GroupVoiceState::Idle));
  // The delayed counter has to drop here too, or the manager would go on counting a voice that can
  // no longer start.
  EXPECT_EQ(Counters(), std::vector<int32_t>({0, 0, 0, 0}));
  EXPECT_EQ(ReportTexts(), std::vector<std::string>({Text(kTextDelayedSoundNotCreated)}));
  CallVirtual<void>(voice, kGroupVoiceSlotDisposal);
}

TEST_F(GroupVoiceTest, AnEventIsDueOnlyBelowZeroAndOtherKindsStayAndKeepCounting) {
  Target().levelStep = 5;
  Target().levelStepDelay = 1.0f;  // 48 counts
  const uint32_t voice = Create();
  ASSERT_NE(voice, 0u);
  const uint32_t other = CreateTimedEvent(heap_, kOtherEventKind);
  AddEventCountdown(other, 10);
  // Queued behind the level step, so the update must go on past a due event to reach this one.
  PushListBack(voice + offsetof(GroupVoice, events), other + offsetof(TimedEvent, node));
  Tick(1000);
  UpdateGroupVoice(voice);  // first advance: recorded only
  Tick(1048);
  UpdateGroupVoice(voice);  // exactly 0: not due
  EXPECT_EQ(EventKinds(voice), std::vector<uint32_t>({kGroupEventLevelStep, kOtherEventKind}));
  EXPECT_EQ(GetSampleSoundLevel(V(voice).sound), 34);
  // One count more brings 48 - 49 = -1, the first value below zero, so the level goes from 34 to
  // 39 and the event leaves the list.
  Tick(1049);
  UpdateGroupVoice(voice);
  EXPECT_EQ(GetSampleSoundLevel(V(voice).sound), 39);
  EXPECT_EQ(EventKinds(voice), std::vector<uint32_t>({kOtherEventKind}));
  // Advanced by the same 49 counts to -39. It is below zero as well, but with no action for its
  // kind it stays queued.
  EXPECT_EQ(GuestRecord<TimedEvent>(other)->countdown, 10 - 49);
  const int32_t before = HeapUsed();
  // Release frees the events still queued and keeps the voice's own block, which is why the list
  // can be read afterwards and a separate delete follows.
  ReleaseGroupVoice(voice);
  EXPECT_EQ(V(voice).events.count, 0u);
  EXPECT_LT(HeapUsed(), before);
  DeleteGroupVoice(voice, 1);
}

TEST_F(GroupVoiceTest, AnEarlyLevelStepWaitsForTheDelayedSound) {
  Target().levelStep = 5;
  // Both delays come to -48 counts, so both events are due in the same update and their order in
  // the queue decides.
  Target().levelStepDelay = -1.0f;
  Target().startDelay = -1.0f;
  const uint32_t voice = Create();
  ASSERT_NE(voice, 0u);
  ASSERT_EQ(EventKinds(voice), std::vector<uint32_t>({kGroupEventLevelStep, kGroupEventDelayedStart}));
  Tick(1000);
  UpdateGroupVoice(voice);  // both due: the step comes first, before the sound exists
  ASSERT_NE(V(voice).sound, 0u);
  EXPECT_EQ(GetSampleSoundLevel(V(voice).sound), 34);
  EXPECT_EQ(EventKinds(voice), std::vector<uint32_t>({kGroupEventLevelStep}));
  // The step was kept because there was no sound to apply it to. It is still below zero, so the
  // next update applies it: 34 + 5 = 39.
  Tick(1001);
  UpdateGroupVoice(voice);
  EXPECT_EQ(GetSampleSoundLevel(V(voice).sound), 39);
  EXPECT_EQ(V(voice).events.count, 0u);
  CallVirtual<void>(voice, kGroupVoiceSlotDisposal);
}

TEST_F(GroupVoiceTest, TheSoundStatusMovesTheStateAndItsCounters) {
  struct Case {
    GroupVoiceState from;
    int32_t status;
    GroupVoiceState to;
  };
  // A playing voice does not fall back to Starting when its sound reports just a start, and a
  // requested stop is not undone by a sound that still runs. Status 6 has no mapping, so the state
  // stays as it is.
  const Case cases[] = {
      {GroupVoiceState::Starting, kSoundStarted, GroupVoiceState::Starting},
      {GroupVoiceState::Starting, kSoundPastStart, GroupVoiceState::Playing},
      {GroupVoiceState::Playing, kSoundStarted, GroupVoiceState::Playing},
      {GroupVoiceState::StopRequested, kSoundPastStart, GroupVoiceState::StopRequested},
      {GroupVoiceState::Playing, kSoundDone, GroupVoiceState::Finished},
      {GroupVoiceState::HaltRequested, kSoundIdle, GroupVoiceState::Idle},
      {GroupVoiceState::Starting, kSoundSourceFault, GroupVoiceState::SoundFault},
      {GroupVoiceState::SoundFault, kSoundSourceFault, GroupVoiceState::SoundFault},
      {GroupVoiceState::Playing, 6, GroupVoiceState::Playing},
  };
  // A second manager supplies the expected counters: one move from 0 into the final state shows
  // where such a voice belongs. This keeps the table free of counter columns.
  const uint32_t reference = Scratch(sizeof(SoundInstance));
  for (const Case& c : cases) {
    *GuestRecord<SoundInstance>(manager_) = SoundInstance{};
    const uint32_t voice = VoiceOver(c.from, c.status);
    UpdateGroupVoice(voice);
    EXPECT_EQ(V(voice).state, Code(c.to)) << "from " << Code(c.from) << " status " << c.status;
    // Counted exactly where a voice entering the new state is counted.
    *GuestRecord<SoundInstance>(reference) = SoundInstance{};
    MoveItemBetweenStateCounts(reference, 0, Code(c.to));
    EXPECT_EQ(Counters(), CountersOf(reference)) << "from " << Code(c.from) << " status " << c.status;
    DestroyGroupVoice(voice);
  }
  // Neither the update nor DestroyGroupVoice ran the destroy slot of these sounds, not even for
  // the voice that became Finished. Release is the step that does so.
  EXPECT_TRUE(gCalls.destroyedSounds.empty());
}

TEST_F(GroupVoiceTest, ReleasingGivesUpSoundBankEntryAndEventsButLeavesAFinishedVoiceFinished) {
  // Gives both voices below a queued event, so release has something to clear.
  Target().levelStep = 1;
  const uint32_t finished = VoiceOver(GroupVoiceState::Finished, kSoundDone);
  // Saved first, because release sets the voice's sound field to 0.
  const uint32_t sound = V(finished).sound;
  ReleaseGroupVoice(finished);
  // Finished survives a release so that the end of the voice can still be seen, while the playing
  // voice below goes to Idle.
  EXPECT_EQ(V(finished).state, Code(GroupVoiceState::Finished));
  EXPECT_EQ(V(finished).sound, 0u);
  // Release unregisters the voice but keeps the bank's address; detaching is what clears it.
  EXPECT_EQ(V(finished).bank, bank_);
  EXPECT_EQ(V(finished).events.count, 0u);
  EXPECT_EQ(gCalls.destroyedSounds, std::vector<uint32_t>({sound}));
  EXPECT_EQ(gCalls.unregistered, std::vector<std::vector<uint32_t>>({{kIds[0], kIds[1], kIds[3]}}));
  DeleteGroupVoice(finished, 1);

  const uint32_t playing = VoiceOver(GroupVoiceState::Playing, kSoundPastStart);
  EXPECT_EQ(Counters(), std::vector<int32_t>({0, 1, 0, 0}));
  ReleaseGroupVoice(playing);
  EXPECT_EQ(V(playing).state, Code(GroupVoiceState::Idle));
  EXPECT_EQ(Counters(), std::vector<int32_t>({0, 0, 0, 0}));
  // Release has emptied the voice but not freed it; flag 1 makes the delete give back the block.
  DeleteGroupVoice(playing, 1);
}

TEST_F(GroupVoiceTest, DisposalAndDestructionGiveBackEveryBlock) {
  Target().levelStep = 2;
  Target().startDelay = 3.0f;
  const int32_t before = HeapUsed();
  // Takes the voice, its two events and the parameter copy, all of which must be back after a
  // single destroy.
  const uint32_t delayed = Create();
  ASSERT_NE(delayed, 0u);
  DestroyGroupVoice(delayed);
  EXPECT_EQ(HeapUsed(), before);

  Target().startDelay = 0.0f;
  const uint32_t playing = Create();
  ASSERT_NE(playing, 0u);
  // This voice owns a sound instead of a copy, and disposal must free that along with the level
  // step event and the voice.
  CallVirtual<void>(playing, kGroupVoiceSlotDisposal);
  EXPECT_EQ(HeapUsed(), before);
}

TEST_F(GroupVoiceTest, DetachingUnregistersWithAnyIdOnceAndAVoiceWithoutBankSkipsTheBank) {
  const uint32_t voice = Create();
  ASSERT_NE(voice, 0u);
  EXPECT_EQ(CallBankSlotEleven(voice), kSlotElevenAnswer);
  // The 5 is the fake bank's own answer, passed through.
  EXPECT_EQ(DetachBoundObject(voice), 5u);
  EXPECT_EQ(V(voice).bank, 0u);
  // The first call cleared the bank field, so this one returns 0 without calling the bank.
  EXPECT_EQ(DetachBoundObject(voice), 0u);
  EXPECT_EQ(CallBankSlotEleven(voice), 0u);
  CallVirtual<void>(voice, kGroupVoiceSlotDisposal);
  // Detaching passes -1 as the second id, unlike release, which passes the real one. The single
  // row also shows that disposal after a detach does not unregister again.
  EXPECT_EQ(gCalls.unregistered, std::vector<std::vector<uint32_t>>({{kIds[0], 0xFFFFFFFFu, kIds[3]}}));
}

TEST_F(GroupVoiceTest, RefreshingTheDelayedCopyTakesOnlyThePlaybackParameters) {
  Target().startDelay = 1.0f;
  const uint32_t voice = Create();
  ASSERT_NE(voice, 0u);
  std::vector<uint8_t> before(kCurveTargetBytes);
  // Snapshot of the copy before the refresh, which the untouched bytes are compared with below.
  std::memcpy(before.data(), GuestRecord<uint8_t>(V(voice).delayedCopy), kCurveTargetBytes);
  const uint32_t fresh = Scratch(kCurveTargetBytes);
  // Every byte of the source is 0xAB, so a byte taken from it can be told from one that was kept.
  std::memset(GuestRecord<uint8_t>(fresh), 0xAB, kCurveTargetBytes);
  StoreDelayedParams(voice, fresh);
  const uint8_t* copy = GuestRecord<uint8_t>(V(voice).delayedCopy);
  const auto refreshed = [](uint32_t at) {
    // These ranges come to 657 bytes; byte 867 is the flag that can also be set alone. Everything
    // outside them must survive a refresh, so a field added to or dropped from the copying shows
    // up here by its offset.
    return at == 867 || (at >= 32 && at < 56) || (at >= 116 && at < 132) || (at >= 176 && at < 752) ||
           (at >= 760 && at < 768) || (at >= 792 && at < 800) || (at >= 868 && at < 892);
  };
  for (uint32_t at = 0; at < kCurveTargetBytes; ++at) {
    EXPECT_EQ(copy[at], refreshed(at) ? 0xAB : before[at]) << "byte " << at;
  }
  SetDelayedParamFlag(voice, 1);
  // Reads through the pointer taken earlier, which still holds because a refresh writes into the
  // existing copy and does not replace it.
  EXPECT_EQ(copy[867], 1u);
  DestroyGroupVoice(voice);
}

TEST_F(GroupVoiceTest, AVoiceWithoutADelayedCopyRefusesARefreshWithAReport) {
  const uint32_t voice = Create();
  ASSERT_NE(voice, 0u);
  // An undelayed voice has its sound already and no copy to write to. Both calls must report that
  // and return, which gives the same text twice.
  StoreDelayedParams(voice, target_);
  SetDelayedParamFlag(voice, 1);
  EXPECT_EQ(ReportTexts(), std::vector<std::string>(2, Text(kTextNoDelayedCopy)));
  CallVirtual<void>(voice, kGroupVoiceSlotDisposal);
}

TEST_F(GroupVoiceTest, StopHaltAndModeTakeTheInnerBracketAndReportAfterIt) {
  const uint32_t voice = VoiceOver(GroupVoiceState::Starting, kSoundPastStart);
  // Swapped in after the voice is built, because this fake context has no slots beyond the inner
  // bracket.
  Context().voiceContext = FakeContext();
  RequestGroupVoiceStop(voice);
  EXPECT_EQ(V(voice).state, Code(GroupVoiceState::StopRequested));
  EXPECT_EQ(gCalls.bracket, std::vector<std::string>({"enter", "leave"}));
  // The counter is still 0 at both enter and leave and becomes 1 only afterwards, so the manager
  // is updated outside the bracket.
  EXPECT_EQ(gCalls.soundingAtBracket, std::vector<int32_t>({0, 0}));
  EXPECT_EQ(Counters(), std::vector<int32_t>({0, 1, 0, 0}));
  RequestGroupVoiceHalt(voice);
  EXPECT_EQ(V(voice).state, Code(GroupVoiceState::HaltRequested));
  SetGroupVoiceSoundMode(voice, 1);
  EXPECT_EQ(GuestRecord<SampleSound>(V(voice).sound)->loopWord, 1);
  // Stop, halt and mode each add one enter and one leave.
  EXPECT_EQ(gCalls.bracket.size(), 6u);
  // Written directly without touching the counters, which is sound here because Playing and
  // HaltRequested share the sounding counter.
  V(voice).state = Code(GroupVoiceState::Playing);
  // Requests the same halt without taking the bracket, so the log stays at 6 entries.
  HaltGroupVoiceSound(voice);
  EXPECT_EQ(V(voice).state, Code(GroupVoiceState::HaltRequested));
  EXPECT_EQ(gCalls.bracket.size(), 6u);
  EXPECT_EQ(Counters(), std::vector<int32_t>({0, 1, 0, 0}));
  // The real core goes back in before the voice is destroyed.
  Context().voiceContext = core_;
  DestroyGroupVoice(voice);
}

TEST_F(GroupVoiceTest, IdsAndKeysMatchWithMinusOneAsAnyValue) {
  const uint32_t voice = VoiceOver(GroupVoiceState::Playing, kSoundPastStart);
  struct Case {
    int32_t a, b, c;
    uint32_t match;
  };
  const Case cases[] = {{-1, -1, -1, 1}, {11, 22, 33, 1}, {11, -1, -1, 1}, {-1, 22, -1, 1}, {-1, -1, 33, 1},
                        {12, -1, -1, 0}, {-1, 23, -1, 0}, {-1, -1, 34, 0}, {11, 22, 44, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(MatchGroupVoiceIds(voice, c.a, c.b, c.c), c.match) << c.a << " " << c.b << " " << c.c;
  }
  EXPECT_EQ(MatchGroupVoiceKey(voice, -1), 1u);
  EXPECT_EQ(MatchGroupVoiceKey(voice, 44), 1u);
  // The key is the fourth id, 44, and nothing else; the third id does not count as one.
  EXPECT_EQ(MatchGroupVoiceKey(voice, 33), 0u);
  DestroyGroupVoice(voice);
}

TEST_F(GroupVoiceTest, TheAccessorsReadTheVoiceAndItsSound) {
  const uint32_t voice = VoiceOver(GroupVoiceState::Playing, kSoundPastStart);
  EXPECT_EQ(GetGroupVoiceFirstId(voice), kIds[0]);
  // The name is returned as an address inside the voice, at byte 72, so it lasts no longer than
  // the voice does.
  EXPECT_EQ(GetGroupVoiceName(voice), voice + 72u);
  EXPECT_EQ(GetGroupVoiceSoundWord(voice), 0x99u);
  EXPECT_EQ(GetGroupVoiceSoundFloat(voice), 2.5f);
  EXPECT_EQ(GetGroupVoiceIntParam(voice), 0);
  // The fake sound has nothing to read from, so the query falls back to the engine's neutral
  // value.
  EXPECT_EQ(QueryGroupVoiceReader(voice), float{*kEngineNeutralValue});
  EXPECT_EQ(GetGroupVoiceStateWord80(voice), 0u);
  EXPECT_EQ(GetGroupVoiceStateWord100(voice), 0u);
  DestroyGroupVoice(voice);
}

}  // namespace
}  // namespace korvend::soundengine::test
