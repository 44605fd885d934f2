// The parameter push from a sound's playback record into its sample sound's
// pool voice: what lands where, the panned output levels, the name copy and
// the states that mark the parameters changed.

#include "soundengine/groups/curve_target.h"
#include "soundengine/groups/group_voice.h"
#include "soundengine/groups/speaker_ring.h"
#include "soundengine/groups/voice_param_push.h"
#include "soundengine/sample/sample_sound.h"
#include "tests/soundengine/voice/voices_fixture.h"

#include <cstring>
#include <string>

namespace korvend::soundengine::test {
namespace {

// Each test fills the curve target, calls Push() and reads the outcome from the pool voice. The
// push finds that voice through a chain linked in SetUp, from group voice to sample sound to pool
// voice, so all three must be in place first. The records start zeroed, so a field a test does not
// set is pushed as zero.
class VoiceParamPushTest : public VoicesTest {
 protected:
  void SetUp() override {
    VoicesTest::SetUp();
    MakeVoices();
    SpeakerRing& ring = *GuestRecord<SpeakerRing>(kEngineSpeakerRing);
    // The ring lives at a fixed engine address that outlasts a single test, so it is cleared
    // before being filled.
    ring = SpeakerRing{};
    ring.count = 4;
    ring.first = 1;
    const float angles[] = {-120.0f, -30.0f, 30.0f, 120.0f};
    // Angles go in from index 1 to match first = 1, in rising order; index 0 stays zero and is not
    // a speaker.
    for (uint32_t k = 0; k < 4; ++k) ring.angles[k + 1] = angles[k];
    poolVoice_ = Lend();
    ASSERT_NE(poolVoice_, 0u);
    sound_ = Zeroed(sizeof(SampleSound));
    Sound().voice = poolVoice_;
    voice_ = Zeroed(sizeof(GroupVoice));
    Voice().sound = sound_;
    Voice().state = static_cast<uint32_t>(GroupVoiceState::Playing);
    // A known old name lets the tests tell a name that was emptied or replaced from one that was
    // not touched.
    std::strcpy(Voice().name, "old");
    target_ = Zeroed(sizeof(CurveTarget));
  }
  uint32_t Zeroed(uint32_t size) {
    const uint32_t block = Scratch(size);
    std::memset(GuestRecord<uint8_t>(block), 0, size);
    return block;
  }
  uint32_t Text(const std::string& text) {
    // One byte more than the text, for the closing null that the copy below includes.
    const uint32_t block = Zeroed(static_cast<uint32_t>(text.size()) + 1);
    std::memcpy(GuestRecord<char>(block), text.c_str(), text.size() + 1);
    return block;
  }
  SampleSound& Sound() { return *GuestRecord<SampleSound>(sound_); }
  GroupVoice& Voice() { return *GuestRecord<GroupVoice>(voice_); }
  CurveTarget& T() { return *GuestRecord<CurveTarget>(target_); }
  uint32_t Command() { return S(poolVoice_).command; }
  void Push() { PushVoiceParameters(voice_, target_); }

