// The instance's live byte: passed to the voices its instance id started
// (their sounds, or the delayed copies of those not yet started) before the
// pending block keeps it.

#include "soundengine/objects/param_block.h"
#include "tests/soundengine/group_walk_fixture.h"

namespace korvend::soundengine::test {
namespace {

using State = GroupVoiceState;

class LiveByteTest : public GroupWalkTest {};

TEST_F(LiveByteTest, TheLiveByteReachesTheInstancesVoicesBeforeThePendingBlock) {
  Manager().voiceGroup = group_;
  const uint32_t own = Active(State::Playing, kSoundPastStart, kWalkContextIds[0], 3, 1);
  const uint32_t other = Active(State::Playing, kSoundPastStart, kWalkContextIds[0] + 1, 3, 1);
  const uint32_t pending = Pending(kWalkContextIds[0], 5, 2);
  const uint32_t result = Scratch(4);
  *GuestRecord<be_i32>(result) = 9;

  SetLiveByte(manager_, 0x101u, GuestPtr<be_i32>(result));
  EXPECT_EQ(*GuestRecord<be_i32>(result), 0);
  EXPECT_EQ(SoundOf(own).loopWord, 1) << "any binding and start of the instance id";
  EXPECT_EQ(SoundOf(other).loopWord, 0);
  EXPECT_EQ(GuestRecord<CurveTarget>(V(pending).delayedCopy)->loop, 1u);
  EXPECT_EQ(Manager().pending.loop, 1u) << "the low byte";
  EXPECT_EQ(GetLiveByte(manager_, GuestPtr<be_i32>(result)), 1u);
  EXPECT_EQ(Manager().committed.loop, 0u) << "the committed copy waits for a commit";
}

}  // namespace
}  // namespace korvend::soundengine::test
