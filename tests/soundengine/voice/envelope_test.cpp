// The envelope unit: its triggers and stage rules, and its rendering of
// tables and volume ramps over blocks of a constant source of 1.0.

#include "soundengine/voice/envelope.h"
#include "soundengine/voice/units.h"
#include "soundengine/voice/voice_constants.h"
#include "tests/soundengine/voice/voice_fixture.h"

#include <cmath>

namespace korvend::soundengine::test {
namespace {

class EnvelopeTest : public VoiceTest {
 protected:
  void SetUp() override {
    VoiceTest::SetUp();
    unit_ = Scratch(sizeof(EnvelopeUnit));
    ConstructEnvelopeUnit(unit_, heap_, 0);
    Feed(unit_, Source());
  }
  EnvelopeUnit& U() { return *GuestRecord<EnvelopeUnit>(unit_); }
  // Runs blocks of the given sizes; answers channel 0's frames in a row.
  std::vector<float> Run(std::initializer_list<uint32_t> sizes) {
    std::vector<float> all;
    for (const uint32_t frames : sizes) {
      const uint32_t block = BlockOf(frames);
      ProcessEnvelopeUnit(unit_, block);
      const std::vector<float> part = Samples(block, 0, frames);
      all.insert(all.end(), part.begin(), part.end());
    }
    return all;
  }
  static void ExpectLevels(const std::vector<float>& got, const std::vector<float>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-6f) << what << " frame " << k;
  }
  uint32_t unit_ = 0;
};

TEST_F(EnvelopeTest, StartOnlyFromIdleAndReleaseAndFadeOnlyFromTheirStages) {
  SetEnvelopeTimes(unit_, 0.5f, 10, 10, 10, 10, 20);
  for (const uint32_t stage : {kStageDelay, kStageSustain, kStageRelease, kStageFinished}) {
    U().stage = stage;
    U().activeTable = 0;
    StartEnvelope(unit_);
    EXPECT_EQ(U().stage, stage);
    EXPECT_EQ(U().activeTable, 0u);
  }
  U().stage = kStageIdle;
  StartEnvelope(unit_);
  EXPECT_EQ(U().stage, kStageDelay);
  EXPECT_EQ(U().activeTable, unit_ + offsetof(EnvelopeUnit, mainTable));
  // Release runs from 1 to 5, the fade-out from 1 to 6.
  for (const uint32_t stage : {kStageFadeOut, kStageFinished, kStageIdle}) {
    U().stage = stage;
    ReleaseEnvelope(unit_);
    EXPECT_EQ(U().stage, stage);
  }
  U().stage = kStageSustain;
  U().level = 0.5f;
  ReleaseEnvelope(unit_);
  EXPECT_EQ(U().stage, kStageRelease);
  EXPECT_EQ(U().releaseTable.segments[0].endFrame, 20u);
  EXPECT_FLOAT_EQ(float(U().releaseTable.segments[0].slope), -0.025f);
  // A fade-out during the release starts again from the current level, over 128 frames.
  U().level = 0.25f;
  StartEnvelopeFadeOut(unit_);
  EXPECT_EQ(U().stage, kStageFadeOut);
  EXPECT_EQ(U().counter, 0u);
  EXPECT_EQ(U().releaseTable.segments[0].endFrame, 128u);
  EXPECT_EQ(float(U().releaseTable.segments[0].offset), 0.25f);
  std::vector<float> fade = Run({128});
  EXPECT_FLOAT_EQ(fade[0], 0.25f);
  EXPECT_FLOAT_EQ(fade[64], 0.125f);
  // The block ended on the segment's end: the level is 0 there, and the
  // next block moves on to the end of the table.
  EXPECT_EQ(float(U().level), 0.0f);
  EXPECT_EQ(U().stage, kStageFadeOut);
  ExpectLevels(Run({2}), {0.0f, 0.0f}, "after the fade");
  EXPECT_EQ(U().stage, kStageFinished);
  U().stage = kStageFinished;
  StartEnvelopeFadeOut(unit_);
  EXPECT_EQ(U().stage, kStageFinished);
}

TEST_F(EnvelopeTest, AZeroReleaseEndsAtTheNextBlock) {
  SetEnvelopeTimes(unit_, 0.5f, 0, 0, 0, 0, 0);
  StartEnvelope(unit_);
  Run({16});
  EXPECT_EQ(U().stage, kStageSustain);
  ReleaseEnvelope(unit_);
  ExpectLevels(Run({4}), {0.0f, 0.0f, 0.0f, 0.0f}, "zero release");
  EXPECT_EQ(U().stage, kStageFinished);
  EXPECT_EQ(float(U().level), 0.0f);
  EXPECT_EQ(U().activeTable, 0u);
}

TEST_F(EnvelopeTest, TablesRenderTheirSegmentsAcrossAndInsideBlocks) {
  // Delay 2, attack 4, hold 2, decay 4 to the sustain level: the main table
  // ends at frame 12.
  const std::vector<float> dahd = {0, 0, 0, 0.25f, 0.5f, 0.75f, 1, 1, 1, 0.875f, 0.75f, 0.625f, 0.5f, 0.5f, 0.5f, 0.5f};
  struct Case {
    const char* what;
    float sustain;
    std::initializer_list<uint32_t> blocks;
    std::vector<float> levels;
    uint32_t stage;
    bool tableActive;
  };
  std::vector<float> toZero = dahd;
  for (size_t k = 9; k < 16; ++k) toZero[k] = k < 12 ? 1.0f - 0.25f * float(k - 8) : 0.0f;
  const Case cases[] = {
      {"one block", 0.5f, {16}, dahd, kStageSustain, false},
      {"boundary inside blocks", 0.5f, {5, 11}, dahd, kStageSustain, false},
      {"sustain zero ends", 0.0f, {16}, toZero, kStageFinished, false},
      {"table still running", 0.5f, {3, 4}, std::vector<float>(dahd.begin(), dahd.begin() + 7), kStageHold, true},
  };
  for (const Case& c : cases) {
    ConstructEnvelopeUnit(unit_, heap_, 0);
    Feed(unit_, Source());
    SetEnvelopeTimes(unit_, c.sustain, 2, 4, 2, 4, 8);
    StartEnvelope(unit_);
    ExpectLevels(Run(c.blocks), c.levels, c.what);
    EXPECT_EQ(U().stage, c.stage) << c.what;
    EXPECT_EQ(U().activeTable != 0u, c.tableActive) << c.what;
  }
  // Ending a block exactly at a segment's end leaves the index on it: the
  // level is that segment's end value and its stage is still reported.
  ConstructEnvelopeUnit(unit_, heap_, 0);
  Feed(unit_, Source());
  SetEnvelopeTimes(unit_, 0.5f, 2, 4, 2, 4, 8);
  StartEnvelope(unit_);
  Run({6});
  EXPECT_EQ(U().segmentIndex, 1u);
  EXPECT_EQ(U().stage, kStageAttack);
  EXPECT_FLOAT_EQ(float(U().level), 1.0f);
}

TEST_F(EnvelopeTest, ZeroPhasesWithHalfSustainReachSustainAfterTheFirstBlock) {
  SetEnvelopeTimes(unit_, 0.5f, 0, 0, 0, 0, 0);
  StartEnvelope(unit_);
  ExpectLevels(Run({4}), {0.5f, 0.5f, 0.5f, 0.5f}, "zero phases");
  EXPECT_EQ(U().stage, kStageSustain);
  EXPECT_EQ(float(U().level), 0.5f);
  // In sustain the unit keeps applying the level without a table.
  ExpectLevels(Run({2}), {0.5f, 0.5f}, "sustain");
}

TEST_F(EnvelopeTest, VolumeRampsAcrossOneBlockAndTheShortcutsPullIntoTheCallersBlock) {
  // 0 -> 1 over 128 frames: frame k is k / 128.
  U().level = 1.0f;
  SetVolumeImmediate(unit_, 0.0f);
  SetTargetVolume(unit_, 1.0f);
  std::vector<float> ramp = Run({128});
  for (uint32_t k = 0; k < 128; ++k) ASSERT_EQ(ramp[k], float(k) / 128.0f) << k;
  EXPECT_EQ(float(U().currentVolume), 1.0f);
  // Two targets before a block: the ramp runs from the first to the second.
  SetTargetVolume(unit_, 0.5f);
  SetTargetVolume(unit_, 0.25f);
  ExpectLevels(Run({4}), {0.5f, 0.4375f, 0.375f, 0.3125f}, "two targets");
  // Level and volume 1: the source renders straight into the block.
  U().level = 1.0f;
  SetVolumeImmediate(unit_, 1.0f);
  gSource.blocks.clear();
  const uint32_t block = BlockOf(8);
  ProcessEnvelopeUnit(unit_, block);
  ASSERT_EQ(gSource.blocks.size(), 1u);
  EXPECT_EQ(gSource.blocks[0], block);
  // Volume 0: the source still runs into the block, which ends silent.
  SetVolumeImmediate(unit_, 0.0f);
  gSource.channels = 2;
  ProcessEnvelopeUnit(unit_, block);
  ASSERT_EQ(gSource.blocks.size(), 2u);
  EXPECT_EQ(gSource.blocks[1], block);
  EXPECT_EQ(Block(block).active[0], 0u);
  EXPECT_EQ(Block(block).active[1], 0u);
  // Any other gain renders through a local block of its own.
  SetVolumeImmediate(unit_, 0.5f);
  ProcessEnvelopeUnit(unit_, block);
  EXPECT_NE(gSource.blocks[2], block);
  EXPECT_EQ(Samples(block, 1, 2), (std::vector<float>{0.5f, 0.5f}));
}

TEST_F(EnvelopeTest, ASegmentBoundaryInsideARampUsesEachFramesOwnCounterAndVolume) {
  SetEnvelopeTimes(unit_, 0.5f, 2, 4, 2, 4, 8);
  StartEnvelope(unit_);
  SetVolumeImmediate(unit_, 0.0f);
  SetTargetVolume(unit_, 1.0f);
  const std::vector<float> got = Run({8});
  const float levels[] = {0, 0, 0, 0.25f, 0.5f, 0.75f, 1, 1};
  for (uint32_t k = 0; k < 8; ++k) EXPECT_NEAR(got[k], levels[k] * (float(k) / 8.0f), 1e-6f) << k;
}

TEST_F(EnvelopeTest, SilentAndMissingChannelsStillAdvanceOrKeepTheCounter) {
  SetEnvelopeTimes(unit_, 0.5f, 2, 4, 2, 4, 8);
  StartEnvelope(unit_);
  gSource.channels = 2;
  gSource.silent[1] = true;
  const uint32_t block = BlockOf(5);
  Fill(block, 1, 7.0f);
  ProcessEnvelopeUnit(unit_, block);
  EXPECT_EQ(Block(block).channels, 2u);
  EXPECT_EQ(Block(block).active[0], 1u);
  EXPECT_EQ(Block(block).active[1], 0u);
  EXPECT_EQ(Samples(block, 1, 1), std::vector<float>{7.0f});
  EXPECT_EQ(U().counter, 5u);
  EXPECT_EQ(U().stage, kStageAttack);
  // No channel at all: counter and index stay, the volume takes its target.
  gSource.channels = 0;
  SetTargetVolume(unit_, 0.5f);
  ProcessEnvelopeUnit(unit_, block);
  EXPECT_EQ(U().counter, 5u);
  EXPECT_EQ(U().segmentIndex, 1u);
  EXPECT_EQ(float(U().currentVolume), 0.5f);
}

TEST_F(EnvelopeTest, ALocalBlockWithoutEightPlanesIsReported) {
  const uint32_t caller = BlockOf(4, 2);
  const uint32_t local = Scratch(kLocalBlockBytes);
  InitLocalAudioBlock(local, caller);
  EXPECT_EQ(Block(local).capacity, 8u);
  EXPECT_EQ(Block(local).frames, 4u);
  EXPECT_EQ(Block(local).planes[7], local + sizeof(AudioBlock) + 7u * 129u * 4u);
  ASSERT_EQ(gSeenReports.size(), 1u);
  EXPECT_NE(gSeenReports[0].text.find(Text(kTextLocalBlockCapacity)), std::string::npos);
}

}  // namespace
}  // namespace korvend::soundengine::test
