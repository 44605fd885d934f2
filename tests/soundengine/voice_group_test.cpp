// Voice groups over an engine core with its threads held and memory
// sounds: the start path onto the active or pending list, the update pass
// with its disposals, destruction, the brackets, and the instance limit's
// count, steal or refusal with its event and the synchronous steal.

#include "soundengine/core/engine_core.h"
#include "soundengine/core/update_worker.h"
#include "soundengine/groups/callback_records.h"
#include "soundengine/groups/engine_clock.h"
#include "soundengine/groups/group_voice.h"
#include "soundengine/groups/group_voice_update.h"
#include "soundengine/groups/instance_limit.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/groups/voice_group.h"
#include "soundengine/groups/voice_group_constants.h"
#include "soundengine/groups/voice_wait_log.h"
#include "soundengine/objects/instance_state.h"
#include "soundengine/sample/sample_sound.h"
#include "soundengine/voices/engine_voice.h"
#include "soundengine/voices/voice_element.h"
#include "tests/soundengine/mix_fixture.h"

#include <chrono>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace korvend::soundengine::test {
namespace {

constexpr uint32_t kSources = 16;
constexpr uint32_t kGroups = 2;
constexpr uint32_t kInstanceId = 11;
constexpr uint32_t kBindingSerial = 22;
constexpr uint32_t kCallerId = 33;
constexpr uint32_t kStartSerial = 44;
constexpr uint32_t kOldBankWord = 0x5150;
constexpr uint32_t kNewBankWord = 0x6160;
constexpr uint32_t kBankBytes = 1920;
constexpr uint32_t kBankSlots = 15;
constexpr uint32_t kSampleBytes = 4096;
constexpr uint32_t kPcmFormat = 2;
// Number of table words RecordingContext copies; the four bracket slots it replaces must lie below
// this.
constexpr uint32_t kCoreSlots = 6;
// Seeds the count in CountOf, so that a search which returns without writing can be told from one
// that wrote 0.
constexpr uint32_t kCountUnwritten = 0xDEADu;

// The limit events the group's callback was given, and the brackets the
// recording voice context saw.
struct Seen {
  std::vector<std::vector<uint32_t>> events;
  std::vector<std::string> brackets;
};
// Global because the guest callbacks below are plain functions with no access to the fixture.
// SetUp resets it, so nothing carries over between tests.
Seen gSeen;

// Copies the three words out of the record instead of keeping its address, so the checks do not
// depend on how long the event record lives.
uint32_t RecordLimitEvent(uint32_t event, uint32_t /*context*/) {
  const VoiceLimitEvent& e = *GuestRecord<VoiceLimitEvent>(event);
  gSeen.events.push_back({e.kind, e.newSound, e.yielding});
  return 0;
}
uint32_t BankUnregister(uint32_t, uint32_t, uint32_t, uint32_t) { return 0; }
void EnterOuter(uint32_t) { gSeen.brackets.push_back("outer+"); }
void LeaveOuter(uint32_t) { gSeen.brackets.push_back("outer-"); }
void EnterInner(uint32_t) { gSeen.brackets.push_back("inner+"); }
void LeaveInner(uint32_t) { gSeen.brackets.push_back("inner-"); }

// SetUpTestSuite loads this table once, before any SetUp asks for the guest address of one of
// these functions.
constexpr GuestFunctionDef kVoiceGroupTestFunctions[] = {
    GUEST_FUNCTION(RenderTestSource), GUEST_FUNCTION(CountedAllocate), GUEST_FUNCTION(CountedFree),
    GUEST_FUNCTION(RecordLimitEvent), GUEST_FUNCTION(BankUnregister),  GUEST_FUNCTION(EnterOuter),
    GUEST_FUNCTION(LeaveOuter),       GUEST_FUNCTION(EnterInner),      GUEST_FUNCTION(LeaveInner),
};

uint32_t Code(GroupVoiceState state) { return static_cast<uint32_t>(state); }

class VoiceGroupTest : public MixTest {
 protected:
  static void SetUpTestSuite() { LoadTitleWithRecorder(kVoiceGroupTestFunctions); }
  void SetUp() override {
    MixTest::SetUp();
    // The threads are held before the core exists and let go only after TearDown has destroyed it,
    // so no background pass can touch the voices while a test runs.
    HoldEngineUpdateThreads(true);
    gSeen = Seen{};
    core_ = CreateEngineCore(heap_, 0, kSources, kGroups);
    ASSERT_NE(core_, 0u);
    context_ = Scratch(sizeof(SoundContext));
    Context().allocator = heap_;
    Context().voiceContext = core_;
    Context().clock = CreateEngineClock(heap_);
    manager_ = Scratch(sizeof(SoundInstance));
    SoundInstance& m = *GuestRecord<SoundInstance>(manager_);
    m.instanceId = kInstanceId;
    m.bindingSerial = kBindingSerial;
    m.startSerial = kStartSerial;
    oldBank_ = MakeBank(kOldBankWord);
    newBank_ = MakeBank(kNewBankWord);
    target_ = Scratch(sizeof(CurveTarget));
    CurveTarget& t = Target();
    t.kind = kSoundKindMemory;
    t.sourceFormat = kPcmFormat;
    t.dataBase = Scratch(kSampleBytes);
    t.dataSize = kSampleBytes;
    t.formatByte = 1;
    t.formatFloat = 48000.0f;
    t.sourceSet = Scratch(128);
    t.ownerNode = oldBank_;
    t.manager = manager_;
    t.name = GuestText("step");
    // High enough that tests which are not about the limit stay below it; the largest of them
    // starts six voices.
    t.instanceLimit = 8;
    group_ = CreateVoiceGroup(context_);
    ASSERT_NE(group_, 0u);
  }
  void TearDown() override {
    // The group goes first, because the voices it still holds were made with the context's clock
    // and core, which are destroyed next. A test that swaps the context's allocator or voice
    // context must put the original back before this runs.
    if (group_ != 0u) DestroyVoiceGroup(group_);
    DestroyEngineClock(Context().clock, 1);
    CallVirtual<void>(core_, kEngineCoreSlotDestroy);
    HoldEngineUpdateThreads(false);
  }

