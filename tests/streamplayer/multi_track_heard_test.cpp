// A multi-track record heard through SDL's disk audio driver: two tracks,
// one panned to each front, started by the multi-track tick service on the
// library's worker thread: the first 2 s of the menus' and the craft
// selection's demo tunes. Each front holds its track's tune (told by its
// bass notes), length and level, and the two start within one mix buffer
// of each other.

#include "streamplayer/multi_track_step.h"
#include "streamplayer/player_layer.h"
#include "streamplayer/stream_entry.h"
#include "tests/streamplayer/multi_track_fixture.h"
#include "tests/streamplayer/playback_fixture.h"
#include "tests/support/disk_audio_capture.h"
#include "tests/support/heard_output.h"
#include "tests/support/heard_tune.h"
#include "tools/demo_tunes.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace korvend::streamplayer::test {
namespace {

using namespace std::chrono_literals;

using korvend::test::HeardSlice;
using korvend::test::kHeardBufferFrames;
using korvend::test::kHeardOutputRate;

// Drives the library on its real worker threads, so the test body shares the player records with a
// running tick service. Shared state is therefore filled, polled and changed under LibraryLock
// while the service runs, and the captured sound is judged only after everything has been shut
// down.
class MultiTrackHeardTest : public PlayerTest {
 protected:
  bool RealThreads() const override { return true; }

  // Tests the condition before the deadline, so it is checked at least once even with a limit of
  // zero.
  template <typename Done>
  static bool WaitFor(Done done, std::chrono::milliseconds limit) {
    const auto give_up = std::chrono::steady_clock::now() + limit;
    while (true) {
      {
        // The inner scope drops the lock before the sleep; held through it, the lock would shut
        // out the threads that must bring the condition about.
        LibraryLock lock;
        if (done()) return true;
      }
      if (std::chrono::steady_clock::now() > give_up) return false;
      std::this_thread::sleep_for(5ms);
    }
  }
};

// The expected level comes from decoding the built file, not from the tune's source frames, so
// whatever the ADPCM coding changes is part of it. The decoded samples are measured as one
// channel, which holds for mono files only.
double DecodedLevel(const std::vector<uint8_t>& file, uint32_t rate) {
  uint32_t channels = 0;
  const std::vector<int16_t> ref = ReferenceDecode(file, &channels);
  std::vector<float> samples;
  for (int16_t s : ref) samples.push_back(static_cast<float>(s) / 32768.0f);
  return korvend::test::MeasureChannel(samples, rate).rms_dbfs;
}

TEST_F(MultiTrackHeardTest, TwoTracksStartTogetherAndEachFrontHoldsItsTrack) {
  constexpr uint32_t kTracks = 2;
  constexpr int32_t kPans[kTracks] = {-15, 15};  // track 0 on the left front, track 1 on the right
  constexpr uint32_t kTunes[kTracks] = {tools::kMenuTune, tools::kSelectionTune};
  std::vector<tools::StreamAudioSpec> specs;
  std::vector<std::vector<uint8_t>> files;
  for (uint32_t i = 0; i < kTracks; ++i) {
    specs.push_back({tools::StreamAudioCoding::kImaAdpcm, 1, tools::kDemoTuneRate, 2.0});
    std::vector<int16_t> frames = tools::SynthesiseDemoTune(tools::GetDemoTune(kTunes[i]), 1);
    // Cuts or pads the tune with silence to exactly the 2.0 s the spec names, because the length
    // check below works from the spec.
    frames.resize(2 * tools::kDemoTuneRate);
    files.push_back(tools::BuildStreamAudioOf(specs.back(), frames));
  }

  korvend::test::DiskAudioCapture capture(korvend::test::kHeardOutputChannels);
  // Eight seconds outlast the waits below, which add up to at most 2 + 5 + 0.1 s.
  capture.KeepWindow(0, 8 * kHeardOutputRate);
  korvend::test::HeardOutput heard;
  korvend::test::OpenHeardOutput(heard);
  // A fatal assertion inside a helper ends only the helper, so the test has to leave by itself.
  if (HasFatalFailure()) return;
  SetStreamEngine(heard.engine);
  InitStreamPlayerSystem();
  ASSERT_EQ(StartStreamService(2, 0), 1u);

  std::vector<uint32_t> players;
  std::vector<uint32_t> data;
  uint64_t first = 0;
  {
    // One lock covers the whole set-up: the service already runs, and FillRecord marks the record
    // in use before its slots are filled.
    LibraryLock lock;
    for (uint32_t i = 0; i < kTracks; ++i) {
      players.push_back(MakePlayer(1, i));
      SetPlayerChannelPan(players.back(), 0, kPans[i]);
      data.push_back(TrackData(i, files[i]));
    }
    const uint32_t parser = MakeParser(0, kParserReady, kParseBlockIndexed,
                                       {{1, 32000}, {1, 32000}}, {{0, 0x10000, 64000, 32000}});
    FillRecord(0, parser, players, data);
    // Read before the lock is released, so the slice starts ahead of the record's first sound.
    first = capture.frames_read();
  }
  MultiTrackPlayer& r = (*gMultiTrackPlayers)[0];
  ASSERT_TRUE(WaitFor([&] { return r.state == kMultiTrackPlaying; }, 2000ms));
  {
    LibraryLock lock;
    (*gStreamParsers)[0].state = kParserAllFed;
  }
  EXPECT_TRUE(WaitFor([&] { return r.state == kMultiTrackFinished; }, 5000ms));
  // Leaves time for sound already mixed to reach the capture before its end is marked.
  std::this_thread::sleep_for(100ms);
  const uint64_t end = capture.frames_read();

  EXPECT_EQ(StopStreamService(), 1u);
  ShutdownStreamPlayerSystem();  // closes the record: its players and data objects go
  SetStreamEngine(0);
  korvend::test::CloseHeardOutput(heard);
  EXPECT_TRUE(capture.WaitForEnd(10s));

  std::vector<korvend::test::ChannelMeasure> fronts;
  for (uint32_t c = 0; c < kTracks; ++c) {
    SCOPED_TRACE(testing::Message() << "front " << c);
    const korvend::test::ChannelMeasure m =
        korvend::test::MeasureChannel(HeardSlice(capture.Kept(c), first, end), kHeardOutputRate);
    EXPECT_EQ(korvend::test::StrongestDemoTune(HeardSlice(capture.Kept(c), first, end), kHeardOutputRate),
              int32_t(kTunes[c]));
    EXPECT_NEAR(static_cast<double>(m.loud_frames), specs[c].seconds * kHeardOutputRate, kHeardBufferFrames);
    EXPECT_NEAR(m.rms_dbfs, DecodedLevel(files[c], specs[c].rate), 0.5);
    fronts.push_back(m);
  }
  // Made signed before subtracting, since either front may be the earlier one.
  const int64_t apart = static_cast<int64_t>(fronts[0].first_loud) - static_cast<int64_t>(fronts[1].first_loud);
  EXPECT_LE(std::llabs(apart), static_cast<int64_t>(kHeardBufferFrames)) << "the tracks start together";
}

}  // namespace
}  // namespace korvend::streamplayer::test
