/*
 * Exercises the camera save sub-record held in guest memory: filling it with defaults, verifying
 * it, and moving it to and from the shared live record gCurrentSaveSubRecord. A record verifies
 * when both its version and its checksum fit, so a test that edits bytes either reseals them or
 * relies on the stale checksum. Loading repairs one setting on the way into the live record and
 * seals again, while storing copies the live bytes out unchanged.
 */
#include "game/camera/state/current_save_sub_record.h"

#include "game/data/crc32.h"
#include "game/camera/state/image_constants_sub_record.h"
#include "game/memory/memory_api.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::camera {
namespace {

// The constant counts from the start of the record and the body begins 8 bytes in, so record
// offset 14, for example, is body index 6.
constexpr uint32_t kThreeWayIndex = kSubRecordThreeWayByte - 8;

class SubRecordTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    address_ = core::OperatorNew(sizeof(data::SaveSubRecord));
    std::memset(static_cast<void*>(&Record()), 0, sizeof(data::SaveSubRecord));
  }
  void TearDown() override { core::OperatorDelete(address_); }

  GuestPtr<data::SaveSubRecord> Ptr() const { return GuestPtr<data::SaveSubRecord>(address_); }
  data::SaveSubRecord& Record() { return *Ptr(); }
  void Reseal() {
    Record().crc = data::Crc32(address_ + data::kSaveSubRecordCrcStart, data::kSaveSubRecordCrcLength);
  }

  GuestThreadContext thread_;
  uint32_t address_ = 0;
};

TEST_F(SubRecordTest, InitialisedRecordHoldsTheDefaultsAndVerifies) {
  InitImageSubRecord(Ptr());
  EXPECT_EQ(Record().version, data::kSaveSubRecordVersion);
  EXPECT_EQ(std::memcmp(Record().body, SubRecordDefaultWords.get(), sizeof(SubRecordWords)), 0);
  EXPECT_EQ(std::memcmp(Record().body + 20, SubRecordDefaultTail.get(), sizeof(SubRecordTailBytes)), 0);
  EXPECT_TRUE(data::VerifyImageSubRecord(Ptr()));
  InitImageSubRecord(GuestPtr<data::SaveSubRecord>());  // a null record is tolerated
}

TEST_F(SubRecordTest, OnlyVersion1001Verifies) {
  InitImageSubRecord(Ptr());
  for (uint32_t version : {1000u, 1002u}) {
    Record().version = version;
    // With the checksum made to fit again, the refusal can only come from the version.
    Reseal();
    EXPECT_FALSE(data::VerifyImageSubRecord(Ptr())) << "version " << version;
  }
}

TEST_F(SubRecordTest, LoadClampsTheThreeWayByteAndReseals) {
  struct Case {
    uint8_t stored;
    uint8_t live;
  };
  // The stored byte is read as signed and clamped to 0..2: 0xFF is -1 and 0x80 is -128, so both
  // give 0, while 0x7F is 127 and gives 2.
  const Case cases[] = {{0xFF, 0}, {0x80, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 2}, {5, 2}, {0x7F, 2}};
  for (const Case& c : cases) {
    InitImageSubRecord(Ptr());
    Record().body[kThreeWayIndex] = c.stored;
    Record().body[0] = 0x5A;
    Reseal();
    LoadImageSubRecord(Ptr());
    EXPECT_EQ(gCurrentSaveSubRecord->body[kThreeWayIndex], c.live) << "stored " << int{c.stored};
    EXPECT_EQ(gCurrentSaveSubRecord->body[0], 0x5A);
    // Clamping 3 to 2 changes a byte after sealing, so the copied checksum would no longer fit;
    // this passes because the load computes a new one.
    EXPECT_TRUE(data::VerifyImageSubRecord(GuestPtrTo(gCurrentSaveSubRecord.get())));
  }
}

TEST_F(SubRecordTest, NullLoadKeepsTheLiveRecordButStillReseals) {
  InitImageSubRecord(GuestPtrTo(gCurrentSaveSubRecord.get()));
  // Out of range and not resealed, so the load has to both clamp 9 to 2 and renew the checksum
  // although it has no source to copy.
  gCurrentSaveSubRecord->body[kThreeWayIndex] = 9;
  gCurrentSaveSubRecord->body[3] = 0x33;
  LoadImageSubRecord(GuestPtr<data::SaveSubRecord>());
  EXPECT_EQ(gCurrentSaveSubRecord->body[kThreeWayIndex], 2);
  EXPECT_EQ(gCurrentSaveSubRecord->body[3], 0x33);
  EXPECT_TRUE(data::VerifyImageSubRecord(GuestPtrTo(gCurrentSaveSubRecord.get())));
}

TEST_F(SubRecordTest, StoreCopiesTheLiveRecordWithItsChecksum) {
  InitImageSubRecord(GuestPtrTo(gCurrentSaveSubRecord.get()));
  gCurrentSaveSubRecord->body[10] = 0x44;  // not resealed: the store copies as it is
  StoreImageSubRecord(Ptr());
  EXPECT_EQ(std::memcmp(&Record(), gCurrentSaveSubRecord.get(), sizeof(data::SaveSubRecord)), 0);
  EXPECT_FALSE(data::VerifyImageSubRecord(Ptr()));
}

}  // namespace
}  // namespace korvend::camera
