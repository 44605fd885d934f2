/*
 * Checks the storage device calls against a content folder on the host: the size a package takes,
 * the data and state of the hard drive, and the device selector's choice. The fixture commits one
 * guest page for the records that the calls fill and works in a temporary folder of its own.
 * SetUserContentFolder decides what the device calls see, so tests point it at a missing folder, a
 * plain file or nothing, and TearDown clears it again.
 */
#include "platform/xam/content_device.h"

#include "platform/runtime/guest_memory.h"
#include "platform/xam/user_content.h"
#include "platform/xapi/last_error.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace korvend::xam {
namespace {

constexpr uint32_t kDataAddress = 0x40410000;

class ContentDeviceTest : public ::testing::Test {
 protected:
  // The guest page must be committed before a GuestPtr into it is used. Leftovers of an earlier
  // run go too, so tests start with no content folder.
  void SetUp() override {
    vela::GuestMemory::Reserve();
    vela::GuestMemory::Commit(kDataAddress, 0x1000, "device data");
    std::filesystem::remove_all(root_);
  }
  void TearDown() override {
    SetUserContentFolder({});
    std::filesystem::remove_all(root_);
  }

  // A live view of the guest record, not a copy, so it shows what the last call wrote.
  XDeviceData& Data() { return *GuestPtr<XDeviceData>(kDataAddress); }

