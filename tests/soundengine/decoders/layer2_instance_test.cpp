// The stream header record and the Layer II decoder instance: the header's
// refusals, layouts and conditional copies, a header longer than the
// scratch, the dropped start, the sample count's end, a full output, a
// short output span, the end marker and the sample width.

#include "soundengine/decoders/layer2/bit_reader.h"
#include "soundengine/decoders/layer2/decoder_instance.h"
#include "soundengine/decoders/layer2/frame.h"
#include "soundengine/decoders/layer2/layer2_decoder.h"
#include "soundengine/decoders/layer2/layer2_texts.h"
#include "soundengine/decoders/layer2/stream_header_record.h"
#include "tests/soundengine/decoders/layer2_fixture.h"

namespace korvend::soundengine::test {
namespace {

// Parses header bytes placed in guest memory. The record is filled with 0xEE before each test, so
// a field that still reads 0xEE was not written by the parser.
class StreamHeaderRecordTest : public EngineTest {
 protected:
  // The bytes have to fit the 1024 of data_. Their exact count is passed on, so a shortened vector
  // acts as a truncated header.
  int32_t Parse(const std::vector<uint8_t>& bytes) {
    std::memcpy(GuestRecord<uint8_t>(data_.address()), bytes.data(), bytes.size());
    return ParseStreamHeaderRecord(data_.address(), static_cast<uint32_t>(bytes.size()), size_.address(),
                                   record_.address());
  }
  static std::vector<uint8_t> Header(uint16_t size, uint8_t version, uint8_t channels) {
    tools::Layer2StreamHeader header;
    header.size = size;
    header.version = version;
    header.channels = channels;
    header.sample_count = 1800;
    return tools::WriteLayer2StreamHeader(header);
  }
  StreamHeaderRecord& Record() { return *GuestRecord<StreamHeaderRecord>(record_.address()); }
  void SetUp() override {
    EngineTest::SetUp();
    std::memset(GuestRecord<uint8_t>(record_.address()), 0xEE, sizeof(StreamHeaderRecord));
  }
  GuestStackScratch data_{1024}, size_{4}, record_{sizeof(StreamHeaderRecord)};
};

TEST_F(StreamHeaderRecordTest, RefusalsNameWhatIsWrong) {
  EXPECT_EQ(Parse({0x80, 0x00, 0x00}), -1);
  EXPECT_EQ(Parse({0x80, 0x01, 0x00, 0x16}), -4);
  // One below the least accepted size, 22.
  EXPECT_EQ(Parse(Header(21, 6, 1)), -2);
  std::vector<uint8_t> cut = Header(30, 6, 1);
  // The size field leaves out the first four bytes, so size 30 means 34 bytes in all and 33 is one
  // short.
  cut.resize(33);
  EXPECT_EQ(Parse(cut), -2);
  // The size is handed out even though the header was refused, so a caller can learn how much to
  // supply.
  EXPECT_EQ(*GuestRecord<be_u16>(size_.address()), 30u);
}

TEST_F(StreamHeaderRecordTest, TheLeastHeaderFillsTheFixedPartOnly) {
  ASSERT_EQ(Parse(Header(22, 6, 1)), 0);
  EXPECT_EQ(Record().channels, 1);
  EXPECT_EQ(Record().sample_rate, 44100u);
  EXPECT_EQ(Record().sample_count, 1800u);
  EXPECT_EQ(Record().version, 6);
  // The fill pattern is still there: at size 22 the loop count is not read.
  EXPECT_EQ(Record().loop_count, static_cast<int16_t>(0xEEEE));
  EXPECT_EQ(Record().channel_entries[0][0], 0xEE);
}

TEST_F(StreamHeaderRecordTest, VersionFourMovesTheLoopCountAndLeavesTooLittleForEntries) {
  // Size 40 means 44 bytes. With the loop count at 34 and 35, only 8 remain, less than the 12 of a
  // channel entry.
  std::vector<uint8_t> bytes = Header(40, 4, 1);
  bytes[35] = 0;  // loop count 0 at 34
  ASSERT_EQ(Parse(bytes), 0);
  EXPECT_EQ(Record().loop_count, 0);
  EXPECT_EQ(Record().channel_entries[0][0], 0xEE);
}

TEST_F(StreamHeaderRecordTest, ChannelEntriesCopyOnlyWhatTheirCountsAllow) {
  // S = 34: loop count 0, one channel entry of 12 bytes.
  std::vector<uint8_t> bytes = Header(34, 6, 1);
  // The entry starts right after the loop count at bytes 22 and 23. It is a run of counts, each
  // followed by a value: 0 then 0x1234, 0 then 0x55, 1 then 0x66, 0xFF then 0x77, 2 then 0x88.
  const uint8_t entry[12] = {0x00, 0x00, 0x12, 0x34, 0x00, 0x55, 0x01, 0x66, 0xFF, 0x77, 0x02, 0x88};
  std::memcpy(bytes.data() + 24, entry, 12);
  ASSERT_EQ(Parse(bytes), 0);
  const uint8_t* copied = Record().channel_entries[0];
  EXPECT_EQ(copied[0], 0x00);
  EXPECT_EQ(copied[2], 0xEE) << "B is copied only when A is above 0";
  EXPECT_EQ(copied[5], 0xEE);
  EXPECT_EQ(copied[7], 0x66);
  // The count 0xFF is taken as signed, -1, so its value 0x77 is left out like those behind a count
  // of 0.
  EXPECT_EQ(copied[9], 0xEE);
  EXPECT_EQ(copied[11], 0x88);
  // The header names one channel, so the second entry stays untouched.
  EXPECT_EQ(Record().channel_entries[1][0], 0xEE);
}

TEST_F(StreamHeaderRecordTest, ANegativeLoopCountCountsAsNoLoops) {
  std::vector<uint8_t> bytes = Header(34, 6, 1);
  bytes[22] = 0xFF;
  bytes[23] = 0xF0;  // -16
  bytes[24] = 0x00;
  bytes[25] = 0x05;  // A = 5
  bytes[26] = 0xAB;
  ASSERT_EQ(Parse(bytes), 0);
  // The negative count is stored as read, but no loop is copied and the channel entry is still
  // found at byte 24, as with a count of 0.
  EXPECT_EQ(Record().loop_count, -16);
  EXPECT_EQ(Record().loop[0], 0xEE);
  EXPECT_EQ(Record().channel_entries[0][1], 0x05);
  EXPECT_EQ(Record().channel_entries[0][2], 0xAB);
}

// Creates decoder instances in a guest work area, joined to the input and output of the base
// fixture, and looks into their guest records to check the state after each step.
class DecoderInstanceTest : public Layer2Test {
 protected:
  // The area starts one byte off on purpose, so the instance has to align itself; the 8 spare
  // bytes of work_ cover the shift.
  uint32_t Create(uint32_t size = kFrameWork) {
    return CreateLayer2DecoderHandle(input_view_, 1, Outputs(), work_.address() + 1, size);
  }
  // Steps the instance until it ends or `steps` steps have run.
  void Run(uint32_t handle, int steps) {
    // The step limit keeps a decoder that is waiting for data or space from looping forever.
    for (int i = 0; i < steps && GetDecoderHandleState(handle) != kDecoderEnded; ++i)
      StepLayer2DecoderHandle(handle);
  }
  static Layer2DecoderHandle& Handle(uint32_t handle) { return *GuestRecord<Layer2DecoderHandle>(handle); }
  static Layer2Decoder& Core(uint32_t handle) { return *GuestRecord<Layer2Decoder>(Handle(handle).decoder); }
  static constexpr uint32_t kFrameWork = 12288;
  GuestStackScratch work_{kFrameWork + 8};
};

TEST_F(DecoderInstanceTest, TheInstanceFitsItsAreaOrIsNotCreated) {
  const uint32_t handle = Create();
  ASSERT_NE(handle, 0u);
  // Holds although the area was given at an odd address.
  EXPECT_EQ(handle % 8u, 0u);
  EXPECT_EQ(GetDecoderHandleState(handle), kDecoderStopped);
  EXPECT_EQ(Core(handle).output_bits, 32u);
  EXPECT_EQ(Core(handle).sample_buffer % 32u, 0u);
  // 7288 bytes are refused here, where the 12288 of kFrameWork are enough.
  EXPECT_EQ(Create(92 + 52 + 3020 + 4124), 0u);
  EXPECT_EQ(Create(80), 0u);
}

TEST_F(DecoderInstanceTest, TheStartIsDroppedAndDeliveryEndsAtTheSampleCount) {
  // Two frames hold 2304 samples. Dropping the first 480 leaves 1824, so the count of 1800 ends
  // delivery 24 samples before the data does.
  Put(input_, Stream(2, 1800));
  const uint32_t handle = Create();
  StartLayer2DecoderHandle(handle);
  Run(handle, 40);
  EXPECT_EQ(GetDecoderHandleState(handle), kDecoderEnded);
  EXPECT_EQ(GetDecoderPosition(handle), 1800);
  // Counts all 24 granules of 96 samples, including the dropped start and the unused tail, unlike
  // the position above.
  EXPECT_EQ(Handle(handle).decoded_count, 24 * 96);
  EXPECT_EQ(Readable(output_), 1800u * 4u);
}

TEST_F(DecoderInstanceTest, TheEndMarkerEndsTheStreamBeforeTheCount) {
  // One frame against a count of 5000: only 1152 - 480 = 672 samples can come out, so the count
  // cannot be what ends the stream.
  Put(input_, Stream(1, 5000));
  const uint32_t handle = Create();
  StartLayer2DecoderHandle(handle);
  Run(handle, 40);
  EXPECT_EQ(GetDecoderHandleState(handle), kDecoderEnded);
  EXPECT_EQ(GetDecoderPosition(handle), 1152 - 480);
  EXPECT_EQ(Readable(output_), (1152u - 480u) * 4u);
}

TEST_F(DecoderInstanceTest, TheHeaderWaitsForThirtySixBytes) {
  const std::vector<uint8_t> stream = Stream(1, 1152);
  // One byte short of what the header step asks for.
  Put(input_, std::vector<uint8_t>(stream.begin(), stream.begin() + 35));
  const uint32_t handle = Create();
  StartLayer2DecoderHandle(handle);
  StepLayer2DecoderHandle(handle);
  EXPECT_EQ(GetDecoderHandleState(handle), kDecoderWaitingForHeader);
  Put(input_, std::vector<uint8_t>(stream.begin() + 35, stream.end()));
  StepLayer2DecoderHandle(handle);
  EXPECT_EQ(GetDecoderHandleState(handle), kDecoderDecoding);
  EXPECT_EQ(Core(handle).info.sample_count, 1152);
  // The step that takes the header goes on to make the first frame ready.
  EXPECT_EQ(Core(handle).frame_ready, 1);
}

TEST_F(DecoderInstanceTest, AFullOutputStopsTheStepAndAShortSpanIsGivenBack) {
  Put(input_, Stream(2, 2000));
  // Leaves room for 95 samples, one fewer than a granule's 96, so no step may move on.
  Put(output_, std::vector<uint8_t>(kOutputBytes - 95 * 4));
  const uint32_t handle = Create();
  StartLayer2DecoderHandle(handle);
  Run(handle, 5);
  EXPECT_EQ(Core(handle).granule_index, 0);
  EXPECT_EQ(Free(output_), 95u * 4u);

  // A ring without mirror whose free space wraps: the span is 224 bytes.
  const uint32_t small = CreateByteRing(heap_, 1024, 0, 4);
  ASSERT_NE(small, 0u);
  Put(small, std::vector<uint8_t>(800));
  // Emptying the ring leaves its position at 800: all 1024 bytes are free, but only 1024 - 800 =
  // 224 lie in one piece, short of the 384 a granule needs.
  TakeSamples(small);
  SetStreamInterfaceTarget(output_view_, small);
  Run(handle, 1);
  EXPECT_EQ(Core(handle).granule_index, 0);
  // The whole ring is free again, so the span that was too short was returned and not kept or
  // committed.
  EXPECT_EQ(Free(small), 1024u);
  EXPECT_EQ(Readable(small), 0u);
}

TEST_F(DecoderInstanceTest, AHeaderLongerThanTheScratchIsReadToItsEnd) {
  tools::Layer2StreamHeader header;
  // With the four leading bytes the header takes 600, which is 88 more than the 512 the scratch
  // holds.
  header.size = 596;
  header.sample_count = 2000;
  Put(input_, tools::WriteLayer2Stream(header, tools::Layer2Frames(SineFixture(), 0, 1)));
  const uint32_t handle = Create();
  StartLayer2DecoderHandle(handle);
  (*gStreamHeaderScratch)[511] = 0x5A;
  ReadStreamHeaderThroughReader(Handle(handle).decoder);
  EXPECT_EQ(GuestRecord<DecoderBitReader>(Handle(handle).reader)->consumed, 600 * 8);
  // The 0x5A placed there beforehand is gone, so the copy reached the last byte of the scratch.
  EXPECT_EQ((*gStreamHeaderScratch)[511], 0) << "the scratch holds the header's first 512 bytes";
  EXPECT_EQ(Core(handle).info.stream_info, 0) << "a header beyond the scratch is not taken";
  // Decoding succeeds only if the reader stands exactly at the first frame, so the 88 bytes beyond
  // the scratch were consumed too.
  EXPECT_EQ(DecodeLayer2Frame(Handle(handle).decoder), 0);
  EXPECT_EQ(Core(handle).info.sample_rate, 44100);
}

TEST_F(DecoderInstanceTest, OnlyThirtyTwoBitSamplesAreWritten) {
  const uint32_t handle = Create();
  SetDecoderOutputBits(handle, 32);
  EXPECT_TRUE(ReportTexts().empty());
  SetDecoderOutputBits(handle, 16);
  // An unsupported width is reported and the setting keeps its earlier value.
  EXPECT_EQ(ReportTexts(), std::vector<std::string>{Text(kTextFrameDecoderOutputBits)});
  EXPECT_EQ(Core(handle).output_bits, 32u);
}

}  // namespace
}  // namespace korvend::soundengine::test
