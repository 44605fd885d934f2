#include "app/host_entry.h"
#include "platform/runtime/cvar/cvar.h"
#include "platform/runtime/ui/window.h"
#include "shell_test_support.h"
#include "tests/support/end_title_loop.h"
#include "tests/support/start_up_files.h"
#include "tools/title_image_writer.h"

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

namespace korvend::test {
namespace {

using namespace std::chrono_literals;

struct HostEntryTest : ShellFixture {
  int Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "korvend");
    arguments.push_back("--log_file=" + (temp / "korvend.log").string());
    std::vector<const char*> argv;
    for (const std::string& a : arguments) argv.push_back(a.c_str());
    return HostEntry(static_cast<int>(argv.size()), argv.data());
  }

  // Runs the title on a demo image; `once_started` runs on another thread
  // once the title has started and entered its frame loop.
  int RunTitle(std::function<void()> once_started) {
    std::filesystem::create_directories(temp / "data");
    EXPECT_EQ(tools::WriteTitleImage(temp / "data" / "default.xex", tools::BuildTitleImage({})), "");
    ::korvend::test::WriteStartUpFiles(temp / "data");
    std::jthread helper([this, once_started](std::stop_token stop) {
      while (!stop.stop_requested() && !TitleStarted()) std::this_thread::sleep_for(5ms);
      if (!stop.stop_requested()) once_started();
    });
    return Run({"--game_data_root=" + (temp / "data").string(), "--gpu_plugin=software"});
  }

  bool TitleStarted() {
    for (const LogLine& line : log.Lines()) {
      if (line.text.starts_with("Title started: ")) return true;
    }
    return false;
  }
};

TEST(MapPositionalOptions, MapsInOrderAndDropsExtraArgumentsWithAWordEach) {
  using Map = std::map<std::string, std::string>;
  struct Case {
    std::vector<std::string> names;
    std::vector<std::string> arguments;
    Map mapped;
    std::string said;
  };
  const Case cases[] = {
      {{}, {}, {}, ""},
      {{}, {"a"}, {}, "command line: 'a' is no flag and no option of this program; it is ignored\n"},
      {{}, {"-x", "-"}, {},
       "command line: '-x' is no flag and no option of this program (flags start with '--'); it is ignored\n"
       "command line: '-' is no flag and no option of this program; it is ignored\n"},
      {{"x", "y"}, {"a", "b", "c"}, {{"x", "a"}, {"y", "b"}},
       "command line: 'c' is no flag and no option of this program; it is ignored\n"},
      {{"x", "y"}, {""}, {{"x", ""}}, ""},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(MapPositionalOptions(c.names, c.arguments), c.mapped);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
  }
}

// The title keeps running its frame loop until its loop handler is gone, as
// when the platform layer ends it: then it shuts down, its main thread ends
// and the shell's loop ends with it.
TEST_F(HostEntryTest, TitleThatEndsItsLoopEndsTheProgramCleanly) {
  int exit_code = RunTitle(EndTitleLoop);
  EXPECT_EQ(exit_code, 0);
  EXPECT_TRUE(log.Contains("Execution complete"));
  EXPECT_TRUE(log.Contains("Initializing shader storage for title 4B560001..."));
  for (const char* group : {R"(shader group "std": 1 records, 20 programs loaded)",
                            R"(shader group "sprite_element": 1 records, 20 programs loaded)",
                            R"(shader group "cube_env": 3 records, 36 programs loaded)",
                            R"(shader group "layered": 3 records, 38 programs loaded)",
                            R"(shader group "receiver": 1 records, 24 programs loaded)"}) {
    EXPECT_TRUE(log.Contains(group)) << "the start-up builds the groups from the program archive";
  }
  EXPECT_TRUE(log.Contains(R"(Title launches image "game:\default.xex" (flags 0x0): the title ends)"));
}

// A termination signal closes the window, as its close button does, which
// exits the process at once with 0 while the title is still running.
TEST_F(HostEntryTest, TerminationSignalsCloseTheWindowAndExitWithZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int signal : {SIGTERM, SIGINT}) {
    EXPECT_EXIT(
        {
          RunTitle([signal] { kill(getpid(), signal); });
          std::exit(1);
        },
        testing::ExitedWithCode(0), "Signal [0-9]+ received; closing the window")
        << "signal " << signal;
  }
}