  std::filesystem::path root_ =
      std::filesystem::temp_directory_path() / ("korvend_content_device_" + std::to_string(getpid()));
};

TEST(ContentSizeTest, RoundsFilesAndFoldersToBlocksAndAddsThePackageOverhead) {
  struct Case {
    uint64_t bytes;
    uint32_t directories;
    uint64_t expected;
  };
  // Bytes are rounded up to blocks of 4096 and each folder adds one block: 16884 bytes exceed four
  // blocks (16384) and take five, while 4097 bytes in two folders take 2 + 2 = 4. Nothing at all
  // still costs the overhead.
  for (const Case& c : {Case{0, 0, kContentPackageOverhead}, Case{1, 0, 4096 + kContentPackageOverhead},
                        Case{4096, 0, 4096 + kContentPackageOverhead},
                        Case{16884, 0, 5 * 4096 + kContentPackageOverhead},
                        Case{4097, 2, 4 * 4096 + kContentPackageOverhead}}) {
    EXPECT_EQ(XContentCalculateSize(c.bytes, c.directories), c.expected) << c.bytes << " in " << c.directories;
  }
}

TEST_F(ContentDeviceTest, TheHardDriveIsTheContentFolderMadeWhenMissing) {
  SetUserContentFolder(root_ / "content");
  // Filled in beforehand, so the id check below depends on the call having written the field.
  Data().device_id = 7;
  ASSERT_EQ(XContentGetDeviceData(kHardDriveDevice, GuestPtr<XDeviceData>(kDataAddress)), xapi::kErrorSuccess);
  EXPECT_TRUE(std::filesystem::is_directory(root_ / "content"));
  // Asked only after the call, since the folder has to exist by then. Total size is compared
  // exactly, but free room shifts with other activity on the disk, so it is only held between zero
  // and the total.
  std::filesystem::space_info space = std::filesystem::space(root_ / "content");
  EXPECT_EQ(uint32_t{Data().device_id}, kHardDriveDevice);
  EXPECT_EQ(uint32_t{Data().device_type}, kHardDriveDeviceType);
  EXPECT_EQ(uint64_t{Data().total_bytes}, space.capacity);
  EXPECT_GT(uint64_t{Data().free_bytes}, 0u);
  EXPECT_LE(uint64_t{Data().free_bytes}, uint64_t{Data().total_bytes});
  std::u16string name;
  // The index bound stops the loop at the end of the field even if the name has no closing zero.
  for (uint32_t i = 0; i < kDeviceNameUnits && Data().friendly_name[i] != 0; ++i) name += char16_t{Data().friendly_name[i]};
  EXPECT_EQ(name, u"Hard Drive");
  EXPECT_EQ(XContentGetDeviceState(kHardDriveDevice), xapi::kErrorSuccess);
}

TEST_F(ContentDeviceTest, NoOtherDeviceAndNoUnusableFolderAnswers) {
  SetUserContentFolder(root_ / "content");
  EXPECT_EQ(XContentGetDeviceData(2, GuestPtr<XDeviceData>(kDataAddress)), xapi::kErrorDeviceNotConnected);
  EXPECT_EQ(XContentGetDeviceState(0), xapi::kErrorDeviceNotConnected);

  // A file where the folder should be: the device is gone.
  std::filesystem::create_directories(root_);
  // With a plain file in its place the folder can't be created, so this tests a failed creation
  // and not just a missing folder.
  std::ofstream(root_ / "blocked") << "x";
  SetUserContentFolder(root_ / "blocked");
  EXPECT_EQ(XContentGetDeviceData(kHardDriveDevice, GuestPtr<XDeviceData>(kDataAddress)),
            xapi::kErrorDeviceNotConnected);
  EXPECT_NE(XContentGetDeviceState(kHardDriveDevice), xapi::kErrorSuccess);

  SetUserContentFolder({});
  EXPECT_EQ(XContentGetDeviceState(kHardDriveDevice), xapi::kErrorDeviceNotConnected);
}

TEST_F(ContentDeviceTest, TheSelectorPicksTheHardDriveOnlyWhenItHoldsTheNeededRoom) {
  SetUserContentFolder(root_ / "content");
  // Both records share the committed page: the device word at its start, the request 0x100 bytes
  // behind.
  GuestPtr<be_u32> device(kDataAddress);
  GuestPtr<XOverlapped> request(kDataAddress + 0x100);
  std::filesystem::create_directories(root_ / "content");
  uint64_t free_bytes = std::filesystem::space(root_ / "content").available;
  struct Case {
    uint64_t needed;
    uint32_t device;
  };
  // Free room moves a little between the look-up and the call; the margin
  // keeps the cases on their side.
  for (const Case& c : {Case{1, kHardDriveDevice}, Case{free_bytes / 2, kHardDriveDevice},
                        Case{free_bytes + (uint64_t{1} << 30), 0}}) {
    *device = 0xFFFF;
    *request = XOverlapped{};
    // The call returns "pending" although the request is already complete; the outcome stands in
    // internal_low. Finding no device with enough room still counts as success and is reported as
    // device 0, which differs from the 0xFFFF put there before.
    EXPECT_EQ(XShowDeviceSelectorUI(0, 1, 0, c.needed, device, request), xapi::kErrorIoPending);
    EXPECT_TRUE(XHasOverlappedIoCompleted(*request));
    EXPECT_EQ(uint32_t{request->internal_low}, xapi::kErrorSuccess);
    EXPECT_EQ(uint32_t{*device}, c.device) << c.needed << " of " << free_bytes;
  }

  SetUserContentFolder({});
  *device = 0xFFFF;
  EXPECT_EQ(XShowDeviceSelectorUI(0, 1, 0, 1, device, request), xapi::kErrorIoPending);
  EXPECT_EQ(uint32_t{*device}, 0u) << "no usable device";

  *device = 0xFFFF;
  // Refused calls, one for its first argument and one for having no request, must leave the device
  // word alone, so it still holds 0xFFFF at the end.
  EXPECT_EQ(XShowDeviceSelectorUI(4, 1, 0, 1, device, request), xapi::kErrorInvalidParameter);
  EXPECT_EQ(XShowDeviceSelectorUI(0, 1, 0, 1, device, GuestPtr<XOverlapped>(0)), xapi::kErrorInvalidParameter);
  EXPECT_EQ(uint32_t{*device}, 0xFFFFu);
}

}  // namespace
}  // namespace korvend::xam