  uint32_t MakeBank(uint32_t word) {
    const uint32_t table = Scratch(4 * kBankSlots);
    GuestRecord<be_u32>(table)[14] = GuestAddressOf<&BankUnregister>();
    const uint32_t bank = Scratch(kBankBytes);
    *GuestRecord<be_u32>(bank) = table;
    *GuestRecord<be_u32>(bank + 24) = word;
    return bank;
  }
  uint32_t GuestText(const char* text) {
    const uint32_t at = Scratch(static_cast<uint32_t>(std::strlen(text)) + 1u);
    std::strcpy(GuestRecord<char>(at), text);
    return at;
  }
  // A copy of the core whose brackets only record.
  uint32_t RecordingContext() {
    const uint32_t table = Scratch(4 * kCoreSlots);
    // Copying the whole table first keeps the core's own functions in the slots that are not
    // brackets, so voices can still be created through the copy.
    std::memcpy(GuestRecord<uint8_t>(table), GuestRecord<uint8_t>(GuestRecord<EngineCore>(core_)->table),
                4 * kCoreSlots);
    be_u32* slots = GuestRecord<be_u32>(table);
    slots[kEngineCoreSlotEnterFirst] = GuestAddressOf<&EnterOuter>();
    slots[kEngineCoreSlotLeaveFirst] = GuestAddressOf<&LeaveOuter>();
    slots[kEngineCoreSlotEnterSecond] = GuestAddressOf<&EnterInner>();
    slots[kEngineCoreSlotLeaveSecond] = GuestAddressOf<&LeaveInner>();
    const uint32_t context = Scratch(sizeof(EngineCore));
    std::memcpy(GuestRecord<uint8_t>(context), GuestRecord<uint8_t>(core_), sizeof(EngineCore));
    // Only the copied record points at the recording table; core_ keeps its real brackets, and a
    // test returns to them by setting voiceContext back.
    GuestRecord<EngineCore>(context)->table = table;
    return context;
  }
  void ListenToLimitEvents() {
    const uint32_t record = Scratch(sizeof(CallbackRecord));
    GuestRecord<CallbackRecord>(record)->function = GuestAddressOf<&RecordLimitEvent>();
    G().eventCallback = record;
  }

