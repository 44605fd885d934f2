/*
 * Checks the flag registry and its sources: command line, environment, configuration file and
 * changes at run time. The fixture registers flags with storage of their own, a test feeds them
 * through one or more sources, and Value reads back what the registry holds. Refusals are observed
 * in two places: command line and environment messages are captured from stderr, while those of
 * LoadConfig wait in a list that TakeConfigReports hands over and empties. Registry and reports
 * are shared by the whole process, so tests remove their flags and drain old reports before they
 * load a file.
 */
#include "platform/runtime/cvar/cvar.h"

#include "platform/runtime/cvar/config_file.h"
#include "tests/platform/runtime/cvar/scoped_env.h"
#include "tests/platform/runtime/cvar/scratch_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace vela::cvar {
namespace {

using testing_support::ScopedEnv;
using testing_support::ScratchDir;
using ::testing::AllOf;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

// Empty text does not count as a number, and neither does a sign, which is why the int flags in
// these tests refuse '-1'.
bool IsDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Flags owned by one test, each with its own storage, unregistered afterwards.
class FlagsTest : public ::testing::Test {
 protected:
  // names_ can hold a name twice, or one that is already gone, because some tests unregister a
  // flag and add it again. Unregistering an absent name is expected to do nothing.
  void TearDown() override {
    for (const std::string& name : names_) UnregisterFlag(name);
  }

  // An int flag refuses anything but digits; a bool flag stores its bool reading.
  void AddFlag(const std::string& name, FlagType type = FlagType::kString, const std::string& group = "Test",
               const std::string& default_text = "default") {
    // The setter and the getter share this string and keep it alive for as long as the registry
    // holds either of them, well after AddFlag has returned.
    auto value = std::make_shared<std::string>(default_text);
    FlagEntry entry;
    entry.name = name;
    entry.type = type;
    entry.group = group;
    entry.default_text = default_text;
    entry.set = [value, type](std::string_view text) {
      // Returning false before the assignment leaves the stored text as it was, which is what the
      // tests mean by a flag keeping its value.
      if (type == FlagType::kInt32 && !IsDigits(text)) return false;
      *value = type == FlagType::kBool ? (ParseBool(text) ? "true" : "false") : std::string(text);
      return true;
    };
    entry.get = [value] { return *value; };
    // The name is recorded after this check, so a registration that was refused does not make
    // TearDown remove someone else's flag.
    ASSERT_TRUE(RegisterFlag(std::move(entry))) << name;
    names_.push_back(name);
  }

  // The fallback text differs from any value the tests store, so a missing flag cannot be mistaken
  // for one that is empty or at its default.
  static std::string Value(std::string_view name) { return GetFlag(name).value_or("<unregistered>"); }

