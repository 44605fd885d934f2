// The report funnel: counting, muting, the coded messages and their bounded
// text routines, and coded reports from two threads at once.

#include "generated/default/guest_thread.h"
#include "tests/soundengine/engine_fixture.h"

#include <cstring>
#include <string>
#include <thread>

namespace korvend::soundengine::test {
namespace {

// Checks how engine reports are counted, muted, given a text for their error code and handed to
// the hook. The fixture copies host strings into guest memory, the tests call the report functions
// with those addresses, and the results are read from gEngineReportState, Passed() and the
// recorded reports. Coded reports join a prefix, a separator and a name in a bounded buffer, so
// several tests probe the exact lengths at which a part still fits.
class EngineReportTest : public EngineTest {
 protected:
  // A guest copy of a host text, on this thread's guest stack.
  uint32_t GuestText(const std::string& text) {
    // One byte more than the text, so the terminator is copied too.
    scratch_.emplace_back(std::make_unique<GuestStackScratch>(static_cast<uint32_t>(text.size() + 1)));
    std::memcpy(scratch_.back()->as<char>(), text.c_str(), text.size() + 1);
    return scratch_.back()->address();
  }
  // The copies lie on the guest stack and must be released last first. A vector's own destruction
  // promises no such order, hence the explicit loop.
  void TearDown() override {
    while (!scratch_.empty()) scratch_.pop_back();
  }

  std::vector<std::unique_ptr<GuestStackScratch>> scratch_;
};

TEST_F(EngineReportTest, WithoutAHookEveryReportIsStillCounted) {
  // With no hook nothing is recorded, but Passed() must still rise once per report, warning or
  // error.
  gEngineReportState->hook = 0u;
  ReportEngineError(kReportError, kTextHeapFreeNull.address());
  ReportEngineErrorWithTwoValues(kReportWarning, kTextHeapFreeNull.address(), 1, 2);
  EXPECT_EQ(Passed(), 2u);
  EXPECT_TRUE(ReportTexts().empty());
}

TEST_F(EngineReportTest, MuteSwallowsWarningsOnlyAndPassesTheValues) {
  gEngineReportState->mute = 1u;
  ReportEngineErrorWithValue(kReportWarning, kTextHeapFreeNull.address(), 7);
  // A muted warning goes into its own counter and does not count as passed.
  EXPECT_EQ(gEngineReportState->muted, 1u);
  EXPECT_EQ(Passed(), 0u);
  // Errors get through with mute still set, so muted stays at 1 while Passed() reaches 2.
  ReportEngineErrorWithTwoValues(kReportError, kTextHeapFreeOutside.address(), 5, 6);
  DispatchEngineReport(kReportError, kTextHeapFreeNull.address(), 1, 2, 3);
  EXPECT_EQ(gEngineReportState->muted, 1u);
  EXPECT_EQ(Passed(), 2u);
  ASSERT_EQ(gSeenReports.size(), 2u);
  EXPECT_EQ(gSeenReports[0].text, Text(kTextHeapFreeOutside));
  EXPECT_EQ(gSeenReports[0].value1, 5u);
  EXPECT_EQ(gSeenReports[0].value2, 6u);
  // The form with two values hands the hook 0 as the third.
  EXPECT_EQ(gSeenReports[0].value3, 0u);
  EXPECT_EQ(gSeenReports[1].value3, 3u);
}

TEST_F(EngineReportTest, CodedReportsNameTheCodeOrTheDefault) {
  const uint32_t prefix = GuestText("Pool");
  ReportEngineErrorByCode(kReportError, prefix, kEngineErrorMemory);
  // No name is found for 77, so the default name stands in.
  ReportEngineErrorByCode(kReportError, prefix, 77);
  const uint32_t first_text = gResultCodeNames->front().text;
  // A null name in the table must also fall back to the default. The table is shared with later
  // tests, so the old address is put back right after the call.
  gResultCodeNames->front().text = 0u;
  ReportEngineErrorByCode(kReportError, prefix, kEngineErrorMemory);
  gResultCodeNames->front().text = first_text;
  const std::string separator = Text(kTextCodeSeparator);
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{"Pool" + separator + "memory missing or too small",
                                                      "Pool" + separator + Text(kTextCodeDefaultName),
                                                      "Pool" + separator + Text(kTextCodeDefaultName)}));
}

