#include "game/core/save_image_check.h"

#include "game/data/crc32.h"

#include <cstddef>

namespace korvend::core {
namespace {

bool BlockMatches(uint32_t image, size_t offset, uint32_t length, const be_u32& expected) {
  return data::Crc32(image + static_cast<uint32_t>(offset), length) == expected;
}

}  // namespace

// The body checksum already covers the sub-record and both blocks; the later
// tests are made all the same, block 2 before block 1, as the title does.
bool VerifySaveImage(GuestPtr<SaveImage> image) {
  if (!image) return false;
  uint32_t address = image.address();
  if (image->version != kSaveImageVersion) return false;
  if (image->size != kSaveImageSize) return false;
  if (!BlockMatches(address, kSaveBodyStart, kSaveBodySize, image->body_crc)) return false;
  if (!data::VerifyImageSubRecord(GuestPtrTo(&image->sub_record))) return false;
  if (!BlockMatches(address, offsetof(SaveImage, block2), kSaveBlock2Size, image->block2_crc)) return false;
  return BlockMatches(address, offsetof(SaveImage, block1), kSaveBlock1Size, image->block1_crc);
}

}  // namespace korvend::core
