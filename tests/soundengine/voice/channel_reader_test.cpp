// The channel reader: float and 16-bit rings, empty rings, the delivered
// frame counter, the channel count and the callbacks around the read.

#include "soundengine/core/dispatch.h"
#include "soundengine/stream/byte_ring.h"
#include "soundengine/voice/channel_reader.h"
#include "soundengine/voice/units.h"
#include "tests/soundengine/voice/voice_fixture.h"

#include <cstring>

namespace korvend::soundengine::test {
namespace {

class ChannelReaderTest : public VoiceTest {
 protected:
  // Empty bytes give a fresh, unwritten ring. Otherwise the bytes take the engine's own route: a
  // span is acquired on the free side, filled in place and committed as readable. The copy is one
  // contiguous memcpy and the granted size isn't checked, so the bytes must fit the ring's free
  // room.
  uint32_t Ring(const std::vector<uint8_t>& bytes) {
    const uint32_t ring = CreateByteRing(heap_, 1024, 512, 4);
    EXPECT_NE(ring, 0u);
    if (bytes.empty()) return ring;
    const uint32_t span = Scratch(sizeof(EngineSpan));
    AcquireRingSpan(ring, kRingSideFree, static_cast<uint32_t>(bytes.size()), span);
    std::memcpy(GuestRecord<uint8_t>(GuestRecord<EngineSpan>(span)->position), bytes.data(), bytes.size());
    CommitRingSpan(ring, kRingSideReadable, span);
    return ring;
  }
  // Each value is laid down through be_f32, so the ring holds big-endian floats whatever the
  // host's byte order.
  static std::vector<uint8_t> Floats(std::initializer_list<float> values) {
    std::vector<uint8_t> bytes;
    for (const float v : values) {
      const be_f32 b{v};
      const uint8_t* p = reinterpret_cast<const uint8_t*>(&b);
      bytes.insert(bytes.end(), p, p + 4);
    }
    return bytes;
  }
  uint32_t Reader(uint32_t format, std::initializer_list<uint32_t> rings) {
    // Room for 8 ring addresses of 4 bytes. j counts the rings as they are stored and then becomes
    // the ring count given to the constructor.
    const uint32_t list = Scratch(32);
    uint32_t j = 0;
    for (const uint32_t ring : rings) GuestRecord<be_u32>(list)[j++] = ring;
    const uint32_t reader = Scratch(sizeof(ChannelReader));
    // One recorder serves as both callbacks, so a single read adds two entries to gVoiceCalls.
    const uint32_t callback = GuestAddressOf<&RecordReaderCallback>();
    ConstructChannelReader(reader, heap_, 0, format, j, list, callback, 0.0f, callback, 0x77);
    return reader;
  }
  static uint32_t Readable(uint32_t ring) { return GetRingAvailable(ring, kRingSideReadable); }
  static uint32_t Delivered(uint32_t reader) { return GuestRecord<ChannelReader>(reader)->framesDelivered; }
};

TEST_F(ChannelReaderTest, SixteenBitSamplesAreTakenAsTheirValuesAndAShortRingLeavesZeros) {
  // 6 bytes in the ring, 4 frames asked for: 3 frames, the 4th zero.
  const uint32_t ring = Ring({0x03, 0xE8, 0xFF, 0xFF, 0x80, 0x00});
  const uint32_t reader = Reader(kReaderFormatInt16, {ring});
  const uint32_t block = BlockOf(4);
  // Stale 9.0 values show what the reader writes: frame 3 must be overwritten with zero, while
  // frame 4, past the block's 4 frames, must still read 9.0.
  Fill(block, 0, 9.0f);
  ProcessChannelReader(reader, block);
  // The pairs are big-endian and aren't scaled to the -1..1 range: 0x03E8 is 1000, 0xFFFF is -1,
  // 0x8000 is -32768.
  EXPECT_EQ(Samples(block, 0, 5), (std::vector<float>{1000.0f, -1.0f, -32768.0f, 0.0f, 9.0f}));
  EXPECT_EQ(Block(block).active[0], 1u);
  EXPECT_EQ(Readable(ring), 0u);
  EXPECT_EQ(Delivered(reader), 3u);
  // The callbacks ran before and after the read, with the context and block.
  EXPECT_EQ(gVoiceCalls, (std::vector<std::vector<uint32_t>>{{2u, 0x77u, block}, {2u, 0x77u, block}}));
}

TEST_F(ChannelReaderTest, FloatRingsAreCopiedUpToTheFrameCountAndEmptyRingsLeaveTheirChannelSilent) {
  const uint32_t full = Ring(Floats({1, 2, 3, 4, 5, 6}));
  // This ring is listed twice below, as channels 1 and 3.
  const uint32_t empty = Ring({});
  const uint32_t shorter = Ring(Floats({7, 8}));
  const uint32_t reader = Reader(kReaderFormatFloat, {full, empty, shorter, empty});
  const uint32_t block = BlockOf(4);
  Fill(block, 1, 9.0f);
  // A flag left over from an earlier block must be cleared for an empty ring, although the samples
  // under it stay as they were.
  Block(block).active[1] = 1;
  ProcessChannelReader(reader, block);
  EXPECT_EQ(Samples(block, 0, 4), (std::vector<float>{1, 2, 3, 4}));
  EXPECT_EQ(Readable(full), 8u);  // two frames stay for the next read
  EXPECT_EQ(Samples(block, 1, 1), std::vector<float>{9.0f});
  EXPECT_EQ(Block(block).active[1], 0u);
  EXPECT_EQ(Samples(block, 2, 4), (std::vector<float>{7, 8, 0, 0}));
  EXPECT_EQ(Block(block).channels, 4u);  // the ring count, empty rings too
  // The counter takes the frames of the last channel that had data.
  EXPECT_EQ(Delivered(reader), 2u);
  // Only channel 0 still has data, its last two frames, so the counter goes from 2 to 4.
  ProcessChannelReader(reader, block);
  EXPECT_EQ(Samples(block, 0, 2), (std::vector<float>{5, 6}));
  EXPECT_EQ(Delivered(reader), 4u);
  ProcessChannelReader(reader, block);  // every ring empty now
  EXPECT_EQ(Delivered(reader), 4u);
  EXPECT_EQ(Block(block).active[0], 0u);
}

TEST_F(ChannelReaderTest, ChannelsWithoutAPlaneAreConsumedButNotWritten) {
  const uint32_t first = Ring(Floats({1, 2}));
  const uint32_t second = Ring(Floats({3, 4}));
  const uint32_t reader = Reader(kReaderFormatFloat, {first, second});
  // One plane for two rings. The second ring is still drained, which keeps the channels in step,
  // and it counts in the channel total but is never marked active.
  const uint32_t block = BlockOf(2, 1);
  ProcessChannelReader(reader, block);
  EXPECT_EQ(Samples(block, 0, 2), (std::vector<float>{1, 2}));
  EXPECT_EQ(Readable(second), 0u);
  EXPECT_EQ(Block(block).active[1], 0u);
  EXPECT_EQ(Block(block).channels, 2u);
}

}  // namespace
}  // namespace korvend::soundengine::test
