// A stream file heard through SDL's disk audio driver: a player plays it on
// the audio engine with the library's workers running, and the capture's
// fronts show the tune's pitch, length and level, a volume's drop, and a
// looped file that plays on until it is stopped.

#include "streamplayer/player_layer.h"
#include "streamplayer/stream_entry.h"
#include "tests/streamplayer/playback_fixture.h"
#include "tests/support/disk_audio_capture.h"
#include "tests/support/game_data_folder.h"
#include "tests/support/heard_output.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace korvend::streamplayer::test {
namespace {

using namespace std::chrono_literals;

using korvend::test::HeardSlice;
using korvend::test::kHeardBufferFrames;
using korvend::test::kHeardOutputBuffer;
using korvend::test::kHeardOutputRate;
constexpr double kTuneHz = 440.0;

class StreamHeardTest : public PlayerTest {
 protected:
  // The sound is measured in real time, so the workers have to run by themselves while the test
  // thread sleeps.
  bool RealThreads() const override { return true; }

  // Polls `done` every 5 ms for at most `limit`.
  template <typename Done>
  static bool WaitFor(Done done, std::chrono::milliseconds limit) {
    const auto give_up = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      std::this_thread::sleep_for(5ms);
    }
    return true;
  }
};

// The RMS level of the decoded file's first channel over its loud span.
double DecodedLevel(const std::vector<uint8_t>& file, uint32_t rate) {
  uint32_t channels = 0;
  const std::vector<int16_t> ref = ReferenceDecode(file, &channels);
  std::vector<float> left;
  // The samples are interleaved, so stepping by the channel count set by ReferenceDecode picks out
  // the first channel. Dividing by 32768 scales them to -1..1: 16384 becomes 0.5.
  for (size_t i = 0; i < ref.size(); i += channels) left.push_back(static_cast<float>(ref[i]) / 32768.0f);
  return korvend::test::MeasureChannel(left, rate).rms_dbfs;
}

TEST_F(StreamHeardTest, ATuneIsHeardAtItsPitchLengthAndLevelAndALoopPlaysUntilStopped) {
  korvend::test::GameDataFolder folder;
  tools::StreamAudioSpec once;  // 2 s of stereo IMA ADPCM at 32 kHz, tune 0 (440 Hz)
  // Only the loop flag differs, so the level decoded from the first file serves as the reference
  // for both.
  tools::StreamAudioSpec looped = once;
  looped.loop = true;
  const std::vector<uint8_t> once_file = tools::BuildStreamAudio(once);
  folder.Write("stream/once.wav", once_file);
  folder.Write("stream/looped.wav", tools::BuildStreamAudio(looped));
  const double decoded_db = DecodedLevel(once_file, once.rate);

  korvend::test::DiskAudioCapture capture(korvend::test::kHeardOutputChannels);
  // Sixteen seconds from frame 0 hold the whole run: two plays of about 2.1 s, then 6.8 s for the
  // loop and its end, about 11 s plus the set-up. As the window starts at 0, values of
  // frames_read() serve directly as positions in it.
  capture.KeepWindow(0, 16 * kHeardOutputRate);
  korvend::test::HeardOutput heard;
  korvend::test::OpenHeardOutput(heard);
  // A fatal assertion inside OpenHeardOutput returns only from that function, so the test has to
  // leave by itself.
  if (HasFatalFailure()) return;
  SetStreamEngine(heard.engine);
  StartStreamPlayers();
  ASSERT_EQ(StartStreamService(2, 0), 1u);

  const uint32_t handle = MakePlayer(2);
  ASSERT_NE(handle, 0u);
  // Plays the file once at the given volume and returns the range of captured frames around it.
  // The volume is set before the file so that it holds from the first sample, and the range starts
  // before the file is set, so the onset is not cut off.
  auto play_once = [&](int32_t volume) {
    SetPlayerVolume(handle, volume);
    const uint64_t first = capture.frames_read();
    SetPlayerFile(handle, Name(0, "stream\\once.wav"));
    EXPECT_TRUE(WaitFor([&] { return GetPlayerStatus(handle) == kPlayerEnded; }, 5000ms));
    // The player can report its end while the last sound is still in the output's buffers; the
    // pause lets it reach the capture before the range is closed.
    std::this_thread::sleep_for(100ms);
    return std::pair{first, capture.frames_read()};
  };
  const auto [full_first, full_end] = play_once(0);
  // Volume is in tenths of a decibel: -60 is the 6.0 dB drop checked below.
  const auto [low_first, low_end] = play_once(-60);

  const uint64_t loop_first = capture.frames_read();
  SetPlayerVolume(handle, 0);
  SetPlayerFile(handle, Name(1, "stream\\looped.wav"));
  // More than three lengths of the 2 s file, so a player that ignored the loop flag would have
  // ended long before the status check.
  std::this_thread::sleep_for(6500ms);
  EXPECT_EQ(GetPlayerStatus(handle), kPlayerPlaying);
  // Read before the stop, so the loop's range holds no silence caused by it.
  const uint64_t stopped_at = capture.frames_read();
  StopPlayer(handle);
  std::this_thread::sleep_for(300ms);
  const uint64_t loop_end = capture.frames_read();

  ReleasePlayer(handle);
  // Taken down in reverse: the service stops first, so no worker pass uses the players or the
  // engine while they go, and the engine is unset before its output closes.
  EXPECT_EQ(StopStreamService(), 1u);
  StopStreamPlayers();
  SetStreamEngine(0);
  korvend::test::CloseHeardOutput(heard);
  // The kept samples are measured only once the capture has read to the end of the output.
  EXPECT_TRUE(capture.WaitForEnd(10s));

  for (uint32_t c = 0; c < 2; ++c) {
    SCOPED_TRACE(testing::Message() << "front " << c);
    const std::vector<float> kept = capture.Kept(c);
    const korvend::test::ChannelMeasure full =
        korvend::test::MeasureChannel(HeardSlice(kept, full_first, full_end), kHeardOutputRate);
    EXPECT_NEAR(full.pitch_hz, kTuneHz, 2.0);
    // The length is counted at the output's rate, not the file's 32 kHz, and may be off by one
    // buffer, since the sound need not start on a buffer's edge.
    EXPECT_NEAR(static_cast<double>(full.loud_frames), once.seconds * kHeardOutputRate, kHeardBufferFrames);
    EXPECT_NEAR(full.rms_dbfs, decoded_db, 0.5);
    const korvend::test::ChannelMeasure low =
        korvend::test::MeasureChannel(HeardSlice(kept, low_first, low_end), kHeardOutputRate);
    EXPECT_NEAR(full.rms_dbfs - low.rms_dbfs, 6.0, 0.2);

    const korvend::test::ChannelMeasure loop =
        korvend::test::MeasureChannel(HeardSlice(kept, loop_first, stopped_at), kHeardOutputRate);
    EXPECT_NEAR(loop.pitch_hz, kTuneHz, 2.0);
    EXPECT_GT(static_cast<double>(loop.loud_frames), 6.0 * kHeardOutputRate) << "the loop plays on past 6 s";
    EXPECT_NEAR(loop.rms_dbfs, decoded_db, 0.5);
    // Sound already queued at the stop may still play, so the silence is measured from one output
    // buffer later.
    const korvend::test::ChannelMeasure after =
        korvend::test::MeasureChannel(HeardSlice(kept, stopped_at + kHeardOutputBuffer, loop_end), kHeardOutputRate);
    EXPECT_EQ(after.loud_frames, 0u) << "silence within one buffer of the stop";
  }
}

}  // namespace
}  // namespace korvend::streamplayer::test
