/*
 * Checks sign-in state, profile info and privileges per user slot, first with the default sign-ins
 * and then after SetSigninState changes them. Calls write their answers into guest memory, where
 * the fixture keeps one record for each kind.
 */
#include "platform/xam/user.h"

#include "platform/runtime/guest_memory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::xam {
namespace {

constexpr uint32_t kInfoAddress = 0x40300000;

class UserTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { vela::GuestMemory::Reserve(); }
  void SetUp() override { vela::GuestMemory::Commit(kInfoAddress, 0x1000, "sign-in info"); }
  void TearDown() override {
    // Sign-in states outlive a test, so a changed slot would otherwise leak into the next one.
    RestoreDefaultSignins();
    vela::GuestMemory::Decommit(kInfoAddress, 0x1000);
  }

  GuestPtr<XUserSigninInfo> info_{kInfoAddress};
  // Placed 0x100 bytes after the info record, so the two outputs do not overwrite each other.
  GuestPtr<be_u32> privilege_{kInfoAddress + 0x100};
};

TEST_F(UserTest, ByDefaultOneLocalProfileIsSignedInOnSlot0) {
  EXPECT_EQ(XUserGetSigninState(0), kSignedInLocally);
  for (uint32_t user : {1u, 2u, 3u, 4u, 0xFFu}) EXPECT_EQ(XUserGetSigninState(user), kNotSignedIn) << user;

  ASSERT_EQ(XUserGetSigninInfo(0, 1, info_), 0u);
  EXPECT_NE(info_->xuid.get(), 0u);
  EXPECT_EQ(info_->flags.get(), 0u) << "not online";
  EXPECT_EQ(info_->signin_state.get(), kSignedInLocally);
  EXPECT_STREQ(info_->gamertag, "Player");

  *privilege_ = 7;
  // The 7 stored beforehand shows that the call itself writes the 0.
  ASSERT_EQ(XUserCheckPrivilege(0, 254, privilege_), 0u);
  EXPECT_EQ(privilege_->get(), 0u) << "a local profile holds no online privilege";

  for (uint32_t user : {1u, 4u}) {
    EXPECT_EQ(XUserGetSigninInfo(user, 1, info_), kErrorNoSuchUser) << user;
    EXPECT_EQ(XUserCheckPrivilege(user, 254, privilege_), kErrorNoSuchUser) << user;
  }
}

TEST_F(UserTest, AUserSignedInOnlineHasTheOnlineFlagAndPrivileges) {
  SetSigninState(2, kSignedInOnline);
  EXPECT_EQ(XUserGetSigninState(2), kSignedInOnline);

  ASSERT_EQ(XUserGetSigninInfo(2, 1, info_), 0u);
  EXPECT_EQ(info_->flags.get(), kSigninInfoOnlineEnabled);
  EXPECT_EQ(info_->signin_state.get(), kSignedInOnline);
  // Copied out because the next call writes slot 0's info over the same record.
  uint64_t online_xuid = info_->xuid;
  ASSERT_EQ(XUserGetSigninInfo(0, 1, info_), 0u);
  EXPECT_NE(info_->xuid.get(), online_xuid) << "each slot has its own profile";

  ASSERT_EQ(XUserCheckPrivilege(2, 254, privilege_), 0u);
  EXPECT_EQ(privilege_->get(), 1u);

  // Even the profile signed in by default can be signed out, and its slot then answers like an
  // empty one.
  SetSigninState(0, kNotSignedIn);
  EXPECT_EQ(XUserGetSigninInfo(0, 1, info_), kErrorNoSuchUser);
}

}  // namespace
}  // namespace korvend::xam
