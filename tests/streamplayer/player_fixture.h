#pragma once
// A started stream library with its reading layer and the playback object
// pools, an empty player table, and caller memory for players.

#include "streamplayer/player_creation.h"
#include "streamplayer/player_entries.h"
#include "streamplayer/player_records.h"
#include "streamplayer/player_texts.h"
#include "streamplayer/stream_objects.h"
#include "tests/streamplayer/reading_fixture.h"

#include <string>

namespace korvend::streamplayer::test {

inline constexpr uint32_t kPlayerMemory = kTestRegion + 0x400000;  // 2 MiB for player blocks
inline constexpr int32_t kSlotBlockSize = 143844;                  // what the sound slots hand over

class PlayerTest : public ReadingTest {
 protected:
  void SetUp() override {
    ReadingTest::SetUp();
    StartStreamSourcePool();
    StartStreamVoicePool();
    StartReadPumpPool();
    gPlayers->fill(PlayerRecord{});
    *gPlayerLayer = PlayerLayerWords{};
    *gPlayerPanOverride = 0;
  }
  void TearDown() override {
    ReleaseAllPlayers();
    EXPECT_EQ(SourcesInUse() + VoicesInUse() + ReadPumpsInUse(), 0u) << "a release left an object behind";
    StopReadPumpPool();
    StopStreamVoicePool();
    StopStreamSourcePool();
    ReadingTest::TearDown();
  }

  // A player of `channels` in the n-th 256 KiB block of player memory.
  static uint32_t MakePlayer(int32_t channels, uint32_t n = 0) {
    return CreatePlayer(channels, kPlayerMemory + n * 0x40000, kSlotBlockSize);
  }
  static std::string LastError() { return StreamLastError(); }
  static std::string TextOf(const GuestGlobalBase& text) { return StreamTextAt(text.address()); }
};

}  // namespace korvend::streamplayer::test
