/*
 * Gives engine tests a loaded title whose report hook copies each report into a host-side list.
 * The load registers the recorder as a guest function, and SetUp then stores its guest address in
 * the report state, so the load has to come first. A test reads the list back as texts or takes
 * the values from it directly.
 */
#pragma once
// A title with a recording report hook: each test starts with zero report
// counts and the hook that keeps every report's text and values.

#include "generated/default/guest_thread.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/engine_texts.h"
#include "tests/support/title_with_functions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace korvend::soundengine::test {

struct SeenReport {
  std::string text;
  uint32_t value1, value2, value3;
};

inline std::mutex gSeenReportsLock;
inline std::vector<SeenReport> gSeenReports;

// Turns the guest text address into a host string at once, so the record does not depend on guest
// memory later.
inline uint32_t RecordEngineReport(uint32_t text, uint32_t value1, uint32_t value2, uint32_t value3) {
  std::lock_guard lock(gSeenReportsLock);
  gSeenReports.push_back({EngineTextAt(text), value1, value2, value3});
  return 0;
}

inline constexpr GuestFunctionDef kRecorderFunctions[] = {GUEST_FUNCTION(RecordEngineReport)};

class EngineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleWithRecorder({}); }
  // The title with the recorder and a test's own functions.
  static void LoadTitleWithRecorder(std::span<const GuestFunctionDef> extra) {
    // Static, so the definitions outlive this call. A later suite's load replaces the whole list
    // instead of adding to it.
    static std::vector<GuestFunctionDef> all;
    all.assign(std::begin(kRecorderFunctions), std::end(kRecorderFunctions));
    all.insert(all.end(), extra.begin(), extra.end());
    korvend::test::LoadTitleWith(all);
  }
  void SetUp() override {
    *gEngineReportState = EngineReportState{};
    gEngineReportState->hook = GuestAddressOf<&RecordEngineReport>();
    gSeenReports.clear();
  }

  static std::vector<std::string> ReportTexts() {
    std::lock_guard lock(gSeenReportsLock);
    std::vector<std::string> texts;
    for (const SeenReport& report : gSeenReports) texts.push_back(report.text);
    return texts;
  }
  static std::string Text(const GuestGlobalBase& text) { return EngineTextAt(text.address()); }
  static uint32_t Passed() { return gEngineReportState->passed; }

  GuestThreadContext thread_;
};

}  // namespace korvend::soundengine::test
