// Players laid out in caller memory, their objects made in order, partial
// creations undone and releases that leave nothing behind.

#include "tests/streamplayer/player_fixture.h"

namespace korvend::streamplayer::test {
namespace {

using PlayerCreationTest = PlayerTest;

// Builds each block size backwards from the layout it should give: the gap to the boundary, the
// channel areas, the tail and then the room. Creation must find the same addresses from the block,
// size and channel count alone.
TEST_F(PlayerCreationTest, LayoutFollowsTheBlockAddressSizeAndChannels) {
  struct Case {
    uint32_t gap;  // bytes from the block to the next 64-byte boundary
    int32_t channels;
    int32_t room;  // bytes left for the read buffer before rounding
    int32_t read_bytes;
  };
  const Case cases[] = {
      {0, 2, 2048 * 60 + 100, 2048 * 60}, {63, 2, 2048 * 60, 2048 * 60}, {0, 1, 0, 0},
      {1, 0, 2047, 0},                    {0, 2, 2048, 2048},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gap " << c.gap << " channels " << c.channels << " room " << c.room);
    const uint32_t aligned = kPlayerMemory + 0x1000;
    // With a gap of 0 the block is already aligned and must not be moved; with 63 the start lies
    // 63 bytes into the block.
    const uint32_t block = aligned - c.gap;
    const uint32_t start = aligned;
    const uint32_t read_buffer = start + static_cast<uint32_t>(c.channels) * kChannelAreaBytes;
    // The distance from block to read buffer includes the gap, so a misaligned block is larger and
    // its room stays exactly c.room.
    const int32_t size = static_cast<int32_t>(read_buffer - block) + kReadBufferTail + c.room;
    const uint32_t handle = CreatePlayer(c.channels, block, size);
    ASSERT_NE(handle, 0u) << LastError();
    const PlayerRecord& p = PlayerAt(handle);
    EXPECT_EQ(uint32_t{p.memory_start}, start);
    EXPECT_EQ(uint32_t{p.read_buffer}, read_buffer);
    EXPECT_EQ(int32_t{p.read_buffer_size}, c.read_bytes);
    // The room is cut down to whole 2048-byte sectors: 2048 * 60 + 100 gives 60 sectors and a
    // threshold of 30, 2047 gives none, and a single sector gives a threshold of 0.
    EXPECT_EQ(int32_t{p.read_sectors}, c.read_bytes / 2048);
    EXPECT_EQ(int32_t{p.read_threshold}, c.read_bytes / 2048 / 2) << "half the sectors";
    EXPECT_EQ(uint32_t{p.name_buffer}, read_buffer + static_cast<uint32_t>(c.read_bytes) + 36u);
    EXPECT_EQ(uint32_t{p.half_bytes}, 8192u);
    EXPECT_EQ(uint32_t{p.half_stride}, 8288u);
    EXPECT_EQ(uint32_t{p.read_target_extra}, 36u);
    EXPECT_EQ(p.channel_count, c.channels);
    // The blocks of all cases overlap, so each player goes before the next one is laid out.
    ReleasePlayer(handle);
  }
}

// A refused creation returns handle 0 and leaves its reason as the last error. Bad channel counts,
// a null block and a negative size share one text; 33443 bytes for two channels pass those checks
// but are reported as too small.
TEST_F(PlayerCreationTest, RefusalsReportAndLeaveEveryRecordFree) {
  struct Case {
    int32_t channels;
    uint32_t memory;
    int32_t size;
    const GuestGlobalBase* text;
  };
  const Case cases[] = {
      {-1, kPlayerMemory, kSlotBlockSize, &kTextCreateBadArgument},
      {3, kPlayerMemory, kSlotBlockSize, &kTextCreateBadArgument},
      {2, 0, kSlotBlockSize, &kTextCreateBadArgument},
      {2, kPlayerMemory, -1, &kTextCreateBadArgument},
      {2, kPlayerMemory, 2 * 16576 + 291, &kTextCreateTooSmall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "channels " << c.channels << " size " << c.size);
    EXPECT_EQ(CreatePlayer(c.channels, c.memory, c.size), 0u);
    EXPECT_EQ(LastError(), TextOf(*c.text));
    for (const PlayerRecord& p : *gPlayers) EXPECT_EQ(p.in_use, 0u);
  }
  EXPECT_EQ(BufferTargetsInUse(), 0u);
}

TEST_F(PlayerCreationTest, ThirtyTwoPlayersFitAndTheThirtyThirdIsRefused) {
  for (uint32_t i = 0; i < kPlayerCount; ++i) {
    // Every player gets the same block, since only the number of records is being tested here and
    // nothing plays.
    EXPECT_EQ(CreatePlayer(1, kPlayerMemory, 16576 + 64 + 292), PlayerHandle(i)) << "table order";
  }
  EXPECT_EQ(CreatePlayer(1, kPlayerMemory, 16576 + 64 + 292), 0u);
  EXPECT_EQ(LastError(), TextOf(kTextCreateNoRecord));
  // Record 7 is now the only free one, so the next creation can succeed only by reusing it.
  ReleasePlayer(PlayerHandle(7));
  EXPECT_EQ(MakePlayer(1), PlayerHandle(7)) << "a released record is handed out again";
}

TEST_F(PlayerCreationTest, ObjectsAreMadeInOrderAndTheRecordStartsAsDescribed) {
  // Must come before MakePlayer, because the record takes the parameter at creation.
  SetPlayerCreationParameter(0x1234);
  const uint32_t handle = MakePlayer(2);
  ASSERT_NE(handle, 0u);
  const PlayerRecord& p = PlayerAt(handle);
  // Buffer targets come from the pool in order: the read target, then each channel's.
  EXPECT_LT(uint32_t{p.read_target}, uint32_t{p.channel_targets[0]});
  EXPECT_LT(uint32_t{p.channel_targets[0]}, uint32_t{p.channel_targets[1]});
  EXPECT_EQ(GetBufferTargetPosition(p.channel_targets[1], 0), 0u);
  EXPECT_EQ(uint32_t{SourceAt(p.source).read_target}, uint32_t{p.read_target});
  // Source and voice are given one address, 24 bytes past the handle, so both find the channel
  // targets through the same table.
  EXPECT_EQ(uint32_t{SourceAt(p.source).channel_targets}, handle + 24u);
  EXPECT_EQ(uint32_t{VoiceAt(p.voice).channel_targets}, handle + 24u);
  EXPECT_EQ(uint32_t{PumpAt(p.pump).request}, uint32_t{p.request}) << "the pump is attached";
  EXPECT_EQ(uint32_t{PumpAt(p.pump).read_target}, uint32_t{p.read_target});
  EXPECT_EQ(p.in_use, 1u);
  EXPECT_EQ(p.status, 0u);
  EXPECT_EQ(uint32_t{p.creation_parameter}, 0x1234u);
  EXPECT_EQ(int32_t{p.pans[0]}, -128);
  EXPECT_EQ(int32_t{p.pans[1]}, -128);
  EXPECT_EQ(int32_t{p.volume}, 0);
  EXPECT_EQ(p.repeat, 1u);
  EXPECT_EQ(p.looping, 0u);
  EXPECT_EQ(p.source_offsets, 1u);
  EXPECT_EQ(uint32_t{SourceAt(p.source).loop}, 0u);
}

// A two-channel player needs three buffer targets: one for reading and one per channel. With two
// left in the pool, creation gets as far as channel 0 and fails on channel 1.
TEST_F(PlayerCreationTest, AFailedChannelTargetUndoesTheWholeCreation) {
  // Leave room in the buffer target pool for the read target and channel 0 only.
  std::vector<uint32_t> held;
  while (BufferTargetsInUse() < kBufferTargetCount - 2) held.push_back(CreateBufferTarget(kBuffers, 2048, 0));
  // Counted just before the attempt, so the later comparison shows only what the failed creation
  // left behind.
  const uint32_t requests = ReadRequestsInUse();
  EXPECT_EQ(MakePlayer(2), 0u);
  EXPECT_EQ(BufferTargetsInUse(), kBufferTargetCount - 2) << "the read and channel 0 targets were released";
  EXPECT_EQ(ReadRequestsInUse(), requests) << "the read request was released";
  const auto* bytes = reinterpret_cast<const uint8_t*>(&(*gPlayers)[0]);
  // Every byte of the record must be zero, so a leftover in any field is caught without naming the
  // fields.
  EXPECT_EQ(std::count(bytes, bytes + sizeof(PlayerRecord), 0), static_cast<long>(sizeof(PlayerRecord)));
  // These targets belong to the test and to no player, so releasing the players would not return
  // them.
  for (uint32_t target : held) ReleaseBufferTarget(target);
}

TEST_F(PlayerCreationTest, ReleaseClearsTheRecordAndFreesEveryObject) {
  const uint32_t handle = MakePlayer(2);
  // Puts a name, a status and a pending file in the record, so the release has more to clear than
  // a fresh player's fields.
  SetPlayerFile(handle, Name(0, "music.wav"));
  ReleasePlayer(handle);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&PlayerAt(handle));
  EXPECT_EQ(std::count(bytes, bytes + sizeof(PlayerRecord), 0), static_cast<long>(sizeof(PlayerRecord)));
  EXPECT_EQ(BufferTargetsInUse(), 0u);
  EXPECT_EQ(ReadRequestsInUse(), 0u);
  ReleasePlayer(0);
  EXPECT_EQ(LastError(), TextOf(kTextReleaseNull));
  ReleaseAllPlayers();  // nothing in use: nothing happens
}

}  // namespace
}  // namespace korvend::streamplayer::test
