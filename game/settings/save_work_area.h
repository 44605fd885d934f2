#pragma once
// The memory the game keeps its save image in while it plays: the work copy
// that every save-image routine changes, the short image (header and
// sub-record only), and the flags around them. Block A of the settings gets
// the work copy only when the image is finalised.

#include "game/core/save_image_check.h"
#include "game/data/save_sub_record.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::settings {

constexpr uint32_t kShortImageSize = 72;

// The first 72 bytes of a save image, its size word saying so.
struct ShortImage {
  be_u32 magic;
  uint8_t reserved_04[4];
  be_u64 time;
  be_u32 size;  // kShortImageSize
  be_u32 version;
  be_u32 body_crc;  // Crc32 of the sub-record
  uint8_t reserved_1c[4];
  data::SaveSubRecord sub_record;
};
KORVEND_RECORD_SIZE(ShortImage, 72);
KORVEND_FIELD_AT(ShortImage, time, 8);
KORVEND_FIELD_AT(ShortImage, size, 16);
KORVEND_FIELD_AT(ShortImage, version, 20);
KORVEND_FIELD_AT(ShortImage, body_crc, 24);
KORVEND_FIELD_AT(ShortImage, sub_record, 32);

// Where the short image lands inside the 128-byte area.
constexpr uint32_t kShortImageCopyOffset = 12;

extern GuestGlobal<core::SaveImage> gSaveWorkImage;               // 0x82591A80
extern GuestGlobal<ShortImage> gShortImage;                       // 0x82595A80
extern GuestGlobal<std::array<uint8_t, 65536>> gSaveLoadBuffer;   // 0x82599AC8, cleared on every load
extern GuestGlobal<uint8_t> gSaveLoadFlag;                        // 0x825A9AC8, cleared on every load
extern GuestGlobal<std::array<uint8_t, 128>> gShortImageArea;     // 0x825A9AC9, gets the short image at +12
extern GuestGlobal<uint8_t> gShortImageAreaFlag;                  // 0x825A9B49
extern GuestGlobal<be_u32> gPlayTimeLastSeen;                     // 0x825A9B4C
extern GuestGlobal<uint8_t> gSaveImageDirty;                      // 0x825A9B50
extern GuestGlobal<uint8_t> gShortImageDirty;                     // 0x825A9B51

}  // namespace korvend::settings
