#include "platform/runtime/message_box.h"

#include "tests/platform/runtime/cvar/scoped_env.h"

#include <gtest/gtest.h>

namespace vela {
namespace {

using testing_support::ScopedEnv;

std::string ShowAndCapture(MessageBoxType type, std::string_view message) {
  ::testing::internal::CaptureStderr();
  ShowSimpleMessageBox(type, message);
  return ::testing::internal::GetCapturedStderr();
}

TEST(MessageBoxTest, DummyVideoDriverWritesToStandardError) {
  // A display is set, so only the driver keeps the box from opening.
  ScopedEnv display("DISPLAY", ":0");
  ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
  const std::pair<MessageBoxType, std::string> cases[] = {
      {MessageBoxType::kError, "Error: Entrypoint XEX not found: {x}\n"},
      {MessageBoxType::kWarning, "Warning: Entrypoint XEX not found: {x}\n"},
      {MessageBoxType::kInformation, "Information: Entrypoint XEX not found: {x}\n"},
  };
  for (const auto& [type, expected] : cases) {
    EXPECT_EQ(ShowAndCapture(type, "Entrypoint XEX not found: {x}"), expected);
  }
}

TEST(MessageBoxTest, NoDisplayWritesToStandardError) {
  ScopedEnv display("DISPLAY", std::nullopt);
  ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
  ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
  EXPECT_EQ(ShowAndCapture(MessageBoxType::kError, "no window"), "Error: no window\n");
}

}  // namespace
}  // namespace vela
