// Sound contexts: creation with their members and registration, failed
// creation without leaks, the table-set table's order and refusals, the
// destroy of a null context and the per-frame update of every context.

#include "soundengine/groups/engine_clock.h"
#include "soundengine/groups/voice_group.h"
#include "soundengine/objects/instance_wait_log.h"
#include "soundengine/objects/sound_context_texts.h"
#include "tests/soundengine/sound_context_fixture.h"
#include "tests/support/log_recorder.h"

#include <string>

namespace korvend::soundengine::test {
namespace {

// Takes sound contexts on a real engine, its update threads held, through creation, registration,
// table sets, the per-frame update and destruction. Calls leave their outcome in the shared
// result_ word, and the engine's reports gather in gSeenReports, so most tests check the two
// together. Contexts made with NewContext are noted in contexts_, which TearDown walks before it
// releases engine_; a test that ends a context or swaps the engine itself has to keep both members
// in step. The set values below are compared as numbers and never read through by the tests.
constexpr uint32_t kSetA = 0x1000;
constexpr uint32_t kSetB = 0x2000;
constexpr uint32_t kSetC = 0x3000;

TEST_F(SoundContextTest, CreationRegistersTheContextWithItsMembers) {
  const uint32_t first = NewContext();
  const uint32_t second = NewContext();
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_EQ(Result(), 0);
  // A new context goes in at the registry's head, so the one made last is listed first.
  EXPECT_EQ(Registered(), (std::vector<uint32_t>{second, first}));
  const SoundContext& c = ContextAt(first);
  EXPECT_EQ(c.table, kSoundContextInterface.address());
  EXPECT_EQ(c.allocator, heap_);
  EXPECT_EQ(c.engine, engine_);
  EXPECT_EQ(c.name, name_);
  EXPECT_EQ(c.voiceContext, Core());
  EXPECT_EQ(GuestRecord<VoiceGroup>(c.voiceGroup)->owner, first);
  EXPECT_NE(c.clock, 0u);
  EXPECT_EQ(c.tableCapacity, kGameTableSetCapacity);
  EXPECT_EQ(c.tableCount, 0u);
  ASSERT_NE(c.tables, 0u);
  for (uint32_t i = 0; i < kGameTableSetCapacity; ++i) EXPECT_EQ(GuestRecord<be_u32>(c.tables)[i], 0u);
  // The default instance is the context's one listed instance.
  ASSERT_NE(c.defaultInstance, 0u);
  EXPECT_EQ(c.instances.count, 1u);
  // The list links point at the link field inside an instance, not at its start, hence the added
  // offset; Registered() subtracts the like offset to get back to a context.
  EXPECT_EQ(c.instances.head, c.defaultInstance + offsetof(SoundInstance, contextLink));
  EXPECT_EQ(GuestRecord<SoundInstance>(c.defaultInstance)->context, first);
  EXPECT_EQ(IsContextActive(first, result_), 0u);
  EXPECT_EQ(Passed(), 0u);
}

TEST_F(SoundContextTest, DestroyUnregistersAndGivesEveryBlockBack) {
  // Taken after SetUp made the engine, so the difference at the end is the context's own blocks.
  const int32_t before = HeapUsed();
  const uint32_t context = NewContext();
  ASSERT_NE(context, 0u);
  Destroy(context);
  EXPECT_EQ(Result(), 0);
  EXPECT_TRUE(Registered().empty());
  EXPECT_EQ(HeapUsed(), before);
  EXPECT_EQ(Passed(), 0u);
}

TEST_F(SoundContextTest, DestroyOfANullContextOnlyReportsTheNullNode) {
  const uint32_t context = NewContext();
  // The null is reported, yet the result word stays 0 and the live context keeps its place in the
  // registry.
  DestroySoundContext(0, result_);
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(Passed(), 1u);
  EXPECT_EQ(Registered(), std::vector<uint32_t>{context});
}

// Every allocation of the creation refused in turn: no context, nothing
// registered, nothing kept, and the refusal reported.
TEST_F(SoundContextTest, FailedCreationAnswersNullAndKeepsNothing) {
  const int32_t before = HeapUsed();
  uint32_t refusals = 0;
  // Round n refuses the n-th allocation request. The loop has no bound of its own: it ends with
  // the first creation that needs fewer requests than n, and that context is left to TearDown.
  for (uint32_t refuse = 1;; ++refuse) {
    SCOPED_TRACE(refuse);
    Counting().requests = 0;
    Counting().refuseAt = refuse;
    gSeenReports.clear();
    *gEngineReportState = EngineReportState{};
    // The assignment above replaces the whole report state, the hook with it, so the recorder is
    // set again before a creation that may report.
    gEngineReportState->hook = GuestAddressOf<&RecordEngineReport>();
    const uint32_t context = NewContext(kGameTableSetCapacity, counting_);
    if (context != 0u) break;
    ++refusals;
    EXPECT_TRUE(Registered().empty());
    EXPECT_EQ(HeapUsed(), before);
    EXPECT_GE(Passed(), 1u);
    // With the very first request refused there is nothing to undo, so the error and the single
    // report are exact. Later refusals may bring further reports, which is why the check above
    // asks for at least one.
    if (refuse == 1u) {
      EXPECT_EQ(Result(), kEngineErrorMemory);
      EXPECT_EQ(Passed(), 1u);
    }
  }
  // The context, its voice group, instance, row slots, table array and clock.
  EXPECT_GE(refusals, 5u);
}

TEST_F(SoundContextTest, TableSetsAreHeldNewestFirst) {
  const uint32_t context = NewContext();
  for (uint32_t set : {kSetA, kSetB, kSetC}) {
    CallVirtual<void>(context, kSoundContextSlotAddTableSet, set, result_);
    EXPECT_EQ(Result(), 0);
  }
  EXPECT_EQ(Tables(context), (std::vector<uint32_t>{kSetC, kSetB, kSetA}));
  // Taking out the middle set closes the gap: C, B, A becomes C, A, and the third slot, now past
  // the count, must read 0 rather than a stale A.
  CallVirtual<void>(context, kSoundContextSlotRemoveTableSet, kSetB, result_);
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(Tables(context), (std::vector<uint32_t>{kSetC, kSetA}));
  EXPECT_EQ(GuestRecord<be_u32>(ContextAt(context).tables)[2], 0u);
  RemoveAllTableSets(context, result_);
  EXPECT_EQ(Result(), 0);
  EXPECT_TRUE(Tables(context).empty());
  EXPECT_EQ(GuestRecord<be_u32>(ContextAt(context).tables)[0], 0u);
  EXPECT_EQ(Passed(), 0u);
}

TEST_F(SoundContextTest, RefusalsAnswerMinusOneWithOneReport) {
  const uint32_t context = NewContext();
  AddTableSet(context, kSetA, result_);
  AddTableSet(context, kSetB, result_);
  // One refused call with the text it must report and the number expected in the report's value1.
  // The calls are lambdas without captures, so they fit a plain function pointer.
  struct Case {
    const char* what;
    void (*call)(uint32_t context, uint32_t resultOut);
    const GuestGlobalBase& text;
    uint32_t value;
  };
  const Case cases[] = {
      {"twice", [](uint32_t c, uint32_t r) { AddTableSet(c, kSetA, r); }, kTextContextSetAlreadyAdded, 0},
      {"absent", [](uint32_t c, uint32_t r) { RemoveTableSet(c, kSetC, r); }, kTextContextSetNotAdded, 0},
      {"index", [](uint32_t c, uint32_t r) { EXPECT_EQ(GetTable(c, 2, r), 0u); }, kTextContextTableIndex, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Emptied per case, so the comparison below proves exactly one report for this call.
    gSeenReports.clear();
    k.call(context, result_);
    EXPECT_EQ(Result(), kEngineErrorState);
    // Asserted rather than expected, because the next line reads the first report.
    ASSERT_EQ(ReportTexts(), std::vector<std::string>{Text(k.text)});
    EXPECT_EQ(gSeenReports[0].value1, k.value);
    // With two sets held, index 2 is one past the last valid index; after this and the other
    // refusals the table still holds B, A.
    EXPECT_EQ(Tables(context), (std::vector<uint32_t>{kSetB, kSetA}));
  }
}

TEST_F(SoundContextTest, TheSeventeenthSetIsRefusedAsTableFull) {
  const uint32_t context = NewContext();
  for (uint32_t i = 0; i < kGameTableSetCapacity; ++i) AddTableSet(context, kSetA + 16 * i, result_);
  EXPECT_EQ(Passed(), 0u);
  // This value differs from those already added, so the refusal comes from the full table and not
  // from the check for a set added twice.
  AddTableSet(context, kSetC + 1, result_);
  EXPECT_EQ(Result(), kEngineErrorState);
  ASSERT_EQ(ReportTexts(), std::vector<std::string>{Text(kTextContextTableFull)});
  EXPECT_EQ(gSeenReports[0].value1, kGameTableSetCapacity);
  EXPECT_EQ(GetTableCount(context, result_), kGameTableSetCapacity);
  // The newest set sits at index 0: the last one the loop added, at i = capacity - 1. The refused
  // set has not displaced it.
  EXPECT_EQ(GetTable(context, 0, result_), kSetA + 16 * (kGameTableSetCapacity - 1));
}

// Each context's clock takes the engine's first cursor position, once per
// update, and the update goes through the context's slot.
TEST_F(SoundContextTest, UpdateOfAllContextsFeedsEveryContextsClock) {
  const uint32_t first = NewContext();
  const uint32_t second = NewContext();
  const uint32_t planes = Scratch(4 * 6);
  // Six planes of 256 four-byte samples, just enough for the 256 frames rendered next.
  for (uint32_t j = 0; j < 6; ++j) GuestRecord<be_u32>(planes)[j] = Scratch(4 * 256);
  CallVirtual<void>(engine_, kEngineSlotRender, 6, 256, planes, result_);
  *GuestRecord<be_i32>(result_) = 5;
  // The result word holds 5 beforehand, so the 0 below must have been written by the update.
  UpdateAllSoundContexts(result_);
  EXPECT_EQ(Result(), 0);
  for (uint32_t context : {first, second}) {
    const EngineClock& clock = *GuestRecord<EngineClock>(ContextAt(context).clock);
    // The one render moved the engine's cursor from 0 to 256, and both clocks show that position
    // after a single update.
    EXPECT_EQ(GetClockNow(ContextAt(context).clock), 256);
    EXPECT_EQ(clock.updatesLow, 1u);
  }
  EXPECT_EQ(QueryPlaybackRegistry(first, result_), 0u);
  EXPECT_EQ(Passed(), 0u);
}

// The engine goes while its context still exists, as when the game shuts
// down mid-stage: the release takes the context out of the registry, so the
// next engine's update reaches its own context only.
TEST_F(SoundContextTest, TheEngineReleaseUnregistersTheContextsMadeOnIt) {
  const uint32_t other = NewEngine();
  ASSERT_NE(other, 0u);
  // Made directly because NewContext uses engine_, which is still the engine about to go; it is
  // noted by hand so that TearDown destroys it.
  const uint32_t kept = CreateSoundContext(heap_, other, name_, kGameTableSetCapacity, result_);
  ASSERT_NE(kept, 0u);
  contexts_.push_back(kept);
  const uint32_t orphan = NewContext();
  ASSERT_NE(orphan, 0u);
  // The engine's release deals with this context, so TearDown must not destroy it as well.
  std::erase(contexts_, orphan);
  CallVirtual<void>(engine_, kEngineSlotRelease, result_);
  // From here NewContext and TearDown work on the surviving engine.
  engine_ = other;
  EXPECT_EQ(Result(), 0);
  ASSERT_EQ(Registered(), std::vector<uint32_t>{kept});
  const uint32_t next = NewContext();
  EXPECT_EQ(Registered(), (std::vector<uint32_t>{next, kept}));
  UpdateAllSoundContexts(result_);
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(Passed(), 0u);
}

// A wait's line names the instance's id and state, once per second of
// waiting: a second line only when the next second is due.
TEST_F(SoundContextTest, AWaitLogsTheInstancesIdOncePerSecond) {
  const uint32_t context = NewContext();
  const uint32_t instance = ContextAt(context).defaultInstance;
  SoundInstance& i = *GuestRecord<SoundInstance>(instance);
  i.state = kInstanceSummaryPlaying;
  korvend::test::LogRecorder recorder;
  InstanceWaitLog log = StartInstanceWaitLog();
  EXPECT_FALSE(LogInstanceWaitIfDue(log, instance));
  // Moving the due time back one second makes the line due without a real wait. The call that logs
  // moves it on again, so the third call answers false.
  log.nextLine -= std::chrono::seconds(1);
  EXPECT_TRUE(LogInstanceWaitIfDue(log, instance));
  EXPECT_FALSE(LogInstanceWaitIfDue(log, instance));
  const std::vector<korvend::test::LogLine> lines = recorder.LinesAt(spdlog::level::warn);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].category, "sound");
  // The space after the id keeps id 1 from matching a line about id 12.
  EXPECT_NE(lines[0].text.find("sound instance " + std::to_string(uint32_t{i.instanceId}) + " "), std::string::npos);
  EXPECT_NE(lines[0].text.find("state 2"), std::string::npos);
  // The state was set by hand with nothing playing behind it. It goes back to idle before TearDown
  // destroys the context, since a destroy waits for playing instances.
  i.state = kInstanceSummaryIdle;
}

}  // namespace
}  // namespace korvend::soundengine::test