  std::vector<std::string> names_;
};

// The texts of the reports LoadConfig kept, taking them.
std::vector<std::string> ConfigReportTexts() {
  std::vector<std::string> texts;
  for (const ConfigReport& report : TakeConfigReports()) texts.push_back(report.text);
  return texts;
}

// The pointers in argv refer to the strings of the by-value parameter, which live until the call
// returns. The first argument stands for the program path and does not come back as positional.
std::vector<std::string> RunInit(std::vector<std::string> arguments) {
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  return Init(static_cast<int>(argv.size()), argv.data());
}

TEST_F(FlagsTest, CommandLineFormsAndPositionalArguments) {
  AddFlag("t_joined");
  AddFlag("t_spaced");
  AddFlag("t_emptied");
  AddFlag("t_switch", FlagType::kBool, "Test", "false");
  AddFlag("t_after_end");

  std::vector<std::string> positional =
      RunInit({"prog", "--t_joined=a=b", "first", "--t_spaced", "two words", "--t_switch", "second", "--t_emptied=",
               "", "-x", "--", "--t_after_end=no", "last"});

  // A bool flag does not claim the next argument, so "second" stays positional, whereas the string
  // flag t_spaced consumes "two words". An empty argument and one with a single dash are
  // positional too. After "--" nothing is read as a flag, so t_after_end keeps its default.
  EXPECT_THAT(positional, ElementsAre("first", "second", "", "-x", "--t_after_end=no", "last"));
  // The text is split at the first equals sign, and later ones belong to the value.
  EXPECT_EQ(Value("t_joined"), "a=b");
  EXPECT_EQ(Value("t_spaced"), "two words");
  EXPECT_EQ(Value("t_switch"), "true");
  EXPECT_EQ(Value("t_emptied"), "");
  EXPECT_EQ(Value("t_after_end"), "default");
}

TEST_F(FlagsTest, OnlyTheProgramPathGivesNoPositionalArguments) {
  EXPECT_THAT(RunInit({"prog"}), IsEmpty());
  // An argument count of 0 comes with a null array, so Init must not read even the program path.
  EXPECT_THAT(Init(0, nullptr), IsEmpty());
}

TEST_F(FlagsTest, BadCommandLineEntriesAreReportedAndSkipped) {
  AddFlag("t_number", FlagType::kInt32, "Test", "0");
  AddFlag("t_text");

  ::testing::internal::CaptureStderr();
  std::vector<std::string> positional =
      RunInit({"prog", "--t_unknown", "value", "--t_number=abc", "--t_number=7", "--t_text"});
  std::string errors = ::testing::internal::GetCapturedStderr();

  // An unknown flag cannot claim the next argument: it may not take a value.
  EXPECT_THAT(positional, ElementsAre("value"));
  // A refused value does not block the flag: 'abc' is skipped and the later '7' is taken.
  EXPECT_EQ(Value("t_number"), "7");
  EXPECT_EQ(Value("t_text"), "default");
  EXPECT_THAT(errors, HasSubstr("'--t_unknown'"));
  EXPECT_THAT(errors, HasSubstr("'t_number' refused the value 'abc'"));
  // t_text is the last argument, so there is nothing left for it to take as a value, and the flag
  // stays at its default.
  EXPECT_THAT(errors, HasSubstr("'--t_text' needs a value"));
}

TEST_F(FlagsTest, StrongerSourceWinsWhateverTheOrder) {
  ScratchDir dir;
  // The three sources overlap in steps. t_cmd is set by all of them, t_env by environment and
  // file, t_cfg by the file alone and t_none by none, so each value read back names the strongest
  // source that set it.
  std::filesystem::path config = dir.Write("app.toml", "t_cmd = 'config'\nt_env = 'config'\nt_cfg = 'config'\n");
  ScopedEnv env_cmd("VELA_T_CMD", "env");
  ScopedEnv env_env("VELA_T_ENV", "env");
  using Step = std::function<void()>;
  Step command_line = [] { RunInit({"prog", "--t_cmd=cmd"}); };
  Step environment = [] { ApplyEnvironment(); };
  Step config_file = [&] { EXPECT_TRUE(LoadConfig(config)); };
  // The orders include the strongest source coming first and coming last, so neither the last
  // writer nor the first one may simply win.
  const std::vector<std::vector<Step>> orders = {
      {command_line, environment, config_file},
      {config_file, environment, command_line},
      {environment, config_file, command_line},
  };

  for (size_t i = 0; i < orders.size(); ++i) {
    SCOPED_TRACE("order " + std::to_string(i));
    for (const char* name : {"t_cmd", "t_env", "t_cfg", "t_none"}) {
      // The registry remembers which source set a flag. Without fresh flags, the command line
      // value of one order would still hold off the weaker sources in the next.
      UnregisterFlag(name);
      AddFlag(name);
    }
    for (const Step& step : orders[i]) step();
    EXPECT_EQ(Value("t_cmd"), "cmd");
    EXPECT_EQ(Value("t_env"), "env");
    EXPECT_EQ(Value("t_cfg"), "config");
    EXPECT_EQ(Value("t_none"), "default");
  }

  // Without a source argument SetFlag counts as a change at run time, which outranks the command
  // line, so the weaker attempt after it returns false and changes nothing.
  EXPECT_TRUE(SetFlag("t_cmd", "runtime"));
  EXPECT_FALSE(SetFlag("t_cmd", "weaker", Source::kCommandLine));
  EXPECT_EQ(Value("t_cmd"), "runtime");
}

// After a reset every flag holds its default as from its default source, so
// a weaker source sets it again; a flag that changed tells its callbacks.
TEST_F(FlagsTest, ResetPutsEveryFlagBackToItsDefaultForEverySource) {
  AddFlag("t_reset_cmd");
  AddFlag("t_reset_runtime");
  AddFlag("t_reset_kept");
  RunInit({"prog", "--t_reset_cmd=cmd"});
  ASSERT_TRUE(SetFlag("t_reset_runtime", "runtime"));
  std::vector<std::string> changed;
  // The callback refers to the local vector, so it is unregistered before the test ends.
  const uint64_t callback = RegisterChangeCallback("t_reset_cmd", [&](std::string_view, std::string_view text) {
    changed.emplace_back(text);
  });
  ResetFlags();
  UnregisterChangeCallback(callback);
  // One entry means the reset reported this flag once, with the text it went back to.
  EXPECT_EQ(changed, std::vector<std::string>{"default"});
  for (const char* name : {"t_reset_cmd", "t_reset_runtime", "t_reset_kept"}) EXPECT_EQ(Value(name), "default") << name;
  // A run-time value would hold off the configuration file, so success here shows that the reset
  // cleared the remembered source as well as the value.
  EXPECT_TRUE(SetFlag("t_reset_runtime", "config", Source::kConfigFile));
  EXPECT_EQ(Value("t_reset_runtime"), "config");
}

TEST_F(FlagsTest, ConfigKeysAtTopLevelOrInTheFlagsGroupTable) {
  AddFlag("t_top", FlagType::kString, "UI");
  AddFlag("t_title", FlagType::kString, "UI");
  AddFlag("t_elsewhere", FlagType::kString, "GPU");
  AddFlag("t_count", FlagType::kInt32, "Test", "0");
  AddFlag("t_ratio", FlagType::kDouble);
  AddFlag("t_switch", FlagType::kBool, "Test", "false");
  AddFlag("t_level");
  ScratchDir dir;
  std::filesystem::path config = dir.Write("app.toml", R"(
t_top = "top level"
[UI]
t_title = "x"
t_elsewhere = "wrong table"
[Test]
t_count = 42
t_ratio = 1.5
t_switch = true
[log_levels]
t_level = "debug"
)");

  // Throws away reports left by earlier loads, as the exact list is compared below.
  TakeConfigReports();
  EXPECT_TRUE(LoadConfig(config));
  std::vector<std::string> reports = ConfigReportTexts();

  EXPECT_EQ(Value("t_top"), "top level");
  EXPECT_EQ(Value("t_title"), "x");
  // The key stands in [UI] but the flag belongs to GPU, so the value is not applied and the
  // mismatch is reported.
  EXPECT_EQ(Value("t_elsewhere"), "default");
  EXPECT_EQ(Value("t_count"), "42");
  EXPECT_EQ(Value("t_ratio"), "1.5");
  EXPECT_EQ(Value("t_switch"), "true");
  // Keys in [log_levels] are categories and not flags, so the flag of the same name is untouched.
  // The single report expected below shows that this passes without a complaint.
  EXPECT_EQ(Value("t_level"), "default");
  EXPECT_THAT(reports, ElementsAre(HasSubstr("'t_elsewhere' in [UI]")));
}

TEST_F(FlagsTest, UnreadableConfigIsReportedAsFalse) {
  AddFlag("t_kept");
  ScratchDir dir;
  std::filesystem::path pipe = dir.path() / "pipe.toml";
  // The pipe has no writer, so opening it for a normal blocking read would hang the test instead
  // of failing it.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::filesystem::create_directory(dir.path() / "folder.toml");
  // A pipe would block the start-up while it waits for a writer.
  const std::filesystem::path files[] = {
      dir.Write("broken.toml", "t_kept = 'first'\nt_kept = \"unterminated\n"),
      dir.path() / "missing.toml",
      pipe,
      dir.path() / "folder.toml",
  };
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.string());
    TakeConfigReports();
    EXPECT_FALSE(LoadConfig(file));
    std::vector<ConfigReport> reports = TakeConfigReports();
    // Each failure leaves exactly one report, marked as an error, that names the file and tells
    // the user what happens instead.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].is_error);
    EXPECT_THAT(reports[0].text, HasSubstr(file.string()));
    EXPECT_THAT(reports[0].text, HasSubstr("defaults are used"));
    // In broken.toml the first line is valid on its own. The default here shows that a file with a
    // fault further down is dropped as a whole and not applied up to the fault.
    EXPECT_EQ(Value("t_kept"), "default");
  }
}

