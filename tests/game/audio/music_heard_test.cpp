// The music heard through SDL's disk audio driver: category 1 plays stage
// 0's tune on the music slot over the audio engine with the stream workers
// running; the options' music row from 15 to 10 lowers what is heard at
// once by the volume rule's 11.4 dB (two spans one loop apart, so they hold
// the same notes), and the stream row only changes the next music code's
// volume.

#include "game/audio/music_control.h"
#include "game/audio/sound_player.h"
#include "game/audio/sound_player_record.h"
#include "game/audio/sound_player_task.h"
#include "game/audio/sound_slots.h"
#include "game/memory/heap_set.h"
#include "game/settings/sound_settings.h"
#include "streamplayer/player_layer.h"
#include "streamplayer/stream_entry.h"
#include "tests/streamplayer/player_fixture.h"
#include "tests/support/disk_audio_capture.h"
#include "tests/support/game_data_folder.h"
#include "tests/support/heard_output.h"
#include "tests/support/heard_tune.h"
#include "tools/demo_music_streams.h"
#include "tools/demo_tunes.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace korvend::audio {
namespace {

using namespace std::chrono_literals;

using korvend::test::HeardSlice;
using korvend::test::kHeardBufferFrames;
using korvend::test::kHeardOutputBuffer;
using korvend::test::kHeardOutputRate;

// Runs the whole path from the options' sound rows to the output's samples: the demo's streams are
// written to a data folder, the player and the stream service play them, and the test compares two
// stretches of the captured output. The stretches are found by frame number, so each wait has to
// finish before the row that would alter its stretch is changed.
class MusicHeardTest : public streamplayer::test::PlayerTest {
 protected:
  // With the workers on threads of their own, the test decodes nothing by hand; it only waits
  // until enough frames have come out.
  bool RealThreads() const override { return true; }
};

// Starts from the current levels so that the fields other than the two rows keep their values,
// then passes them on through guest memory, since the settings call takes a guest pointer.
void SetRows(int32_t music, int32_t streams) {
  settings::SoundLevels levels = *settings::GetSoundLevels();
  levels.level2 = music;
  levels.level3 = streams;
  GuestStackScratch copy(sizeof(levels));
  *copy.as<settings::SoundLevels>() = levels;
  settings::SetSoundSettings(GuestPtr<settings::SoundLevels>(copy.address()));
}

TEST_F(MusicHeardTest, TheMusicRowLowersPlayingMusicAtOnceByTheVolumeRule) {
  core::InitHeapSet();
  korvend::test::GameDataFolder folder;
  for (const tools::DemoMusicStream& stream : tools::DemoCategoryStreams()) {
    folder.Write("stream/" + stream.file, tools::BuildDemoMusicStream(stream));
  }
  // The tune's lengths below are used to place the measured stretches, so category 1 has to play
  // this very tune.
  ASSERT_EQ(tools::DemoCategoryTune(1), int32_t{tools::kStageTune});
  const tools::DemoTune& tune = tools::GetDemoTune(tools::kStageTune);
  // Widened to 64 bits before the multiplication, and divided last, so neither overflow nor early
  // rounding shifts the position.
  const auto heard_frames = [](uint32_t tune_frames) { return uint64_t{tune_frames} * kHeardOutputRate / tools::kDemoTuneRate; };
  // The first bar is played once and is not part of the loop, hence the subtraction.
  const uint64_t loop = heard_frames(tools::DemoTuneFrames(tune) - tools::DemoTuneBarFrames(tune));
  const uint64_t span = kHeardOutputRate / 2;
  korvend::test::DiskAudioCapture capture(korvend::test::kHeardOutputChannels);
  // The window starts at frame 0, so frame positions such as full_at index the kept samples
  // directly.
  capture.KeepWindow(0, 16 * kHeardOutputRate);
  korvend::test::HeardOutput heard;
  korvend::test::OpenHeardOutput(heard);
  // A fatal assertion inside the helper only leaves the helper; without this check the test would
  // go on with no output open.
  if (HasFatalFailure()) return;
  streamplayer::SetStreamEngine(heard.engine);
  InitSoundPlayer();
  ASSERT_EQ(streamplayer::StartStreamService(2, 0), 1u);

  SetRows(15, 15);
  ASSERT_EQ(RestartMusic(1), 1u);
  // Past the first bar (and the start's delay) the loop plays.
  const uint64_t full_at = capture.frames_read() + heard_frames(tools::DemoTuneBarFrames(tune)) + kHeardOutputRate;
  // Waits for the end of the loud stretch, so the row change below cannot reach into it.
  ASSERT_TRUE(capture.WaitForFrames(full_at + span, 10s));
  SetRows(10, 15);
  const uint64_t low_at = full_at + loop;
  ASSERT_TRUE(capture.WaitForFrames(low_at + span, 10s));
  SetRows(10, 5);
  // Read before the stop and after the stream row went to 5, to show that the playing slot still
  // has the 10 of the music row.
  const float music_slot_volume = (*gSoundSlotTable)[0].volume;
  StopMusic(0);

  ShutdownSoundPlayer();
  EXPECT_EQ(streamplayer::StopStreamService(), 1u);
  streamplayer::SetStreamEngine(0);
  korvend::test::CloseHeardOutput(heard);
  EXPECT_TRUE(capture.WaitForEnd(10s));

  EXPECT_FLOAT_EQ(float{gSoundPlayer->stream_volume}, 5.0f / 15.0f);
  EXPECT_FLOAT_EQ(music_slot_volume, 10.0f / 15.0f) << "the stream row leaves playing music alone";
  for (uint32_t c = 0; c < 2; ++c) {
    SCOPED_TRACE(testing::Message() << "front " << c);
    const std::vector<float> kept = capture.Kept(c);
    const std::vector<float> full = HeardSlice(kept, full_at, full_at + span);
    const std::vector<float> low = HeardSlice(kept, low_at, low_at + span);
    // Names the tune first, so that silence or another tune cannot pass as a level difference.
    EXPECT_EQ(korvend::test::StrongestDemoTune(full, kHeardOutputRate), int32_t{tools::kStageTune});
    EXPECT_EQ(korvend::test::StrongestDemoTune(low, kHeardOutputRate), int32_t{tools::kStageTune});
    const double full_dbfs = korvend::test::MeasureChannel(full, kHeardOutputRate).rms_dbfs;
    EXPECT_NEAR(full_dbfs, korvend::test::DemoTuneRmsDbfs(tools::kStageTune), 4.0) << "heard at the tune's level";
    // A plain ratio of 10/15 would be only about 3.5 dB, so this also tells the volume rule from a
    // linear one.
    EXPECT_NEAR(full_dbfs - korvend::test::MeasureChannel(low, kHeardOutputRate).rms_dbfs, 11.4, 0.3);
  }
}

}  // namespace
}  // namespace korvend::audio
