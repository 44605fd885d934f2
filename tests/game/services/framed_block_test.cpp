/*
 * Checks framed blocks, a 16-byte header followed by a payload, from their checksum up to the
 * functions that load, check and build them. The fixture seals blocks in guest memory and points
 * the save storage task at a destination buffer. ValidateAndLoadSaveImage copies an accepted
 * payload there, while CheckAttachmentBlock only judges the block. The task's payload_size goes in
 * as the capacity and comes out as the loaded size, so it has to be set again before a second
 * load.
 */
#include "game/services/framed_block.h"

#include "game/memory/memory_api.h"
#include "game/services/online/online_operation_service.h"
#include "game/services/save/save_storage_task.h"
#include "game/services/save_crc.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace korvend::services {
namespace {

constexpr uint32_t kCapacity = 64;

class FramedBlockTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InstallGuestFunctionTable(LoadTitleImage().functions); }

  void SetUp() override {
    SaveStorageTask& task = *gSaveStorageTask;
    task.payload = destination_.address();
    task.payload_size = kCapacity;
    task.data_version = kSaveContentVersion;
    // The 0xEE fill marks bytes that nobody wrote: a refused block must leave byte 0 as it is, and
    // an 8-byte load must leave byte 8.
    std::memset(destination_.as<uint8_t>(), 0xEE, kCapacity);
  }

  // A sealed block of `payload` with the save version, in guest memory.
  uint32_t Block(const std::string& payload, uint32_t version = kSaveContentVersion) {
    uint32_t size = static_cast<uint32_t>(payload.size());
    // Clearing the buffer removes what an earlier, longer payload left. With 16 bytes taken by the
    // header, a payload may have at most 240 bytes; nothing here checks that.
    std::memset(block_.as<uint8_t>(), 0, 256);
    std::memcpy(block_.as<uint8_t>() + kFramedHeaderSize, payload.data(), size);
    // The checksum covers the payload alone, so a changed format id or version has to be caught by
    // its own comparison.
    uint32_t crc = ComputeSaveCrc32(block_.address() + kFramedHeaderSize, static_cast<int32_t>(size));
    *block_.as<ContentFileHeader>() = ContentFileHeader{kContentFormatId, version, crc, size};
    // Each call reuses the one buffer, so a new block overwrites the block returned before.
    return block_.address();
  }

  static uint8_t* Bytes(uint32_t address) { return GuestRecord<uint8_t>(address); }

  // Members are constructed in this order and destroyed in reverse, so the thread context exists
  // before both scratch buffers and outlives them.
  GuestThreadContext thread_;
  GuestStackScratch destination_{kCapacity};
  GuestStackScratch block_{256};
};

TEST_F(FramedBlockTest, CrcIsTheStandardOne) {
  GuestStackScratch abc(4);
  std::memcpy(abc.as<uint8_t>(), "abc", 3);
  EXPECT_EQ(ComputeSaveCrc32(abc.address(), 3), 0x352441C2u);
  EXPECT_EQ(ComputeSaveCrc32(abc.address(), 0), 0u);
  // A negative length counts as empty and is not taken for a huge unsigned size.
  EXPECT_EQ(ComputeSaveCrc32(abc.address(), -5), 0u);
  BuildSaveCrc32Table();
  EXPECT_EQ(gSaveCrcTable->ready, 1u);
  EXPECT_EQ(gSaveCrcTable->entries[1], 0x77073096u);
}

// Known answers of the standard CRC-32 (zlib's crc32), from one byte to
// whole eight-byte steps with and without a tail, high bytes included.
TEST_F(FramedBlockTest, CrcMatchesKnownAnswersAcrossTheEightByteSteps) {
  // The end is exclusive and the counter is an int, so 0x100 can end a range that includes byte
  // 0xFF.
  const auto range = [](int first, int end) {
    std::vector<uint8_t> bytes;
    for (int b = first; b < end; ++b) bytes.push_back(static_cast<uint8_t>(b));
    return bytes;
  };
  const auto text = [](const char* s) { return std::vector<uint8_t>(s, s + std::strlen(s)); };
  // The lengths are 1, 7, 8, 9, 16, 17, 43 and 256. So 7 is tail only, 8 is one whole step, 9 adds
  // a one-byte tail, and 43 is five steps and three bytes.
  struct Case {
    std::vector<uint8_t> bytes;
    uint32_t crc;
  } const cases[] = {
      {text("a"), 0xE8B7BE43u},
      {text("1234567"), 0x5003699Fu},
      {text("12345678"), 0x9AE0DAAFu},
      {text("123456789"), 0xCBF43926u},
      {range(0xF0, 0x100), 0x61E8443Cu},
      {range(0xEF, 0x100), 0x4B5751E7u},
      {text("The quick brown fox jumps over the lazy dog"), 0x414FA339u},
      {range(0, 256), 0x29058C73u},
  };
  GuestStackScratch data(256);
  for (const Case& c : cases) {
    std::memcpy(data.as<uint8_t>(), c.bytes.data(), c.bytes.size());
    EXPECT_EQ(ComputeSaveCrc32(data.address(), static_cast<int32_t>(c.bytes.size())), c.crc) << c.bytes.size();
  }
}

