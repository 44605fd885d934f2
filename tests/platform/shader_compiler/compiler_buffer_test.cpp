/*
 * Checks the buffers that carry compiler results in guest memory: bytes go in through
 * CreateCompilerBuffer and come back through the size and pointer calls, and a handle that isn't
 * live yields zero and a warning.
 */
#include "platform/shader_compiler/compiler_buffer.h"

#include "platform/runtime/guest_memory.h"
#include "tests/support/log_recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace korvend::shader_compiler {
namespace {

using testing::ElementsAre;

class CompilerBufferTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { vela::GuestMemory::Reserve(); }
};

TEST_F(CompilerBufferTest, HoldsACopyOfItsBytesUntilReleased) {
  const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5};
  uint32_t buffer = CreateCompilerBuffer(bytes);
  ASSERT_NE(buffer, 0u);
  ASSERT_EQ(D3DXGetBufferSize(buffer), bytes.size());
  // The pointer call returns a guest address, which has to be translated before the host can read
  // it.
  const uint8_t* data = vela::GuestMemory::HostAddress(D3DXGetBufferPointer(buffer));
  EXPECT_EQ(std::vector<uint8_t>(data, data + bytes.size()), bytes);
  EXPECT_EQ(D3DXReleaseBuffer(buffer), 0u);
}

TEST_F(CompilerBufferTest, ABufferThatIsNotLiveIsLoggedAndNeverFreedTwice) {
  uint32_t buffer = CreateCompilerBuffer(std::vector<uint8_t>{7});
  ASSERT_NE(buffer, 0u);
  D3DXReleaseBuffer(buffer);

  // Recording starts after the valid release, so the log holds just the three bad calls below.
  // ElementsAre then demands exactly one warning for each, in call order.
  test::LogRecorder log;
  EXPECT_EQ(D3DXReleaseBuffer(buffer), 0u);
  EXPECT_EQ(D3DXGetBufferSize(buffer), 0u);
  EXPECT_EQ(D3DXGetBufferPointer(0), 0u);
  std::string hex = fmt::format("0x{:08X}", buffer);
  EXPECT_THAT(log.Texts("shader", spdlog::level::warn),
              ElementsAre("release of compiler buffer " + hex + " ignored: no such buffer",
                          "size read of compiler buffer " + hex + " ignored: no such buffer",
                          "data read of compiler buffer 0x00000000 ignored: no such buffer"));
}

}  // namespace
}  // namespace korvend::shader_compiler