  uint32_t poolVoice_ = 0, sound_ = 0, voice_ = 0, target_ = 0;
};

// The inputs differ from one another, so two parameters that change places on the way are noticed.
TEST_F(VoiceParamPushTest, EveryParameterReachesItsPlaceInThePoolVoice) {
  CurveTarget& t = T();
  t.volume = 0.5f;
  t.pitch = 1.5f;
  t.delay = 2.5f;
  for (uint32_t k = 0; k < 6; ++k) t.envelope[k] = 10.0f + k;
  t.param412 = 0x01020304u;
  for (uint32_t k = 0; k < 64; ++k) t.matrix[k] = 100.0f + k;
  t.values[0] = 7.0f;
  t.values[1] = 8.0f;
  t.filterFirst = 3.0f;
  t.filterSecond = 4.0f;
  // The pool voice keeps a single level, the signed sum -7 + 10 = 3; this is the level that
  // stealing compares.
  t.levelA = -7;
  t.levelB = 10;
  t.name = Text("voice name");
  t.loop = 1u;
  Push();
  EXPECT_EQ(Sound().loopWord, 1);
  const VoiceParamRecord& p = P(poolVoice_);
  EXPECT_EQ(float{p.modeValue}, 0.5f);
  EXPECT_EQ(float{p.rate}, 1.5f);
  EXPECT_EQ(float{p.scalar}, 2.5f);
  for (uint32_t k = 0; k < 6; ++k) EXPECT_EQ(float{p.outputGains[k]}, 10.0f + k) << k;
  EXPECT_EQ(p.word412, 0x01020304u);
  // The flat array is read in rows of eight: row 2, column 5 is element 2 x 8 + 5 = 21, hence 121,
  // and row 7, column 0 is element 56.
  EXPECT_EQ(float{p.matrix[2][5]}, 100.0f + 21) << "row 2, column 5";
  EXPECT_EQ(float{p.matrix[7][0]}, 100.0f + 56);
  EXPECT_EQ(float{p.indexed[0]}, 7.0f);
  EXPECT_EQ(float{p.indexed[1]}, 8.0f);
  EXPECT_EQ(float{p.pairFirst}, 3.0f);
  EXPECT_EQ(float{p.pairSecond}, 4.0f);
  EXPECT_EQ(PV(poolVoice_).level, 3) << "the level sum";
  EXPECT_EQ(std::string(Voice().name), "voice name");
}

TEST_F(VoiceParamPushTest, OutputLevelsAreLaneSumsPlusTheWeightedPan) {
  CurveTarget& t = T();
  t.panAngle = -30.0f;  // fully on front left: ring index 2, output slot 0
  t.panFocus = 1.0f;
  // Multiples of 1/8 are exact in a float, so these levels can be compared for equality; the
  // panned ones need a tolerance.
  for (uint32_t j = 0; j < 8; ++j) t.laneSums[j] = 0.125f * (j + 1);
  Push();
  for (uint32_t j = 0; j < 8; ++j) EXPECT_EQ(float{P(poolVoice_).direct[j]}, 0.125f * (j + 1)) << "W 0: lane sums";
  for (uint32_t j = 0; j < 8; ++j) t.laneSums[j] = 0.0f;
  t.panWeight = 2.0f;
  t.panFocus = 0.0f;  // the even spread: 0.5 on each ring speaker
  Push();
  // The weight scales the pan gain before it is added to the lane sum: 2 x 0.5 + 0 = 1 on the four
  // panned slots.
  const float want[] = {1, 1, 1, 1, 0, 0, 0, 0};  // slots 0-3 take ring indexes 2, 3, 1, 4
  for (uint32_t j = 0; j < 8; ++j) EXPECT_NEAR(float{P(poolVoice_).direct[j]}, want[j], 1e-6f) << "lane sums 0, slot " << j;
  // The weight of 2 still holds, so any share of the pan on slots 4 and 5 would show on top of
  // these values.
  t.laneSums[4] = 0.25f;
  t.laneSums[5] = 0.5f;
  Push();
  EXPECT_EQ(float{P(poolVoice_).direct[4]}, 0.25f) << "levels 4 and 5 are never panned";
  EXPECT_EQ(float{P(poolVoice_).direct[5]}, 0.5f);
}

// With its closing null, a name of 127 characters takes 128 bytes and is the longest accepted. One
// more is not cut short: the name is left empty.
TEST_F(VoiceParamPushTest, ANameOf127BytesIsCopiedAndOneOf128IsReportedAndLeftEmpty) {
  T().name = Text(std::string(127, 'a'));
  Push();
  EXPECT_EQ(std::string(Voice().name), std::string(127, 'a'));
  EXPECT_TRUE(ReportTexts().empty());
  T().name = Text(std::string(128, 'b'));
  Push();
  EXPECT_EQ(Voice().name[0], '\0');
  EXPECT_EQ(ReportTexts().size(), 1u);
  // The refused name has already left the field empty, so it is filled again to show that a zero
  // address empties it too.
  std::strcpy(Voice().name, "old");
  T().name = 0u;
  Push();
  EXPECT_EQ(Voice().name[0], '\0') << "no name text empties the name";
}

TEST_F(VoiceParamPushTest, OnlyStartingToHaltRequestedVoicesMarkTheirParametersChanged) {
  for (uint32_t state = 0; state <= 8; ++state) {
    // The bit stays set once raised, so without this every state after the first marked one would
    // seem to mark too.
    S(poolVoice_).command = 0u;
    Voice().state = state;
    Push();
    const bool marked = (Command() & kVoiceCommandParams) != 0u;
    EXPECT_EQ(marked, state >= 1 && state <= 4) << "state " << state;
  }
}

// The name belongs to the group voice, not the pool voice, yet it is kept as well: a missing pool
// voice ends the push before anything is written.
TEST_F(VoiceParamPushTest, ASoundWithoutAPoolVoiceGetsNothingNotEvenTheName) {
  Sound().voice = 0u;
  T().volume = 0.75f;
  T().name = Text("new");
  const float before = P(poolVoice_).modeValue;
  Push();
  EXPECT_EQ(float{P(poolVoice_).modeValue}, before);
  EXPECT_EQ(std::string(Voice().name), "old");
}

}  // namespace
}  // namespace korvend::soundengine::test
