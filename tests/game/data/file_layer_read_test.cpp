/*
 * Checks reads through the file layer, both those started and then polled and those that block
 * until they finish. Each test opens a fresh 5000-byte file, which must land in record 1. The
 * platform hooks hold a read in flight or make the next one fail, and the tests compare the return
 * value with the record's state and position, the last error and the bytes in the buffer. The file
 * is unbuffered, so offsets and lengths are multiples of 2048 except where a refusal is expected.
 */
#include "game/data/file_layer.h"

#include "file_layer_fixture.h"
#include "platform/xapi/file_io_thread.h"
#include "platform/xapi/last_error.h"

namespace korvend::data {
namespace {

// Two full blocks of 2048 and a rest of 904 bytes, so a read at 4096 comes up short.
constexpr uint32_t kFileSize = 5000;

class FileLayerReadTest : public FileLayerTest {
 protected:
  void SetUp() override {
    // Has to come first: it starts the layer that OpenLayerFile needs and fills the buffer with
    // kUntouched.
    FileLayerTest::SetUp();
    contents_ = WriteFile("Data/Blob.bin", kFileSize);
    id_ = OpenLayerFile(Path("Data/Blob.bin"), 1, 1);
    ASSERT_EQ(id_, 1);
  }
  // The range must lie within contents_, so a read that crosses the end is compared over the bytes
  // it delivered, not the 2048 it asked for.
  bool BufferHolds(uint64_t file_offset, uint32_t count) const {
    return std::memcmp(Buffer(), contents_.data() + file_offset, count) == 0;
  }

  std::vector<uint8_t> contents_;
  int32_t id_ = 0;
};

TEST_F(FileLayerReadTest, HeldReadPollsInFlightThenDoneWithThePositionAdvanced) {
  // While reads are held this one cannot finish, so both polls must see it in flight whatever the
  // timing.
  xapi::HoldFileReads(true);
  ASSERT_EQ(StartFileRead(id_, 2048, 2048, kBufferAddress), 1u);
  EXPECT_EQ(gFileLayerLastError->last_error, xapi::kErrorIoPending);
  EXPECT_EQ(GetFileIoResult(id_), kFileReading);
  EXPECT_EQ(GetFileIoResult(id_), kFileReading);
  EXPECT_EQ(gFileLayerLastError->last_error, xapi::kErrorIoIncomplete);
  // Starting the read moves the position to its offset, and completion adds the bytes read: 2048 +
  // 2048 = 4096.
  EXPECT_EQ(Record(id_).position, 2048u);

  xapi::HoldFileReads(false);
  EXPECT_EQ(PollUntilSettled(id_), kFileReadDone);
  EXPECT_EQ(Record(id_).position, 4096u);
  EXPECT_TRUE(BufferHolds(2048, 2048));
  EXPECT_EQ(GetFileIoResult(id_), kFileReadDone) << "a finished read stays done";
}

TEST_F(FileLayerReadTest, InjectedFailureEndsInFailedState) {
  xapi::FailNextFileRead(1117);
  // The start still succeeds; the injected error shows up when the read is polled, with the
  // position and the buffer unchanged.
  ASSERT_EQ(StartFileRead(id_, 0, 2048, kBufferAddress), 1u);
  EXPECT_EQ(PollUntilSettled(id_), kFileReadFailed);
  EXPECT_EQ(gFileLayerLastError->last_error, 1117u);
  EXPECT_EQ(Record(id_).position, 0u);
  EXPECT_EQ(Buffer()[0], kUntouched);
}

TEST_F(FileLayerReadTest, ReadsAcrossAndAtTheEndCompleteWithTheBytesRead) {
  ASSERT_EQ(StartFileRead(id_, 4096, 2048, kBufferAddress), 1u);
  EXPECT_EQ(PollUntilSettled(id_), kFileReadDone);
  // 904 of the 2048 bytes exist, so the position ends at 4096 + 904 = 5000.
  EXPECT_EQ(Record(id_).position, uint64_t{kFileSize});
  EXPECT_TRUE(BufferHolds(4096, kFileSize - 4096));

  ASSERT_EQ(StartFileRead(id_, 6144, 2048, kBufferAddress), 1u);
  // The record is read directly, without a poll that could itself settle the state.
  EXPECT_EQ(Record(id_).state, kFileReadDone) << "done at once";
  EXPECT_EQ(gFileLayerLastError->last_error, xapi::kErrorHandleEof);
  EXPECT_EQ(Record(id_).position, 6144u);
}

TEST_F(FileLayerReadTest, ReadThatCannotStartLeavesTheRecordInFlightAndFails) {
  ASSERT_EQ(StartFileRead(id_, 100, 2048, kBufferAddress), 0u) << "unaligned on an unbuffered file";
  EXPECT_EQ(gFileLayerLastError->last_error, xapi::kErrorInvalidParameter);
  // The state alone does not tell a refused start from a read in flight, so a caller has to check
  // the return value before polling.
  EXPECT_EQ(Record(id_).state, kFileReading);
  EXPECT_EQ(StartFileRead(4, 0, 2048, kBufferAddress), 0u) << "no file in record 4";
}

TEST_F(FileLayerReadTest, BlockingReadsAtTheRecordPosition) {
  // The blocking read takes no offset, so the seek chooses where it begins; the two reads then
  // move the position from 2048 to 4096 and on to 5000.
  ASSERT_EQ(SeekLayerFile(id_, 2048, 0), 1u);
  EXPECT_EQ(ReadLayerFileSync(id_, 2048, kBufferAddress), 1u);
  EXPECT_TRUE(BufferHolds(2048, 2048));
  EXPECT_EQ(Record(id_).state, kFileReadDone);
  EXPECT_EQ(Record(id_).position, 4096u);

  EXPECT_EQ(ReadLayerFileSync(id_, 2048, kBufferAddress), 1u) << "up to the end";
  EXPECT_EQ(Record(id_).position, uint64_t{kFileSize});
  ASSERT_EQ(SeekLayerFile(id_, 6144, 0), 1u);
  EXPECT_EQ(ReadLayerFileSync(id_, 2048, kBufferAddress), 1u) << "at the end: a read of nothing";
  EXPECT_EQ(Record(id_).position, 6144u);
}

TEST_F(FileLayerReadTest, FailedBlockingReadReturnsZero) {
  xapi::FailNextFileRead(1117);
  EXPECT_EQ(ReadLayerFileSync(id_, 2048, kBufferAddress), 0u);
  EXPECT_EQ(gFileLayerLastError->last_error, 1117u);
  EXPECT_EQ(Record(id_).state, kFileReadFailed);
  EXPECT_EQ(Record(id_).position, 0u);

  EXPECT_EQ(ReadLayerFileSync(id_, 100, kBufferAddress), 0u) << "refused at the start";
  EXPECT_EQ(ReadLayerFileSync(8, 2048, kBufferAddress), 0u) << "no file in record 8";
}

}  // namespace
}  // namespace korvend::data
