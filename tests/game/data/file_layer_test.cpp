/*
 * Checks the file layer's table of eight records: start-up and shutdown, opening, closing,
 * seeking, and sizes and existence by record or by path. Ids run from 1 to 8, and an open that
 * fails returns 0. The fixture starts the layer before each test and closes whatever is still open
 * afterwards. Path writes to the same guest address each time, so a path holds only until the next
 * call. Where a test must show that a call stores no error, it first sets the last error to zero.
 */
#include "game/data/file_layer.h"

#include "file_layer_fixture.h"
#include "game/data/image_constants_files.h"
#include "game/data/string_object.h"
#include "platform/xapi/close_handle.h"
#include "platform/xapi/event.h"
#include "platform/xapi/file_cache.h"
#include "platform/xapi/last_error.h"

#include <sys/stat.h>

#include <filesystem>

namespace korvend::data {
namespace {

TEST_F(FileLayerTest, StartUpNumbersTheRecordsMakesTheirEventsAndStartsTheCache) {
  // The fixture has already started the layer, so this mark shows that a second start clears the
  // field.
  gFileLayerLastError->reserved[1] = 7u;
  uint32_t result = InitFileLayer();
  EXPECT_EQ(result, 0u);
  EXPECT_EQ(gFileLayerLastError->reserved[1], 0u);
  std::vector<uint32_t> events;
  for (uint32_t id = 1; id <= kFileLayerRecords; ++id) {
    EXPECT_EQ(Record(id).id, id);
    EXPECT_EQ(Record(id).in_use, 0);
    // SetEvent serves as a probe for a live handle: it returns 1 while the event is open and 0
    // once shutdown has closed it. The handles are collected here for that second check.
    EXPECT_EQ(xapi::SetEvent(Record(id).event), 1u) << "event of record " << id;
    events.push_back(Record(id).event);
  }
  xapi::FileCacheState cache = xapi::GetFileCacheState();
  EXPECT_EQ(cache.size, kFileCacheBytes);
  EXPECT_TRUE(cache.running);
  EXPECT_EQ(std::memcmp(cache.parameters.data(), vela::GuestMemory::HostAddress(kFileCacheParams.address()),
                        xapi::kFileCacheParamsSize),
            0);

  ShutdownFileLayer();
  EXPECT_FALSE(xapi::GetFileCacheState().running);
  for (uint32_t event : events) EXPECT_EQ(xapi::SetEvent(event), 0u) << "closed event " << event;
  // Started again because the fixture's TearDown still goes through the records and shuts the
  // layer down once more.
  InitFileLayer();
}

TEST_F(FileLayerTest, NinthOpenFailsAndAFreedRecordIsReusedWithItsId) {
  WriteFile("a.bin", 16);
  for (int32_t id = 1; id <= 8; ++id) EXPECT_EQ(OpenLayerFile(Path("a.bin"), 1, 1), id);
  gFileLayerLastError->last_error = 0u;
  EXPECT_EQ(OpenLayerFile(Path("a.bin"), 1, 1), 0);
  EXPECT_EQ(gFileLayerLastError->last_error, 0u) << "a full table stores nothing";

  // Freed in the order 6, 3, so reuse by longest time free would hand out 6 first.
  CloseLayerFile(6);
  CloseLayerFile(3);
  EXPECT_EQ(Record(3).state, kFileClosed);
  EXPECT_EQ(GetFileIoResult(3), kFileClosed);
  EXPECT_EQ(OpenLayerFile(Path("a.bin"), 1, 1), 3) << "the lowest free record";
  EXPECT_EQ(GetFileIoResult(3), kFileOpen);
  EXPECT_EQ(OpenLayerFile(Path("a.bin"), 1, 1), 6);
  // An id outside 1 to 8 reports done and not reading, so a loop that polls until the read settles
  // ends at once.
  EXPECT_EQ(GetFileIoResult(0), kFileReadDone) << "no record has id 0";
  EXPECT_EQ(GetFileIoResult(9), kFileReadDone);
}

TEST_F(FileLayerTest, RecordKeepsThePathWithSeparatorsConverted) {
  WriteFile("Data/Sub/b.bin", 16);
  int32_t id = OpenLayerFile(Path("Data/Sub/b.bin"), 1, 1);
  ASSERT_NE(id, 0);
  EXPECT_STREQ(Record(id).path, "Data\\Sub\\b.bin");
  EXPECT_EQ(ReadGuestString(kPathAddress), "Data/Sub/b.bin") << "the caller's text is not changed";

  // A path that does not fit the field opens all the same; the field stays empty.
  std::string long_path = std::string(200, 'd') + "/" + std::string(55, 'f');
  // The path has 200 + 1 + 55 = 256 characters, or 257 bytes with the terminator. It is split into
  // a folder and a file name because common file systems limit a single name to 255 bytes.
  WriteFile(long_path, 16);
  int32_t long_id = OpenLayerFile(Path(long_path), 1, 1);
  ASSERT_NE(long_id, 0);
  // An empty path therefore does not mark a free record; in_use does.
  EXPECT_STREQ(Record(long_id).path, "");
}

TEST_F(FileLayerTest, CloseOfAClosedRecordStoresThePlatformError) {
  CloseLayerFile(2);
  EXPECT_EQ(gFileLayerLastError->last_error, xapi::kErrorInvalidHandle);
  EXPECT_EQ(Record(2).in_use, 0);
  EXPECT_EQ(Record(2).state, kFileClosed);
}

TEST_F(FileLayerTest, OpenFailuresStoreThePlatformError) {
  WriteFile("c.bin", 16);
  EXPECT_EQ(OpenLayerFile(Path("none.bin"), 1, 1), 0);
  EXPECT_EQ(gFileLayerLastError->last_error, xapi::kErrorFileNotFound);
  // The file exists, so this failure comes from the requested access and not from the lookup.
  EXPECT_EQ(OpenLayerFile(Path("c.bin"), 0, 0), 0) << "the data folder is read-only";
  EXPECT_EQ(gFileLayerLastError->last_error, xapi::kErrorAccessDenied);
  // Neither failed open has kept a record.
  EXPECT_EQ(Record(1).in_use, 0);
}

TEST_F(FileLayerTest, SeekMovesThePositionThroughThePlatform) {
  WriteFile("d.bin", 5000);
  int32_t id = OpenLayerFile(Path("d.bin"), 1, 1);
  // Method 2 counts from the end: 5000 - 904 = 4096.
  EXPECT_EQ(SeekLayerFile(id, -904, 2), 1u);
  EXPECT_EQ(Record(id).position, 4096u);
  // Method 1 counts from the current position: 4096 - 6000 is below zero, so the seek is refused
  // and the position stays at 4096, as checked further down.
  EXPECT_EQ(SeekLayerFile(id, -6000, 1), 0u);
  EXPECT_EQ(gFileLayerLastError->last_error, xapi::kErrorNegativeSeek);

  gFileLayerLastError->last_error = 0u;
  EXPECT_EQ(SeekLayerFile(id, 0, 3), 0u);
  EXPECT_EQ(Record(id).position, 4096u);
  EXPECT_EQ(gFileLayerLastError->last_error, 0u) << "method 3 fails before the platform";
  EXPECT_EQ(SeekLayerFile(7, 0, 0), 0u) << "no file in record 7";
}

TEST_F(FileLayerTest, SizesAndExistenceByRecordAndByPath) {
  WriteFile("Sound/Voice.bin", 5000);
  int32_t id = OpenLayerFile(Path("Sound/Voice.bin"), 1, 1);
  GuestPtr<FileInfo> info(kBufferAddress);
  ASSERT_EQ(GetLayerFileInfo(id, info), 1u);
  EXPECT_EQ(info->size, 5000u);
  // A null info address is accepted, and the call still reports success.
  EXPECT_EQ(GetLayerFileInfo(id, GuestPtr<FileInfo>()), 1u);
  EXPECT_EQ(GetLayerFileSize(id, Word()), 1u);
  EXPECT_EQ(*Word(), 5000u);
  // Spelled in another case than the file on disk: the lookup ignores case.
  EXPECT_EQ(GetFileSizeByPath(Path("sound/voice.BIN"), Word()), 1u);
  EXPECT_EQ(*Word(), 5000u);

  *Word() = 123u;
  // The word held 123 before the call, so the zero read afterwards was written by the failed
  // lookup.
  EXPECT_EQ(GetFileSizeByPath(Path("Sound/None.bin"), Word()), 0u);
  EXPECT_EQ(*Word(), 0u);
  EXPECT_EQ(gFileLayerLastError->last_error, xapi::kErrorFileNotFound);
  *Word() = 123u;
  EXPECT_EQ(GetLayerFileSize(5, Word()), 0u);
  EXPECT_EQ(*Word(), 0u);

  // Short texts lie inline in the string object, long ones behind its pointer.
  struct Case {
    const char* path;
    bool inline_text;
    uint32_t exists;
  };
  const Case cases[] = {
      {"Sound/Voice.bin", true, 1},
      {"Sound/None.bin", true, 0},
      {"game:\\Sound\\Voice.bin", false, 1},
      {"game:\\Sound\\Missing.bin", false, 0},
  };
  GuestPtr<StringObject> string(kBufferAddress + 0x100);
  uint32_t text = kBufferAddress + 0x200;
  for (const Case& c : cases) {
    // Clears what the previous case left, so a short text cannot pass by way of an old pointer,
    // nor a long one by old inline text.
    std::memset(static_cast<void*>(string.get()), 0, sizeof(StringObject));
    uint32_t length = static_cast<uint32_t>(std::strlen(c.path));
    string->size = length;
    // A capacity of 15 marks inline text. "Sound/Voice.bin" has exactly 15 characters and takes 16
    // bytes with its terminator, the longest text that fits; the "game:" paths have 21 and 23
    // characters and go behind the pointer.
    if (c.inline_text) {
      string->capacity = 15u;
      std::memcpy(string->inline_text, c.path, length + 1);
    } else {
      string->capacity = 31u;
      string->text_address = text;
      WriteGuestString(text, c.path, 64);
    }
    EXPECT_EQ(FileExists(string.address()), c.exists) << c.path;
  }
}

TEST_F(FileLayerTest, FilesOfFourGibibytesAreReadAtTheirFullPositionButHaveNo32BitSize) {
  constexpr uint64_t kFourGiB = 0x1'0000'0000ull;
  std::filesystem::path file = folder_.Write("huge.bin", std::string_view());
  std::filesystem::resize_file(file, kFourGiB + 2048);
  {
    // Opened for reading as well, since an output-only stream would cut the file back to nothing.
    // The block closes the stream, so the bytes are written out before the layer opens the file.
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(static_cast<std::streamoff>(kFourGiB));
    out << "far";
  }
  int32_t id = OpenLayerFile(Path("huge.bin"), 1, 1);
  // The low 32 bits of this offset are 0, so a shortened offset would read the zero bytes at the
  // start of the file instead of "far".
  ASSERT_EQ(StartFileRead(id, kFourGiB, 2048, kBufferAddress), 1u);
  EXPECT_EQ(PollUntilSettled(id), kFileReadDone);
  EXPECT_EQ(std::memcmp(Buffer(), "far", 3), 0) << "not the bytes at the position's low 32 bits";
  EXPECT_EQ(Record(id).position, kFourGiB + 2048);

  *Word() = 123u;
  // Cut to 32 bits the size would come out as 2048. The call fails and writes 0 instead, and only
  // FileInfo gives the full size.
  EXPECT_EQ(GetLayerFileSize(id, Word()), 0u);
  EXPECT_EQ(*Word(), 0u);
  *Word() = 123u;
  EXPECT_EQ(GetFileSizeByPath(Path("huge.bin"), Word()), 0u);
  EXPECT_EQ(*Word(), 0u);
  GuestPtr<FileInfo> info(kBufferAddress);
  ASSERT_EQ(GetLayerFileInfo(id, info), 1u);
  EXPECT_EQ(info->size, kFourGiB + 2048);
}

}  // namespace
}  // namespace korvend::data
