/*
 * Logs through a private spdlog logger into a LogCaptureSink and reads the sink's ring directly to
 * check what each line leaves there.
 */
#include "platform/runtime/log_capture_sink.h"

#include <gtest/gtest.h>
#include <spdlog/logger.h>

#include <memory>
#include <string>

namespace vela {
namespace {

struct CaptureFixture : testing::Test {
  // Must stay declared before logger, whose initializer uses it.
  std::shared_ptr<LogCaptureSink> sink = std::make_shared<LogCaptureSink>();
  spdlog::logger logger{"core", sink};

  void SetUp() override {
    // With the message alone as the pattern, stored text can be compared exactly, without a time
    // or level prefix.
    sink->set_pattern("%v");
    logger.set_level(spdlog::level::trace);
  }
  // write_index is the slot for the next line, so the newest line sits one behind it; something
  // must have been logged first.
  const CapturedLogLine& Newest() { return sink->ring[(sink->write_index - 1) % LogCaptureSink::kCapacity]; }
};

TEST_F(CaptureFixture, StartsWithInfoSlotsAndNoLines) {
  EXPECT_EQ(sink->line_count, 0u);
  // 2 is spdlog's number for info; warn is 3.
  EXPECT_EQ(sink->ring[0].level, 2);
  EXPECT_EQ(sink->ring[LogCaptureSink::kCapacity - 1].level, 2);
}

TEST_F(CaptureFixture, KeepsLevelCategoryAndText) {
  logger.warn("tw/td trap hit (type {})", 22);
  EXPECT_EQ(Newest().level, 3);
  EXPECT_EQ(Newest().logger_name, "core");
  EXPECT_EQ(Newest().text, "tw/td trap hit (type 22)");
}

TEST_F(CaptureFixture, TrailingLineBreaksAreStrippedInnerOnesKept) {
  struct Case {
    const char* message;
    const char* stored;
  } cases[] = {
      {"text\r\n", "text"}, {"text\n\n", "text"}, {"text\n\r", "text"},
      {"\r\n", ""},         {"a\nb", "a\nb"},     {"a\r\nb\n", "a\r\nb"},
  };
  for (const Case& c : cases) {
    logger.info("{}", c.message);
    EXPECT_EQ(Newest().text, c.stored) << "message " << testing::PrintToString(std::string(c.message));
  }
}

TEST_F(CaptureFixture, LineAfterCapacityOverwritesOldest) {
  for (int i = 0; i < 2049; ++i) logger.info("line {}", i);
  EXPECT_EQ(sink->line_count, 2048u);
  EXPECT_EQ(sink->total_lines, 2049u);
  EXPECT_EQ(sink->write_index, 1u);
  EXPECT_EQ(sink->ring[0].text, "line 2048");
  EXPECT_EQ(sink->ring[1].text, "line 1");  // the oldest line still held
}

}  // namespace
}  // namespace vela