TEST_F(FramedBlockTest, LoadCopiesThePayloadAndKeepsItsSize) {
  uint32_t block = Block("settings");
  // The second argument counts the bytes read, header included: 16 + 8 = 24 here.
  ASSERT_EQ(ValidateAndLoadSaveImage(block, kFramedHeaderSize + 8), 1u);
  EXPECT_EQ(std::memcmp(destination_.as<uint8_t>(), "settings", 8), 0);
  EXPECT_EQ(destination_.as<uint8_t>()[8], 0xEE) << "nothing past the payload";
  EXPECT_EQ(gSaveStorageTask->payload_size, 8u);

  gSaveStorageTask->payload_size = kCapacity;
  ASSERT_EQ(ValidateAndLoadSaveImage(Block(""), kFramedHeaderSize), 1u) << "an empty payload has CRC 0";
  EXPECT_EQ(GuestRecord<ContentFileHeader>(block_.address())->payload_crc, 0u);
  EXPECT_EQ(gSaveStorageTask->payload_size, 0u);
  EXPECT_EQ(CheckAttachmentBlock(Block("", kAttachmentVersion), kAttachmentVersion), 1u);
}

TEST_F(FramedBlockTest, CapacityDecidesByOneByte) {
  std::string payload(kCapacity, 'x');
  EXPECT_EQ(ValidateAndLoadSaveImage(Block(payload), kFramedHeaderSize + kCapacity), 1u) << "exactly the capacity";
  gSaveStorageTask->payload_size = kCapacity;
  payload += 'y';
  EXPECT_EQ(ValidateAndLoadSaveImage(Block(payload), kFramedHeaderSize + kCapacity + 1), 0u) << "one byte more";
  EXPECT_EQ(gSaveStorageTask->payload_size, kCapacity) << "a refusal keeps the capacity";
  // The capacity is now 63 and the payload is cut from 65 bytes to 62, so it fits with one byte to
  // spare.
  gSaveStorageTask->payload_size = kCapacity - 1;
  payload.resize(kCapacity - 2);
  EXPECT_EQ(ValidateAndLoadSaveImage(Block(payload), kFramedHeaderSize + kCapacity - 2), 1u) << "one byte less";
  EXPECT_EQ(gSaveStorageTask->payload_size, kCapacity - 2);
}

TEST_F(FramedBlockTest, AnyChangedByteIsRefusedByBothCheckers) {
  struct Case {
    const char* name;
    uint32_t offset;
  };
  // Offsets 3, 7 and 11 are the last bytes of the first three header words; 18 is the third
  // payload byte, 16 + 2.
  for (const Case& c : {Case{"format id", 3}, Case{"data version", 7}, Case{"crc", 11}, Case{"payload", 18}}) {
    uint32_t block = Block("payload!");
    Bytes(block)[c.offset] ^= 0x01;
    EXPECT_EQ(ValidateAndLoadSaveImage(block, kFramedHeaderSize + 8), 0u) << c.name;
    EXPECT_EQ(CheckAttachmentBlock(block, kSaveContentVersion), 0u) << c.name;
    EXPECT_EQ(destination_.as<uint8_t>()[0], 0xEE) << c.name << ": nothing copied";
  }
  // This block is intact and sealed with the save version, so only the version comparison can
  // refuse it.
  EXPECT_EQ(CheckAttachmentBlock(Block("payload!"), kAttachmentVersion), 0u) << "another version";
}

TEST_F(FramedBlockTest, PayloadSizePastTheBytesReadIsRefusedBeforeItsCrc) {
  uint32_t block = Block("12345678");
  // The buffer holds all 8 bytes and their CRC is right, so only comparing the header's size with
  // the 7 bytes read can refuse this block.
  EXPECT_EQ(ValidateAndLoadSaveImage(block, kFramedHeaderSize + 7), 0u) << "payload one byte past the bytes read";
  EXPECT_EQ(ValidateAndLoadSaveImage(block, kFramedHeaderSize - 1), 0u) << "shorter than the header";
  EXPECT_EQ(ValidateAndLoadSaveImage(block, kFramedHeaderSize + 100), 1u) << "bytes after the payload are not read";
}

TEST_F(FramedBlockTest, AttachmentIsAFramedCopyInHeapFive) {
  OnlineOperationService& service = *gOnlineOperationService;
  GuestStackScratch data(4);
  std::memcpy(data.as<uint8_t>(), "abc", 3);
  // The return value is the CRC of the payload, which makes 0 the sign of failure for this input.
  ASSERT_EQ(SetAttachmentBlock(gOnlineOperationService.address(), data.address(), 3), 0x352441C2u);
  ASSERT_NE(service.attachment, 0u);
  EXPECT_EQ(service.attachment_size, 19u);
  const ContentFileHeader& header = *GuestRecord<ContentFileHeader>(service.attachment);
  EXPECT_EQ(header.format_id, kContentFormatId);
  EXPECT_EQ(header.data_version, kAttachmentVersion);
  EXPECT_EQ(header.payload_size, 3u);
  EXPECT_EQ(CheckAttachmentBlock(service.attachment, kAttachmentVersion), 1u);

  // The request fails after an attachment was set, and the service must not go on offering the old
  // one: both address and size become 0.
  EXPECT_EQ(SetAttachmentBlock(gOnlineOperationService.address(), data.address(), 0x40000000), 0u)
      << "heap 5 cannot give the block";
  EXPECT_EQ(service.attachment, 0u);
  EXPECT_EQ(service.attachment_size, 0u);
  // A fresh attachment is set first, so that the call with a null source has a block to give back.
  ASSERT_NE(SetAttachmentBlock(gOnlineOperationService.address(), data.address(), 3), 0u);
  EXPECT_EQ(SetAttachmentBlock(gOnlineOperationService.address(), 0, 3), 0u);
  EXPECT_EQ(service.attachment, 0u) << "the old block is given back";
  EXPECT_EQ(service.attachment_size, 0u);
}

}  // namespace
}  // namespace korvend::services