TEST_F(FlagsTest, MalformedConfigIsReportedWithItsLineAndColumn) {
  ScratchDir dir;
  std::filesystem::path file = dir.Write("app.toml", "t_a = 1\nt_b = [1, 2\n");
  TakeConfigReports();
  EXPECT_FALSE(LoadConfig(file));
  EXPECT_THAT(ConfigReportTexts(), ElementsAre(AllOf(HasSubstr("config file " + file.string() + " is not valid TOML at line 2, column 13"),
                                                     HasSubstr("; the file is ignored and defaults are used"))));
}

// A key of very many dotted parts would overflow the parser's stack, so the
// text is measured first; a refused file is reported like an unreadable one
// and the flags keep their defaults. What lies in strings and comments, and
// the dots of numbers, belong to no key.
TEST_F(FlagsTest, ConfigBeyondTheBoundsIsRefusedBeforeItIsParsed) {
  // Builds a key with the given number of parts, for instance "a.a.a" for 3. A key of 65 parts is
  // the shortest that goes over the bound of 64.
  auto dotted = [](size_t parts) {
    std::string key = "a";
    for (size_t i = 1; i < parts; ++i) key += ".a";
    return key;
  };
  const std::string dots(500, '.');
  struct Case {
    const char* name;
    std::string text;
    std::string refusal;  // empty: parsed (unknown keys reported), t_kept set from the file
  };
  // Rows come in pairs around the bounds: 65 parts are refused and 64 are taken. The large file is
  // two characters, 1048576 dots and a newline, hence 1048579 bytes. In the last row the string
  // ends in an escaped quote followed by the real one, so a scan that ignores escapes would lose
  // track of where the string ends.
  const Case cases[] = {
      {"a deep table header", "[" + dotted(50'000) + "]\nx = 1\n",
       "is refused: a key at line 1 has more than 64 dotted parts"},
      {"a deep array-of-tables header", "t_kept = 'x'\n[[" + dotted(65) + "]]\n",
       "is refused: a key at line 2 has more than 64 dotted parts"},
      {"a deep dotted key", dotted(100) + " = 1\n", "is refused: a key at line 1 has more than 64 dotted parts"},
      {"a deep key in an inline table", "x = { y = [1.5, 2.5], z = {" + dotted(65) + " = 2} }\n",
       "is refused: a key at line 1 has more than 64 dotted parts"},
      {"a file too large", "# " + std::string(kMaxConfigFileBytes, '.') + "\n",
       "holds 1048579 bytes, more than the 1048576 a configuration may"},
      {"a header at the bound", "t_kept = 'taken'\n[" + dotted(64) + "]\n", ""},
      {"dots in strings, comments and numbers",
       "t_kept = 'taken'\n# " + dots + "\ns = \"" + dots + "\\\"\"\nm = '''\n" + dots + "\n'''\nf = [1.5, 2.5, {}]\n",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    std::filesystem::path file = dir.Write("app.toml", c.text);
    // The flag may still hold 'taken' from an earlier row, so each row starts with a new one. On
    // the first round there is nothing to remove.
    UnregisterFlag("t_kept");
    AddFlag("t_kept");
    TakeConfigReports();
    EXPECT_EQ(LoadConfig(file), c.refusal.empty());
    std::vector<std::string> reports = ConfigReportTexts();
    if (c.refusal.empty()) {
      // Accepted files still produce reports about keys that match no flag, so the check is just
      // that none of them says the file was given up.
      EXPECT_THAT(reports, Each(Not(HasSubstr("defaults are used"))));
      EXPECT_EQ(Value("t_kept"), "taken");
    } else {
      // The refusal has to be the sole report: had the parser run as well, there could be a second
      // one about the same text.
      EXPECT_THAT(reports, ElementsAre("config file " + file.string() + " " + c.refusal +
                                       "; the file is ignored and defaults are used"));
      EXPECT_EQ(Value("t_kept"), "default");
    }
  }
}

// Values of the wrong type or out of range are refused one by one: the flag
// keeps what it had and the report names the flag, the value and the kept one.
TEST_F(FlagsTest, ConfigValuesAFlagCannotTakeAreRefusedWithWhatItKeeps) {
  struct Case {
    const char* line;
    FlagType type;
    const char* default_text;
    const char* value;  // after the file
    const char* report;  // empty: taken without a word
  };
  // Bool refusals carry the note "not true or false" and int refusals do not. The fixture's bool
  // setter accepts any text, so the bool check must happen before the setter is called, while the
  // int refusal is the setter's own answer. The accepted words are matched by case, so 'True' is
  // refused, and of the numbers 0 is taken but 2 is not.
  const Case cases[] = {
      {"t_flag = true", FlagType::kBool, "false", "true", ""},
      {"t_flag = 'yes'", FlagType::kBool, "false", "true", ""},
      {"t_flag = 0", FlagType::kBool, "true", "false", ""},
      {"t_flag = 'no'", FlagType::kBool, "true", "false", ""},
      {"t_flag = 'maybe'", FlagType::kBool, "false", "false",
       "flag 't_flag' refused the value 'maybe' (not true or false); it keeps 'false'"},
      {"t_flag = 2", FlagType::kBool, "true", "true",
       "flag 't_flag' refused the value '2' (not true or false); it keeps 'true'"},
      {"t_flag = 'True'", FlagType::kBool, "false", "false",
       "flag 't_flag' refused the value 'True' (not true or false); it keeps 'false'"},
      {"t_flag = 42", FlagType::kInt32, "7", "42", ""},
      {"t_flag = -1", FlagType::kInt32, "7", "7", "flag 't_flag' refused the value '-1'; it keeps '7'"},
      {"t_flag = 'lots'", FlagType::kInt32, "7", "7", "flag 't_flag' refused the value 'lots'; it keeps '7'"},
      {"t_flag = true", FlagType::kInt32, "7", "7", "flag 't_flag' refused the value 'true'; it keeps '7'"},
      {"t_flag = [1]", FlagType::kInt32, "7", "7",
       "flag 't_flag' has a value that is not a string, bool or number; it keeps '7'"},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    UnregisterFlag("t_flag");
    AddFlag("t_flag", c.type, "Test", c.default_text);
    std::filesystem::path file = dir.Write("app.toml", c.line);
    TakeConfigReports();
    // A refused value does not make the load fail. False is kept for files that cannot be used at
    // all.
    EXPECT_TRUE(LoadConfig(file));
    EXPECT_EQ(Value("t_flag"), c.value);
    std::vector<ConfigReport> reports = TakeConfigReports();
    // An empty report text marks a row whose value is accepted, and then no report of any kind may
    // be left.
    if (*c.report == '\0') {
      EXPECT_THAT(reports, IsEmpty());
      continue;
    }
    ASSERT_EQ(reports.size(), 1u);
    // A single refused value is not rated as an error, unlike a file that is given up.
    EXPECT_FALSE(reports[0].is_error);
    EXPECT_EQ(reports[0].text, "config file " + file.string() + ": " + c.report);
  }
}

// The command line and the environment refuse a bool text as the file does,
// naming the flag, the value and what it keeps.
TEST_F(FlagsTest, BoolFlagsRefuseTextsThatAreNotTrueOrFalseFromEverySource) {
  AddFlag("t_switch", FlagType::kBool, "Test", "true");
  ScopedEnv env("VELA_T_SWITCH", "maybe");
  // These two sources print their refusals to stderr instead of adding to the configuration
  // reports, so the output is captured around both calls.
  testing::internal::CaptureStderr();
  ApplyEnvironment();
  RunInit({"prog", "--t_switch=maybe"});
  std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Value("t_switch"), "true");
  // The default is 'true', so a text that was merely read as "not true" would have switched the
  // flag off. Keeping 'true' shows that it was refused.
  EXPECT_THAT(printed, HasSubstr("environment VELA_T_SWITCH: flag 't_switch' refused the value 'maybe' (not true or "
                                 "false); it keeps 'true'\n"));
  EXPECT_THAT(printed, HasSubstr("command line: flag 't_switch' refused the value 'maybe' (not true or false); it "
                                 "keeps 'true'\n"));
  RunInit({"prog", "--t_switch=no"});
  EXPECT_EQ(Value("t_switch"), "false");
  // The same source may set a flag again, and the bare form of a bool flag means true.
  RunInit({"prog", "--t_switch"});
  EXPECT_EQ(Value("t_switch"), "true");
}

// The logging set-up reads level names from [log_levels]; anything else is
// reported with the category and the value.
TEST_F(FlagsTest, LogLevelsThatAreNotNamesAreReported) {
  ScratchDir dir;
  std::filesystem::path file = dir.Write("app.toml", "[log_levels]\nio = 5\ncore = 'debug'\ndata = [1]\n");
  TakeConfigReports();
  // As with flags, a bad entry is reported but the load still succeeds. The valid entry for core
  // gives no report, so two are expected for three lines.
  EXPECT_TRUE(LoadConfig(file));
  // The comparison ignores the order, so it does not depend on how the table is walked.
  EXPECT_THAT(ConfigReportTexts(),
              UnorderedElementsAre("config file " + file.string() +
                                       ": [log_levels] category 'io' refused '5' (not a level name); it keeps the "
                                       "default level",
                                   HasSubstr("category 'data' refused an array (not a level name)")));
}

TEST_F(FlagsTest, ChangeCallbacksSeeEachChangeOnTheChangingThread) {
  AddFlag("t_watched");
  AddFlag("t_quiet");
  struct Call {
    std::string name, text, read_back;
    std::thread::id thread;
  };
  std::mutex lock;
  std::vector<Call> calls;
  // The callback reads the flag back through the registry, which shows that the new value is
  // already stored when callbacks run.
  uint64_t id = RegisterChangeCallback("t_watched", [&](std::string_view name, std::string_view text) {
    // Reading flags from a callback must not deadlock on the registry.
    std::string read_back = Value(name);
    // Taken after the flag has been read, so the test's own lock is not held during a call into
    // the registry.
    std::lock_guard guard(lock);
    calls.push_back({std::string(name), std::string(text), read_back, std::this_thread::get_id()});
  });

  // The sets that follow are expected to give three calls: "one" from the command line, then "two"
  // and "three". The repeated "one" changes nothing, t_quiet is another flag, and "four" comes
  // after the callback was removed.
  RunInit({"prog", "--t_watched=one"});
  EXPECT_TRUE(SetFlag("t_watched", "one"));  // same value: no change
  EXPECT_TRUE(SetFlag("t_quiet", "other"));
  EXPECT_TRUE(SetFlag("t_watched", "two"));
  std::thread::id setter_thread;
  std::thread setter([&] {
    setter_thread = std::this_thread::get_id();
    SetFlag("t_watched", "three");
  });
  // Joining first makes it safe to read setter_thread and calls here without the lock.
  setter.join();
  UnregisterChangeCallback(id);
  EXPECT_TRUE(SetFlag("t_watched", "four"));

  ASSERT_EQ(calls.size(), 3u);
  const char* expected[] = {"one", "two", "three"};
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].name, "t_watched");
    EXPECT_EQ(calls[i].text, expected[i]);
    EXPECT_EQ(calls[i].read_back, expected[i]);
  }
  EXPECT_EQ(calls[0].thread, std::this_thread::get_id());
  // A callback runs on the thread that made the change, so the third call must carry the setter's
  // id and not that of the test.
  EXPECT_EQ(calls[2].thread, setter_thread);
}

