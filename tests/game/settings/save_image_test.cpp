/*
 * Checks how a save image is built, verified and moved between settings block A, the copy that
 * gets saved, and the work image that is edited in between. LoadOrResetSaveImage fills the work
 * image from block A or replaces a refused image with a fresh one. Stores change only the work
 * image and mark it dirty, and it may then fail verification until FinalizeSaveImage, or a flush
 * of the dirty image, seals it and writes it back. Several cases damage bytes at fixed offsets, so
 * these must follow any change of the layout.
 */
#include "game/core/system_state.h"
#include "game/camera/state/current_save_sub_record.h"
#include "game/render/frame_record_access.h"
#include "game/settings/image_constants_save.h"
#include "game/settings/play_stats.h"
#include "tests/game/settings/save_image_fixture.h"
#include "tests/support/log_recorder.h"

#include <zlib.h>

#include <cstddef>

namespace korvend::settings {
namespace {

using core::SaveImageCheck;

TEST_F(SaveImageTest, FreshImageVerifiesWhateverItsUncheckedWordsHold) {
  core::SaveImage& image = BlockAImage();
  ASSERT_EQ(InitSaveImage(BlockAImagePtr()), 0u);
  EXPECT_EQ(image.magic, core::kSaveImageMagic);
  EXPECT_EQ(image.size, core::kSaveImageSize);
  EXPECT_EQ(image.version, core::kSaveImageVersion);
  EXPECT_NE(image.time, 0u);
  EXPECT_TRUE(data::VerifyImageSubRecord(GuestPtrTo(&image.sub_record)));
  EXPECT_EQ(0, std::memcmp(image.block2, kSaveBlock2Default->table, core::kSaveBlock2Size));
  // The magic, the time stamp and bytes 4 and 28 lie before the body and are compared by no check,
  // so no reseal is needed here.
  image.magic = 0;
  image.time = 0;
  reinterpret_cast<uint8_t*>(&image)[4] = 0xEE;
  reinterpret_cast<uint8_t*>(&image)[28] = 0xEE;
  EXPECT_TRUE(core::VerifySaveImage(BlockAImagePtr()));
}

// One byte changed in a fresh image; with `reseal` the body checksum is
// recomputed afterwards, so the change reaches the later checks.
TEST_F(SaveImageTest, OneByteChangesFailAtTheirStep) {
  struct Case {
    uint32_t offset;
    bool reseal;
    SaveImageCheck failing;
  };
  // A change in the body without a reseal stops at the body checksum; only a resealed one reaches
  // the checks of the sub-record and the blocks. Several rows sit on edges: block 1 runs from 76
  // to 8267, and 8268 already counts for block 2.
  const Case cases[] = {
      {0, false, SaveImageCheck::kValid},           // magic
      {11, false, SaveImageCheck::kValid},          // time stamp
      {23, false, SaveImageCheck::kVersion},        // 1007 -> other, before any checksum
      {19, false, SaveImageCheck::kSize},
      {24, false, SaveImageCheck::kBodyChecksum},
      {32, false, SaveImageCheck::kBodyChecksum},   // sub-record checksum
      {72, false, SaveImageCheck::kBodyChecksum},   // block 1 checksum
      {5000, false, SaveImageCheck::kBodyChecksum},
      {16383, false, SaveImageCheck::kBodyChecksum},
      {36, true, SaveImageCheck::kSubRecord},       // sub-record version
      {45, true, SaveImageCheck::kSubRecord},
      {8268, true, SaveImageCheck::kBlock2Checksum},
      {9000, true, SaveImageCheck::kBlock2Checksum},
      {76, true, SaveImageCheck::kBlock1Checksum},
      {8267, true, SaveImageCheck::kBlock1Checksum},
      {9872, true, SaveImageCheck::kValid},         // the tail has no block checksum
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    core::SaveImage& image = BlockAImage();
    // Building the image anew undoes the damage of the previous row.
    ASSERT_EQ(InitSaveImage(BlockAImagePtr()), 0u);
    // Flipping a bit is sure to change the byte, whatever it held; storing a fixed value might
    // not.
    reinterpret_cast<uint8_t*>(&image)[c.offset] ^= 0x01;
    if (c.reseal) ResealBody(image);
    EXPECT_EQ(core::CheckSaveImage(BlockAImagePtr()), c.failing);
  }
  EXPECT_EQ(core::CheckSaveImage(GuestPtr<core::SaveImage>()), SaveImageCheck::kNullImage);
}

TEST_F(SaveImageTest, NullImagesAreRefusedAndBlockCopiesIgnoreNull) {
  // InitSaveImage returns 0 on success, so 1 is the refusal. CopySaveBlockB returns 0 for a null
  // as well as for a real copy, so its result does not tell whether anything was copied.
  EXPECT_EQ(InitSaveImage(GuestPtr<core::SaveImage>()), 1u);
  EXPECT_EQ(InitShortImage(GuestPtr<ShortImage>()), 1u);
  EXPECT_FALSE(core::VerifySaveImage(GuestPtr<core::SaveImage>()));
  EXPECT_EQ(CopySaveBlockB(0), 0u);
  EXPECT_EQ(StoreSaveBlockB(0), 0u);
  EXPECT_EQ(*gSaveImageDirty, 1) << "a store marks the image dirty even without a source";
}

// The stored block checksum is the standard CRC-32 without its final
// complement.
TEST_F(SaveImageTest, BlockChecksumIsTheComplementOfTheStandardCrc) {
  PlayedImageInBlockA();
  core::SaveImage& image = BlockAImage();
  // The stored value came from data::Crc32 through the fixture, so zlib serves as an independent
  // reference for that function.
  uint32_t standard = static_cast<uint32_t>(crc32(0L, image.block1, core::kSaveBlock1Size));
  EXPECT_EQ(image.block1_crc, ~standard);
}

TEST_F(SaveImageTest, StoredBlock2FailsUntilFinalisedAndCopiesBackWhole) {
  LoadOrResetSaveImage();
  SaveBlock2 scores{};
  for (uint32_t i = 0; i < core::kSaveBlock2Size; ++i) scores.table[i] = static_cast<uint8_t>(i + 9);
  scores.crc = 0x12345678;  // not the block's checksum
  // The store takes a guest address, which the local block does not have, so the data goes through
  // the load buffer.
  uint32_t source = GuestPtrTo(&gSaveLoadBuffer->at(0)).address();
  std::memcpy(gSaveLoadBuffer->data(), &scores, sizeof(scores));
  StoreSaveBlockB(source);
  EXPECT_EQ(*gSaveImageDirty, 1);
  EXPECT_FALSE(core::VerifySaveImage(GuestPtrTo(gSaveWorkImage.get())));

  FinalizeSaveImage();
  EXPECT_EQ(*gSaveImageDirty, 0);
  EXPECT_TRUE(core::VerifySaveImage(GuestPtrTo(gSaveWorkImage.get())));
  EXPECT_TRUE(core::VerifySaveImage(BlockAImagePtr()));
  // The copy goes right behind the source, so the bytes still lying there cannot pass for the
  // result.
  uint32_t copy = source + sizeof(SaveBlock2);
  EXPECT_EQ(CopySaveBlockB(copy), 0u);
  EXPECT_EQ(0, std::memcmp(GuestRecord<SaveBlock2>(copy)->table, scores.table, core::kSaveBlock2Size));
  // The planted 0x12345678 must be gone, replaced by the checksum that finalising computed.
  EXPECT_EQ(GuestRecord<SaveBlock2>(copy)->crc, gSaveWorkImage->block2_crc);
}

TEST_F(SaveImageTest, LoadKeepsAValidImageAndHandsOnItsSubRecord) {
  PlayedImageInBlockA();
  SubByte(BlockAImage(), 11) = 7;
  SubByte(BlockAImage(), 26) = 9;
  // Resealed from the inside out. With either checksum stale the load would refuse the image, and
  // the checks below would see a fresh one instead.
  ResealSubRecord(BlockAImage());
  ResealBody(BlockAImage());
  core::gSystemState->language_class = 1;
  LoadOrResetSaveImage();
  // The fixture does not reset this global, so it is put back before any check can end the test
  // early.
  core::gSystemState->language_class = 0;

  core::SaveImage& work = *gSaveWorkImage;
  EXPECT_EQ(0, std::memcmp(work.block1, BlockAImage().block1, core::kSaveBlock1Size));
  // The load edits the work copy after taking it over: the planted 7 and 9 become 0, and byte 12
  // holds the language class of 1 set above.
  EXPECT_EQ(SubByte(work, 11), 0);
  EXPECT_EQ(SubByte(work, 26), 0);
  EXPECT_EQ(SubByte(work, 14), 2);
  EXPECT_EQ(SubByte(work, 12), 1);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(&*camera::gCurrentSaveSubRecord)[12], 1);
  EXPECT_EQ(render::GetFrameRecordWord(), 1) << "the language byte reaches the frame record";
  EXPECT_EQ(gShortImage->size, kShortImageSize);
  EXPECT_EQ(SubByte(BlockAImage(), 26), 9) << "block A keeps what was loaded until the next finalisation";
}

TEST_F(SaveImageTest, RefusedImageIsReplacedAndTheFailedCheckLogged) {
  PlayedImageInBlockA();
  // Without a reseal the damage is caught by the body checksum, which is the check the log line
  // has to name.
  BlockAImage().block1[10] ^= 0xFF;
  test::LogRecorder log;
  LoadOrResetSaveImage();
  EXPECT_TRUE(log.Contains(
      "save image in settings block A failed its body checksum check; a fresh image replaces it"));
  EXPECT_TRUE(core::VerifySaveImage(BlockAImagePtr()));
  EXPECT_EQ(BlockAImage().block1[10], 0) << "the fresh image has empty statistics";
}

// A profile's first boot finds block A never written: a fresh image without
// the warning a damaged one gets.
TEST_F(SaveImageTest, BlankBlockAGetsAFreshImageWithoutAWarning) {
  BlockAImage() = core::SaveImage{};
  test::LogRecorder log;
  LoadOrResetSaveImage();
  EXPECT_TRUE(log.Contains("no save image in settings block A yet; a fresh image is built"));
  // A blank block and a damaged one both end with a fresh image, so the log is what tells them
  // apart.
  EXPECT_TRUE(log.LinesAt(spdlog::level::warn).empty());
  EXPECT_TRUE(core::VerifySaveImage(BlockAImagePtr()));
}

// A load changes the work copy's sub-record without resealing it; a flush of
// the dirty image must still leave block A verifiable.
TEST_F(SaveImageTest, FlushAfterLoadLeavesBlockAVerifiable) {
  PlayedImageInBlockA();
  SubByte(BlockAImage(), 26) = 5;
  ResealSubRecord(BlockAImage());
  ResealBody(BlockAImage());
  LoadOrResetSaveImage();
  // The case depends on this: the load cleared byte 26 and left the old checksum in place. If a
  // load resealed the sub-record, the flush below would prove nothing.
  ASSERT_FALSE(data::VerifyImageSubRecord(GuestPtrTo(&gSaveWorkImage->sub_record)));

  // This fixture leaves the clock unset, so the call may add nothing; setting the dirty flag by
  // hand makes sure that the flush has work to do.
  AccumulatePlayTime();
  *gSaveImageDirty = 1;
  FlushSaveImages();
  EXPECT_EQ(*gSaveImageDirty, 0);
  EXPECT_TRUE(core::VerifySaveImage(BlockAImagePtr()));
  // Block A now holds the sub-record as the load edited it, no longer the planted 5.
  EXPECT_EQ(SubByte(BlockAImage(), 26), 0);

  LoadOrResetSaveImage();
  EXPECT_EQ(0, std::memcmp(gSaveWorkImage->block1, BlockAImage().block1, core::kSaveBlock1Size))
      << "the next load keeps the progress";
}

TEST_F(SaveImageTest, CleanFlushChangesNothingAndShortImageFlushCopiesIt) {
  LoadOrResetSaveImage();
  // A copy by value, because block A itself is what a flush would change.
  core::SaveImage before = BlockAImage();
  FlushSaveImages();
  EXPECT_EQ(0, std::memcmp(&before, &BlockAImage(), sizeof(core::SaveImage)));

  *gShortImageDirty = 1;
  *gShortImageAreaFlag = 1;
  // The short image has a dirty flag of its own, so it is flushed although the save image is
  // clean.
  FlushSaveImages();
  EXPECT_EQ(*gShortImageDirty, 0);
  EXPECT_EQ(*gShortImageAreaFlag, 0);
  const auto& copied = *reinterpret_cast<const ShortImage*>(gShortImageArea->data() + kShortImageCopyOffset);
  EXPECT_EQ(copied.size, kShortImageSize);
  // The body of a short image is just its sub-record, so the checksum in the copy must match one
  // computed over the source's sub-record.
  EXPECT_EQ(copied.body_crc, CrcOf(&gShortImage->sub_record, sizeof(data::SaveSubRecord)));
}

}  // namespace
}  // namespace korvend::settings
