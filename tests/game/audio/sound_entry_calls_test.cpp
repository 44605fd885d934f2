// The recorders of the sound calls the player's loops use, over a sound
// player that was never set up (so no voice is handed out): starts answer
// the entry a test set (by cue, else the default), and the rate and pan of
// an entry are kept with the rate clamped to 1000.

#include "game/audio/counted_sounds.h"
#include "game/audio/sound_calls.h"
#include "tests/game/audio/audio_fixture.h"

#include <gtest/gtest.h>

namespace korvend::audio {
namespace {

class SoundEntryCalls : public AudioFixture {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
};

TEST_F(SoundEntryCalls, StartsAnswerTheirCuesEntryAndPlainStartsAreMarked) {
  ClearCountedSounds();
  EXPECT_EQ(PlaySoundPlain(7), 0u) << "nothing plays";
  SetCountedSoundAnswer(0x10);
  SetCountedSoundAnswerFor(9, 0x20);
  EXPECT_EQ(PlaySoundPlain(9), 0x20u);
  EXPECT_EQ(PlaySoundCounted(8, 0.5f), 0x10u);
  ASSERT_EQ(CountedSoundCalls().size(), 3u);
  EXPECT_EQ(CountedSoundCalls()[1], (CountedSoundCall{true, 9, 1.0f, true}));
  EXPECT_EQ(CountedSoundCalls()[2], (CountedSoundCall{true, 8, 0.5f, false}));
  ClearCountedSounds();
  EXPECT_EQ(PlaySoundPlain(9), 0u) << "the answers are cleared too";
}

TEST_F(SoundEntryCalls, TheRateIsClampedTo1000AndNoVoiceAnswersZero) {
  ClearSoundEntryCalls();
  EXPECT_EQ(SetObjectSoundParameter(5, 200), 0u);
  EXPECT_EQ(SetObjectSoundParameter(5, 1001), 0u);
  EXPECT_EQ(SetObjectSoundPan(5, 0.5f, -1.0f), 0u);
  const std::vector<SoundEntryCall>& calls = GetSoundEntryCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].rate, 200);
  EXPECT_EQ(calls[1].rate, 1000);
  EXPECT_TRUE(calls[2].pan);
  EXPECT_EQ(calls[2].entry, 5u);
  EXPECT_EQ(calls[2].x, 0.5f);
  EXPECT_EQ(calls[2].z, -1.0f);
}

}  // namespace
}  // namespace korvend::audio