TEST_F(HostEntryTest, StartUpFailuresExitWithOne) {
  struct Case {
    std::vector<std::string> arguments;
    std::string logged;
  } cases[] = {
      {{}, "--game_data_root was not provided."},
      {{"--game_data_root", (temp / "none").string()}, "--game_data_root does not exist: " + (temp / "none").string()},
      {{"--game_data_root=" + temp.string()}, "Entrypoint XEX not found: " + (temp / "default.xex").string()},
      {{"--gpu_plugin=xenos"}, "Failed to load GPU plugin 'xenos'. See log for details."},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(c.arguments), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    EXPECT_FALSE(log.Contains("Execution complete"));
  }
}

// The GL backend lets go of its context before the runtime's teardown
// destroys it: a failed start-up on the "opengl" plug-in ends as on the
// software one.
TEST_F(HostEntryTest, FailedImageLoadOnTheOpenGlPluginExitsWithOne) {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  std::filesystem::create_directories(temp / "data");
  std::ofstream(temp / "data" / "default.xex").flush();
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run({"--game_data_root=" + (temp / "data").string(), "--gpu_plugin=opengl", "--log_level=debug"}), 1);
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(log.Contains("Using the built-in GPU plugin 'opengl'")) << "no GL context: nothing was tried";
  EXPECT_TRUE(log.Contains(R"(Failed to load XEX (game:\default.xex): C000007B)"));
}

// Paths that come only later (from a picker, say): the window opens with no
// runtime, and the start-up goes on when the resume callback runs.
class LatePathsApp : public TestApp {
 public:
  using TestApp::TestApp;
  std::optional<vela::PathConfig> ResolvePaths(const vela::PathConfig& /*paths*/, ResumeCallback resume) override {
    this->resume = std::move(resume);
    return std::nullopt;
  }
  void LaunchModule() override { ++launches; }

  ResumeCallback resume;
  int launches = 0;
};

TEST_F(HostEntryTest, WithoutPathsTheWindowWaitsForTheResumeCallback) {
  vela::ui::SDLWindowedAppContext context;
  ASSERT_TRUE(context.Initialize());
  ASSERT_TRUE(vela::cvar::SetFlag("log_file", (temp / "korvend.log").string()));
  std::filesystem::create_directories(temp / "data");
  ASSERT_EQ(tools::WriteTitleImage(temp / "data" / "default.xex", tools::BuildTitleImage({})), "");
  ::korvend::test::WriteStartUpFiles(temp / "data");
  LatePathsApp app(&context, temp);
  ASSERT_TRUE(app.OnInitialize());
  EXPECT_TRUE(app.window);
  EXPECT_FALSE(app.runtime);
  ASSERT_TRUE(app.resume);

  vela::PathConfig paths = app.paths;
  paths.game_data_root = temp / "data";
  app.shutting_down = true;  // the window is closing: too late to start
  app.resume(paths);
  EXPECT_FALSE(app.runtime);
  EXPECT_EQ(app.launches, 0);
  app.shutting_down = false;
  app.resume(paths);
  EXPECT_TRUE(app.runtime);
  EXPECT_EQ(app.launches, 1);

  // A start-up that fails from the callback ends the message loop.
  paths.game_data_root.clear();
  context.CallInUIThreadDeferred([&] { app.resume(paths); });
  testing::internal::CaptureStderr();
  EXPECT_EQ(context.RunMainMessageLoop(), 0);
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(log.Contains("--game_data_root was not provided."));
  EXPECT_EQ(app.launches, 1);
  app.OnDestroy();
}

TEST_F(HostEntryTest, ClosingTheWindowExitsAtOnceWithZero) {
  vela::ui::SDLWindowedAppContext context;
  ASSERT_TRUE(context.Initialize());
  TestApp app(&context, temp);
  vela::ui::UIEvent event{nullptr};
  EXPECT_EXIT(app.OnClosing(event), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace korvend::test
