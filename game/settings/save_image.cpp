/*
 * Builds, loads, seals and stores the save image and the smaller short image, each held in a
 * working copy with its own dirty flag. A load takes the save image from settings block A,
 * replaces it if its check fails, resets a few sub-record bytes and passes the sub-record on to
 * the live state. Finalising runs the other way: the live sub-record goes into the work copy, the
 * checksums are computed and the image is copied back to the settings.
 */
#include "game/settings/save_image.h"

#include "game/core/system_state.h"
#include "game/data/crc32.h"
#include "game/camera/state/current_save_sub_record.h"
#include "game/render/frame_record_access.h"
#include "game/settings/image_constants_save.h"
#include "game/settings/settings_block.h"
#include "platform/crt/time_functions.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace korvend::settings {
namespace {

// Bytes of the sub-record (offsets from its start) that a load resets.
constexpr uint32_t kSubFrameSaveByte = 11;
constexpr uint32_t kSubLanguageByte = 12;
constexpr uint32_t kSubByte14 = 14;
constexpr uint32_t kSubByte26 = 26;

uint32_t CrcAt(uint32_t address, uint32_t length) { return data::Crc32(address, static_cast<int32_t>(length)); }

uint8_t& SubRecordByte(data::SaveSubRecord& record, uint32_t offset) {
  return reinterpret_cast<uint8_t*>(&record)[offset];
}

void StampHeader(auto& image, uint32_t size) {
  image.magic = core::kSaveImageMagic;
  image.time = static_cast<uint64_t>(crt::time(0));
  image.size = size;
  image.version = core::kSaveImageVersion;
}

// Block checksums before the body checksum, which covers them.
void SealWorkImage() {
  core::SaveImage& work = *gSaveWorkImage;
  uint32_t base = gSaveWorkImage.address();
  work.block2_crc = CrcAt(base + offsetof(core::SaveImage, block2), core::kSaveBlock2Size);
  work.block1_crc = CrcAt(base + offsetof(core::SaveImage, block1), core::kSaveBlock1Size);
  StampHeader(work, core::kSaveImageSize);
  work.body_crc = CrcAt(base + core::kSaveBodyStart, core::kSaveBodySize);
  // The copy is taken once the body checksum is in place, so block A receives a sealed image. Only
  // then is the dirty flag cleared, as work copy and settings now agree.
  CopyImageToSettings(base, core::kSaveImageSize);
  *gSaveImageDirty = 0;
}

void SealShortImage(ShortImage& image) {
  StampHeader(image, kShortImageSize);
  // This checksum covers the sub-record alone, so the header stamp does not affect it.
  image.body_crc = CrcAt(GuestPtrTo(&image.sub_record).address(), sizeof(data::SaveSubRecord));
}

// Block 2 with the checksum word in front of it, inside an image.
SaveBlock2& Block2Of(GuestPtr<core::SaveImage> image) {
  // Starting at block2_crc lets the word and the table move as one record of 1604 bytes. This
  // relies on the checksum word lying directly in front of the table in SaveImage.
  return *GuestRecord<SaveBlock2>(image.address() + offsetof(core::SaveImage, block2_crc));
}

void ResetLoadedSubRecord(data::SaveSubRecord& record, uint8_t language) {
  SubRecordByte(record, kSubByte26) = 0;
  SubRecordByte(record, kSubFrameSaveByte) = 0;
  SubRecordByte(record, kSubByte14) = 2;
  SubRecordByte(record, kSubLanguageByte) = language;
}

// The answer only chooses the log message; a blank image and a damaged one are both replaced.
bool IsBlank(uint32_t address, uint32_t size) {
  const uint8_t* bytes = GuestRecord<uint8_t>(address);
  return std::all_of(bytes, bytes + size, [](uint8_t byte) { return byte == 0; });
}

}  // namespace

// Gives 1 for a null image and 0 once the image is built and sealed. It touches neither the
// settings nor the dirty flag; storing the result is up to the caller.
uint32_t InitSaveImage(GuestPtr<core::SaveImage> image) {
  if (!image) return 1;
  uint32_t base = image.address();
  std::memset(static_cast<void*>(image.get()), 0, sizeof(core::SaveImage));
  camera::InitImageSubRecord(GuestPtrTo(&image->sub_record));
  // The default brings its own checksum word along, so it has to be copied before the block's
  // checksum is computed, or it would overwrite the new one.
  Block2Of(image) = *kSaveBlock2Default;
  image->block2_crc = CrcAt(base + offsetof(core::SaveImage, block2), core::kSaveBlock2Size);
  image->block1_crc = CrcAt(base + offsetof(core::SaveImage, block1), core::kSaveBlock1Size);
  StampHeader(*image, core::kSaveImageSize);
  image->body_crc = CrcAt(base + core::kSaveBodyStart, core::kSaveBodySize);
  return 0;
}

