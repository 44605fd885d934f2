// Voice pools, the voice bank and the engine voice pool: lending order,
// stealing, request purges, failures that leave nothing behind, handles and
// pool picks, refused pool indexes, and the engine side's requests.

#include "soundengine/groups/callback_records.h"
#include "soundengine/sample/sample_sound.h"
#include "soundengine/voices/voice_request.h"
#include "soundengine/voices/voices_constants.h"
#include "tests/soundengine/voice/voices_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvend::soundengine::test {

// The steal notices a test callback was given.
inline std::vector<StealNotice> gNotices;
// Copies the record itself and not its address, so a test can still read the fields after the
// steal has returned.
inline uint32_t RecordStealNotice(uint32_t notice, uint32_t /*context*/) {
  gNotices.push_back(*GuestRecord<StealNotice>(notice));
  return 0;
}
// The suite set-up below loads this table; RecordStealNotice is in it because the steal test puts
// its guest address into a callback record.
inline constexpr GuestFunctionDef kPoolTestFunctions[] = {
    GUEST_FUNCTION(RenderTestSource), GUEST_FUNCTION(CountedAllocate), GUEST_FUNCTION(CountedFree),
    GUEST_FUNCTION(RecordStealNotice)};

namespace {

// Adds helpers that bring a pool into a wanted state by hand: voices owned at a given level, steal
// requests, and queued requests of any kind and state. It has its own suite set-up because it
// loads a different function table.
class VoicePoolTest : public VoicesTest {
 protected:
  static void SetUpTestSuite() { LoadTitleWithRecorder(kPoolTestFunctions); }
  void SetUp() override {
    VoicesTest::SetUp();
    gNotices.clear();
  }
  // Goes by the place in the pool's array, which is not the order in which voices are lent.
  uint32_t VoiceAt(uint32_t i) const { return GuestRecord<be_u32>(Pool().voices)[i]; }
  // A sound of `kind` owning the voice at `level`.
  void Own(uint32_t voice, uint32_t kind, int32_t level) {
    const uint32_t sound = Scratch(sizeof(SampleSound));
    *GuestRecord<be_u32>(sound + kOwnerSoundKindOffset) = kind;
    SampleSound& s = *GuestRecord<SampleSound>(sound);
    s.status = kSoundStarted;
    // The link runs both ways, sound to voice here and voice to sound below, and a steal has to
    // undo both.
    s.voice = voice;
    s.sourceFormat = kLastReaderFormat + 1;  // no reader
    PV(voice).ownerSound = sound;
    PV(voice).level = level;
  }
  uint32_t StealRequest(uint32_t kind, int32_t level) {
    const uint32_t request = Scratch(32);
    *GuestRecord<be_i32>(request + kStealRequestLevelOffset) = level;
    *GuestRecord<be_u32>(request + kStealRequestKindOffset) = kind;
    return request;
  }
  uint32_t Request(uint32_t kind, uint32_t handle, uint32_t base = 0, uint32_t state = 0) {
    const uint32_t request = AllocTaggedBlock(sizeof(VoiceRequest), heap_, 2, 0, 4);
    VoiceRequest& r = *GuestRecord<VoiceRequest>(request);
    r.kind = kind;
    r.handle = handle;
    r.baseId = base;
    r.state = state;
    PushListBack(pool_ + static_cast<uint32_t>(offsetof(VoicePool, requests)), request);
    // The cursor is kept at the head of the list, as it is after the bank queues a request itself,
    // so that the engine side's pass begins with the oldest request.
    Pool().requestCursor = uint32_t{Pool().requests.head};
    return request;
  }
};

// The free list gives out the last voice of the array first, so eight voices come as 7, 6, 5 and
// so on. A released voice joins the back, which is why `a` returns only after 4 to 0 are gone.
TEST_F(VoicePoolTest, VoicesAreLentInReverseCreationOrderAndReleasedOnesLast) {
  MakeVoices();
  const uint32_t a = Lend(), b = Lend(), c = Lend();
  EXPECT_EQ(a, VoiceAt(7));
  EXPECT_EQ(b, VoiceAt(6));
  EXPECT_EQ(c, VoiceAt(5));
  ReleasePoolVoice(pool_, a);
  // Releasing gives up the sample buffer, so an address read earlier must not be used after it.
  EXPECT_EQ(S(a).bufferAddress0, 0u);
  for (uint32_t i = 5; i-- > 0;) EXPECT_EQ(Lend(), VoiceAt(i));
  EXPECT_EQ(Lend(), a);
  // With all eight out, lending answers 0; it does not steal by itself.
  EXPECT_EQ(Lend(), 0u);
  EXPECT_EQ(Pool().usedList.count, 8u);
  // The voice table names every voice's records.
  const VoiceTableEntry& entry = GuestRecord<VoiceTableEntry>(Pool().voiceTable)[3];
  EXPECT_EQ(entry.stateRecord, PV(VoiceAt(3)).element.stateRecord);
  EXPECT_EQ(entry.paramRecord, PV(VoiceAt(3)).element.paramRecord);
}

// Levels in used-list order against a request of level 5 and kind 0.
TEST_F(VoicePoolTest, AStealTakesTheLastLowerLevelElseTheFirstEqualOne) {
  // Bit i of otherKindMask gives voice i kind 1, which a request of kind 0 may not take whatever
  // its level.
  struct Case {
    std::vector<int32_t> levels;
    uint32_t otherKindMask;
    int chosen;  // -1: none
  };
  // In {5, 3, 3, 7} two voices lie below 5 and the later one, index 2, is taken. {5, 6} has none
  // below, so the equal one at index 0 goes. In the last case mask 4 rules out index 2, which
  // leaves index 0 as the last lower one.
  const Case cases[] = {
      {{5, 3, 3, 7}, 0, 2}, {{5, 6}, 0, 0}, {{6, 7}, 0, -1}, {{1, 2}, 3, -1}, {{3, 5, 3}, 4, 0},
  };
  for (const Case& c : cases) {
    MakeVoices();
    std::vector<uint32_t> lent;
    for (size_t i = 0; i < c.levels.size(); ++i) {
      lent.push_back(Lend());
      Own(lent.back(), (c.otherKindMask >> i) & 1u, c.levels[i]);
    }
    const uint32_t got = StealPoolVoice(pool_, StealRequest(0, 5), 1, kPcmMode, 0x77);
    EXPECT_EQ(got, c.chosen < 0 ? 0u : lent[c.chosen]) << c.levels.size() << " " << c.chosen;
    // The stolen voice moves to the end of the used list like a newly lent one. The list holds
    // addresses of the node inside the voice, hence the offset.
    if (got != 0u) {
      EXPECT_EQ(Pool().usedList.tail, got + offsetof(PoolVoice, node));
    }
    // Each case needs fresh pools. The two addresses are zeroed so that the test framework's own
    // TearDown after the last case does not find pools that are already gone.
    TearDown();
    bank_ = 0;
    enginePool_ = 0;
  }
}

TEST_F(VoicePoolTest, AStealAnnouncesItselfResetsTheVoiceAndAsksTheEngineSideToReset) {
  MakeVoices();
  EXPECT_EQ(Pool().callbackRecord, GetNullCallbackRecord());
  EXPECT_EQ(GetNullCallbackRecord(), 0x84B40244u);
  EXPECT_EQ(InvokeCallbackRecord(GetNullCallbackRecord(), 5), 0u);  // calls nothing
  const uint32_t record = Scratch(sizeof(CallbackRecord));
  *GuestRecord<CallbackRecord>(record) = CallbackRecord{GuestAddressOf<&RecordStealNotice>(), 0};
  Pool().callbackRecord = record;
  const uint32_t voice = Lend();
  Own(voice, 0, 1);
  const uint32_t sound = PV(voice).ownerSound;
  SetPoolVoiceBankWord(voice, 0xB0);
  // Set by hand so that the steal has something to keep, the state, and something to clear, the
  // front slot length.
  S(voice).state = kEngineVoiceRunning;
  S(voice).frontLength[2] = 9;
  ASSERT_EQ(StealPoolVoice(pool_, StealRequest(0, 5), 1, kPcmMode, 0x77), voice);
  ASSERT_EQ(gNotices.size(), 1u);
  EXPECT_EQ(gNotices[0].one, 1u);
  EXPECT_EQ(gNotices[0].noticeWord, 0x77u);
  // This is the bank word from before the steal, so the callback can tell whom the voice was taken
  // from.
  EXPECT_EQ(gNotices[0].previousBankWord, 0xB0u);
  // The sound let go of the voice and waits for its halt to complete.
  EXPECT_EQ(GuestRecord<SampleSound>(sound)->voice, 0u);
  EXPECT_EQ(GuestRecord<SampleSound>(sound)->stopFlag, 1);
  EXPECT_EQ(S(voice).state, kEngineVoiceRunning);  // kept for the engine side
  EXPECT_EQ(S(voice).frontLength[2], 0u);
  // The state still reads Running, so this bit is what tells the engine side to take the old
  // playback down.
  EXPECT_NE(S(voice).command & kVoiceCommandReset, 0u);
  EXPECT_EQ(PV(voice).ownerSound, 0u);
  // A stolen voice is handed over with its buffers in place, ready for the new owner, whereas a
  // release gives them up.
  EXPECT_NE(S(voice).bufferAddress1, 0u);
}

// The pending request sits between two finished ones, so removal is tried at both ends of the
// list. The cursor pointed at the first of the removed ones and has to move on to the survivor; on
// an empty list it is 0.
TEST_F(VoicePoolTest, PurgingLeavesThePendingRequestsUnderTheCursor) {
  MakeVoices();
  PurgeFinishedRequests(pool_);
  EXPECT_EQ(Pool().requestCursor, 0u);
  Request(0, 1, 0, kVoiceRequestFinished);
  const uint32_t pending = Request(0, 2);
  Request(0, 3, 0, kVoiceRequestFinished);
  PurgeFinishedRequests(pool_);
  EXPECT_EQ(Pool().requests.count, 1u);
  EXPECT_EQ(Pool().requests.head, pending);
  EXPECT_EQ(Pool().requestCursor, pending);
}

TEST_F(VoicePoolTest, AFailingBufferLeavesTheVoiceFreeAndAFailingPoolLeavesNothing) {
  MakeVoices();
  const uint32_t voice = GuestRecord<be_u32>(Pool().voices)[7];
  Pool().allocator = counting_;
  // The first buffer has been made by the time the second is refused, so the failing call must
  // also undo that first one.
  Counting().refuseAt = 2;  // buffer 1
  EXPECT_EQ(AcquirePoolVoice(pool_, 1, kPcmMode), 0u);
  EXPECT_EQ(Pool().freeList.count, 8u);
  // The voice is at the head again, not at the back like a released one, so the next lend would
  // still offer it first.
  EXPECT_EQ(Pool().freeList.head, voice + offsetof(PoolVoice, node));
  EXPECT_EQ(S(voice).bufferAddress0, 0u);
  Pool().allocator = heap_;

  // The voice table is the pool's third allocation.
  const int32_t used = HeapUsed();
  // refuseAt names an allocation by its number, so the count has to restart at zero before each
  // creation.
  Counting().requests = 0;
  Counting().refuseAt = 3;
  EXPECT_EQ(CreateVoicePool(counting_, 4, kOwnerWord, 0), 0u);
  // Unchanged heap use shows that the pool and its second allocation, both made before the
  // refusal, were given back.
  EXPECT_EQ(HeapUsed(), used);
  Counting().requests = 0;
  Counting().refuseAt = 1;  // the pool itself
  EXPECT_EQ(CreateVoicePool(counting_, 4, kOwnerWord, 0), 0u);
  EXPECT_EQ(HeapUsed(), used);
}

using VoiceBankTest = VoicePoolTest;

TEST_F(VoiceBankTest, RequestsGoToThePoolWithTheMostFreeVoices) {
  const uint32_t capacities = Scratch(12);
  const uint32_t counts[] = {2, 5, 5};
  for (uint32_t i = 0; i < 3; ++i) GuestRecord<be_u32>(capacities)[i] = counts[i];
  bank_ = CreateVoiceBank(heap_, kOwnerWord, capacities, 3);
  ASSERT_NE(bank_, 0u);
  EXPECT_EQ(Bank().totalCapacity, 12u);
  // Pools 1 and 2 tie at five free voices, and the lower index wins.
  EXPECT_EQ(PickBankPoolWithMostFree(bank_), 1u);
  // A handle is the serial plus the pool index, and the serial rises by 256 each time: 256 + 1,
  // then 512 + 1. Queueing takes no voice, so pool 1 stays the pick.
  EXPECT_EQ(QueueSourceCreateRequest(bank_, 0), 256u + 1u);
  EXPECT_EQ(QueueSourceCreateRequest(bank_, 0), 512u + 1u);
  // Adding 256 here wraps to 0. The serial restarts at 256 instead, since a handle of 0 from pool
  // 0 would look like a failed request.
  Bank().serial = 0xFFFFFF00u;
  EXPECT_EQ(QueueSourceCreateRequest(bank_, 0), 0xFFFFFF01u);
  EXPECT_EQ(Bank().serial, 256u);
  // The low byte of the handle selects the pool, so 0x1202 goes to pool 2. Queueing does not check
  // that such a source exists.
  ASSERT_EQ(QueueSourceRetireRequest(bank_, 0x1202), 1u);
  const VoicePool& pool2 = *GuestRecord<VoicePool>(GuestRecord<be_u32>(Bank().pools)[2]);
  ASSERT_EQ(pool2.requests.count, 1u);
  const VoiceRequest& retire = *GuestRecord<VoiceRequest>(pool2.requests.head);
  EXPECT_EQ(retire.kind, kVoiceRequestRetire);
  EXPECT_EQ(retire.handle, 0x1202u);
  EXPECT_EQ(pool2.requestCursor, uint32_t{pool2.requests.head});

  // Pools 1 and 2 lend out their five voices and pool 0 its two, so all are tied at none free and
  // the first index is picked.
  for (uint32_t i = 0; i < 5; ++i) {
    AcquireBankVoice(bank_, 1, 1, kPcmMode);
    AcquireBankVoice(bank_, 2, 1, kPcmMode);
  }
  for (uint32_t i = 0; i < 2; ++i) AcquireBankVoice(bank_, 0, 1, kPcmMode);
  EXPECT_EQ(PickBankPoolWithMostFree(bank_), 0u);  // 0, 0, 0
}

TEST_F(VoiceBankTest, PoolIndexesOutsideTheBankAreRefused) {
  const uint32_t capacities = Scratch(12);
  for (uint32_t i = 0; i < 3; ++i) GuestRecord<be_u32>(capacities)[i] = 2;
  bank_ = CreateVoiceBank(heap_, kOwnerWord, capacities, 3);
  const uint32_t voice = AcquireBankVoice(bank_, 0, 1, kPcmMode);
  ASSERT_NE(voice, 0u);
  gSeenReports.clear();
  EXPECT_EQ(AcquireBankVoice(bank_, 3, 1, kPcmMode), 0u);
  EXPECT_EQ(StealBankVoice(bank_, 3, StealRequest(0, 5), 1, kPcmMode, 0), 0u);
  EXPECT_EQ(GetBankPoolFreeCount(bank_, 3), 0u);
  EXPECT_EQ(GetBankPoolVoiceTable(bank_, 3), 0u);
  EXPECT_EQ(GetBankPoolRequestCursor(bank_, 3), 0u);
  // The low byte of 0x103 is 3, one past the last pool, so the bad index arrives through a handle
  // this time.
  EXPECT_EQ(QueueSourceRetireRequest(bank_, 0x103), 0u);
  // A release finds the pool through the voice's own index. With 3 it is refused and the voice
  // stays lent, so pool 0 still counts one free; once the index is put back, the same call works.
  PV(voice).poolIndex = 3;
  ReleaseBankVoice(bank_, voice);
  EXPECT_EQ(GetBankPoolFreeCount(bank_, 0), 1u);
  // One report for each refused call: the acquire, the steal, the three getters, the retire
  // request and the release.
  EXPECT_EQ(gSeenReports.size(), 7u);
  PV(voice).poolIndex = 0;
  ReleaseBankVoice(bank_, voice);
  EXPECT_EQ(GetBankPoolFreeCount(bank_, 0), 2u);
}

// The pick answers 0 both for pool 0 and for a bank with none, so its result alone does not prove
// that a pool exists. Queueing must notice this and return 0, and purging must cope with nothing
// to walk.
TEST_F(VoiceBankTest, ABankWithoutPoolsPicksPoolZeroAndQueuesNothing) {
  bank_ = CreateVoiceBank(heap_, kOwnerWord, Scratch(4), 0);
  ASSERT_NE(bank_, 0u);
  EXPECT_EQ(PickBankPoolWithMostFree(bank_), 0u);
  EXPECT_EQ(QueueSourceCreateRequest(bank_, 0), 0u);
  PurgeBankRequests(bank_);
}

using EngineVoicePoolTest = VoicePoolTest;

TEST_F(EngineVoicePoolTest, RequestsMakeAndRetireSourcesOnce) {
  MakeVoices();
  EXPECT_EQ(CalcEngineVoicePoolHeapSize(enginePool_), 48u + 160u * kPoolVoices);
  const uint32_t derived = Request(kVoiceRequestDerive, 0x700, 0x800);
  const uint32_t done = Request(kVoiceRequestCreate, 0x900, 0, kVoiceRequestFinished);
  // Even an odd kind must end up finished, because a purge removes finished requests only and
  // would keep this one in the queue.
  const uint32_t odd = Request(7, 0xA00);
  Pass();
  EXPECT_NE(FindPoolSource(enginePool_, 0x700), 0u);  // made plainly: no base 0x800
  EXPECT_EQ(FindPoolSource(enginePool_, 0x900), 0u);  // finished already: not applied again
  EXPECT_EQ(GuestRecord<VoiceRequest>(derived)->state, kVoiceRequestFinished);
  EXPECT_EQ(GuestRecord<VoiceRequest>(done)->state, kVoiceRequestFinished);
  EXPECT_EQ(GuestRecord<VoiceRequest>(odd)->state, kVoiceRequestFinished);
  // The engine side's pass only marks requests as finished; taking them off the list is left to
  // the bank's purge.
  PurgeBankRequests(bank_);
  EXPECT_EQ(Pool().requests.count, 0u);

  Request(kVoiceRequestRetire, 0xB00);  // no such source: reported
  gSeenReports.clear();
  Pass();
  ASSERT_EQ(gSeenReports.size(), 1u);
  EXPECT_EQ(gSeenReports[0].text, Text(kTextPoolSourceMissing));
  EXPECT_EQ(gSeenReports[0].value1, 0xB00u);
}

TEST_F(EngineVoicePoolTest, ARetiredSourceStaysWhileAVoiceIsAttached) {
  MakeVoices();
  const uint32_t handle = QueueSourceCreateRequest(bank_, 0);
  Pass();
  const uint32_t voice = Lend();
  SetVoiceParamWord408(voice, handle);
  FillFrontSlot(voice, 32);
  RequestVoiceStart(voice);
  Pass();
  QueueSourceRetireRequest(bank_, handle);
  // Two passes are enough for a retired source to finish its voices, so after four the source can
  // only still be there because of the attached voice.
  for (uint32_t k = 0; k < 4; ++k) Pass();
  EXPECT_EQ(S(voice).state, kEngineVoiceRunning);
  EXPECT_NE(FindPoolSource(enginePool_, handle), 0u);
  // Without the loop, a halt would fade out and keep the playback for now. Both commands are taken
  // in the same pass, and looping makes the halt tear it down at once.
  SetVoiceLoopMode(voice, 1);
  RequestVoiceHalt(voice);  // looping: torn down, detached
  Pass();
  EXPECT_EQ(S(voice).state, kEngineVoiceStopped);
  // A further pass lets the pool drop the source now that no voice is attached to it.
  Pass();
  EXPECT_EQ(FindPoolSource(enginePool_, handle), 0u);
}

}  // namespace
}  // namespace korvend::soundengine::test
