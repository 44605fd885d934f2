/*
 * Tests a save image's version, size and checksums in a fixed order and stops at the first
 * failure, whose enumerator becomes the result. CheckSaveImage does the testing; VerifySaveImage
 * reduces its result to a bool, and SaveImageCheckName turns it into text.
 */
#include "game/core/save_image_check.h"

#include "game/data/crc32.h"

#include <cstddef>

namespace korvend::core {
namespace {

// The offset counts from the start of the image, and the length is in bytes.
bool BlockMatches(uint32_t image, size_t offset, uint32_t length, const be_u32& expected) {
  return data::Crc32(image + static_cast<uint32_t>(offset), length) == expected;
}

}  // namespace

// The body checksum already covers the sub-record and both blocks; the later
// tests are made all the same, block 2 before block 1, as the title does.
SaveImageCheck CheckSaveImage(GuestPtr<SaveImage> image) {
  if (!image) return SaveImageCheck::kNullImage;
  uint32_t address = image.address();
  if (image->version != kSaveImageVersion) return SaveImageCheck::kVersion;
  // The lengths checksummed below are constants, so the image's own size field never decides how
  // many bytes are read.
  if (image->size != kSaveImageSize) return SaveImageCheck::kSize;
  if (!BlockMatches(address, kSaveBodyStart, kSaveBodySize, image->body_crc)) return SaveImageCheck::kBodyChecksum;
  if (!data::VerifyImageSubRecord(GuestPtrTo(&image->sub_record))) return SaveImageCheck::kSubRecord;
  if (!BlockMatches(address, offsetof(SaveImage, block2), kSaveBlock2Size, image->block2_crc)) {
    return SaveImageCheck::kBlock2Checksum;
  }
  if (!BlockMatches(address, offsetof(SaveImage, block1), kSaveBlock1Size, image->block1_crc)) {
    return SaveImageCheck::kBlock1Checksum;
  }
  return SaveImageCheck::kValid;
}

const char* SaveImageCheckName(SaveImageCheck check) {
  // Without a default label, a compiler can warn when a new enumerator has no name here; a value
  // outside the enumerators ends at "unknown".
  switch (check) {
    case SaveImageCheck::kValid: return "valid";
    case SaveImageCheck::kNullImage: return "null image";
    case SaveImageCheck::kVersion: return "format version";
    case SaveImageCheck::kSize: return "image size";
    case SaveImageCheck::kBodyChecksum: return "body checksum";
    case SaveImageCheck::kSubRecord: return "sub-record";
    case SaveImageCheck::kBlock2Checksum: return "block 2 checksum";
    case SaveImageCheck::kBlock1Checksum: return "block 1 checksum";
  }
  return "unknown";
}

bool VerifySaveImage(GuestPtr<SaveImage> image) { return CheckSaveImage(image) == SaveImageCheck::kValid; }

}  // namespace korvend::core
