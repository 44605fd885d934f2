/*
 * Runs the app's SetupEnvironment in-process and checks what it leaves behind: resolved paths,
 * flag values, logger levels and log output. Tests set flags, and in some cases write a
 * korvend.toml, before setup runs, because setup is what reads them. Results are then read from
 * the app object, the flag store, the recorder in the fixture or the log file on disk.
 */
#include "platform/runtime/cvar/cvar.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/logging.h"
#include "shell_test_support.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <string>

namespace korvend::test {
namespace {

namespace cvar = vela::cvar;

struct SetupEnvironmentTest : ShellFixture {
  vela::ui::SDLWindowedAppContext context;
  void SetUp() override {
    // The base SetUp has to run first: it resets the flags, which would wipe log_file if that were
    // set earlier, and it creates the temp folder that both lines below build on.
    ShellFixture::SetUp();
    setenv("XDG_DATA_HOME", (temp / "xdg").c_str(), 1);
    ASSERT_TRUE(cvar::SetFlag("log_file", (temp / "korvend.log").string()));
  }
};

TEST_F(SetupEnvironmentTest, PathDefaults) {
  TestApp app(&context, temp);
  ASSERT_TRUE(app.SetupEnvironment());
  EXPECT_TRUE(app.paths.game_data_root.empty());
  EXPECT_EQ(app.paths.user_data_root, temp / "xdg" / "korvend");
  // With no cache_root flag, the cache folder is derived from the user data folder, so redirecting
  // XDG_DATA_HOME moves both.
  EXPECT_EQ(app.paths.cache_root, temp / "xdg" / "korvend" / "cache");
  EXPECT_TRUE(app.paths.update_data_root.empty());
  EXPECT_TRUE(app.paths.metadata_root.empty());
  EXPECT_EQ(app.user_data_root, app.paths.user_data_root);
  EXPECT_EQ(app.cache_root, app.paths.cache_root);
}

// Uses VelaApp directly, since TestApp::AdjustPaths replaces config_path and would hide the
// default being checked.
TEST(ConfigPathDefault, IsNextToTheExecutable) {
  vela::ui::SDLWindowedAppContext context;
  vela::VelaApp app(&context, "korvend", korvend::TitleImageInfo(), "");
  ASSERT_TRUE(cvar::SetFlag("log_file", (std::filesystem::path(testing::TempDir()) / "config_path.log").string()));
  ASSERT_TRUE(app.SetupEnvironment());
  EXPECT_EQ(app.config_path, vela::filesystem::GetExecutableFolder() / "korvend.toml");
}

TEST_F(SetupEnvironmentTest, CacheFlagAloneKeepsUserDataDefault) {
  ASSERT_TRUE(cvar::SetFlag("cache_root", (temp / "cache").string()));
  TestApp app(&context, temp);
  ASSERT_TRUE(app.SetupEnvironment());
  EXPECT_EQ(app.paths.cache_root, temp / "cache");
  EXPECT_EQ(app.paths.user_data_root, temp / "xdg" / "korvend");
}

TEST_F(SetupEnvironmentTest, ConfigFileIsReadAfterThePathsAndBeforeTheLogFlags) {
  std::ofstream(temp / "korvend.toml") << "game_data_root = \"/from/config\"\nlog_level = \"debug\"\n";
  // Storing the value with source kDefault leaves the config file free to replace it. The path was
  // already taken from the flag by then, so the app keeps temp/data while the flag ends up as
  // /from/config.
  ASSERT_TRUE(cvar::SetFlag("game_data_root", (temp / "data").string(), cvar::Source::kDefault));
  TestApp app(&context, temp);
  ASSERT_TRUE(app.SetupEnvironment());
  EXPECT_EQ(app.paths.game_data_root, temp / "data");
  EXPECT_EQ(cvar::GetFlag("game_data_root"), "/from/config");
  EXPECT_TRUE(log.Contains("Loaded config: korvend.toml"));
  // This line is logged at debug level, so its presence shows that log_level from the file took
  // effect before logging was configured.
  EXPECT_TRUE(log.Contains("korvend starting"));
  EXPECT_TRUE(log.Contains("  Game directory: " + (temp / "data").string()));
  EXPECT_TRUE(log.Contains("  User data:      " + (temp / "xdg" / "korvend").string()));
  EXPECT_TRUE(log.Contains("  Cache root:     " + (temp / "xdg" / "korvend" / "cache").string()));
}

// The file is read before the log is open; its problems still reach the log
// file, once logging is set up.
TEST_F(SetupEnvironmentTest, ConfigProblemsReachTheLogFile) {
  std::ofstream(temp / "korvend.toml") << "fullscreen = \"maybe\"\nbroken =\n";
  TestApp app(&context, temp);
  ASSERT_TRUE(app.SetupEnvironment());
  // Pushes buffered lines to disk, so that reading the file back sees them.
  vela::FlushLogging();
  std::ifstream file(temp / "korvend.log");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_THAT(text, testing::HasSubstr("[error] [core] config file " + (temp / "korvend.toml").string() +
                                       " is not valid TOML at line 2, column"));
  EXPECT_THAT(text, testing::HasSubstr("the file is ignored and defaults are used"));

  // Opening the stream truncates the old file, and the temporary closes at the end of the
  // statement, so the second app reads only this one, syntactically valid line.
  std::ofstream(temp / "korvend.toml") << "fullscreen = \"maybe\"\n";
  TestApp second(&context, temp);
  ASSERT_TRUE(second.SetupEnvironment());
  vela::FlushLogging();
  std::ifstream again(temp / "korvend.log");
  text.assign(std::istreambuf_iterator<char>(again), std::istreambuf_iterator<char>());
  EXPECT_THAT(text, testing::HasSubstr("[warning] [core] config file " + (temp / "korvend.toml").string() +
                                       ": flag 'fullscreen' refused the value 'maybe' (not true or false); it "
                                       "keeps 'false'"));
  EXPECT_EQ(cvar::GetFlag("fullscreen"), "false");
}

TEST_F(SetupEnvironmentTest, AConfigPathThatIsNoRegularFileIsLoggedOnce) {
  // A directory under the config file's name gives a path that exists but is not a regular file.
  std::filesystem::create_directory(temp / "korvend.toml");
  TestApp app(&context, temp);
  ASSERT_TRUE(app.SetupEnvironment());
  std::ifstream file(temp / "korvend.log");
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::string line = "config file " + (temp / "korvend.toml").string() + " is not a regular file";
  ASSERT_THAT(text, testing::HasSubstr(line));
  // First and last match coincide only if the line occurs once. The assertion above is needed
  // because two failed searches would also compare equal.
  EXPECT_EQ(text.find(line), text.rfind(line)) << text;
}

TEST_F(SetupEnvironmentTest, DebugLinesNeedDebugLevel) {
  TestApp app(&context, temp);
  ASSERT_TRUE(app.SetupEnvironment());
  EXPECT_FALSE(log.Contains("korvend starting"));
}

TEST_F(SetupEnvironmentTest, VerboseTurnsExactlyInfoIntoTrace) {
  struct Case {
    const char* level;
    spdlog::level::level_enum expected;
  } cases[] = {
      {"info", spdlog::level::trace},
      {"debug", spdlog::level::debug},
      {"warn", spdlog::level::warn},
      {"INFO", spdlog::level::info},  // not "info", so left as it is (and read as info)
  };
  ASSERT_TRUE(cvar::SetFlag("log_verbose", "true"));
  for (const Case& c : cases) {
    // The level is set before each new app because setup turns the flags into the logger's level;
    // log_verbose stays true throughout.
    ASSERT_TRUE(cvar::SetFlag("log_level", c.level));
    TestApp app(&context, temp);
    ASSERT_TRUE(app.SetupEnvironment());
    EXPECT_EQ(vela::GetLoggerRaw(vela::RegisterLogCategory("core"))->level(), c.expected) << c.level;
  }
}

TEST_F(SetupEnvironmentTest, CaptureSinkGetsLaterLines) {
  TestApp app(&context, temp);
  ASSERT_TRUE(app.SetupEnvironment());
  ASSERT_TRUE(app.log_sink);
  vela::GetLoggerRaw(vela::RegisterLogCategory("core"))->warn("after set-up");
  // Holds the sink's mutex while its counters and ring are read, as logging may write to them from
  // another thread.
  std::lock_guard guard(app.log_sink->capture_mutex);
  ASSERT_GE(app.log_sink->line_count, 1u);
  // The newest line is one slot behind write_index, wrapped to the ring: an index of 1 gives slot
  // 0, and 2049 gives slot 0 again.
  EXPECT_NE(app.log_sink->ring[(app.log_sink->write_index - 1) % 2048].text.find("after set-up"), std::string::npos);
}

}  // namespace
}  // namespace korvend::test
