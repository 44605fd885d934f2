// The player layer's and the multi-track system's start-ups and shutdowns,
// their service handlers, the message hook and the channel level entry.

#include "generated/default/function_table.h"
#include "streamplayer/multi_track_players.h"
#include "streamplayer/multi_track_step.h"
#include "streamplayer/player_creation.h"
#include "streamplayer/player_entries.h"
#include "streamplayer/player_layer.h"
#include "streamplayer/player_records.h"
#include "streamplayer/player_services.h"
#include "streamplayer/player_texts.h"
#include "streamplayer/stream_entry.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_objects.h"
#include "tests/streamplayer/reading_fixture.h"
#include "tests/support/log_recorder.h"

namespace korvend::streamplayer::test {
namespace {

// Derives from the plain test class rather than PlayerTest, which starts the object pools itself;
// here the starts under test have to bring up whatever the players need.
class PlayerLayerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    korvend::test::LoadTitleWith({});
    if (!vela::GuestMemory::IsCommitted(kTestRegion, kTestRegionSize)) {
      vela::GuestMemory::Commit(kTestRegion, kTestRegionSize, "player layer tests");
    }
  }
  void SetUp() override { InitStreamLibrary(0); }
  void TearDown() override {
    // Checked before the library goes down, so a test with unbalanced starts and stops is named as
    // the cause.
    EXPECT_EQ(AreStreamPlayersStarted(), 0u) << "a test left the player layer up";
    ShutdownStreamLibrary();
    EXPECT_EQ(StreamLibraryLockUses(), 0u);
  }
  // Searches the whole recorded log, so a message still counts when later ones have followed it.
  static bool Reported(const korvend::test::LogRecorder& log, const GuestGlobalBase& text) {
    return log.Contains(StreamTextAt(text.address()));
  }

  // Members are built before SetUp and destroyed after TearDown, so the fake thread scope and the
  // guest thread context cover the library's whole life.
  FakeThreadScope fake_;
  GuestThreadContext thread_;
};

TEST_F(PlayerLayerTest, TheSoundSlotOrderBringsTheLayerUpOnceAndDownOnce) {
  korvend::test::LogRecorder log;
  StartStreamPlayers();
  InitStreamPlayerSystem();
  InitStreamPlayerSystem();
  SetPlayerCreationParameter(1);
  // The direct start is one use of the layer and the first InitStreamPlayerSystem the other. The
  // second init raises only the system's own count, so both counts read 2 for different reasons.
  EXPECT_EQ(uint32_t{*gStreamLayerCount}, 2u);
  EXPECT_EQ(int32_t{gMultiTrackSystem->uses}, 2);
  // The multi-track handler holds place 0 and the player tick place 1, although the player layer
  // was started first.
  EXPECT_EQ(StreamServiceHandler(2, 0), GuestAddressOf<&RunMultiTrackTickService>());
  EXPECT_EQ(StreamServiceHandler(2, 1), GuestAddressOf<&RunPlayerTickService>());
  EXPECT_EQ(StreamServiceHandler(2, 2), 0u) << "kind 2 has exactly two handlers";
  EXPECT_EQ(StreamServiceHandler(4, 0), GuestAddressOf<&RunServerPassService>());
  EXPECT_EQ(StreamServiceHandler(5, 0), GuestAddressOf<&RunIdleServiceKind>());
  EXPECT_EQ(StreamServiceHandler(5, 1), GuestAddressOf<&RunIdleServiceKind>());
  EXPECT_EQ(uint32_t{gPlayerLayer->creation_parameter}, 1u);

  // Left unreleased on purpose, so that the last StopStreamPlayers has a player to clean up.
  const uint32_t player = CreatePlayer(2, kTestRegion + 0x400000, 143844);
  ASSERT_NE(player, 0u);
  ShutdownStreamPlayerSystem();
  EXPECT_EQ(StreamServiceHandler(2, 0), GuestAddressOf<&RunMultiTrackTickService>()) << "one use is left";
  // The system's count goes from 1 to 0: its handler is removed and its hold on the layer given
  // back, which takes the layer count from 2 to 1.
  ShutdownStreamPlayerSystem();
  EXPECT_EQ(StreamServiceHandler(2, 0), 0u);
  EXPECT_EQ(AreStreamPlayersStarted(), 1u) << "the sound slots' own start still holds the layer";
  StopStreamPlayers();
  EXPECT_EQ(AreStreamPlayersStarted(), 0u);
  EXPECT_EQ(PlayerAt(player).in_use, 0u) << "the last stop releases every player";
  EXPECT_EQ(StreamServiceHandler(2, 1), 0u);
  EXPECT_EQ(StreamServiceHandler(4, 0), 0u);
  EXPECT_EQ(StreamServiceHandler(5, 0), 0u);
  EXPECT_EQ(SourcesInUse() + VoicesInUse() + ReadPumpsInUse(), 0u);

  // One stop too many is reported and leaves the count at 0; an unsigned count lowered further
  // would wrap and look started.
  StopStreamPlayers();
  EXPECT_TRUE(Reported(log, kTextPlayersStopExtra));
  EXPECT_EQ(uint32_t{*gStreamLayerCount}, 0u);
  ShutdownStreamPlayerSystem();
  EXPECT_TRUE(Reported(log, kTextSystemShutdownExtra));
  EXPECT_EQ(int32_t{gMultiTrackSystem->uses}, 0) << "an unmatched shutdown changes nothing";
}

