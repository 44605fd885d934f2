/*
 * Checks the program's flags through the flag registry: one test looks each expected flag up in
 * the full list and compares its fields, the other writes texts to the stamp flag and reads the
 * result back through its typed accessor and as text.
 */
#include "app/program_flags.h"
#include "platform/runtime/cvar/cvar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace korvend::flags {
namespace {

namespace cvar = vela::cvar;

// The names, groups, defaults and descriptions are what the command line, the
// configuration file and the settings overlay show the user.
TEST(ProgramFlagsTest, AreRegisteredAsTheUserSeesThem) {
  struct Expected {
    const char* name;
    cvar::FlagType type;
    const char* group;
    const char* default_text;
    cvar::Lifecycle lifecycle;
    const char* description;
  } expected[] = {
      {"window_title", cvar::FlagType::kString, "UI", "", cvar::Lifecycle::kLive,
       "Text for the window title bar. Empty (the default) uses the title's own name. A bundle that ships to "
       "someone else wants the game's real name here, not the project slug."},
      {"window_title_build_stamp", cvar::FlagType::kBool, "UI", "false", cvar::Lifecycle::kLive,
       "Append the SDK build stamp to the window title. Useful while bringing a title up and telling two builds "
       "apart; noise in anything handed to a player, so off by default."},
      {"gpu_plugin", cvar::FlagType::kString, "GPU", "", cvar::Lifecycle::kStartup,
       "GPU emulation plugin to load at startup (e.g. 'xenos'); empty disables GPU emulation"},
  };
  std::vector<cvar::FlagInfo> flags = cvar::ListFlags();
  // Just the listed names are looked up, so other registered flags do not matter here.
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    auto found = std::find_if(flags.begin(), flags.end(), [&](const cvar::FlagInfo& f) { return f.name == e.name; });
    // The assertion ends the test when a name is missing, since the checks below dereference the
    // iterator.
    ASSERT_NE(found, flags.end());
    EXPECT_EQ(found->type, e.type);
    EXPECT_EQ(found->group, e.group);
    EXPECT_EQ(found->default_text, e.default_text);
    EXPECT_EQ(found->lifecycle, e.lifecycle);
    EXPECT_EQ(found->description, e.description);
  }
}

TEST(ProgramFlagsTest, BuildStampIsOnOnlyForTheThreeTrueTexts) {
  struct Case {
    const char* text;
    bool on;
  } cases[] = {
      {"1", true},      {"yes", true},  {"true", true}, {"True", false}, {"YES", false},
      {"0", false},     {"on", false},  {"", false},    {"true ", false},
  };
  for (const Case& c : cases) {
    // PrintToString puts quotes round the text, which makes the empty case and the trailing space
    // of "true " visible in a failure.
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    ASSERT_TRUE(cvar::SetFlag("window_title_build_stamp", c.text));
    EXPECT_EQ(window_title_build_stamp(), c.on);
    // Reading back gives the value, not the text written: "yes" returns as "true", and "on" as
    // "false".
    EXPECT_EQ(cvar::GetFlag("window_title_build_stamp"), c.on ? "true" : "false");
  }
}

}  // namespace
}  // namespace korvend::flags