  // Starts the target at `level`; answers the voice at the front of the
  // list it went to, or 0 when refused.
  uint32_t Start(int32_t level, uint32_t bank = 0) {
    // The two parts add up to the level the group compares: level 4 is stored as 3 + 1, and level
    // 0 as -1 + 1.
    Target().levelA = level - 1;
    Target().levelB = 1;
    Target().ownerNode = bank != 0u ? bank : oldBank_;
    if (StartSoundInGroup(group_, target_, kCallerId) == 0u) return 0;
    // Reading the head works because a new voice is put at the front of its list. The lists link
    // the node inside each voice, so the node's offset is taken off to get the voice's own
    // address.
    return (Target().startDelay > 0.0f ? G().pending.head : G().active.head) - offsetof(GroupVoice, node);
  }
  void Pass(int64_t now) {
    // The clock has to move before the update, since the pass decides from the clock whether a
    // delay has run out.
    AdvanceEngineClock(Context().clock, now);
    UpdateVoiceGroup(group_);
  }
  // The voice's engine side reports that it has stopped playing.
  static void EngineSideStops(uint32_t voice) {
    // Goes from the group voice to its sample sound, then to the pool voice, and writes the state
    // word in the shared state record. With the threads held, no engine pass reports the stop, so
    // the test does it.
    const uint32_t pool = GuestRecord<SampleSound>(V(voice).sound)->voice;
    GuestRecord<VoiceStateRecord>(GuestRecord<VoiceElement>(pool)->stateRecord)->state = kEngineVoiceStopped;
  }
  static std::vector<uint32_t> Voices(const EngineList& list) {
    std::vector<uint32_t> voices;
    for (uint32_t node = list.head; node != 0u; node = GuestRecord<EngineListNode>(node)->next) {
      voices.push_back(node - offsetof(GroupVoice, node));
    }
    return voices;
  }
  std::vector<uint32_t> Active() const { return Voices(G().active); }
  std::vector<uint32_t> Pending() const { return Voices(G().pending); }
  // The manager's counters hold exactly what the listed voices' states add up to.
  void ExpectCountersMatchVoices() {
    // Rebuilds the counters on a separate record by moving each listed voice from state 0 to its
    // present state. A state change that skipped the manager, or a disposed voice that was not
    // counted out, shows up as a difference.
    const uint32_t reference = Scratch(sizeof(SoundInstance));
    for (const std::vector<uint32_t>& list : {Active(), Pending()}) {
      for (uint32_t voice : list) MoveItemBetweenStateCounts(reference, 0, V(voice).state);
    }
    EXPECT_EQ(Counters(manager_), Counters(reference));
  }
  static std::vector<int32_t> Counters(uint32_t manager) {
    const SoundInstance& m = *GuestRecord<SoundInstance>(manager);
    return {m.countStarting, m.countSounding, m.countFault, m.countDelayed};
  }
  // Runs the search with the target as it stands and returns the count it wrote, or
  // kCountUnwritten if it wrote none. The weakest voice comes back through the pointer, 0 for
  // none.
  uint32_t CountOf(uint32_t* weakest) {
    const uint32_t count = Scratch(4);
    *GuestRecord<be_u32>(count) = kCountUnwritten;
    *weakest = FindWeakestInstance(group_, target_, count);
    return *GuestRecord<be_u32>(count);
  }