uint32_t InitShortImage(GuestPtr<ShortImage> image) {
  if (!image) return 1;
  std::memset(static_cast<void*>(image.get()), 0, sizeof(ShortImage));
  camera::InitImageSubRecord(GuestPtrTo(&image->sub_record));
  SealShortImage(*image);
  return 0;
}

void FinalizeSaveImage() {
  // The sub-record has to be stored before sealing, because the checksums describe the work copy
  // as it stands at that moment.
  camera::StoreImageSubRecord(GuestPtrTo(&gSaveWorkImage->sub_record));
  SealWorkImage();
}

// A load leaves the work copy's sub-record changed but unsealed, so sealing
// the image without first taking the live sub-record back (sealed by its
// owner) would put an image into block A that fails its next check and
// loses all progress. The flush therefore finalises in full.
void FlushSaveImages() {
  if (*gSaveImageDirty) FinalizeSaveImage();
  // The short image has its own flag and may be flushed while the save image is left alone. It
  // goes into its area at kShortImageCopyOffset, not into the settings.
  if (*gShortImageDirty) {
    SealShortImage(*gShortImage);
    std::memcpy(gShortImageArea->data() + kShortImageCopyOffset, static_cast<const void*>(gShortImage.get()),
                sizeof(ShortImage));
    *gShortImageAreaFlag = 0;
    *gShortImageDirty = 0;
  }
}

void LoadOrResetSaveImage() {
  *gSaveLoadFlag = 0;
  gSaveLoadBuffer->fill(0);
  gShortImageArea->fill(0);
  *gShortImageAreaFlag = 0;
  InitShortImage(GuestPtrTo(gShortImage.get()));
  uint32_t work = gSaveWorkImage.address();
  CopyImageFromSettings(work, core::kSaveImageSize);
  *gSaveLoadFlag = 0;
  // The check runs on the work copy, so a rejected image can be rebuilt in place before its
  // sub-record reaches the live state.
  core::SaveImageCheck check = core::CheckSaveImage(GuestPtr<core::SaveImage>(work));
  if (check != core::SaveImageCheck::kValid) {
    // A block never written (the first boot of a profile) is no damage worth a warning.
    if (IsBlank(work, core::kSaveImageSize)) {
      VELA_LOG("data", spdlog::level::info, "no save image in settings block A yet; a fresh image is built");
    } else {
      VELA_LOG("data", spdlog::level::warn,
               "save image in settings block A failed its {} check; a fresh image replaces it",
               core::SaveImageCheckName(check));
    }
    InitSaveImage(GuestPtr<core::SaveImage>(work));
    // The fresh image goes back to block A before the resets below change its sub-record, so the
    // settings get it while its checksums still match.
    CopyImageToSettings(work, core::kSaveImageSize);
  }
  // The language byte comes from the running system, not from the save, so an image saved under
  // another language class takes on the current one.
  uint8_t language = core::GetLanguageClass() != 0 ? 1 : 0;
  ResetLoadedSubRecord(gSaveWorkImage->sub_record, language);
  ResetLoadedSubRecord(gShortImage->sub_record, language);
  camera::LoadImageSubRecord(GuestPtrTo(&gSaveWorkImage->sub_record));
  render::SetFrameRecordSaveByte(SubRecordByte(gSaveWorkImage->sub_record, kSubFrameSaveByte));
  render::SetFrameRecordLanguageFlag(SubRecordByte(gSaveWorkImage->sub_record, kSubLanguageByte));
}

// Address 0 copies nothing, and the result is 0 either way, so a caller cannot tell the two cases
// apart from it.
uint32_t CopySaveBlockB(uint32_t dst) {
  if (dst != 0) *GuestRecord<SaveBlock2>(dst) = Block2Of(GuestPtrTo(gSaveWorkImage.get()));
  return 0;
}

uint32_t StoreSaveBlockB(uint32_t src) {
  // The source's checksum word is taken over as it is; sealing the image recomputes it. The dirty
  // flag set next makes FlushSaveImages do that, and it is set for address 0 as well.
  if (src != 0) Block2Of(GuestPtrTo(gSaveWorkImage.get())) = *GuestRecord<SaveBlock2>(src);
  *gSaveImageDirty = 1;
  return 0;
}

}  // namespace korvend::settings
