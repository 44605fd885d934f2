// A halt and wait over a voice group against the engine's running update
// worker: the halted voices' streamed sounds end only in the worker's
// passes, so the wait ends only if it leaves the voice context's brackets
// between tries and the worker runs. Runs under ThreadSanitizer
// (scripts/test-tsan).

#include "soundengine/groups/group_stops.h"
#include "tests/soundengine/group_walk_fixture.h"

namespace korvend::soundengine::test {
namespace {

using State = GroupVoiceState;

class GroupHaltThreadTest : public GroupWalkTest {
 protected:
  GroupHaltThreadTest() : GroupWalkTest(true) {}
};

TEST_F(GroupHaltThreadTest, AHaltAndWaitEndsOnceTheUpdateWorkerHasEndedTheSounds) {
  ASSERT_NE(GuestRecord<EngineUpdateWorker>(worker_)->updateThread, 0u);
  // The worker's passes read the child list: the voices are made while it
  // is kept out.
  EnterGroupBrackets(group_);
  const uint32_t halted = Active(State::Playing, kSoundPastStart, 4);
  const uint32_t starting = Active(State::Starting, kSoundStarted, 4);
  const uint32_t other = Active(State::Playing, kSoundPastStart, 5);
  Pending(4);
  const std::vector<uint32_t> sounds = {V(starting).sound, V(halted).sound};
  LeaveGroupBrackets(group_);

  HaltVoicesByIdAndWait(group_, 4);

  EnterGroupBrackets(group_);
  EXPECT_EQ(ActiveVoices(), std::vector<uint32_t>{other});
  EXPECT_TRUE(PendingVoices().empty());
  EXPECT_EQ(gWalk.deletedSounds, sounds);
  EXPECT_EQ(GuestRecord<EngineUpdateWorker>(worker_)->children.count, 1u);
  EXPECT_EQ(Counters(), (std::vector<int32_t>{0, 1, 0, 0}));
  LeaveGroupBrackets(group_);
}

}  // namespace
}  // namespace korvend::soundengine::test
