/*
 * Drives logging from its configuration through to the text that lands in the log file or on
 * standard error. Apart from the parsing test, the tests build a LogConfig, pass it to
 * InitLogging, log through category loggers, then read the file back or query a logger's level.
 * Logger state and the log_level flag are shared by the whole process, so the fixture returns to
 * early logging after each test.
 */
#include "platform/runtime/logging.h"

#include "platform/runtime/cvar/cvar.h"
#include "platform/runtime/filesystem.h"
#include "tests/platform/runtime/cvar/scratch_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vela {
namespace {

using testing_support::ReadFile;
using testing_support::ScratchDir;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

// Registers the category as a side effect, so the first call with a new name also tests what level
// a late registration receives.
spdlog::level::level_enum LevelOf(std::string_view category) {
  return GetLoggerRaw(RegisterLogCategory(category))->level();
}

class LoggingTest : public ::testing::Test {
 protected:
  // Back to early logging so that the next test starts from info on standard error.
  void TearDown() override { InitLoggingEarly(); }

  // As a member it outlives TearDown, so logging has moved off the file before the folder is
  // removed.
  ScratchDir dir_;
};

TEST_F(LoggingTest, CategoryLevelsComeFromTheLogLevelsTableOnly) {
  std::filesystem::path config = dir_.Write("app.toml", R"(
log_level = "error"
[UI]
core = "trace"
[log_levels]
core = "debug"
cpu = "warn"
audio = 3
)");
  // The top-level log_level and the core key under [UI] must not leak in, or core would read
  // "trace". The entry audio = 3 is dropped because its value is not a string.
  EXPECT_THAT(ParseCategoryLevelsFromConfig(config), UnorderedElementsAre(Pair("core", "debug"), Pair("cpu", "warn")));

  // A missing file, a file without the table and a file that does not parse all give an empty
  // result instead of an error.
  const std::filesystem::path empty_cases[] = {
      dir_.path() / "missing.toml",
      dir_.Write("no_table.toml", "log_level = 'debug'\n"),
      dir_.Write("broken.toml", "[log_levels]\ncore = \n"),
  };
  for (const std::filesystem::path& file : empty_cases) {
    EXPECT_TRUE(ParseCategoryLevelsFromConfig(file).empty()) << file;
  }
}

TEST_F(LoggingTest, WritesToTheGivenLogFile) {
  std::filesystem::path file = dir_.path() / "given.log";
  InitLogging(BuildLogConfig(file.c_str(), "info", {}));
  spdlog::logger* core = GetLoggerRaw(RegisterLogCategory("core"));
  core->info("hello {}", "file");
  core->debug("below the level");
  FlushLogging();

  std::string text = ReadFile(file);
  EXPECT_THAT(text, HasSubstr("[info] [core] hello file"));
  EXPECT_THAT(text, Not(HasSubstr("below the level")));
}

// A user watching the file sees each line as it is logged, whatever its
// level, and a process that ends without running anything down (as every
// exit of the program does) loses none.
TEST_F(LoggingTest, EachLineIsInTheFileAsSoonAsItIsLogged) {
  std::filesystem::path file = dir_.path() / "follow.log";
  InitLogging(BuildLogConfig(file.c_str(), "debug", {}));
  spdlog::logger* core = GetLoggerRaw(RegisterLogCategory("core"));
  core->info("first line");
  EXPECT_THAT(ReadFile(file), HasSubstr("[info] [core] first line"));
  core->debug("second line");
  EXPECT_THAT(ReadFile(file), HasSubstr("[debug] [core] second line"));
}

TEST_F(LoggingTest, ALogFileThatCannotBeWrittenIsSaidOnStandardErrorOnce) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // /dev/full opens normally but fails every write with "no space", so the failure shows up while
  // logging and not at setup.
  InitLogging(BuildLogConfig("/dev/full", "info", {}));
  spdlog::logger* core = GetLoggerRaw(RegisterLogCategory("core"));
  testing::internal::CaptureStderr();
  core->info("lost one");
  core->warn("lost two");
  FlushLogging();
  const std::string said = testing::internal::GetCapturedStderr();
  const std::string notice = "the log file /dev/full cannot be written (No space left on device)";
  ASSERT_THAT(said, HasSubstr(notice));
  // Equal first and last positions mean the notice appears exactly once, although two lines were
  // lost.
  EXPECT_EQ(said.find(notice), said.rfind(notice)) << said;
  EXPECT_THAT(said, HasSubstr("lost two")) << "standard error still has the lines";
}

TEST_F(LoggingTest, WithoutALogFileWritesToTheApplicationsLogInTheLogFolder) {
  LogConfig config = BuildLogConfig(nullptr, "debug", {});
  config.app_name = "korvend";
  // Neither folder exists yet, so this also checks that they are created. The file name comes from
  // app_name plus ".log".
  config.log_directory = path_to_utf8(dir_.path() / "logs" / "nested");
  InitLogging(config);
  GetLoggerRaw(RegisterLogCategory("core"))->debug("into the default file");
  FlushLogging();

  EXPECT_THAT(ReadFile(dir_.path() / "logs" / "nested" / "korvend.log"), HasSubstr("into the default file"));
}

TEST_F(LoggingTest, ConfiguredCategoryLevelsHoldForLaterCategoriesAndAgainstLogLevelChanges) {
  // Registered before InitLogging, so the configured "error" has to reach a logger that already
  // exists; late_chatty gets its level on first registration.
  RegisterLogCategory("early_quiet");
  std::filesystem::path file = dir_.path() / "levels.log";
  InitLogging(BuildLogConfig(file.c_str(), "warn", {{"late_chatty", "debug"}, {"early_quiet", "error"}}));

  EXPECT_EQ(LevelOf("early_quiet"), spdlog::level::err);
  EXPECT_EQ(LevelOf("late_chatty"), spdlog::level::debug);
  EXPECT_EQ(LevelOf("late_plain"), spdlog::level::warn);

  RegisterLogLevelCallback();
  RegisterLogLevelCallback();  // a second call must not register twice
  ASSERT_TRUE(cvar::SetFlag("log_level", "trace"));
  // late_plain has no level of its own and follows the flag from warn to trace, while late_chatty
  // stays at its configured debug.
  EXPECT_EQ(LevelOf("late_plain"), spdlog::level::trace);
  EXPECT_EQ(LevelOf("late_chatty"), spdlog::level::debug);
  // A category first seen now takes the flag's current level, not the "warn" given to InitLogging.
  EXPECT_EQ(LevelOf("registered_after_change"), spdlog::level::trace);
  // Also leaves the flag at its default text, as nothing here restores it afterwards.
  ASSERT_TRUE(cvar::SetFlag("log_level", "info"));
  EXPECT_EQ(LevelOf("late_plain"), spdlog::level::info);
}

TEST_F(LoggingTest, UnknownLevelNamesFallBackToInfoWithAWarning) {
  std::filesystem::path file = dir_.path() / "unknown.log";
  InitLogging(BuildLogConfig(file.c_str(), "loud", {{"shouty_category", "shouty"}}));
  FlushLogging();

  EXPECT_EQ(LevelOf("some_category"), spdlog::level::info);
  EXPECT_EQ(LevelOf("shouty_category"), spdlog::level::info);
  std::string text = ReadFile(file);
  // The fallback to info still lets warnings through, so the complaint about the level reaches the
  // very file being set up.
  EXPECT_THAT(text, HasSubstr("[warning] [core] Unknown log level 'loud'"));
  EXPECT_THAT(text, HasSubstr("Unknown log level 'shouty' for category shouty_category"));
}

}  // namespace
}  // namespace vela
