/*
 * Checks the notification queue from the guest's side: listeners are created for a mask of areas,
 * notifications are posted, and each listener takes its own copies one at a time. Results come
 * back through two words in guest memory, which Next turns into an optional pair. Sign-in UI calls
 * are checked through the same queue, as they announce themselves by notifications.
 */
#include "platform/xam/notify.h"

#include "platform/kernel/object_table.h"
#include "platform/runtime/guest_memory.h"
#include "platform/xam/user.h"
#include "platform/xapi/last_error.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace korvend::xam {
namespace {

constexpr uint32_t kWordsAddress = 0x40200000;
constexpr uint32_t kLiveAreaNotification = (1u << 25) | 1;

class NotifyTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { vela::GuestMemory::Reserve(); }
  void SetUp() override { vela::GuestMemory::Commit(kWordsAddress, 0x1000, "notification words"); }
  // Open listeners would go on collecting what later tests post, so every handle from Listen is
  // closed here.
  void TearDown() override {
    for (uint32_t handle : handles_) kernel::CloseKernelHandle(handle);
    vela::GuestMemory::Decommit(kWordsAddress, 0x1000);
  }

  uint32_t Listen(uint64_t area_mask) {
    uint32_t handle = XNotifyCreateListener(area_mask);
    EXPECT_NE(handle, 0u);
    handles_.push_back(handle);
    return handle;
  }

  // The notification taken, or nothing when XNotifyGetNext returned 0.
  std::optional<std::pair<uint32_t, uint32_t>> Next(uint32_t listener, uint32_t match_id = 0) {
    GuestPtr<be_u32> id(kWordsAddress), param(kWordsAddress + 4);
    if (!XNotifyGetNext(listener, match_id, id, param)) return std::nullopt;
    return std::pair<uint32_t, uint32_t>{id->get(), param->get()};
  }

  std::vector<uint32_t> handles_;
};

using Taken = std::optional<std::pair<uint32_t, uint32_t>>;

TEST_F(NotifyTest, NotificationsAreTakenInOrderOrByIdUntilNoneIsLeft) {
  uint32_t listener = Listen(kNotifyAreaSystem);
  EXPECT_EQ(Next(listener), std::nullopt);

  PostNotification(kNotifySigninChanged, 1);
  PostNotification(kNotifySystemUi, 1);
  PostNotification(kNotifyStorageDevicesChanged, 0);
  PostNotification(kNotifySystemUi, 0);

  // Asking by id takes the oldest match and leaves the rest in order: the sign-in change posted
  // before it is still first for the next call.
  EXPECT_EQ(Next(listener, kNotifySystemUi), (Taken{{kNotifySystemUi, 1}}));
  EXPECT_EQ(Next(listener), (Taken{{kNotifySigninChanged, 1}}));
  EXPECT_EQ(Next(listener, kNotifySystemUi), (Taken{{kNotifySystemUi, 0}}));
  EXPECT_EQ(Next(listener, kNotifySystemUi), std::nullopt) << "a storage notification is left, but no other match";
  EXPECT_EQ(Next(listener), (Taken{{kNotifyStorageDevicesChanged, 0}}));
  EXPECT_EQ(Next(listener), std::nullopt);
}

TEST_F(NotifyTest, EachListenerHearsOnlyItsAreas) {
  uint32_t system = Listen(kNotifyAreaSystem);
  // This mask includes the area of kLiveAreaNotification but not the system area, so the two posts
  // below must part ways.
  uint32_t other_areas = Listen(0xA2);

  PostNotification(kNotifyProfileSettingsChanged, 1);
  PostNotification(kLiveAreaNotification, 7);

  EXPECT_EQ(Next(system), (Taken{{kNotifyProfileSettingsChanged, 1}}));
  EXPECT_EQ(Next(system), std::nullopt);
  EXPECT_EQ(Next(other_areas), (Taken{{kLiveAreaNotification, 7}}));
  EXPECT_EQ(Next(other_areas), std::nullopt);
}

TEST_F(NotifyTest, BadListenersFailWithTheirError) {
  xapi::SetLastError(0);
  EXPECT_EQ(XNotifyCreateListener(0), 0u);
  EXPECT_EQ(xapi::GetLastError(), xapi::kErrorInvalidParameter);

  // Created without Listen, so that TearDown does not close the handle a second time.
  uint32_t closed = XNotifyCreateListener(kNotifyAreaSystem);
  kernel::CloseKernelHandle(closed);
  PostNotification(kNotifySystemUi, 1);
  for (uint32_t handle : {0u, closed}) {
    // Cleared for each handle, so the error seen comes from this call and not from the one before.
    xapi::SetLastError(0);
    EXPECT_EQ(Next(handle), std::nullopt) << handle;
    EXPECT_EQ(xapi::GetLastError(), xapi::kErrorInvalidHandle) << handle;
  }
}

TEST_F(NotifyTest, SigninInterfaceIsShownThenHidden) {
  uint32_t listener = Listen(kNotifyAreaSystem);
  EXPECT_EQ(XShowSigninUI(1, 0), 0u);
  // Both notifications are already queued when the call returns, the shown one (1) ahead of the
  // hidden one (0).
  EXPECT_EQ(Next(listener), (Taken{{kNotifySystemUi, 1}}));
  EXPECT_EQ(Next(listener), (Taken{{kNotifySystemUi, 0}}));
  EXPECT_EQ(Next(listener), std::nullopt);
  EXPECT_EQ(XUserGetSigninState(0), kSignedInLocally) << "nobody signs in through it";
}

}  // namespace
}  // namespace korvend::xam
