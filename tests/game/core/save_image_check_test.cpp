/*
 * Checks which damage to a save image the verifier notices. The fixture builds an image that
 * passes, a case then damages one spot, and the verdict is compared with the expected one. Because
 * the body checksum spans the sub-record and both blocks, a case can recompute it after the
 * damage, which leaves the inner check as the only one that can refuse the image. The checksum
 * function itself is pinned first against a known value.
 */
#include "game/core/save_image_check.h"

#include "game/memory/memory_api.h"
#include "game/data/crc32.h"
#include "game/data/save_sub_record.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/guest_memory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>

namespace korvend::core {
namespace {

uint32_t CrcOf(const void* host, size_t length) {
  return data::Crc32(vela::GuestMemory::GuestAddress(host), static_cast<int32_t>(length));
}

// The standard CRC-32 ends by inverting the register, and this one leaves that out: ~0xCBF43926 is
// 0x340BC6D9. With no input the register keeps its start value, 0xFFFFFFFF.
TEST(Crc32Test, SaveChecksumsKeepTheRegisterWithoutFinalComplement) {
  LoadTitleImage();
  GuestThreadContext thread;
  uint32_t text = OperatorNew(9);
  std::memcpy(vela::GuestMemory::HostAddress(text), "123456789", 9);
  EXPECT_EQ(data::Crc32(text, 9), 0x340BC6D9u) << "the standard CRC-32 0xCBF43926, complemented";
  EXPECT_EQ(data::Crc32(text, 0), 0xFFFFFFFFu);
  OperatorDelete(text);
}

class SaveImageCheckTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override { image_ = OperatorNew(sizeof(SaveImage)); }
  void TearDown() override { OperatorDelete(image_); }

  SaveImage& Image() { return *GuestRecord<SaveImage>(image_); }

  // An image that passes: patterned content, header words and every checksum.
  void BuildValidImage() {
    // The pattern goes in first because it overwrites the whole image, header and checksums
    // included. It keeps the low byte of i * 7 + 3: byte 0 is 3, byte 36 is 255 and byte 37 wraps
    // to 6.
    auto* bytes = reinterpret_cast<uint8_t*>(&Image());
    for (uint32_t i = 0; i < kSaveImageSize; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    Image().size = kSaveImageSize;
    Image().version = kSaveImageVersion;
    data::SaveSubRecord& sub = Image().sub_record;
    sub.version = data::kSaveSubRecordVersion;
    // The checksum starts at the version field, so the version must be set before it.
    sub.crc = CrcOf(&sub.version, data::kSaveSubRecordCrcLength);
    Image().block1_crc = CrcOf(Image().block1, kSaveBlock1Size);
    Image().block2_crc = CrcOf(Image().block2, kSaveBlock2Size);
    // Last, because the body checksum also covers the sub-record that was just filled in.
    Reseal();
  }

  // Recomputes the body checksum, so that a change reaches the later tests.
  void Reseal() { Image().body_crc = CrcOf(&Image().sub_record, kSaveBodySize); }

  GuestThreadContext thread_;
  uint32_t image_ = 0;
};

TEST_F(SaveImageCheckTest, AcceptsOnlyAnImageWhoseHeaderAndEveryChecksumHold) {
  struct Case {
    const char* what;
    std::function<void(SaveImage&)> damage;
    bool reseal;  // recompute the body checksum after the damage
    bool valid;
  };
  // Cases with reseal false test the header words, the body checksum or bytes that no checksum
  // covers. Those with reseal true get past the body checksum and reach the sub-record and block
  // checks.
  const Case cases[] = {
      {"untouched", [](SaveImage&) {}, false, true},
      {"version 1006", [](SaveImage& i) { i.version = 1006; }, false, false},
      {"size 16383", [](SaveImage& i) { i.size = 16383; }, false, false},
      {"body checksum off by one", [](SaveImage& i) { i.body_crc = i.body_crc + 1; }, false, false},
      {"block 2 byte changed, body not resealed", [](SaveImage& i) { i.block2[100] ^= 1; }, false, false},
      {"sub-record version 1000", [](SaveImage& i) { i.sub_record.version = 1000; }, true, false},
      {"sub-record checksum wrong", [](SaveImage& i) { i.sub_record.crc = i.sub_record.crc ^ 1; }, true, false},
      {"sub-record body byte changed", [](SaveImage& i) { i.sub_record.body[31] ^= 0x80; }, true, false},
      {"block 1 byte changed", [](SaveImage& i) { i.block1[kSaveBlock1Size - 1] ^= 1; }, true, false},
      {"block 2 byte changed", [](SaveImage& i) { i.block2[0] ^= 1; }, true, false},
      {"block 1 checksum wrong", [](SaveImage& i) { i.block1_crc = i.block1_crc ^ 4; }, true, false},
      {"block 2 checksum wrong", [](SaveImage& i) { i.block2_crc = i.block2_crc ^ 4; }, true, false},
      // Past block 2 only the body checksum covers the bytes.
      {"byte after block 2 changed", [](SaveImage& i) { i.rest[0] ^= 1; }, true, true},
      {"last byte changed, body not resealed", [](SaveImage& i) { i.rest[6511] ^= 1; }, false, false},
      // The first 32 bytes are outside every checksum.
      {"magic changed", [](SaveImage& i) { i.magic = i.magic ^ 1; }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rebuilt for each case, so damage from one case cannot carry over into the next.
    BuildValidImage();
    c.damage(Image());
    if (c.reseal) Reseal();
    // Taken after the damage and the reseal, so a difference afterwards can only come from the
    // check itself.
    std::string before(reinterpret_cast<const char*>(&Image()), sizeof(SaveImage));
    EXPECT_EQ(VerifySaveImage(GuestPtr<SaveImage>(image_)), c.valid);
    EXPECT_EQ(std::memcmp(before.data(), &Image(), sizeof(SaveImage)), 0) << "the check changed the image";
  }
}

TEST_F(SaveImageCheckTest, NullImageAndNullSubRecordAreInvalid) {
  EXPECT_FALSE(VerifySaveImage(GuestPtr<SaveImage>()));
  EXPECT_FALSE(data::VerifyImageSubRecord(GuestPtr<data::SaveSubRecord>()));
}

}  // namespace
}  // namespace korvend::core
