#include "app/host_entry.h"
#include "platform/runtime/ui/window.h"
#include "shell_test_support.h"
#include "tools/title_image_writer.h"

namespace korvend::test {
namespace {

struct HostEntryTest : ShellFixture {
  int Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "korvend");
    arguments.push_back("--log_file=" + (temp / "korvend.log").string());
    std::vector<const char*> argv;
    for (const std::string& a : arguments) argv.push_back(a.c_str());
    return HostEntry(static_cast<int>(argv.size()), argv.data());
  }
};

TEST(MapPositionalOptions, MapsInOrderAndDropsExtraArguments) {
  using Map = std::map<std::string, std::string>;
  EXPECT_EQ(MapPositionalOptions({}, {}), Map{});
  EXPECT_EQ(MapPositionalOptions({}, {"a"}), Map{});
  EXPECT_EQ(MapPositionalOptions({"x", "y"}, {"a", "b", "c"}), (Map{{"x", "a"}, {"y", "b"}}));
  EXPECT_EQ(MapPositionalOptions({"x", "y"}, {""}), (Map{{"x", ""}}));
}

TEST_F(HostEntryTest, TitleThatReturnsAtOnceEndsTheLoopCleanly) {
  std::filesystem::create_directories(temp / "data");
  ASSERT_EQ(tools::WriteTitleImage(temp / "data" / "default.xex", tools::BuildTitleImage({})), "");
  EXPECT_EQ(Run({"--game_data_root=" + (temp / "data").string(), "--gpu_plugin=software"}), 0);
  EXPECT_TRUE(log->Contains("Execution complete"));
  EXPECT_TRUE(log->Contains("Initializing shader storage for title 4B560001..."));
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
    EXPECT_TRUE(log->Contains(c.logged)) << c.logged;
    EXPECT_FALSE(log->Contains("Execution complete"));
  }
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