TEST_F(PlayerLayerTest, TheFirstStartClearsThePlayersAndTheLayerWords) {
  // Leaves stale values in the table and the layer words, so the zeros below must come from the
  // start itself.
  gPlayers->front().in_use = 1;
  *gPlayerPanOverride = 1;
  *gPlayerClock = 99;
  StartStreamPlayers();
  EXPECT_EQ(gPlayers->front().in_use, 0u);
  EXPECT_EQ(uint32_t{*gPlayerPanOverride}, 0u);
  EXPECT_EQ(uint32_t{*gPlayerClock}, 0u);
  // The start sets this word to 60 rather than zero, so a caller's own SetPlayerCreationParameter
  // has to come after it.
  EXPECT_EQ(uint32_t{gPlayerLayer->creation_parameter}, 60u);
  StopStreamPlayers();
}

TEST_F(PlayerLayerTest, HandlersAnswerZeroAndTheLastMessageIsTheLastError) {
  StartStreamPlayers();
  EXPECT_EQ(RunPlayerTickService(7), 0u);
  EXPECT_EQ(RunServerPassService(7), 0u);
  EXPECT_EQ(RunIdleServiceKind(7), 0u);
  // The results are joined with OR, so a nonzero answer from any of the three kinds fails the
  // check.
  EXPECT_EQ(RunStreamServiceKind(2) | RunStreamServiceKind(4) | RunStreamServiceKind(5), 0u);
  // The texts lie 256 bytes apart, so writing the second leaves the first intact and the result
  // shows which message was recorded last.
  const uint32_t first = kNames, last = kNames + 256;
  std::strcpy(GuestRecord<char>(first), "first message");
  std::strcpy(GuestRecord<char>(last), "last message");
  RecordStreamMessage(0, first);
  RecordStreamMessage(0, last);
  EXPECT_STREQ(StreamLastError(), "last message");
  StopStreamPlayers();
}

TEST_F(PlayerLayerTest, AChannelLevelReachesOnlyAPlayerInUse) {
  korvend::test::LogRecorder log;
  StartStreamPlayers();
  const uint32_t player = CreatePlayer(2, kTestRegion + 0x400000, 143844);
  const uint32_t voice = PlayerAt(player).voice;
  SetPlayerChannelLevel(player, 0, 4, -120);
  EXPECT_EQ(uint32_t{VoiceAt(voice).changed}, 1u);
  // Cleared by hand so that a second change would be visible after the refused call.
  VoiceAt(voice).changed = 0;
  // Only the flag is dropped; the player's objects stay alive, which is why the voice can still be
  // inspected.
  PlayerAt(player).in_use = 0;
  SetPlayerChannelLevel(player, 0, 4, -120);
  EXPECT_TRUE(Reported(log, kTextLevelNotInUse));
  EXPECT_EQ(uint32_t{VoiceAt(voice).changed}, 0u) << "the voice is left alone";
  // Restored so that StopStreamPlayers finds the player in use and releases it with its objects.
  PlayerAt(player).in_use = 1;
  SetPlayerChannelLevel(0, 0, 0, 0);
  EXPECT_TRUE(Reported(log, kTextLevelNull));
  StopStreamPlayers();
}

}  // namespace
}  // namespace korvend::streamplayer::test
