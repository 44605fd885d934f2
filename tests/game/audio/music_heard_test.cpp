// The music heard through SDL's disk audio driver: category 1 plays on the
// music slot over the audio engine with the stream workers running, at its
// file's pitch; the options' music row from 15 to 10 lowers what is heard at
// once by the volume rule's 11.4 dB, and the stream row only changes the
// next music code's volume.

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
#include "tools/demo_music_streams.h"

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

class MusicHeardTest : public streamplayer::test::PlayerTest {
 protected:
  bool RealThreads() const override { return true; }
};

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
    folder.Write("stream/" + stream.file, tools::BuildStreamAudio(stream.spec));
  }
  korvend::test::DiskAudioCapture capture(korvend::test::kHeardOutputChannels);
  capture.KeepWindow(0, 8 * kHeardOutputRate);
  korvend::test::HeardOutput heard;
  korvend::test::OpenHeardOutput(heard);
  if (HasFatalFailure()) return;
  streamplayer::SetStreamEngine(heard.engine);
  InitSoundPlayer();
  ASSERT_EQ(streamplayer::StartStreamService(2, 0), 1u);

  SetRows(15, 15);
  ASSERT_EQ(RestartMusic(1), 1u);
  std::this_thread::sleep_for(1500ms);
  const uint64_t lowered_at = capture.frames_read();
  SetRows(10, 15);
  std::this_thread::sleep_for(1000ms);
  const uint64_t heard_end = capture.frames_read();
  SetRows(10, 5);
  const float music_slot_volume = (*gSoundSlotTable)[0].volume;
  StopMusic(0);

  ShutdownSoundPlayer();
  EXPECT_EQ(streamplayer::StopStreamService(), 1u);
  streamplayer::SetStreamEngine(0);
  korvend::test::CloseHeardOutput(heard);
  EXPECT_TRUE(capture.WaitForEnd(10s));

  EXPECT_FLOAT_EQ(float{gSoundPlayer->stream_volume}, 5.0f / 15.0f);
  EXPECT_FLOAT_EQ(music_slot_volume, 10.0f / 15.0f) << "the stream row leaves playing music alone";
  const uint64_t span = kHeardOutputRate / 2;
  for (uint32_t c = 0; c < 2; ++c) {
    SCOPED_TRACE(testing::Message() << "front " << c);
    const std::vector<float> kept = capture.Kept(c);
    const korvend::test::ChannelMeasure full =
        korvend::test::MeasureChannel(HeardSlice(kept, lowered_at - span, lowered_at), kHeardOutputRate);
    const uint64_t settled = lowered_at + kHeardOutputBuffer + kHeardBufferFrames;
    const korvend::test::ChannelMeasure low =
        korvend::test::MeasureChannel(HeardSlice(kept, settled, std::min(settled + span, heard_end)), kHeardOutputRate);
    EXPECT_NEAR(full.pitch_hz, tools::DemoCategoryPitch(1), 2.0);
    EXPECT_NEAR(low.pitch_hz, tools::DemoCategoryPitch(1), 2.0);
    EXPECT_GT(full.rms_dbfs, -30.0) << "heard";
    EXPECT_NEAR(full.rms_dbfs - low.rms_dbfs, 11.4, 0.2);
  }
}

}  // namespace
}  // namespace korvend::audio
