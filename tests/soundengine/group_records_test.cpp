// The callback records, the engine clock and timed events, and the sound
// manager's state counters, ids, data record span and bank registration.

#include "soundengine/groups/callback_records.h"
#include "soundengine/groups/engine_clock.h"
#include "soundengine/groups/group_records_constants.h"
#include "soundengine/groups/group_voice.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/objects/instance_state.h"
#include "soundengine/objects/sound_instance.h"
#include "soundengine/sounds/data_record_span.h"
#include "soundengine/tree/bank_registration.h"
#include "tests/soundengine/mix_fixture.h"

#include <vector>

namespace korvend::soundengine::test {
namespace {

// One flat log for both recorders. Each call appends two words, so a single call leaves a pair in
// the order the recorder pushes them. It is global, and SetUp clears it to keep calls from one
// test out of the next.
std::vector<uint32_t> gCalls;

// Returning the sum lets a caller see that both words arrived in one result: argument 2 with
// context 40 gives 42, while the log shows which was which.
uint32_t RecordingCallback(uint32_t argument, uint32_t context) {
  gCalls.push_back(argument);
  gCalls.push_back(context);
  return argument + context;
}

uint32_t RecordingDelete(uint32_t object, uint32_t flags) {
  gCalls.push_back(object);
  gCalls.push_back(flags);
  return object;
}

// The recorders are reached through guest addresses taken with GuestAddressOf, so they are listed
// here for the suite's loader beside the render and allocator functions.
constexpr GuestFunctionDef kRecordTestFunctions[] = {GUEST_FUNCTION(RenderTestSource), GUEST_FUNCTION(CountedAllocate),
                                                     GUEST_FUNCTION(CountedFree), GUEST_FUNCTION(RecordingCallback),
                                                     GUEST_FUNCTION(RecordingDelete)};

class GroupRecordsTest : public MixTest {
 protected:
  static void SetUpTestSuite() { LoadTitleWithRecorder(kRecordTestFunctions); }
  void SetUp() override {
    MixTest::SetUp();
    gCalls.clear();
  }
  static TimedEvent& Event(uint32_t event) { return *GuestRecord<TimedEvent>(event); }
  static EngineClock& Clock(uint32_t clock) { return *GuestRecord<EngineClock>(clock); }
  uint32_t Record(uint32_t function, uint32_t context) {
    const uint32_t record = Scratch(sizeof(CallbackRecord));
    *GuestRecord<CallbackRecord>(record) = CallbackRecord{function, context};
    return record;
  }
  // Zeroing matters: the counter tests start from four empty counters, no stop request and summary
  // 0.
  uint32_t Manager() {
    const uint32_t manager = Scratch(sizeof(SoundInstance));
    std::memset(GuestRecord<uint8_t>(manager), 0, sizeof(SoundInstance));
    return manager;
  }
};

TEST_F(GroupRecordsTest, TheStaticRecordsAreBuiltOnceAtTheirPinnedAddresses) {
  const uint32_t random = GetRandomSource();
  EXPECT_EQ(random, 0x84B40238u);
  EXPECT_EQ(GetNullCallbackRecord(), 0x84B40244u);
  // The guard word lies 8 bytes past the random record and 4 bytes before the null record. Its low
  // bit marks the random record as built, which is what keeps a second call from building it
  // again.
  EXPECT_EQ(*GuestRecord<be_u32>(0x84B40240u) & 1u, 1u) << "guard set";
  const CallbackRecord& r = *GuestRecord<CallbackRecord>(random);
  EXPECT_EQ(r.function, GuestAddressOf<&RandomSourceGenerator>());
  EXPECT_EQ(r.context, 0x7FFFu);
  // A second call builds nothing (and so registers no second exit function):
  // a record changed since stays as it is.
  GuestRecord<CallbackRecord>(random)->context = 5u;
  EXPECT_EQ(GetRandomSource(), random);
  EXPECT_EQ(r.context, 5u);
  // The title is loaded once for the whole suite, so the changed context is put back. The draw
  // test needs 0x7FFF here as its largest value.
  GuestRecord<CallbackRecord>(random)->context = 0x7FFFu;
}

TEST_F(GroupRecordsTest, InvokingCallsTheFunctionWithTheContextOrNothingWithoutOne) {
  EXPECT_EQ(InvokeCallbackRecord(GetNullCallbackRecord(), 7u), 0u);
  EXPECT_TRUE(gCalls.empty());
  EXPECT_EQ(InvokeCallbackRecord(Record(GuestAddressOf<&RecordingCallback>(), 40u), 2u), 42u);
  EXPECT_EQ(gCalls, (std::vector<uint32_t>{2u, 40u}));
}

TEST_F(GroupRecordsTest, TheRandomSourceDrawsWithinItsLargestValue) {
  const uint32_t random = GetRandomSource();
  // Each bound starts at the opposite end of the range, so the first draw replaces both unless it
  // is itself an extreme value.
  int32_t low = 0x7FFF, high = 0;
  for (int k = 0; k < 20000; ++k) {
    const int32_t v = static_cast<int32_t>(InvokeCallbackRecord(random, 0u));
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 0x7FFF);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  // For evenly spread draws, 20000 tries miss a given band of 100 values out of 32768 with a
  // chance of about e to the minus 61, so these bounds do not make the test flaky.
  EXPECT_LT(low, 100);
  EXPECT_GT(high, 0x7FFF - 100) << "the whole range is drawn";
}

TEST_F(GroupRecordsTest, TheClockKeepsTheTimeAndA64BitUpdateCount) {
  const uint32_t clock = CreateEngineClock(heap_);
  ASSERT_NE(clock, 0u);
  EXPECT_EQ(GetClockNow(clock), 0);
  AdvanceEngineClock(clock, -5);
  EXPECT_EQ(GetClockNow(clock), -5);
  EXPECT_EQ(Clock(clock).updatesLow, 1u);
  // Puts the low word one step before overflow, so the next advance must carry: 0xFFFFFFFF plus 1
  // leaves low 0 and high 1.
  Clock(clock).updatesLow = 0xFFFFFFFFu;
  // This time does not fit in 32 bits, so reading it back shows that both halves of the time are
  // kept.
  AdvanceEngineClock(clock, int64_t{1} << 40);
  EXPECT_EQ(GetClockNow(clock), int64_t{1} << 40);
  EXPECT_EQ(Clock(clock).updatesLow, 0u);
  EXPECT_EQ(Clock(clock).updatesHigh, 1u);
  const int32_t used = HeapUsed();
  // Flag 1 asks the delete slot to free the block as well, which the drop in heap use confirms.
  CallVirtual<uint32_t>(clock, kEngineClockSlotDelete, 1u);
  EXPECT_LT(HeapUsed(), used);
}

TEST_F(GroupRecordsTest, AnEventCountsDownFromItsSecondAdvanceModuloTwoToThe32) {
  const uint32_t event = CreateTimedEvent(heap_, 2u);
  ASSERT_NE(event, 0u);
  EXPECT_EQ(Event(event).kind, 2u);
  EXPECT_EQ(AddEventCountdown(event, 500), 500);
  EXPECT_EQ(AdvanceEventCountdown(event, 1000), 500) << "the first advance only records the time";
  // 600 units have passed since the recorded 1000, so 500 falls to -100; the countdown does not
  // stop at zero.
  EXPECT_EQ(AdvanceEventCountdown(event, 1600), -100);
  // Only the low words enter: from 0x1'FFFFFFF0 to 0x2'00000010 is 32.
  const uint32_t wrap = CreateTimedEvent(heap_, 1u);
  AddEventCountdown(wrap, 40);
  AdvanceEventCountdown(wrap, int64_t{0x1FFFFFFF0});
  // 40 less the 32 elapsed leaves 8, even though the low word went from 0xFFFFFFF0 down to 0x10.
  EXPECT_EQ(AdvanceEventCountdown(wrap, int64_t{0x200000010}), 8);
  EXPECT_EQ(AdvanceEventCountdown(wrap, int64_t{0x700000010}), 8) << "high words differ, low words equal";
  const int32_t used = HeapUsed();
  CallVirtual<void>(event, kTimedEventSlotDispose);
  CallVirtual<void>(wrap, kTimedEventSlotDispose);
  EXPECT_LT(HeapUsed(), used);
}

TEST_F(GroupRecordsTest, CreationWithoutMemoryIsReportedAndGivesZero) {
  Counting().refuseAt = 1u;
  EXPECT_EQ(CreateEngineClock(counting_), 0u);
  // The request count is not reset between the two creations, so the event's allocation is request
  // number 2.
  Counting().refuseAt = 2u;
  EXPECT_EQ(CreateTimedEvent(counting_, 1u), 0u);
  EXPECT_EQ(ReportTexts().size(), 2u);
}

TEST_F(GroupRecordsTest, DestroyObjectIfPresentCallsSlotOneWithFlagOne) {
  DestroyObjectIfPresent(0u);
  EXPECT_TRUE(gCalls.empty());
  const uint32_t table = Scratch(8);
  // Slot 0 is left alone; the object is nothing but a pointer to this two-slot table, which is all
  // the call needs.
  GuestRecord<be_u32>(table)[1] = GuestAddressOf<&RecordingDelete>();
  const uint32_t object = Scratch(4);
  *GuestRecord<be_u32>(object) = table;
  DestroyObjectIfPresent(object);
  EXPECT_EQ(gCalls, (std::vector<uint32_t>{object, 1u}));
}

// Counters in the order +1952 (1), +1956 (2-4), +1960 (8), +1964 (6-7).
TEST_F(GroupRecordsTest, StateMovesKeepTheCountersAndTheSummary) {
  // One transition with the totals expected after it. The rows share a manager, so each builds on
  // the counters and summary left by the row before, and reordering them changes the results.
  struct Move {
    uint32_t from, to;
    int32_t counts[4];
    uint32_t summary;
  };
  // The summary follows the counters by rank: a fault gives 4 even while another voice sounds,
  // then sounding gives 2, then starting gives 1. When the last counted voice leaves without a
  // stop request, it becomes 3. Delayed voices alone do not change it.
  const Move moves[] = {
      {0, 6, {0, 0, 0, 1}, 0},  // delayed: summary unchanged; it enters 7 unreported
      {0, 1, {1, 0, 0, 1}, 1},
      {1, 2, {0, 1, 0, 1}, 2},
      {7, 3, {0, 2, 0, 0}, 2},  // leaving 7 drops the delayed counter
      {2, 8, {0, 1, 1, 0}, 4},
      {8, 5, {0, 1, 0, 0}, 2},
      {3, 0, {0, 0, 0, 0}, 3},  // ended by itself
      {5, 5, {0, 0, 0, 0}, 3},
      {0, 9, {0, 0, 0, 0}, 3},  // outside 1..8: no counter
  };
  const uint32_t manager = Manager();
  SoundInstance& m = *GuestRecord<SoundInstance>(manager);
  for (const Move& move : moves) {
    MoveItemBetweenStateCounts(manager, move.from, move.to);
    // Same order as the counts in the table: starting, sounding, fault, delayed.
    const int32_t counts[4] = {m.countStarting, m.countSounding, m.countFault, m.countDelayed};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(counts[k], move.counts[k]) << move.from << "->" << move.to << " counter " << k;
    EXPECT_EQ(m.state, move.summary) << move.from << "->" << move.to;
  }
}

TEST_F(GroupRecordsTest, TheLastVoiceOfAStoppedManagerEndsItIdle) {
  const uint32_t manager = Manager();
  SoundInstance& m = *GuestRecord<SoundInstance>(manager);
  MoveItemBetweenStateCounts(manager, 0, 2);
  // With the stop flag set, emptying the counters gives the idle summary instead of the 3 seen for
  // a voice that ended by itself, and the flag is used up.
  m.stopRequested = 1u;
  MoveItemBetweenStateCounts(manager, 2, 0);
  EXPECT_EQ(m.state, kInstanceSummaryIdle);
  EXPECT_EQ(m.stopRequested, 0u);
  m.state = kInstanceSummaryFault;
  MoveItemBetweenStateCounts(manager, 0, 0);
  EXPECT_EQ(m.state, kInstanceSummaryFault) << "a fault summary stays once its counter is 0";
}

TEST_F(GroupRecordsTest, TheManagerDataRecordAndBankWordsAreReadWhereTheyLie) {
  const uint32_t manager = Manager();
  SoundInstance& m = *GuestRecord<SoundInstance>(manager);
  m.voiceGroup = 11u;
  m.instanceId = 12u;
  m.bindingSerial = 13u;
  EXPECT_EQ(GetInstanceRegistry(manager), 11u);
  EXPECT_EQ(GetInstanceId(manager), 12u);
  EXPECT_EQ(GetInstanceBindingSerial(manager), 13u);

  const uint32_t record = Scratch(72);
  // Word 16 is byte 64, which holds the size; the data itself starts right after it at byte 68.
  GuestRecord<be_u32>(record)[16] = 0x1234u;
  const uint32_t outs = Scratch(8);
  // A non-zero value beforehand shows that the second output is really written with 0 and not just
  // left alone.
  GuestRecord<be_u32>(outs)[1] = 99u;
  EXPECT_EQ(GetDataRecordSpan(record, outs, outs + 4), 0x1234u);
  EXPECT_EQ(GuestRecord<be_u32>(outs)[0], record + 68);
  EXPECT_EQ(GuestRecord<be_u32>(outs)[1], 0u);
}

TEST_F(GroupRecordsTest, AVoiceRegistersWithTheFirstBankEntryOfItsIds) {
  // Three entries of 32 bytes: node at +4, next node at +8, ids at +24/+28.
  const uint32_t bank = Scratch(1920);
  const uint32_t entries = Scratch(3 * 32);
  std::memset(GuestRecord<uint8_t>(entries), 0, 3 * 32);
  // The first entry shares just one id with the voice, and the last two are identical, so the walk
  // must compare both ids and stop at its first hit.
  const uint32_t ids[3][2] = {{1, 9}, {1, 2}, {1, 2}};
  for (uint32_t k = 0; k < 3; ++k) {
    be_u32* e = GuestRecord<be_u32>(entries + 32 * k);
    // Links point at the node inside the next entry, 4 bytes past its start, and 0 ends the list.
    e[2] = k < 2 ? entries + 32 * (k + 1) + 4 : 0u;
    e[6] = ids[k][0];
    e[7] = ids[k][1];
  }
  // The list head is the word at byte 1916 of the bank, and it too points at a node rather than at
  // an entry.
  GuestRecord<be_u32>(bank)[1916 / 4] = entries + 4;
  const uint32_t voice = Scratch(sizeof(GroupVoice));
  GroupVoice& v = *GuestRecord<GroupVoice>(voice);
  v.firstId = 1u;
  v.secondId = 2u;
  BindUseEntry(bank, voice);
  // Registration stores the voice in word 4 of the entry, byte 16. It was zeroed above, so 0 means
  // no voice is registered.
  EXPECT_EQ(GuestRecord<be_u32>(entries + 32)[4], voice);
  EXPECT_EQ(GuestRecord<be_u32>(entries)[4], 0u);
  EXPECT_EQ(GuestRecord<be_u32>(entries + 64)[4], 0u) << "only the first match";
  v.secondId = 3u;
  BindUseEntry(bank, voice);  // no entry: nothing changes
  EXPECT_EQ(GuestRecord<be_u32>(entries + 64)[4], 0u);
}

}  // namespace
}  // namespace korvend::soundengine::test
