// The library's service handler tables: registration into the first free
// slot, refusals, overwrites and the OR of a pass's results.

#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_texts.h"
#include "tests/support/log_recorder.h"
#include "tests/support/title_with_functions.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::streamplayer {
namespace {

// Checks the service tables with two handlers that answer 1 and 2, separate bits, so the OR that a
// run returns shows which of them ran: 1 | 2 is 3. Handlers are registered by guest address, which
// is why both functions are loaded into the title first. The run counts carry on from test to
// test, so the tests compare them with a value taken beforehand.
uint32_t AnswerOne() { return 1; }
uint32_t AnswerTwo() { return 2; }

constexpr GuestFunctionDef kTestFunctions[] = {GUEST_FUNCTION(AnswerOne), GUEST_FUNCTION(AnswerTwo)};

class ServiceTablesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::LoadTitleWith(kTestFunctions);
  }
  void SetUp() override { AcquireStreamLibrary(); }
  void TearDown() override { ReleaseStreamLibrary(); }

  GuestThreadContext thread_;
};

TEST_F(ServiceTablesTest, HandlersTakeTheFirstFreeSlotOfTheirKind) {
  test::LogRecorder log;
  const uint32_t one = GuestAddressOf<&AnswerOne>(), two = GuestAddressOf<&AnswerTwo>();
  EXPECT_EQ(RegisterStreamServiceHandler(3, one, 0, 0), 0);
  EXPECT_EQ(RegisterStreamServiceHandler(3, two, 0, 0), 1);
  const uint32_t runs = StreamServiceRuns(3);  // the count goes on over the program's tests
  EXPECT_EQ(RunStreamServiceKind(3), 3u) << "the OR of the handlers' results";
  // The count goes up by one per run of the kind, not once for each of the two handlers.
  EXPECT_EQ(StreamServiceRuns(3), runs + 1u);
  UnregisterStreamServiceHandler(3, 0);
  // Slot 1 is still taken, so the freed slot 0 must be found again before slot 2. Both slots then
  // hold AnswerTwo, and 2 | 2 stays 2.
  EXPECT_EQ(RegisterStreamServiceHandler(3, two, 0, 0), 0);
  EXPECT_EQ(RunStreamServiceKind(3), 2u);
  // Slots 2 to 5 fill the kind's six places, so the seventh registration is refused with -1.
  for (int32_t slot = 2; slot < 6; ++slot) EXPECT_EQ(RegisterStreamServiceHandler(3, one, 0, 0), slot);
  EXPECT_EQ(RegisterStreamServiceHandler(3, one, 0, 0), -1);
  EXPECT_TRUE(log.Contains(StreamTextAt(kTextRegisterFull.address())));
  // Kinds run from 0 to 7, so 8 is the first one out of range.
  EXPECT_EQ(RegisterStreamServiceHandler(8, one, 0, 0), -1);
  EXPECT_TRUE(log.Contains(StreamTextAt(kTextRegisterBadKind.address())));
  RegisterStreamServiceHandlerAt(1, 6, one, 0, 0);
  EXPECT_TRUE(log.Contains(StreamTextAt(kTextRegisterAtBadSlot.address())));
  EXPECT_EQ(RunStreamServiceKind(1), 0u) << "nothing stored";
  // Slot 5 is the last valid one. The second call is reported as an overwrite but still takes
  // effect: the run gives 2, where two stored handlers would give 3.
  RegisterStreamServiceHandlerAt(1, 5, one, 0, 0);
  RegisterStreamServiceHandlerAt(1, 5, two, 0, 0);
  EXPECT_TRUE(log.Contains(StreamTextAt(kTextRegisterAtOverwrite.address())));
  EXPECT_EQ(RunStreamServiceKind(1), 2u);
  UnregisterStreamServiceHandler(1, 6);
  EXPECT_TRUE(log.Contains(StreamTextAt(kTextUnregisterBadSlot.address())));
}

TEST_F(ServiceTablesTest, ModesPickTheKindsAPumpRuns) {
  const uint32_t one = GuestAddressOf<&AnswerOne>();
  for (int32_t kind = 0; kind < 8; ++kind) RegisterStreamServiceHandler(kind, one, 0, 0);
  struct Case {
    int32_t mode;
    std::array<uint32_t, 8> runs;
  };
  // Mode 1 and mode -1 run all eight kinds, mode 2 runs kind 5 alone, and mode 3 runs kinds 6 and
  // 7.
  const Case cases[] = {{1, {1, 1, 1, 1, 1, 1, 1, 1}},
                        {2, {0, 0, 0, 0, 0, 1, 0, 0}},
                        {3, {0, 0, 0, 0, 0, 0, 1, 1}},
                        {-1, {1, 1, 1, 1, 1, 1, 1, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    std::array<uint32_t, 8> before{};
    for (int32_t kind = 0; kind < 8; ++kind) before[kind] = StreamServiceRuns(kind);
    SetStreamServiceMode(c.mode);
    RunStreamServiceByMode();
    for (int32_t kind = 0; kind < 8; ++kind) EXPECT_EQ(StreamServiceRuns(kind) - before[kind], c.runs[kind]) << kind;
  }
  // Puts the mode back to stopped, so that the -1 of the last case is not left set.
  SetStreamServiceMode(kServiceModeStopped);
}

TEST_F(ServiceTablesTest, TestAndSetTakesAFlagOnce) {
  GuestStackScratch flag(4);
  *flag.as<be_u32>() = 0;
  // The result is 1 for the caller that takes the flag and 0 for one that finds it set; the second
  // call leaves the flag at 1.
  EXPECT_EQ(TestAndSetStreamFlag(flag.address()), 1u);
  EXPECT_EQ(TestAndSetStreamFlag(flag.address()), 0u);
  EXPECT_EQ(*flag.as<be_u32>(), 1u);
}

TEST_F(ServiceTablesTest, CopyBoundedStringKeepsStrncpySsRule) {
  GuestStackScratch text(16);
  GuestStackScratch out(8);
  std::strcpy(text.as<char>(), "abcdefgh");
  // Three characters are copied and terminated, which strncpy itself would not do for a longer
  // source.
  CopyBoundedString(out.address(), 8, text.address(), 3);
  EXPECT_STREQ(out.as<char>(), "abc");
  CopyBoundedString(out.address(), 8, text.address(), 20);
  EXPECT_STREQ(out.as<char>(), "") << "a source of the destination's size or more";
  // The source still has 8 characters, but the limit of 7 leaves room for the terminator in the 8
  // bytes. What matters is the length to be copied, the smaller of limit and source; if it does
  // not fit, the result is empty and not cut short.
  CopyBoundedString(out.address(), 8, text.address(), 7);
  EXPECT_STREQ(out.as<char>(), "abcdefg");
}

}  // namespace
}  // namespace korvend::streamplayer
