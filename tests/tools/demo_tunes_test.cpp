// The demo tunes as the category files hold them: four bars whose bass
// line tells the tune in any half second, a first note at its melody's and
// bass's pitches, a loop from the second bar to the end that joins in
// silence, and a level near -18 dBFS with the peaks well inside full scale.

#include "tests/support/disk_audio_capture.h"
#include "tests/support/heard_tune.h"
#include "tests/support/sound_bursts.h"
#include "tools/demo_music_streams.h"
#include "tools/demo_tunes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace korvend::tools {
namespace {

std::vector<float> Samples(uint32_t tune) {
  std::vector<float> out;
  for (int16_t s : SynthesiseDemoTune(GetDemoTune(tune), 1)) out.push_back(static_cast<float>(s) / 32768.0f);
  return out;
}

TEST(DemoTunesTest, EachHalfSecondOfATuneIsToldByItsBassLine) {
  constexpr uint32_t kWindow = kDemoTuneRate / 2;
  for (uint32_t t = 0; t < kDemoTuneCount; ++t) {
    SCOPED_TRACE(GetDemoTune(t).name);
    const std::vector<float> samples = Samples(t);
    // Windows start every quarter second, so neighbours share half their samples; a last stretch
    // shorter than half a second is not tested.
    for (size_t at = 0; at + kWindow <= samples.size(); at += kWindow / 2) {
      EXPECT_EQ(test::StrongestDemoTune(std::span(samples).subspan(at, kWindow), kDemoTuneRate), int32_t(t))
          << "window at " << at;
    }
  }
  // Silence must give -1 and not 0, since 0 is a valid tune index.
  EXPECT_EQ(test::StrongestDemoTune(std::vector<float>(kWindow, 0.0f), kDemoTuneRate), -1) << "silence";
}

TEST(DemoTunesTest, TwoTunesBassNotesLieAWholeToneApartAndEachTuneFillsFourBars) {
  // Two semitones are a ratio of about 1.1225; the tiny allowance keeps rounding from failing two
  // notes that lie exactly that far apart.
  const double whole_tone = std::pow(2.0, 2.0 / 12.0) - 1e-9;
  for (uint32_t a = 0; a < kDemoTuneCount; ++a) {
    const DemoTune& tune = GetDemoTune(a);
    // Two passes take exactly twice the frames of one, so no tail is added after the last eighth.
    EXPECT_EQ(SynthesiseDemoTune(tune, 2).size(), 2u * kDemoTuneBars * kEighthsPerBar * tune.eighth_frames);
    for (uint32_t b = a + 1; b < kDemoTuneCount; ++b) {
      for (double x : DemoTuneBassHz(tune)) {
        for (double y : DemoTuneBassHz(GetDemoTune(b))) {
          // Dividing the larger by the smaller keeps the ratio at 1 or more, whichever tune has
          // the lower note.
          EXPECT_GE(std::max(x, y) / std::min(x, y), whole_tone) << tune.name << " " << x << " Hz, " << y << " Hz";
        }
      }
    }
  }
}

TEST(DemoTunesTest, TheFirstNoteSoundsAtItsMelodyAndBassPitches) {
  for (uint32_t t = 0; t < kDemoTuneCount; ++t) {
    const DemoTune& tune = GetDemoTune(t);
    SCOPED_TRACE(tune.name);
    const std::vector<float> samples = Samples(t);
    const std::vector<float> first(samples.begin(), samples.begin() + tune.eighth_frames);
    const double melody = test::GoertzelLevel(first, kDemoTuneRate, TuneKeyHz(tune.melody[0].key));
    const double bass = test::GoertzelLevel(first, kDemoTuneRate, TuneKeyHz(tune.bass[0].key));
    // A factor of 1.2 is about 3.2 semitones, so this probe falls between two keys of an
    // equal-tempered scale.
    const double between = test::GoertzelLevel(first, kDemoTuneRate, TuneKeyHz(tune.melody[0].key) * 1.2);
    EXPECT_GT(melody, 0.08);
    EXPECT_GT(bass, 0.07);
    EXPECT_LT(between, melody / 5.0) << "no tone between the notes";
  }
}

TEST(DemoTunesTest, TheCategoryFilesLoopTheirTunesFromTheSecondBarAndJoinInSilence) {
  std::set<int32_t> heard;
  for (const DemoMusicStream& stream : DemoCategoryStreams()) {
    SCOPED_TRACE(stream.file);
    const std::vector<int16_t> frames = DemoMusicFrames(stream);
    std::vector<float> left;
    for (size_t i = 0; i < frames.size(); i += stream.spec.channels) left.push_back(frames[i] / 32768.0f);
    EXPECT_LE(test::PeakDbfs(left), -8.0);
    // A negative tune marks a stream that holds none; only the peak limit above applies to it.
    if (stream.tune < 0) continue;
    heard.insert(stream.tune);
    const DemoTune& tune = GetDemoTune(static_cast<uint32_t>(stream.tune));
    ASSERT_TRUE(stream.spec.loop);
    // The integer division drops any remainder, so this holds only for a whole multiple of 505
    // frames: 1010 passes, while 1011 is rounded to 1010 and fails.
    EXPECT_EQ(StreamAudioFrames(stream.spec), StreamAudioFrames(stream.spec) / 505u * 505u);
    const StreamAudioLoop loop = StreamAudioLoopOf(stream.spec);
    EXPECT_EQ(loop.start, DemoTuneBarFrames(tune));
    EXPECT_EQ(loop.end, DemoTuneFrames(tune));
    // The loop's end is exclusive: it equals the frame count, so the last frame before the jump
    // back is loop.end - 1.
    EXPECT_EQ(loop.end, left.size());
    EXPECT_EQ(left[loop.start], 0.0f) << "a note starts at the loop's start";
    EXPECT_LT(std::fabs(left[loop.end - 1]), 1e-3f) << "the last note has ended at the loop's end";
    EXPECT_NEAR(test::RmsDbfs(left), -18.0, 2.0);
  }
  // The set counts a tune once however many streams share it, so a tune that no stream plays
  // leaves the size short.
  EXPECT_EQ(heard.size(), size_t{kDemoTuneCount}) << "every tune plays somewhere";
}

// The stream bank's entries the menus play hold a tune from start to end,
// unlooped, at the tunes' level; the other entries keep their tones.
TEST(DemoTunesTest, TheMenusBankEntriesHoldTheirTunesAndTheOthersTheirTones) {
  std::set<int32_t> tunes;
  const StreamBankSpec bank = DemoMusicBank();
  for (uint32_t k = 0; k < bank.entries.size(); ++k) {
    SCOPED_TRACE(k);
    const int32_t tune = DemoBankEntryTune(k);
    const std::vector<int16_t> frames = DemoBankEntryFrames(k);
    std::vector<float> left;
    // The frames hold two interleaved channels, of which the first is measured.
    for (size_t i = 0; i < frames.size(); i += 2) left.push_back(frames[i] / 32768.0f);
    EXPECT_LE(test::PeakDbfs(left), -8.0);
    if (tune < 0) {
      EXPECT_GT(test::GoertzelLevel(left, 32000, DemoBankEntryPitch(k)), 0.1) << "a tone at its own pitch";
      continue;
    }
    tunes.insert(tune);
    const DemoTune& heard = GetDemoTune(static_cast<uint32_t>(tune));
    EXPECT_EQ(left.size(), DemoTuneFrames(heard));
    constexpr uint32_t kWindow = kDemoTuneRate / 2;
    for (size_t at = 0; at + kWindow <= left.size(); at += kWindow) {
      EXPECT_EQ(test::StrongestDemoTune(std::span(left).subspan(at, kWindow), kDemoTuneRate), tune) << "at " << at;
    }
    EXPECT_NEAR(test::RmsDbfs(left), -18.0, 2.0);
  }
  // Comparing whole sets fails on a missing menu tune and also on an unexpected further one.
  EXPECT_EQ(tunes, (std::set<int32_t>{kMenuTune, kSelectionTune}));
}

}  // namespace
}  // namespace korvend::tools
