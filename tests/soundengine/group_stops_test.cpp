// Stops, halts and broadcasts over a voice group's lists: which voices the
// id, key, context and data record rules select, pending voices destroyed
// at once with their counters, the outer bracket around every walk and the
// inner one only around state requests and parameter pushes, and the halt
// waits that leave both brackets between tries.

#include "soundengine/groups/group_stops.h"
#include "soundengine/groups/group_voice_update.h"
#include "tests/soundengine/group_walk_fixture.h"

#include <functional>
#include <string>

namespace korvend::soundengine::test {
namespace {

using State = GroupVoiceState;

class GroupStopsTest : public GroupWalkTest {
 protected:
  // Keeps the order of the given voices, not that of the group's list, so expectations can be
  // written in creation order.
  std::vector<uint32_t> States(const std::vector<uint32_t>& voices) const {
    std::vector<uint32_t> states;
    for (uint32_t voice : voices) states.push_back(V(voice).state);
    return states;
  }
  // The counters that the voices on both lists call for.
  std::vector<int32_t> CountersOfListedVoices() const {
    // Indexes are starting, sounding, fault and delayed, the order Counters() is compared in.
    // Recounting from the lists catches a voice that changed state or left a list without its
    // counter following.
    std::vector<int32_t> counters(4, 0);
    std::vector<uint32_t> voices = ActiveVoices();
    for (uint32_t voice : PendingVoices()) voices.push_back(voice);
    for (uint32_t voice : voices) {
      switch (static_cast<State>(uint32_t{V(voice).state})) {
        case State::Starting: ++counters[0]; break;
        // A voice asked to stop or halt still counts as sounding until its sound has really ended.
        case State::Playing:
        case State::StopRequested:
        case State::HaltRequested: ++counters[1]; break;
        case State::SoundFault: ++counters[2]; break;
        case State::Delayed:
        case State::DelayedSoundCreated: ++counters[3]; break;
        // The remaining states, such as Idle and Finished, belong to no counter.
        default: break;
      }
    }
    return counters;
  }
  // The voice's table, but slots 1 and 2 only record their calls.
  void RecordSlotCalls(uint32_t voice) {
    // The voice gets its own copy of eight slots, so replacing two of them leaves the table used
    // by other voices untouched.
    const uint32_t table = Scratch(4 * 8);
    std::memcpy(GuestRecord<uint8_t>(table), GuestRecord<uint8_t>(V(voice).table), 4 * 8);
    GuestRecord<be_u32>(table)[kGroupVoiceSlotPushParams] = GuestAddressOf<&WalkPushParams>();
    GuestRecord<be_u32>(table)[kGroupVoiceSlotStoreDelayed] = GuestAddressOf<&WalkStoreDelayed>();
    V(voice).table = table;
  }
};

TEST_F(GroupStopsTest, AContextStopOrHaltTakesExactlyTheSoundObjectsVoicesAndDestroysItsPendingOnes) {
  struct Case {
    const char* name;
    void (*walk)(uint32_t, uint32_t, int32_t);
    State requested;
  };
  // Both walks must select the same voices and differ just in the state they request.
  for (const Case& c : {Case{"stop", &StopContextVoices, State::StopRequested},
                        Case{"halt", &HaltContextVoices, State::HaltRequested}}) {
    SCOPED_TRACE(c.name);
    const uint32_t first = ContextVoice(7);
    const uint32_t second = ContextVoice(7, State::Starting);
    const uint32_t otherObject = ContextVoice(8);
    // Same second id and sound object as the matching voices but another first id, so matching on
    // the object alone would wrongly take it.
    const uint32_t oldContext = Active(State::Playing, kSoundPastStart, 0x55, kWalkContextIds[1], 7);
    const uint32_t otherPending = Pending(kWalkContextIds[0], kWalkContextIds[1], 8);
    Pending(kWalkContextIds[0], kWalkContextIds[1], 7);
    // Dropped here so that the log compared below holds the walk's brackets and none from building
    // the voices.
    gWalk.brackets.clear();
    c.walk(group_, target_, 7);
    EXPECT_EQ(States({first, second, otherObject, oldContext}),
              (std::vector<uint32_t>{Code(c.requested), Code(c.requested), Code(State::Playing), Code(State::Playing)}));
    // Stop and halt both set the sound's stop flag; the voice's state is what tells them apart.
    EXPECT_EQ(SoundOf(first).stopFlag, 1);
    EXPECT_EQ(SoundOf(otherObject).stopFlag, 0);
    EXPECT_EQ(PendingVoices(), std::vector<uint32_t>{otherPending});
    EXPECT_EQ(Counters(), CountersOfListedVoices());
    // 1 and 2 enter and leave the outer bracket, 3 and 4 the inner one. Two requested voices give
    // two inner pairs, and the destroyed pending voice adds none.
    EXPECT_EQ(gWalk.brackets, (std::vector<int>{1, 3, 4, 3, 4, 2}));
    // Rebuilds the group so that the next case starts empty. Ending on SetUp leaves a live fixture
    // for the TearDown that the test framework runs itself.
    TearDown();
    SetUp();
  }
}

TEST_F(GroupStopsTest, IdAndKeyWalksRequestOnActiveVoicesAndDestroyMatchingPendingOnes) {
  struct Case {
    const char* name;
    std::function<void(uint32_t)> walk;
    std::vector<uint32_t> activeStates;  // first id 1 key 10, first id 2 key 11
    std::vector<size_t> pendingLeft;     // indexes: 0 first id 1 key 10, 1 first id 2 key 11
  };
  const uint32_t playing = Code(State::Playing), starting = Code(State::Starting);
  const uint32_t stop = Code(State::StopRequested), halt = Code(State::HaltRequested);
  // Id 10 equals the first voice's key but nobody's first id, so that row shows that the two modes
  // compare different fields. Mode 2 is neither of them and must change nothing, even with -1 as
  // the value.
  const Case cases[] = {
      {"stop all", [](uint32_t g) { StopVoicesById(g, -1); }, {stop, stop}, {}},
      {"stop id 2", [](uint32_t g) { StopVoicesById(g, 2); }, {playing, stop}, {0}},
      {"halt id 1", [](uint32_t g) { ProcessChildLists(g, kChildListsByFirstId, 1); }, {halt, starting}, {1}},
      {"halt key -1", [](uint32_t g) { ProcessChildLists(g, kChildListsByKey, -1); }, {halt, halt}, {}},
      {"halt key 11", [](uint32_t g) { ProcessChildLists(g, kChildListsByKey, 11); }, {playing, halt}, {0}},
      {"halt id 10", [](uint32_t g) { ProcessChildLists(g, kChildListsByFirstId, 10); }, {playing, starting}, {0, 1}},
      {"mode 2", [](uint32_t g) { ProcessChildLists(g, 2, -1); }, {playing, starting}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint32_t> active = {Active(State::Playing, kSoundPastStart, 1, 0, 0, 10),
                                          Active(State::Starting, kSoundStarted, 2, 0, 0, 11)};
    const std::vector<uint32_t> pending = {Pending(1, 0, 0, 10), Pending(2, 0, 0, 11)};
    c.walk(group_);
    EXPECT_EQ(States(active), c.activeStates);
    std::vector<uint32_t> left;
    // The pending list runs newest first, so inserting at the front turns the creation order 0, 1
    // into the list order 1, 0.
    for (size_t i : c.pendingLeft) left.insert(left.begin(), pending[i]);
    EXPECT_EQ(PendingVoices(), left);
    // Requests change an active voice's state but leave it on its list; in these walks only
    // pending voices are removed.
    EXPECT_EQ(ActiveVoices().size(), 2u);
    EXPECT_EQ(Counters(), CountersOfListedVoices());
    TearDown();
    SetUp();
  }
}

TEST_F(GroupStopsTest, ADelayedVoiceIsDestroyedAtOnceWithEverythingItHeld) {
  // Measured before the voice exists, so the comparison at the end covers every block that its
  // creation took.
  const int32_t before = HeapUsed();
  const uint32_t voice = Pending(3);
  EXPECT_EQ(Counters(), (std::vector<int32_t>{0, 0, 0, 1}));
  EXPECT_NE(V(voice).delayedCopy, 0u);
  StopVoicesById(group_, 3);
  EXPECT_TRUE(PendingVoices().empty());
  EXPECT_EQ(Group().pending.count, 0u);
  EXPECT_EQ(Counters(), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(HeapUsed(), before) << "voice, copy and events are freed";
  // The log was not cleared first, so building a pending voice takes no bracket, and destroying
  // one needs only the outer one.
  EXPECT_EQ(gWalk.brackets, (std::vector<int>{1, 2}));
}

TEST_F(GroupStopsTest, HaltingAFinishedVoiceDisposesOfItWithoutSleeping) {
  const uint32_t finished = Active(State::Finished, kSoundDone, 5);
  // Read in advance, because the halt disposes of the voice and its sound field can no longer be
  // used afterwards.
  const uint32_t sound = V(finished).sound;
  const uint32_t other = Active(State::Playing, kSoundPastStart, 6);
  // Shares id 5, so the same call must also destroy a pending voice, which has no sound to wait
  // for.
  Pending(5);
  gWalk.brackets.clear();
  HaltVoicesByIdAndWait(group_, 5);
  EXPECT_EQ(ActiveVoices(), std::vector<uint32_t>{other});
  EXPECT_EQ(Group().active.count, 1u);
  EXPECT_TRUE(PendingVoices().empty());
  EXPECT_EQ(gWalk.deletedSounds, std::vector<uint32_t>{sound});
  EXPECT_TRUE(gWalk.heldAtSleep.empty());
  EXPECT_EQ(Counters(), CountersOfListedVoices());
  // Three rounds of the outer bracket, each closed before the next opens and each holding one
  // inner pair. They run back to back, since nothing was left to sleep for.
  EXPECT_EQ(gWalk.brackets, (std::vector<int>{1, 3, 4, 2, 1, 3, 4, 2, 1, 3, 4, 2}));
}

TEST_F(GroupStopsTest, HaltingSoundingVoicesWaitsOutsideTheBracketsUntilEachHasEnded) {
  const uint32_t record = Target().sourceSet;
  const uint32_t older = Active(State::Playing, kSoundPastStart, 1);
  const uint32_t otherRecord = Active(State::Playing, kSoundPastStart, 1);
  // Carries the same first id as the older voice, so its data record is the one thing that can
  // spare it.
  V(otherRecord).dataRecord = Scratch(16);
  const uint32_t newer = Active(State::Starting, kSoundStarted, 2);
  // Taken before the halt, since both voices are gone when it returns. The newer voice comes first
  // because the active list also runs newest first.
  const std::vector<uint32_t> sounds = {V(newer).sound, V(older).sound};
  HaltSoundVoicesAndWait(group_, record);
  EXPECT_EQ(ActiveVoices(), std::vector<uint32_t>{otherRecord});
  EXPECT_EQ(V(otherRecord).state, Code(State::Playing));
  EXPECT_EQ(gWalk.deletedSounds, sounds) << "the first node's voice first";
  EXPECT_FALSE(gWalk.heldAtSleep.empty()) << "the halted sounds end only in the update pass";
  // The log keeps one held count per sleep, so a vector of zeros of the same length means that
  // every sleep happened with both brackets left. The update pass that ends the sounds can then
  // get in.
  EXPECT_EQ(gWalk.heldAtSleep, std::vector<int>(gWalk.heldAtSleep.size(), 0)) << "no bracket is held while sleeping";
  EXPECT_EQ(gWalk.held, 0);
  EXPECT_EQ(Counters(), CountersOfListedVoices());
}

TEST_F(GroupStopsTest, ApplyingASoundPushesToActiveVoicesUnderTheInnerBracketAndRefreshesPendingCopies) {
  const uint32_t active = ContextVoice(7);
  const uint32_t otherObject = ContextVoice(8);
  const uint32_t pending = Pending(kWalkContextIds[0], kWalkContextIds[1], 7);
  // The voice that must not match gets the recorder too, so a wrong push to it would appear in the
  // log.
  for (uint32_t voice : {active, otherObject, pending}) RecordSlotCalls(voice);
  gWalk.brackets.clear();
  ApplySoundToContextVoices(group_, target_, 7);
  // Slot 1 pushes parameters to a live sound, slot 2 refreshes a stored copy. The voice of object
  // 8 is absent.
  EXPECT_EQ(gWalk.voiceSlots, (std::vector<std::pair<uint32_t, uint32_t>>{{active, 1u}, {pending, 2u}}));
  EXPECT_EQ(gWalk.brackets, (std::vector<int>{1, 3, 4, 2}));

  // With only pending voices matching, the inner bracket is never taken.
  gWalk = WalkCalls{};
  // Moves the active voice to another sound object, which leaves the pending one as the single
  // match.
  V(active).thirdId = 9;
  ApplySoundToContextVoices(group_, target_, 7);
  EXPECT_EQ(gWalk.voiceSlots, (std::vector<std::pair<uint32_t, uint32_t>>{{pending, 2u}}));
  EXPECT_EQ(gWalk.brackets, (std::vector<int>{1, 2}));
}

TEST_F(GroupStopsTest, TheSoundModeReachesActiveSoundsAndPendingCopiesOfTheMatchingIds) {
  const uint32_t active = Active(State::Playing, kSoundPastStart, 1, 2, 3);
  const uint32_t otherActive = Active(State::Playing, kSoundPastStart, 1, 2, 4);
  const uint32_t pending = Pending(1, 2, 3);
  const uint32_t otherPending = Pending(1, 5, 3);
  gWalk.brackets.clear();
  // The -1 accepts any third id, so both active voices match, while the pending voice with second
  // id 5 does not.
  SetContextVoicesSoundMode(group_, 1, 2, -1, 1);
  EXPECT_EQ(SoundOf(active).loopWord, 1);
  EXPECT_EQ(SoundOf(otherActive).loopWord, 1);
  EXPECT_EQ(GuestRecord<CurveTarget>(V(pending).delayedCopy)->loop, 1u);
  EXPECT_EQ(GuestRecord<CurveTarget>(V(otherPending).delayedCopy)->loop, 0u);
  // One inner pair for each of the two active sounds; the pending copy is written under the outer
  // bracket alone.
  EXPECT_EQ(gWalk.brackets, (std::vector<int>{1, 3, 4, 3, 4, 2}));

  // Now only the third id counts, and setting mode 0 on one voice shows that the other keeps its
  // 1.
  SetContextVoicesSoundMode(group_, -1, -1, 4, 0);
  EXPECT_EQ(SoundOf(active).loopWord, 1);
  EXPECT_EQ(SoundOf(otherActive).loopWord, 0);
  EXPECT_EQ(PendingVoices().size(), 2u) << "a broadcast destroys nothing";
}

}  // namespace
}  // namespace korvend::soundengine::test
