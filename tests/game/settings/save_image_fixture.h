/*
 * The helpers follow the way the checksums nest: the sub-record and block 1 have their own, and
 * the body checksum covers those stored values too. After a change the inner checksum must
 * therefore be recomputed first and ResealBody called last. All of it works on global records,
 * which SetUp clears before each test.
 */
#pragma once
// Block A and the save work area cleared, with helpers that build a sealed
// image in block A and reseal one after a deliberate change.

#include "game/core/save_image_check.h"
#include "game/data/crc32.h"
#include "game/data/save_sub_record.h"
#include "game/settings/save_image.h"
#include "game/settings/save_work_area.h"
#include "game/settings/settings_records.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/guest_memory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::settings {

class SaveImageTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { InstallGuestFunctionTable(LoadTitleImage().functions); }

  void SetUp() override {
    std::memset(static_cast<void*>(gSettingsBlockA.get()), 0, sizeof(SettingsBlock));
    std::memset(static_cast<void*>(gSaveWorkImage.get()), 0, sizeof(core::SaveImage));
    *gSaveImageDirty = 0;
    *gShortImageDirty = 0;
  }

  static core::SaveImage& BlockAImage() { return gSettingsBlockA->save_image; }
  static GuestPtr<core::SaveImage> BlockAImagePtr() { return GuestPtrTo(&gSettingsBlockA->save_image); }

  // Crc32 takes a guest address, so the pointer must lie in guest memory; a local copy of an image
  // will not do.
  static uint32_t CrcOf(const void* host, uint32_t length) {
    return data::Crc32(vela::GuestMemory::GuestAddress(host), static_cast<int32_t>(length));
  }

  // Offsets count from the start of the sub-record, not of the image.
  static uint8_t& SubByte(core::SaveImage& image, uint32_t offset) {
    return reinterpret_cast<uint8_t*>(&image.sub_record)[offset];
  }

  // The sum starts at the version field, past the crc itself, so storing the result does not alter
  // what it covers.
  static void ResealSubRecord(core::SaveImage& image) {
    image.sub_record.crc = CrcOf(&image.sub_record.version, data::kSaveSubRecordCrcLength);
  }
  static void ResealBody(core::SaveImage& image) { image.body_crc = CrcOf(&image.sub_record, core::kSaveBodySize); }

  // A fresh image in block A with patterned play statistics, every checksum
  // recomputed.
  static void PlayedImageInBlockA() {
    core::SaveImage& image = BlockAImage();
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(InitSaveImage(BlockAImagePtr()), 0u);
    for (uint32_t i = 0; i < core::kSaveBlock1Size; ++i) image.block1[i] = static_cast<uint8_t>(i * 13 + 1);
    image.block1_crc = CrcOf(image.block1, core::kSaveBlock1Size);
    ResealBody(image);
    ASSERT_TRUE(core::VerifySaveImage(BlockAImagePtr()));
  }

  GuestThreadContext thread_;
};

}  // namespace korvend::settings
