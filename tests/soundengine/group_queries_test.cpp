// Queries over a voice group's lists: the order of the first and the n-th
// matching voice, the states that count as active, sounding voices, the
// empty group's defaults, the saturating conversion of the sound float and
// the largest bank-word ratio, each walk inside the outer bracket.

#include "soundengine/groups/group_queries.h"
#include "soundengine/voices/pool_voice.h"
#include "soundengine/voices/voice_element.h"
#include "tests/soundengine/group_walk_fixture.h"

#include <limits>

namespace korvend::soundengine::test {
namespace {

using State = GroupVoiceState;

// Runs the read-only queries of a voice group against voices made by hand. The helpers fake what a
// query reaches through a voice: its sound, the pool voice with its state record, and the reader.
// Voices are added one after another, and that order matters, because some queries search from the
// newest voice and others count from the oldest. Results arrive as return values or in two guest
// words, which start out as a sentinel so that an untouched word can be recognised.
class GroupQueriesTest : public GroupWalkTest {
 protected:
  void TearDown() override {
    // The fakes' pool voices and readers are no engine's: let go of them.
    for (uint32_t voice : ActiveVoices()) {
      // Done before the base TearDown, while the active list can still be walked. The pool voices
      // are plain scratch memory, so the sounds must no longer point at them or look started when
      // the group is taken down.
      SampleSound& s = SoundOf(voice);
      s.voice = 0;
      s.status = kSoundIdle;
    }
    GroupWalkTest::TearDown();
  }
  uint32_t Playing(uint32_t first, uint32_t second = kWalkContextIds[1]) {
    return Active(State::Playing, kSoundPastStart, first, second);
  }
  // The sound's pool voice shows words 80 and 100 of its state record.
  void GiveStateWords(uint32_t voice, uint32_t word80, uint32_t word100) {
    // The words are reached in steps, from the sound to its pool voice, that voice's element and
    // the state record. Here `position` is word 80 and `loopPosition` is word 100.
    const uint32_t state = Scratch(sizeof(VoiceStateRecord));
    GuestRecord<VoiceStateRecord>(state)->position = word80;
    GuestRecord<VoiceStateRecord>(state)->loopPosition = word100;
    const uint32_t pool = Scratch(sizeof(PoolVoice));
    GuestRecord<PoolVoice>(pool)->element.stateRecord = state;
    SoundOf(voice).voice = pool;
  }
  // The sound's reader answers `value`.
  void GiveReader(uint32_t voice, float value) {
    // The table is indexed by slot, so it is sized up to kReaderSlotDelete although only two
    // entries are filled.
    const uint32_t table = Scratch(4 * (kReaderSlotDelete + 1));
    GuestRecord<be_u32>(table)[kReaderSlotDestroy] = GuestAddressOf<&WalkReaderDestroy>();
    GuestRecord<be_u32>(table)[kReaderSlotBufferedTime] = GuestAddressOf<&WalkReaderTime>();
    const uint32_t reader = Scratch(sizeof(SampleReader));
    *GuestRecord<be_u32>(reader) = table;
    *GuestRecord<be_f32>(reader + kWalkReaderValueAt) = value;
    SoundOf(voice).reader = reader;
  }
  // Out words filled with a sentinel.
  uint32_t Outs() {
    const uint32_t outs = Scratch(8);
    GuestRecord<be_u32>(outs)[0] = 0xEEEEu;
    GuestRecord<be_u32>(outs)[1] = 0xEEEEu;
    return outs;
  }
  static std::vector<uint32_t> Words(uint32_t outs) {
    return {GuestRecord<be_u32>(outs)[0], GuestRecord<be_u32>(outs)[1]};
  }
};

TEST_F(GroupQueriesTest, TheNthVoiceCountsFromTheOldestAndTheFirstIsTheNewest) {
  const uint32_t a = Playing(1);
  Playing(2);
  const uint32_t b = Playing(1);
  const uint32_t c = Playing(1);
  // Drops whatever making the voices recorded, so that the list below holds the six queries alone.
  gWalk.brackets.clear();
  EXPECT_EQ(GetNthMatchingVoice(group_, 1, -1, -1, 0), a);
  // The voice with first id 2 lies between a and b but does not use up an index; only matches are
  // counted.
  EXPECT_EQ(GetNthMatchingVoice(group_, 1, -1, -1, 1), b);
  EXPECT_EQ(GetNthMatchingVoice(group_, 1, -1, -1, 2), c);
  EXPECT_EQ(GetNthMatchingVoice(group_, 1, -1, -1, 3), 0u);
  EXPECT_EQ(FindFirstMatchingVoice(group_, 1, -1, -1), c);
  EXPECT_EQ(FindFirstMatchingVoice(group_, 3, -1, -1), 0u);
  // One pair for each call, including the two that find nothing: an early exit must still leave
  // the bracket.
  EXPECT_EQ(gWalk.brackets, (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2}));

