/*
 * Submits load requests for a file in a temporary game folder and checks the request record after
 * success, cancel and refusal. The record lives in scratch guest memory that is zeroed before each
 * test, so a refused submission can be told from a cancelled one by its state.
 */
#include "game/data/load_request.h"

#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "system_state_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace korvend::data {
namespace {

class LoadRequestTest : public core::testing_support::SystemStateTest {
 protected:
  void SetUp() override {
    SystemStateTest::SetUp();
    std::memset(scratch_.as<uint8_t>(), 0, sizeof(LoadRequest));
    WriteGuestString(path_.address(), "data/blob.bin", 64);
  }
  void TearDown() override {
    // Runs even when an ASSERT ends the test early, so the request is given up while its record in
    // scratch_ still exists.
    CancelLoadRequest(request(), 1);
    SystemStateTest::TearDown();
  }

  uint32_t request() const { return scratch_.address(); }
  LoadRequest& record() const { return *scratch_.as<LoadRequest>(); }

  core::testing_support::GameDataFolder folder_;
  GuestStackScratch scratch_{sizeof(LoadRequest)};
  GuestStackScratch path_{64};
};

TEST_F(LoadRequestTest, SubmittedFileIsThereWholeUntilCancelled) {
  std::vector<uint8_t> bytes(5000);
  // The low byte of i * 7 wraps, so byte 37 is 259 - 256 = 3; neighbouring bytes differ, and a
  // copy shifted by one would not compare equal.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  folder_.Write("data/blob.bin", bytes);

  ASSERT_TRUE(SubmitLoadRequest(request(), path_.address(), 5));
  EXPECT_FALSE(IsLoadRequestBusy(request()));
  ASSERT_EQ(GetLoadRequestSize(request()), 5000u);
  uint32_t data = GetLoadRequestData(request());
  ASSERT_NE(data, 0u);
  EXPECT_EQ(std::memcmp(GuestRecord<uint8_t>(data), bytes.data(), bytes.size()), 0);
  EXPECT_EQ(ReadGuestString(record().path), "data/blob.bin");

  CancelLoadRequest(request(), 1);
  EXPECT_EQ(record().state, kLoadIdle);
  EXPECT_EQ(GetLoadRequestData(request()), 0u);
  EXPECT_EQ(GetLoadRequestSize(request()), 0u);
  EXPECT_EQ(record().path, 0u);
}

TEST_F(LoadRequestTest, RefusedSubmissionLeavesTheRequestAsItWas) {
  folder_.Write("data/blob.bin", {1, 2, 3});
  GuestStackScratch missing(64);
  WriteGuestString(missing.address(), "data/none.bin", 64);
  struct Case {
    const char* name;
    uint32_t path;
    uint32_t heap;
  };
  // Each case spoils one argument: heap 6 comes with the path of a file that exists, and the bad
  // paths come with heap 5, which the test above loads into.
  const Case cases[] = {
      {"null path", 0, 5},
      {"missing file", missing.address(), 5},
      {"heap outside the game heaps", path_.address(), 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(SubmitLoadRequest(request(), c.path, c.heap));
    EXPECT_EQ(record().state, kLoadUnset);
    EXPECT_EQ(GetLoadRequestData(request()), 0u);
  }
  EXPECT_FALSE(SubmitLoadRequest(0, path_.address(), 5)) << "null request";
}

}  // namespace
}  // namespace korvend::data