TEST_F(EngineReportTest, APrefixThatDoesNotFitKeepsThePreviousMessage) {
  const std::string separator = Text(kTextCodeSeparator);
  ReportEngineErrorByCode(kReportError, GuestText("ab"), kEngineErrorBusy);
  // With its terminator this prefix needs 257 bytes and is refused, so the buffer still holds the
  // first message. The separator and the name are then appended to that, which is why the expected
  // text repeats them.
  ReportEngineErrorByCode(kReportError, GuestText(std::string(256, 'x')), kEngineErrorBusy);
  const std::string first = "ab" + separator + "object busy";
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{first, first + separator + "object busy"}));
}

TEST_F(EngineReportTest, AMessageOfExactly256CharactersFits) {
  const std::string tail = Text(kTextCodeSeparator) + "object busy";
  // Sized so that prefix, separator and name make exactly 256 characters. With the extra q the
  // total would be 257, and the name is left out.
  const std::string prefix(kCodedReportCapacity - tail.size(), 'p');
  ReportEngineErrorByCode(kReportError, GuestText(prefix), kEngineErrorBusy);
  ReportEngineErrorByCode(kReportError, GuestText(prefix + "q"), kEngineErrorBusy);
  ASSERT_EQ(ReportTexts().size(), 2u);
  EXPECT_EQ(ReportTexts()[0], prefix + tail);
  EXPECT_EQ(ReportTexts()[0].size(), 256u);
  // One more character: the name no longer fits behind the separator.
  EXPECT_EQ(ReportTexts()[1], prefix + "q" + Text(kTextCodeSeparator));
}

TEST_F(EngineReportTest, BoundedTextRoutinesWriteOnlyWhatFits) {
  GuestStackScratch out(16);
  char* bytes = out.as<char>();
  std::memset(bytes, 'Z', 16);
  const uint32_t ab = GuestText("ab");
  // The count of 4 is larger than the 3 bytes of room, so the call returns 0 before writing
  // anything, although "ab" itself would fit.
  EXPECT_EQ(CopyStringBounded(out.address(), 3, ab, 4), 0u);
  EXPECT_EQ(bytes[0], 'Z');
  EXPECT_EQ(CopyStringBounded(out.address(), 4, ab, 4), out.address());
  // The copy is padded with zeros up to the count of 4, and the fifth byte keeps its Z.
  EXPECT_EQ(std::string(bytes, 5), std::string("ab\0\0Z", 5));
  // A source as long as the count gets no terminator.
  bytes[3] = 'Z';
  EXPECT_EQ(CopyStringBounded(out.address(), 4, GuestText("abcdef"), 3), out.address());
  EXPECT_EQ(std::string(bytes, 4), "abcZ");

  // This limit includes the terminator: "ab" needs 3.
  EXPECT_EQ(CopyTextIfFits(out.address(), 2, ab), 0u);
  EXPECT_EQ(CopyTextIfFits(out.address(), 3, ab), out.address());
  EXPECT_EQ(AppendTextIfFits(out.address(), 2, GuestText("c")), 0u);
  EXPECT_STREQ(bytes, "ab");
  // Here the limit counts characters only. "abcd" is accepted at 4 and its terminator lands in the
  // fifth byte, so the buffer needs one byte more than the limit passed.
  EXPECT_EQ(AppendTextIfFits(out.address(), 4, GuestText("cd")), out.address());
  EXPECT_STREQ(bytes, "abcd");
}

TEST_F(EngineReportTest, TwoThreadsReportingCodedMessagesKeepTheirOwnTexts) {
  constexpr int kReports = 300;
  auto report = [](const char* name) {
    GuestThreadContext thread;
    GuestStackScratch prefix(16);
    std::strcpy(prefix.as<char>(), name);
    // Both threads build their messages at the same time. If they shared one buffer, names could
    // mix or be overwritten.
    for (int i = 0; i < kReports; ++i) ReportEngineErrorByCode(kReportError, prefix.address(), kEngineErrorMemory);
  };
  std::thread a(report, "first");
  std::thread b(report, "second");
  a.join();
  b.join();
  const std::string name = Text(kTextCodeSeparator) + "memory missing or too small";
  int firsts = 0;
  int seconds = 0;
  for (const std::string& text : ReportTexts()) {
    // Only a complete match adds 1, so a mixed text would leave one of the sums below 300.
    firsts += text == "first" + name;
    seconds += text == "second" + name;
  }
  EXPECT_EQ(firsts, kReports);
  EXPECT_EQ(seconds, kReports);
  EXPECT_EQ(Passed(), 2u * kReports);
}

}  // namespace
}  // namespace korvend::soundengine::test
