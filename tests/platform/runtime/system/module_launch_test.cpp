/*
 * Launches the title's main thread from a loaded image and follows it to its end. The order is
 * fixed: Load writes and loads the image, PrepareModuleLaunch returns a suspended thread, Resume
 * starts it and Wait reports its end. The title loops until told to stop, so the tests watch the
 * log for its start and then end the loop. Other cases cover a launch with no image, termination
 * before the start, missing start-up files and the choice of stack size.
 */
#include "platform/runtime/guest_stacks.h"
#include "platform/runtime/system/runtime.h"
#include "platform/xam/dirty_disc.h"
#include "tests/platform/runtime/system/system_test_support.h"
#include "tests/support/end_title_loop.h"
#include "tests/support/log_recorder.h"
#include "tests/support/start_up_files.h"
#include "tools/title_image_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace vela {
namespace {

using korvend::tools::BuildTitleImage;
using korvend::tools::TitleImageFields;
using korvend::test::LogRecorder;

constexpr uint32_t kSignalled = 0;
constexpr uint32_t kTimedOut = 258;

bool Logged(const LogRecorder& log, const std::string& text) {
  auto lines = log.Texts("core", spdlog::level::info);
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) == 0; });
}

// The title runs its frame loop until ended; end it once it has started.
void EndTitleOnceStarted(const LogRecorder& log) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Polls the log, since the title starts on another thread; the deadline keeps a title that never
  // starts from hanging the test here.
  while (!Logged(log, "Title started: ") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(Logged(log, "Title started: "));
  korvend::test::EndTitleLoop();
}

class ModuleLaunchTest : public testing::Test {
 protected:
  // Has to run before PrepareModuleLaunch. The default argument gives a valid image; the start-up
  // files are written as well because the title reads them once it runs.
  void Load(const TitleImageFields& fields = {}) {
    testing_support::WriteImage(data_.path() / "default.xex", BuildTitleImage(fields));
    korvend::test::WriteStartUpFiles(data_.path());
    ASSERT_EQ(runtime_->LoadXexImage("game:\\default.xex"), kStatusSuccess);
  }

  testing_support::ScratchDir data_;
  std::unique_ptr<Runtime> runtime_ = testing_support::MakeSetUpRuntime(data_.path());
  // Declared last and so built after the runtime is set up, which keeps set-up messages out of the
  // error counts.
  LogRecorder log_;
};

TEST_F(ModuleLaunchTest, WithoutAnImageThereIsNoThread) {
  EXPECT_EQ(runtime_->PrepareModuleLaunch(), nullptr);
  EXPECT_EQ(log_.Texts("core", spdlog::level::err).size(), 1u);
}

TEST_F(ModuleLaunchTest, MainThreadRunsTheTitleAndSignalsItsEnd) {
  Load();
  system::XThread* thread = runtime_->PrepareModuleLaunch();
  ASSERT_NE(thread, nullptr);
  // 99 is a marker that Resume must overwrite. It reports the suspend count from before the call:
  // 1 for the newly made thread, and 0 when it is called again after the end.
  uint32_t previous = 99;
  system::XThread::Resume(thread, &previous);
  EXPECT_EQ(previous, 1u);

  EndTitleOnceStarted(log_);
  EXPECT_EQ(thread->Wait(0, 0, 0, nullptr), kSignalled);
  EXPECT_TRUE(Logged(log_, "Title main thread returned 0"));
  // A second wait succeeds too: the end stays signalled and is not used up by the first waiter.
  EXPECT_EQ(thread->Wait(0, 0, 0, nullptr), kSignalled);
  system::XThread::Resume(thread, &previous);
  EXPECT_EQ(previous, 0u);
  thread->Release();
}

TEST_F(ModuleLaunchTest, SuspendedThreadTimesOutUntilResumed) {
  Load();
  system::XThread* thread = runtime_->PrepareModuleLaunch();
  ASSERT_NE(thread, nullptr);
  // The timeout is passed by pointer; the null used elsewhere waits without limit, which would
  // hang on a thread that is still suspended.
  const uint64_t timeout_ms = 20;

  EXPECT_EQ(thread->Wait(0, 0, 0, &timeout_ms), kTimedOut);
  EXPECT_FALSE(Logged(log_, "Title main thread returned"));
  system::XThread::Resume(thread, nullptr);
  EndTitleOnceStarted(log_);
  EXPECT_EQ(thread->Wait(0, 0, 0, nullptr), kSignalled);
  thread->Release();
}

TEST_F(ModuleLaunchTest, TitleTerminatedBeforeResumeSkipsTheEntry) {
  Load();
  system::XThread* thread = runtime_->PrepareModuleLaunch();
  ASSERT_NE(thread, nullptr);
  // Terminating before the resume makes the outcome certain: the thread finds the title ended and
  // skips the entry, but still signals its end so that waiters are released.
  runtime_->kernel_state()->TerminateTitle();
  system::XThread::Resume(thread, nullptr);

  EXPECT_EQ(thread->Wait(0, 0, 0, nullptr), kSignalled);
  EXPECT_TRUE(Logged(log_, "Title terminated before its main thread started"));
  EXPECT_FALSE(Logged(log_, "Title main thread returned"));
  thread->Release();
}

// A file the start-up waits for halts the loader when it is missing; the
// loader's failure then ends the title's main thread while the disc-error
// screen is on its way. The program ends through that screen, with its exit
// status, whichever thread gets there first.
TEST_F(ModuleLaunchTest, AMissingFileTheStartUpWaitsForEndsThroughTheDiscErrorScreen) {
  // In this style GoogleTest starts the test program anew for the child instead of only forking,
  // which matters in a process that may already have threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const char* file : {"sprite/names.dir", "shader/programs.arc"}) {
    SCOPED_TRACE(file);
    // All of the statement runs in the child. The file is removed after Load, which would
    // otherwise write it again. The long sleep keeps the child's test thread alive until the
    // disc-error screen ends the process; if it ran out, the statement would return and the test
    // would fail.
    EXPECT_EXIT(
        {
          setenv("SDL_VIDEODRIVER", "dummy", 1);
          Load();
          std::filesystem::remove(data_.path() / file);
          system::XThread* thread = runtime_->PrepareModuleLaunch();
          system::XThread::Resume(thread, nullptr);
          std::this_thread::sleep_for(std::chrono::seconds(60));
        },
        testing::ExitedWithCode(korvend::xam::kDiscErrorExitStatus), "The game data could not be read");
  }
}

TEST_F(ModuleLaunchTest, MainThreadStackComesFromTheImageWithinLimits) {
  struct Case {
    std::optional<uint32_t> header_size;
    uint32_t expected;
  };
  // A size within the limit is taken as it is, 0x00200000 is cut to the maximum, and both zero and
  // an absent header give the default.
  const Case cases[] = {
      {0x00040000, 0x00040000},
      {0x00080000, 0x00080000},
      {0x00200000, kMaxGuestStackSize},
      {0, kDefaultGuestStackSize},
      {std::nullopt, kDefaultGuestStackSize},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header_size.value_or(0xFFFFFFFF));
    TitleImageFields fields;
    fields.default_stack_size = c.header_size;
    Load(fields);
    system::XThread* thread = runtime_->PrepareModuleLaunch();
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(thread->stack_size(), c.expected);
    // These threads are released without ever being resumed, and the same runtime then loads the
    // next image.
    thread->Release();
  }
}

}  // namespace
}  // namespace vela
