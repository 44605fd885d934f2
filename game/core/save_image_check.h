#pragma once
// The intact-or-not decision on a save image before the game trusts it: the
// header words first, then the checksums, the first failure deciding. The
// caller reinitialises an image that fails.

#include "game/data/save_sub_record.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::core {

constexpr uint32_t kSaveImageSize = 16384;
constexpr uint32_t kSaveImageVersion = 1007;
constexpr uint32_t kSaveBlock1Size = 8192;
constexpr uint32_t kSaveBlock2Size = 1600;

constexpr uint32_t kSaveImageMagic = 0x5856524B;  // "XVRK"

struct SaveImage {
  be_u32 magic;  // kSaveImageMagic; written on every finalisation, never checked
  uint8_t reserved_04[4];
  be_u64 time;  // seconds since 1970 of the last finalisation
  be_u32 size;      // kSaveImageSize
  be_u32 version;   // kSaveImageVersion
  be_u32 body_crc;  // Crc32 of everything from `sub_record` to the end
  uint8_t reserved_1c[4];
  data::SaveSubRecord sub_record;
  be_u32 block1_crc;
  uint8_t block1[kSaveBlock1Size];
  be_u32 block2_crc;
  uint8_t block2[kSaveBlock2Size];
  uint8_t rest[6512];
};
KORVEND_RECORD_SIZE(SaveImage, 16384);
KORVEND_FIELD_AT(SaveImage, magic, 0);
KORVEND_FIELD_AT(SaveImage, time, 8);
KORVEND_FIELD_AT(SaveImage, size, 16);
KORVEND_FIELD_AT(SaveImage, version, 20);
KORVEND_FIELD_AT(SaveImage, body_crc, 24);
KORVEND_FIELD_AT(SaveImage, sub_record, 32);
KORVEND_FIELD_AT(SaveImage, block1_crc, 72);
KORVEND_FIELD_AT(SaveImage, block1, 76);
KORVEND_FIELD_AT(SaveImage, block2_crc, 8268);
KORVEND_FIELD_AT(SaveImage, block2, 8272);
KORVEND_FIELD_AT(SaveImage, rest, 9872);

// The part of the image that the body checksum covers.
constexpr uint32_t kSaveBodyStart = 32;
constexpr uint32_t kSaveBodySize = kSaveImageSize - kSaveBodyStart;

// The tests in the order they are made; the first that fails decides.
enum class SaveImageCheck {
  kValid,
  kNullImage,
  kVersion,
  kSize,
  kBodyChecksum,
  kSubRecord,
  kBlock2Checksum,
  kBlock1Checksum,
};

// The first test the image fails, or kValid. Changes nothing.
SaveImageCheck CheckSaveImage(GuestPtr<SaveImage> image);
const char* SaveImageCheckName(SaveImageCheck check);

// True when the image passes every test; false for a null image.
bool VerifySaveImage(GuestPtr<SaveImage> image);

}  // namespace korvend::core