TEST_F(FlagsTest, LifecycleOptionIsStoredInTheRegisteredEntry) {
  AddFlag("t_plugin");
  EXPECT_TRUE(FlagRegistrar::apply_("t_plugin", FlagRegistrar::lifecycle(Lifecycle::kStartup)));
  // An option for a name that is not registered is refused, and does not create an entry.
  EXPECT_FALSE(FlagRegistrar::apply_("t_not_registered", FlagRegistrar::lifecycle(Lifecycle::kStartup)));

  std::vector<FlagInfo> flags = ListFlags();
  // The list covers every registered flag, which may include ones from outside this test, so the
  // entry is searched by name instead of by position.
  auto found = std::find_if(flags.begin(), flags.end(), [](const FlagInfo& info) { return info.name == "t_plugin"; });
  ASSERT_NE(found, flags.end());
  EXPECT_EQ(found->lifecycle, Lifecycle::kStartup);
}

TEST_F(FlagsTest, RegistrationRefusesDuplicatesAndUnregisterForgetsTheFlag) {
  AddFlag("t_gone");
  FlagEntry duplicate;
  duplicate.name = "t_gone";
  duplicate.set = [](std::string_view) { return true; };
  duplicate.get = [] { return std::string(); };
  EXPECT_FALSE(RegisterFlag(duplicate));
  // Copying the duplicate and giving it a free name leaves the missing getter as the one reason
  // for a refusal.
  FlagEntry no_getter = duplicate;
  no_getter.name = "t_no_getter";
  no_getter.get = nullptr;
  EXPECT_FALSE(RegisterFlag(no_getter));

  // Sets the flag from the strongest source on purpose: if that were remembered past the
  // unregistering, the command line could not set the new flag at the end.
  EXPECT_TRUE(SetFlag("t_gone", "runtime"));
  UnregisterFlag("t_gone");
  // An unregistered flag reads as no value, which callers can tell apart from an empty text.
  EXPECT_EQ(GetFlag("t_gone"), std::nullopt);
  EXPECT_FALSE(SetFlag("t_gone", "again"));
  ::testing::internal::CaptureStderr();
  RunInit({"prog", "--t_gone=1"});
  EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("unknown flag 't_gone'"));

  // Registered anew, the flag starts over: a command line may set it again.
  AddFlag("t_gone");
  RunInit({"prog", "--t_gone=fresh"});
  // The value comes from the command line although the earlier flag of this name was last set at
  // run time, so the remembered source went away with the old entry.
  EXPECT_EQ(Value("t_gone"), "fresh");
}

}  // namespace
}  // namespace vela::cvar