  SoundContext& Context() const { return *GuestRecord<SoundContext>(context_); }
  CurveTarget& Target() const { return *GuestRecord<CurveTarget>(target_); }
  VoiceGroup& G() const { return *GuestRecord<VoiceGroup>(group_); }
  static GroupVoice& V(uint32_t voice) { return *GuestRecord<GroupVoice>(voice); }

  uint32_t core_ = 0;
  uint32_t context_ = 0;
  uint32_t manager_ = 0;
  uint32_t oldBank_ = 0;
  uint32_t newBank_ = 0;
  uint32_t target_ = 0;
  uint32_t group_ = 0;
};

// Covers creation with and without memory. The refused allocation must give 0 and exactly one
// report, not a half-built group.
TEST_F(VoiceGroupTest, ANewGroupIsEmptyWithTheNullRecordAndAloneFreesOnlyItself) {
  EXPECT_EQ(G().owner, context_);
  EXPECT_EQ(G().active.count + G().pending.count, 0u);
  EXPECT_EQ(G().eventCallback, GetNullCallbackRecord());
  EXPECT_EQ(G().stealMode, kStealModeAsynchronous);
  const int32_t before = HeapUsed();
  const uint32_t other = CreateVoiceGroup(context_);
  ASSERT_NE(other, 0u);
  DestroyVoiceGroup(other);
  EXPECT_EQ(HeapUsed(), before);

  Context().allocator = counting_;
  Counting().refuseAt = 1;
  EXPECT_EQ(CreateVoiceGroup(context_), 0u);
  ASSERT_EQ(gSeenReports.size(), 1u);
  EXPECT_NE(ReportTexts().front().find(Text(kTextVoiceGroupNoMemory)), std::string::npos);
  // group_ was allocated from heap_, so that allocator must be back in place before TearDown
  // destroys the group.
  Context().allocator = heap_;
}

TEST_F(VoiceGroupTest, StartedVoicesGoToTheActiveFrontStartedWithTheManagersIds) {
  const uint32_t first = Start(3);
  const uint32_t second = Start(4);
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_EQ(Active(), std::vector<uint32_t>({second, first}));
  EXPECT_EQ(G().active.count, 2u);
  EXPECT_TRUE(Pending().empty());
  const GroupVoice& v = V(second);
  EXPECT_EQ(v.state, Code(GroupVoiceState::Starting));
  EXPECT_EQ(v.tag, uint32_t{*kVoiceGroupVoiceTag});
  // Three ids come from the manager record; the third is the caller id given with the start.
  EXPECT_EQ(std::vector<uint32_t>({v.firstId, v.secondId, v.thirdId, v.fourthId}),
            std::vector<uint32_t>({kInstanceId, kBindingSerial, kCallerId, kStartSerial}));
  EXPECT_EQ(GetGroupVoiceIntParam(second), 4);
  ExpectCountersMatchVoices();
}

// The delay is counted from the first pass, not from clock zero, or the pass at 1000 would start
// the voice at once. It must also be exceeded: 1048 - 1000 = 48 still waits, while 49 counts at
// 1049 start it.
TEST_F(VoiceGroupTest, ADelayedVoiceWaitsPendingAndIsStartedInThePassThatCreatesItsSound) {
  Start(3);
  Target().startDelay = 1.0f;  // 48 clock counts
  const uint32_t delayed = Start(5);
  ASSERT_NE(delayed, 0u);
  EXPECT_EQ(Pending(), std::vector<uint32_t>({delayed}));
  EXPECT_EQ(V(delayed).state, Code(GroupVoiceState::Delayed));
  EXPECT_EQ(G().active.count, 1u);
  ExpectCountersMatchVoices();
  for (int64_t now : {1000, 1020, 1048}) {
    Pass(now);
    EXPECT_EQ(Pending(), std::vector<uint32_t>({delayed})) << "at " << now;
    EXPECT_EQ(V(delayed).state, Code(GroupVoiceState::Delayed)) << "at " << now;
  }
  Pass(1049);
  EXPECT_TRUE(Pending().empty());
  ASSERT_EQ(Active().size(), 2u);
  EXPECT_EQ(Active().front(), delayed);
  EXPECT_EQ(V(delayed).state, Code(GroupVoiceState::Starting));
  EXPECT_NE(V(delayed).sound, 0u);
  ExpectCountersMatchVoices();
}

TEST_F(VoiceGroupTest, APendingVoiceWhoseDelayedSoundFailsIsDisposedWithoutStarting) {
  Target().startDelay = 1.0f;
  const int32_t before = HeapUsed();
  const uint32_t delayed = Start(3);
  ASSERT_NE(delayed, 0u);
  // Breaks the voice's own copy of the target, because the sound is created from that copy once
  // the delay has passed. Changing Target() here would come too late.
  GuestRecord<CurveTarget>(V(delayed).delayedCopy)->kind = 5;
  Pass(1000);
  // 100 counts after the first pass is beyond the 48 of the delay, so this pass tries to create
  // the sound, fails and must free the voice together with its copy.
  Pass(1100);
  EXPECT_TRUE(Pending().empty());
  EXPECT_TRUE(Active().empty());
  EXPECT_EQ(HeapUsed(), before);
  EXPECT_EQ(Counters(manager_), std::vector<int32_t>({0, 0, 0, 0}));
}

// The list runs newest, endsSecond, endsFirst, oldest, so the two ended voices are neighbours. A
// pass that lost its place after removing endsSecond would leave endsFirst listed.
TEST_F(VoiceGroupTest, EndedVoicesAreDisposedInThePassWithoutSkippingTheVoiceAfterThem) {
  const uint32_t oldest = Start(1);
  const uint32_t endsFirst = Start(2);
  const uint32_t endsSecond = Start(3);
  const uint32_t newest = Start(4);
  EngineSideStops(endsFirst);
  EngineSideStops(endsSecond);
  const int32_t before = HeapUsed();
  Pass(1000);
  EXPECT_EQ(Active(), std::vector<uint32_t>({newest, oldest}));
  EXPECT_EQ(G().active.count, 2u);
  EXPECT_LT(HeapUsed(), before);
  ExpectCountersMatchVoices();
}

TEST_F(VoiceGroupTest, DestroyingAGroupDisposesOfActiveAndPendingVoicesAlike) {
  const int32_t before = HeapUsed();
  uint32_t group = CreateVoiceGroup(context_);
  ASSERT_NE(group, 0u);
  // Makes the new group the one Start uses and parks the fixture's group in the local. The heap
  // baseline was taken before the new group existed, so destroying it must free the group and its
  // three voices completely.
  std::swap(group, group_);
  Start(3);
  Target().levelStep = 2;
  Target().startDelay = 2.0f;
  Start(4);
  Start(5);
  EXPECT_EQ(G().active.count, 1u);
  EXPECT_EQ(G().pending.count, 2u);
  DestroyVoiceGroup(group_);
  // The fixture's group returns to group_ so that TearDown destroys it, not the one already gone.
  group_ = group;
  EXPECT_EQ(HeapUsed(), before);
  EXPECT_EQ(Counters(manager_), std::vector<int32_t>({0, 0, 0, 0}));
}

TEST_F(VoiceGroupTest, TheStartTakesBothBracketsAfterTheLimitsOuterOneAndAFailedVoiceChangesNoList) {
  const uint32_t live = Start(3);
  Context().voiceContext = RecordingContext();
  Start(4);
  // The first outer pair belongs to the limit check, which ends before the start takes outer and
  // then inner. Inner is taken only while outer is held, and they are released in reverse order.
  const std::vector<std::string> start = {"outer+", "outer-", "outer+", "inner+", "inner-", "outer-"};
  EXPECT_EQ(gSeen.brackets, start);

  gSeen.brackets.clear();
  // No sound can be made of this kind, so the start fails after the limit check; the brackets must
  // still balance as in a successful start.
  Target().kind = 5;
  EXPECT_EQ(Start(4), 0u);
  EXPECT_EQ(gSeen.brackets, start);
  EXPECT_EQ(G().active.count, 2u);

  // An asynchronous steal halts its victim inside the limit's outer bracket.
  gSeen.brackets.clear();
  Target().kind = kSoundKindMemory;
  // Levels 3 and 4 already fill a limit of 2, so the start at level 5 has to steal the voice at
  // level 3.
  Target().instanceLimit = 2;
  Start(5);
  EXPECT_EQ(gSeen.brackets, std::vector<std::string>({"outer+", "inner+", "inner-", "outer-", "outer+", "inner+",
                                                      "inner-", "outer-"}));
  EXPECT_EQ(V(live).state, Code(GroupVoiceState::HaltRequested));
  Context().voiceContext = core_;
  ExpectCountersMatchVoices();
}

// The weakest voice has level 3. A start at 4 takes its place under either rule shown, one at 2 is
// refused, and one at 3 succeeds only when the tie rule is 0.
TEST_F(VoiceGroupTest, AtTheLimitTheWeakestGivesWayToAnEqualLevelOnlyUnderTieRuleZero) {
  struct Case {
    int32_t level;
    uint32_t tieRule;
    bool steals;
  };
  const Case cases[] = {{3, 0, true}, {3, 1, false}, {4, 1, true}, {2, 0, false}};
  for (bool listening : {true, false}) {
    for (const Case& c : cases) {
      const std::string label = "level " + std::to_string(c.level) + " tie rule " + std::to_string(c.tieRule) +
                                (listening ? " with" : " without") + " a callback";
      // A new group per case drops the last case's voices from the manager's counters and starts
      // again with the null callback, so the runs without a listener need no clearing.
      DestroyVoiceGroup(group_);
      group_ = CreateVoiceGroup(context_);
      gSeen.events.clear();
      if (listening) ListenToLimitEvents();
      Target().instanceLimit = 2;
      Target().tieRule = 0;
      const uint32_t strong = Start(5);
      const uint32_t weak = Start(3);
      Target().tieRule = c.tieRule;
      const uint32_t fresh = Start(c.level, newBank_);
      EXPECT_EQ(fresh != 0u, c.steals) << label;
      EXPECT_EQ(V(weak).state, Code(c.steals ? GroupVoiceState::HaltRequested : GroupVoiceState::Starting)) << label;
      EXPECT_EQ(V(strong).state, Code(GroupVoiceState::Starting)) << label;
      // An asynchronous steal only asks the victim to halt. It stays on the active list until a
      // later pass, so a steal shows 3 voices, one above the limit.
      EXPECT_EQ(G().active.count, c.steals ? 3u : 2u) << label;
      // On a refusal the new sound is itself the one that yields, so both words name the new bank.
      const std::vector<std::vector<uint32_t>> expected = {
          {kVoiceLimitEventKind, kNewBankWord, c.steals ? kOldBankWord : kNewBankWord}};
      EXPECT_EQ(gSeen.events, listening ? expected : std::vector<std::vector<uint32_t>>{}) << label;
      ExpectCountersMatchVoices();
    }
  }
}

// With levels 3, 3 and 7 at a limit of 3, the tie between the two weakest goes against the one
// started first.
TEST_F(VoiceGroupTest, OfEqualLowestLevelsTheOlderVoiceIsStolenAndALimitOfZeroActsAsOne) {
  Target().instanceLimit = 3;
  const uint32_t older = Start(3);
  const uint32_t younger = Start(3);
  Start(7);
  ASSERT_NE(Start(3), 0u);
  EXPECT_EQ(V(older).state, Code(GroupVoiceState::HaltRequested));
  EXPECT_EQ(V(younger).state, Code(GroupVoiceState::Starting));

  DestroyVoiceGroup(group_);
  group_ = CreateVoiceGroup(context_);
  // Were 0 taken as it stands, either no voice or any number could start; here the first is
  // admitted and the weaker second refused.
  Target().instanceLimit = 0;
  const uint32_t only = Start(3);
  EXPECT_EQ(Start(2), 0u);
  EXPECT_EQ(V(only).state, Code(GroupVoiceState::Starting));
  EXPECT_EQ(G().active.count, 1u);
}

TEST_F(VoiceGroupTest, OnlyLiveActiveVoicesOfTheSameNameCountAndUnnamedSoundsCountNothing) {
  const uint32_t halted = Start(2);
  RequestGroupVoiceHalt(halted);
  const uint32_t playing = Start(4);
  V(playing).state = Code(GroupVoiceState::Playing);
  const uint32_t stopping = Start(6);
  V(stopping).state = Code(GroupVoiceState::StopRequested);
  const uint32_t finished = Start(1);
  V(finished).state = Code(GroupVoiceState::Finished);
  // Begins with the same letters as "step", so a comparison of the prefix alone would count this
  // voice, and its level 0 would make it the weakest.
  const uint32_t otherName = GuestText("stepping");
  Target().name = otherName;
  Start(0);
  // The same text at a new address, so the voices started earlier match only if names are compared
  // by content.
  Target().name = GuestText("step");
  Target().startDelay = 5.0f;
  Start(0);
  Target().startDelay = 0.0f;

  uint32_t weakest = 0;
  // Only the playing and stopping voices count. The halted one is already giving way, the finished
  // one is over, and the delayed one is on the pending list.
  EXPECT_EQ(CountOf(&weakest), 2u);
  EXPECT_EQ(weakest, playing);
  G().stealMode = kStealModeSynchronous;
  // In synchronous mode a voice asked to halt still counts, and at level 2 it becomes the weakest.
  // The finished voice at level 1 stays out in both modes.
  EXPECT_EQ(CountOf(&weakest), 3u);
  EXPECT_EQ(weakest, halted);
  Target().name = otherName;
  EXPECT_EQ(CountOf(&weakest), 1u);

  for (uint32_t unnamed : {0u, GuestText("<unnamed>")}) {
    Target().name = unnamed;
    EXPECT_EQ(CountOf(&weakest), kCountUnwritten) << unnamed;
    EXPECT_EQ(weakest, 0u) << unnamed;
    // An unnamed sound is not limited: the answer is 1, the start may go ahead.
    EXPECT_EQ(EnforceInstanceLimit(group_, target_), 1u) << unnamed;
  }
}

TEST_F(VoiceGroupTest, ASynchronousStealTakesTheVictimOffTheListAndWaitsUntilItIsDisposed) {
  G().stealMode = kStealModeSynchronous;
  Target().instanceLimit = 2;
  const uint32_t strong = Start(5);
  Start(3);
  const int32_t before = HeapUsed();
  // Calls the limit check directly, so no new voice hides the memory the victim gives back. The
  // target still has level 3 from the last start, which ties with the victim and so may steal it.
  EXPECT_EQ(EnforceInstanceLimit(group_, target_), 1u);
  EXPECT_EQ(Active(), std::vector<uint32_t>({strong}));
  EXPECT_EQ(G().active.count, 1u);
  EXPECT_LT(HeapUsed(), before);
  ExpectCountersMatchVoices();
}

TEST_F(VoiceGroupTest, AWaitLogsOnlyOnceASecondHasPassed) {
  const uint32_t voice = Start(3);
  VoiceWaitLog log = StartVoiceWaitLog();
  EXPECT_FALSE(LogVoiceWaitIfDue(log, voice));
  const auto due = std::chrono::steady_clock::now() - std::chrono::milliseconds(1);
  // A due time 1 ms in the past makes the next call log without the test having to sleep for a
  // second.
  log.nextLine = due;
  EXPECT_TRUE(LogVoiceWaitIfDue(log, voice));
  // The next line is set one second after the old due time, not after the moment of logging, so
  // late calls do not make the schedule drift.
  EXPECT_EQ(log.nextLine, due + std::chrono::seconds(1));
  EXPECT_FALSE(LogVoiceWaitIfDue(log, voice));
}

}  // namespace
}  // namespace korvend::soundengine::test
