// The stream files' header checks on bytes: the fields a good file gives,
// and the cases a player cannot show (a header cut short, chunks padded to
// even sizes, loops that are not forward).

#include "streamplayer/stream_wave_header.h"
#include "tools/stream_audio_writer.h"

#include <gtest/gtest.h>

namespace korvend::streamplayer {
namespace {

using tools::StreamAudioCoding;

// Runs CheckStreamWaveHeader on files from the stream audio writer, first as written and then with
// bytes cut off, inserted or changed. The check takes the bytes at hand and the size of the whole
// file separately, which lets it tell a header still arriving from one that is broken. The later
// tests patch fixed offsets, so they depend on the writer's chunk order.
TEST(StreamWaveHeaderTest, GoodFilesGiveTheirFormatDataRangeAndLoop) {
  struct Case {
    tools::StreamAudioSpec spec;
    uint16_t tag, block_align, bits;
    uint32_t frames_per_block;
  };
  // A 256-byte IMA block of one channel has a 4-byte header holding one sample and 252 bytes of
  // two samples each: 1 + 504 = 505 frames. Stereo doubles the bytes, not the frames.
  const Case cases[] = {
      {{StreamAudioCoding::kImaAdpcm, 2, 32000, 0.1, 0, true}, kWaveTagImaAdpcm, 512, 4, 505},
      {{StreamAudioCoding::kImaAdpcm, 1, 8000, 0.1, 0, false}, kWaveTagImaAdpcm, 256, 4, 505},
      {{StreamAudioCoding::kPcm, 2, 48000, 0.1, 0, false}, kWaveTagPcm, 4, 16, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(tools::StreamAudioName(c.spec));
    const std::vector<uint8_t> file = tools::BuildStreamAudio(c.spec);
    StreamWaveFormat f;
    ASSERT_EQ(CheckStreamWaveHeader(file, file.size(), &f), WaveCheck::kOk);
    EXPECT_EQ(f.tag, c.tag);
    EXPECT_EQ(f.channels, c.spec.channels);
    EXPECT_EQ(f.rate, c.spec.rate);
    EXPECT_EQ(f.block_align, c.block_align);
    EXPECT_EQ(f.bits, c.bits);
    EXPECT_EQ(f.frames_per_block, c.frames_per_block);
    EXPECT_EQ(f.total_frames, tools::StreamAudioFrames(c.spec));
    // The data range covers whole blocks: 4800 stereo PCM frames give 4800 / 1 * 4 = 19200 bytes.
    EXPECT_EQ(f.data_end - f.data_start, f.total_frames / c.frames_per_block * c.block_align);
    EXPECT_LE(f.data_end, file.size());
    const tools::StreamAudioLoop loop = tools::StreamAudioLoopOf(c.spec);
    EXPECT_EQ(f.has_loop, c.spec.loop);
    EXPECT_EQ(f.loop_start, loop.start);
    EXPECT_EQ(f.loop_end, loop.end);
  }
}

TEST(StreamWaveHeaderTest, AHeaderCutShortWaitsAndOddChunksAreSkippedPadded) {
  std::vector<uint8_t> file = tools::BuildStreamAudio({StreamAudioCoding::kPcm, 1, 8000, 0.1, 0, false});
  StreamWaveFormat f;
  // The cut falls inside the 'fmt ' chunk, which ends at byte 36. Told that the file is longer,
  // the check asks for more; told that 30 bytes are all, it refuses the chunk.
  EXPECT_EQ(CheckStreamWaveHeader(std::span(file).first(30), file.size(), &f), WaveCheck::kIncomplete);
  EXPECT_EQ(CheckStreamWaveHeader(std::span(file).first(30), 30, &f), WaveCheck::kChunkOutside);
  EXPECT_EQ(CheckStreamWaveHeader(std::span(file).first(8), 8, &f), WaveCheck::kNotRiffWave);

  // An odd-sized chunk before 'fmt ' is followed by its pad byte.
  const std::vector<uint8_t> odd = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  file.insert(file.begin() + 12, odd.begin(), odd.end());
  // The RIFF size counts everything after its own first 8 bytes, so it has to grow with the
  // inserted chunk; it is stored little-endian.
  const uint32_t riff = static_cast<uint32_t>(file.size() - 8);
  for (uint32_t i = 0; i < 4; ++i) file[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
  ASSERT_EQ(CheckStreamWaveHeader(file, file.size(), &f), WaveCheck::kOk);
  EXPECT_EQ(f.data_start, 44u + odd.size());
}

TEST(StreamWaveHeaderTest, OnlyAForwardLoopLoops) {
  std::vector<uint8_t> file = tools::BuildStreamAudio({StreamAudioCoding::kPcm, 1, 8000, 0.1, 0, true});
  const size_t type = 12 + 8 + 16 + 8 + 36 + 4;  // RIFF header, 'fmt ', 'smpl' header, cue id
  // Guards the offset sum above: 84 - 48 = 36 is where the 'smpl' chunk must begin.
  ASSERT_EQ(file[type - 48], 's');
  file[type] = 1;  // alternating
  StreamWaveFormat f;
  ASSERT_EQ(CheckStreamWaveHeader(file, file.size(), &f), WaveCheck::kOk);
  // Another loop type does not refuse the file; it is accepted as one without a loop.
  EXPECT_FALSE(f.has_loop);
}

}  // namespace
}  // namespace korvend::streamplayer
