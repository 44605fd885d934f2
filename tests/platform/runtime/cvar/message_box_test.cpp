#include "platform/runtime/message_box.h"

#include "platform/runtime/message_box_child.h"
#include "tests/platform/runtime/cvar/scoped_env.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <thread>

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

// Forks as SDL does while a box is shown; the child, once running its own
// code (past the fork handlers), says so through a pipe and waits for a
// signal. Returns when the child has said so.
pid_t ForkChild(bool in_box) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  pid_t child;
  {
    std::optional<ScopedMessageBoxChild> box;
    if (in_box) box.emplace();
    child = fork();
  }
  if (child == 0) {
    char byte = 1;
    if (write(ready[1], &byte, 1) != 1) _exit(2);
    for (;;) pause();
  }
  char byte = 0;
  if (child > 0 && read(ready[0], &byte, 1) != 1) child = -1;
  close(ready[0]);
  close(ready[1]);
  return child;
}

pid_t ForkBoxChild() { return ForkChild(true); }

// How the child ended within five seconds; a child still running then is
// killed, so that no test leaves one behind.
std::optional<int> EndingSignal(pid_t child) {
  for (int i = 0; i < 500; ++i) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      return WIFSIGNALED(status) ? std::optional<int>(WTERMSIG(status)) : std::optional<int>(-1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return std::nullopt;
}

void IgnoreSignal(int) {}

// The program's handlers only ask it to quit; the box's child must not keep them.
TEST(MessageBoxChildTest, TheChildEndsOnSigtermWhateverTheProgramHandles) {
  struct sigaction action {};
  struct sigaction previous {};
  action.sa_handler = IgnoreSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, &previous);
  pid_t child = ForkBoxChild();
  sigaction(SIGTERM, &previous, nullptr);
  ASSERT_GT(child, 0);
  kill(child, SIGTERM);
  EXPECT_EQ(EndingSignal(child), SIGTERM);
}

// The thread that shows a box ends only with the program (the box blocks
// it); the child goes with it.
TEST(MessageBoxChildTest, TheChildEndsWithTheThreadThatShowedTheBox) {
  pid_t child = -1;
  std::thread([&child] { child = ForkBoxChild(); }).join();
  ASSERT_GT(child, 0);
  EXPECT_EQ(EndingSignal(child), SIGKILL);
}

// Outside a box a fork is left as it is.
TEST(MessageBoxChildTest, OtherForksKeepTheirParentsHandlers) {
  pid_t child = -1;
  std::thread([&child] { child = ForkChild(false); }).join();
  ASSERT_GT(child, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, WNOHANG), 0) << "the child outlives the thread that forked it";
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

}  // namespace
}  // namespace vela