  GiveReader(b, 0.75f);
  // Index 1 is b, the voice with the reader. Index 3 is past the last match and gives 0.
  EXPECT_EQ(GetNthVoiceSoundValue(group_, 1, 1), 0.75f);
  EXPECT_EQ(GetNthVoiceSoundValue(group_, 1, 3), 0.0f);
}

TEST_F(GroupQueriesTest, AContextVoiceIsActiveFromStartingToHaltRequestedOrWhileDelayed) {
  struct Case {
    State state;
    bool pending;
    uint32_t active;
  };
  const Case cases[] = {
      {State::Idle, false, 0},          {State::Starting, false, 1}, {State::Playing, false, 1},
      {State::StopRequested, false, 1}, {State::HaltRequested, false, 1}, {State::Finished, false, 0},
      {State::SoundFault, false, 0},    {State::Delayed, true, 1},   {State::DelayedSoundCreated, true, 1},
      {State::Idle, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << Code(c.state) << (c.pending ? " pending" : " active"));
    // Being in the pending list is not enough to count as active: the last case is pending but
    // Idle and must give 0.
    const uint32_t voice = c.pending ? Pending(kWalkContextIds[0], kWalkContextIds[1], 7) : ContextVoice(7, c.state);
    SetState(voice, c.state);
    ContextVoice(8);  // another sound object's voice never answers
    EXPECT_EQ(IsContextVoiceActive(group_, target_, 7), c.active);
    // Each case needs a group without the voices of the case before. The closing SetUp also leaves
    // a complete fixture for the TearDown that the framework runs at the end.
    TearDown();
    SetUp();
  }
}

TEST_F(GroupQueriesTest, OnlyVoicesWhoseSoundReportsAStatusAreSounding) {
  for (int32_t status : {kSoundIdle, kSoundStarted, kSoundPastStart, kSoundDone}) {
    Active(State::Playing, status, 1);
  }
  // It starts with a status that would count, so a total of 3 shows that a voice without a sound
  // is skipped.
  const uint32_t soundless = Playing(1);
  // The worker's child list has to let go of the sound before the voice forgets it, as the address
  // is lost afterwards.
  RemoveEngineUpdateChild(worker_, V(soundless).sound);
  V(soundless).sound = 0;
  EXPECT_EQ(CountSoundingVoices(group_), 3u);
  // Taken out by hand because the fixture's TearDown goes through the sound of every active voice,
  // and this one has none.
  UnlinkListNode(group_ + kVoiceGroupActiveList, soundless + kGroupVoiceNodeOffset);
  DestroyGroupVoice(soundless);
}

TEST_F(GroupQueriesTest, AnEmptyGroupGivesTheDefaults) {
  const uint32_t outs = Outs();
  EXPECT_EQ(IsContextVoiceActive(group_, target_, 7), 0u);
  EXPECT_EQ(CountSoundingVoices(group_), 0u);
  EXPECT_EQ(GetNthVoiceSoundValue(group_, -1, 0), 0.0f);
  EXPECT_EQ(GetFirstVoiceWord80(group_, -1, -1, outs), 0u);
  // Only one out word is passed, so the second must keep its sentinel.
  EXPECT_EQ(Words(outs), (std::vector<uint32_t>{0, 0xEEEE}));
  // The words are not refilled between these calls. The second goes from the sentinel to 1, then
  // 0, then 1 again, so each call is seen to write its own default.
  GetFirstVoiceWord100AndValue(group_, -1, -1, outs, outs + 4);
  EXPECT_EQ(Words(outs), (std::vector<uint32_t>{0, 1}));
  EXPECT_EQ(GetFirstVoiceWord80AndValue(group_, -1, -1, outs, outs + 4), 0u);
  EXPECT_EQ(Words(outs), (std::vector<uint32_t>{0, 0}));
  FindLargestVoiceRatio(group_, -1, -1, outs, outs + 4);
  EXPECT_EQ(Words(outs), (std::vector<uint32_t>{0, 1}));
}

TEST_F(GroupQueriesTest, TheFirstVoicesWordsComeWithItsSoundFloatSaturatedToItsLowWord) {
  const uint32_t older = Playing(1, 2);
  GiveStateWords(older, 0x80, 0x100);
  const uint32_t voice = Playing(1, 2);
  GiveStateWords(voice, 0x81, 0x101);
  Playing(1, 3);  // newer, but of another second id
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The float is cut toward zero to a 64-bit integer and the low word is kept. So -2.9 gives -2,
  // or 0xFFFFFFFE, and 5e9 gives 5000000000 - 4294967296 = 705032704. Beyond the range it
  // saturates: the largest value has a low word of all ones, the smallest a low word of 0.
  const std::pair<float, uint32_t> cases[] = {
      {2.9f, 2u}, {-2.9f, 0xFFFFFFFEu}, {5e9f, 705032704u}, {1e20f, 0xFFFFFFFFu}, {-1e20f, 0u}, {nan, 0u},
  };
  const uint32_t outs = Outs();
  for (const auto& [value, low] : cases) {
    SCOPED_TRACE(value);
    SoundOf(voice).setupFloat = value;
    GetFirstVoiceWord100AndValue(group_, 1, 2, outs, outs + 4);
    EXPECT_EQ(Words(outs), (std::vector<uint32_t>{0x101, low}));
    EXPECT_EQ(GetFirstVoiceWord80AndValue(group_, 1, 2, outs, outs + 4), 1u);
    EXPECT_EQ(Words(outs), (std::vector<uint32_t>{0x81, low}));
  }
  // With -1 any first id matches, but the newest voice still fails on its second id, so the answer
  // stays 0x81.
  EXPECT_EQ(GetFirstVoiceWord80(group_, -1, 2, outs), 1u);
  EXPECT_EQ(Words(outs)[0], 0x81u);
}

TEST_F(GroupQueriesTest, TheLargestRatioWinsOldestFirstAndANanRatioNever) {
  // Oldest first: bank word p, sound float q.
  const auto add = [&](uint32_t first, uint32_t p, float q) {
    const uint32_t voice = Playing(first, 2);
    V(voice).bank = Bank(p);
    SoundOf(voice).setupFloat = q;
  };
  add(1, 0, 0.0f);  // 0/0: NaN
  add(1, 6, 3.0f);
  add(1, 8, 2.0f);
  add(1, 12, 3.0f);    // equal ratio: the older voice stays
  add(9, 100, 1.0f);   // another first id
  const uint32_t outs = Outs();
  // The ratios are NaN, 2, 4 and 4. NaN loses every comparison, and the second 4 is not greater
  // than the first, so 8 and 2 stay. The 100 is excluded by its first id.
  FindLargestVoiceRatio(group_, 1, 2, outs, outs + 4);
  EXPECT_EQ(Words(outs), (std::vector<uint32_t>{8, 2}));

  // Dividing by zero gives infinity, which beats the 4. The second infinity is not greater than
  // the first, so 5 is kept over 7.
  add(1, 5, 0.0f);  // infinite
  add(1, 7, 0.0f);  // infinite too, but newer
  FindLargestVoiceRatio(group_, 1, -1, outs, outs + 4);
  EXPECT_EQ(Words(outs), (std::vector<uint32_t>{5, 0}));

  FindLargestVoiceRatio(group_, 9, -1, outs, outs + 4);
  EXPECT_EQ(Words(outs), (std::vector<uint32_t>{100, 1}));
}

TEST_F(GroupQueriesTest, NoRatioAboveTheNeutralValueKeepsTheDefaults) {
  const uint32_t voice = Playing(1);
  V(voice).bank = Bank(0);
  // The ratio is 0 / 5 = 0, which does not exceed the starting value. Had the voice been taken,
  // the words would read 0 and 5.
  SoundOf(voice).setupFloat = 5.0f;
  const uint32_t outs = Outs();
  FindLargestVoiceRatio(group_, 1, -1, outs, outs + 4);
  EXPECT_EQ(Words(outs), (std::vector<uint32_t>{0, 1}));
}

}  // namespace
}  // namespace korvend::soundengine::test
