#pragma once
// Players over a live audio engine that plays into a manual output: files
// of make_stream_audio in a stream bank read through "MEM", passes run by
// hand between pulls of the mix, and libsndfile's decoding of the same
// files as the reference.

#include "generated/default/guest_class.h"
#include "platform/audio_engine/xaudio2.h"
#include "streamplayer/player_service_pass.h"
#include "streamplayer/player_services.h"
#include "streamplayer/stream_bank_loader.h"
#include "streamplayer/stream_playback.h"
#include "streamplayer/stream_sources.h"
#include "tests/streamplayer/player_fixture.h"
#include "tests/support/manual_audio_output.h"
#include "tools/stream_audio_writer.h"
#include "tools/stream_bank_writer.h"

#include <sndfile.h>

#include <memory>
#include <vector>

namespace korvend::streamplayer::test {

inline constexpr uint32_t kPullFrames = 256;
inline constexpr int32_t kBankSlot = 3;

// libsndfile's 16-bit decoding of a file in memory, interleaved.
std::vector<int16_t> ReferenceDecode(const std::vector<uint8_t>& file, uint32_t* channels);

class PlaybackTest : public PlayerTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads a bank of the files into bank slot 3; entry k is files[k].
  void LoadBank(const std::vector<std::vector<uint8_t>>& files);
  // One round of the workers' passes: server, players, read pumps.
  static void RunPasses() {
    RunServerPassService(0);
    RunPlayerTickService(0);
  }
  // Pulls `frames` frames, running the passes before every 256 (and keeping
  // the player's status after each round's passes).
  std::vector<float> Play(uint32_t frames, std::vector<uint8_t>* statuses = nullptr, uint32_t handle = 0);

  std::unique_ptr<korvend::test::ManualAudioOutput> output_;
  uint32_t engine_ = 0;
  uint32_t mastering_ = 0;
};

}  // namespace korvend::streamplayer::test
