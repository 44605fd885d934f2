/*
 * Captures log output in a string stream to check that guest debug text is dropped at info level
 * and written at debug level.
 */
#include "generated/default/guest_string.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"
#include "platform/xapi/debug_output.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <sstream>

namespace korvend::xapi {
namespace {

TEST(OutputDebugStringA, GoesToTheCpuCategoryAtDebugLevel) {
  constexpr uint32_t kText = 0x40000000;
  vela::GuestMemory::Reserve();
  vela::GuestMemory::Commit(kText, 0x1000, "debug text");
  WriteGuestString(kText, "loader: 3 files pending", 0x100);

  std::ostringstream out;
  auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out);
  vela::AddSink(sink);
  // Prints logger name, level and message, with no timestamp that would upset the exact
  // comparison.
  sink->set_pattern("%n %l %v");
  int cpu = vela::RegisterLogCategory("cpu");

  vela::SetLogLevel(cpu, spdlog::level::info);
  OutputDebugStringA(kText);
  EXPECT_EQ(out.str(), "");

  vela::SetLogLevel(cpu, spdlog::level::debug);
  OutputDebugStringA(kText);
  // Address 0 must add no line of its own.
  OutputDebugStringA(0);
  EXPECT_EQ(out.str(), "cpu debug (service trap) loader: 3 files pending\n");
  // The sink writes to the local `out`, so it goes before the stream does.
  vela::RemoveSink(sink);
}

}  // namespace
}  // namespace korvend::xapi
