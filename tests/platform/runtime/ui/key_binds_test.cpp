/*
 * Checks that key names map to SDL keys and that a bind runs its action on a key press, shows up
 * as a flag and can be moved to another key through that flag. Binds and flags are shared by the
 * whole program, so each test uses names of its own and unregisters them at the end. A test that
 * left a bind behind could answer a key that another test expects to be free.
 */
#include "platform/runtime/ui/key_binds.h"

#include "platform/runtime/cvar/cvar.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vela::ui {
namespace {

// Builds an event for ProcessKeyEvent directly, without SDL or a window; by default it is a first
// press, not a repeat.
KeyEvent Key(SDL_Keycode code, bool pressed = true, bool repeat = false) {
  KeyEvent event{};
  event.key_code = code;
  event.pressed = pressed;
  event.repeat = repeat;
  return event;
}

// Returns a copy of the entry, or nothing when no flag has the name, so that the tests can also
// check that a flag is absent.
std::optional<cvar::FlagInfo> FindFlag(std::string_view name) {
  for (cvar::FlagInfo& flag : cvar::ListFlags()) {
    if (flag.name == name) return flag;
  }
  return std::nullopt;
}

TEST(KeyNamesTest, NamesMapToSdlKeys) {
  struct Case {
    const char* name;
    SDL_Keycode code;
  };
  // Case does not matter ("f4", "A" and "z" all work). F13, the empty name and unknown words give
  // SDLK_UNKNOWN, which is how a caller learns that a name is no key.
  const Case cases[] = {
      {"F1", SDLK_F1},        {"F3", SDLK_F3},       {"F12", SDLK_F12},     {"Backtick", SDLK_BACKQUOTE},
      {"A", SDLK_a},          {"z", SDLK_z},         {"0", SDLK_0},         {"9", SDLK_9},
      {"Enter", SDLK_RETURN}, {"Escape", SDLK_ESCAPE}, {"Space", SDLK_SPACE}, {"Tab", SDLK_TAB},
      {"Up", SDLK_UP},        {"Down", SDLK_DOWN},   {"Left", SDLK_LEFT},   {"Right", SDLK_RIGHT},
      {"f4", SDLK_F4},        {"F13", SDLK_UNKNOWN}, {"", SDLK_UNKNOWN},    {"Bogus", SDLK_UNKNOWN},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyCodeFromName(c.name), c.code) << c.name;
}

TEST(KeyBindsTest, PressRunsTheActionReleaseAndRepeatDoNot) {
  int runs = 0;
  ASSERT_TRUE(RegisterBind("bind_test_press", "F3", "Test press", [&] { ++runs; }));

  // The result tells whether a bind took the event: true for the first press only, false for a
  // release, a repeat or a key without a bind.
  EXPECT_TRUE(ProcessKeyEvent(Key(SDLK_F3)));
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(ProcessKeyEvent(Key(SDLK_F3, /*pressed=*/false)));
  EXPECT_FALSE(ProcessKeyEvent(Key(SDLK_F3, /*pressed=*/true, /*repeat=*/true)));
  EXPECT_FALSE(ProcessKeyEvent(Key(SDLK_F4)));
  EXPECT_EQ(runs, 1);
  UnregisterBind("bind_test_press");
}

TEST(KeyBindsTest, BindIsALiveStringFlagInGroupBinds) {
  ASSERT_TRUE(RegisterBind("bind_test_flag", "Backtick", "Toggle test console", [] {}));
  auto flag = FindFlag("bind_test_flag");
  // An ASSERT, because the lines below read through the optional.
  ASSERT_TRUE(flag.has_value());
  EXPECT_EQ(flag->group, "Binds");
  EXPECT_EQ(flag->value, "Backtick");
  EXPECT_EQ(flag->default_text, "Backtick");
  EXPECT_EQ(flag->type, cvar::FlagType::kString);
  EXPECT_EQ(flag->lifecycle, cvar::Lifecycle::kLive);
  EXPECT_EQ(flag->description, "Toggle test console");
  UnregisterBind("bind_test_flag");
}

TEST(KeyBindsTest, RebindingThroughTheFlagMovesTheAction) {
  int runs = 0;
  ASSERT_TRUE(RegisterBind("bind_test_rebind", "F3", "Test rebind", [&] { ++runs; }));
  ASSERT_TRUE(cvar::SetFlag("bind_test_rebind", "F5"));
  EXPECT_EQ(cvar::GetFlag("bind_test_rebind"), "F5");
  // The old key must stop working: setting the flag moves the bind and does not add a second key.
  EXPECT_FALSE(ProcessKeyEvent(Key(SDLK_F3)));
  EXPECT_TRUE(ProcessKeyEvent(Key(SDLK_F5)));
  EXPECT_EQ(runs, 1);

  // A key name we do not know is refused and the bind stays where it was.
  EXPECT_FALSE(cvar::SetFlag("bind_test_rebind", "NoSuchKey"));
  EXPECT_EQ(cvar::GetFlag("bind_test_rebind"), "F5");
  EXPECT_TRUE(ProcessKeyEvent(Key(SDLK_F5)));
  EXPECT_EQ(runs, 2);
  UnregisterBind("bind_test_rebind");
}

TEST(KeyBindsTest, RegistrationRefusesATakenNameOrAnUnknownKey) {
  ASSERT_TRUE(RegisterBind("bind_test_taken", "F7", "First", [] {}));
  int second_runs = 0;
  EXPECT_FALSE(RegisterBind("bind_test_taken", "F8", "Second", [&] { ++second_runs; }));
  // The refused registration must leave nothing behind: F8 does nothing, and the flag still holds
  // the first bind's key.
  EXPECT_FALSE(ProcessKeyEvent(Key(SDLK_F8)));
  EXPECT_EQ(cvar::GetFlag("bind_test_taken"), "F7");

  EXPECT_FALSE(RegisterBind("bind_test_unknown_key", "NoSuchKey", "Unknown", [] {}));
  // An unknown key is refused without leaving a flag under that name.
  EXPECT_FALSE(FindFlag("bind_test_unknown_key").has_value());
  UnregisterBind("bind_test_taken");
}

TEST(KeyBindsTest, NameTakenByAnotherFlagIsRefusedAndThatFlagSurvivesUnregister) {
  // An ordinary flag that has nothing to do with binds; its getter returns a fixed text by which
  // it can be recognised later.
  cvar::FlagEntry other;
  other.name = "bind_test_not_a_bind";
  other.group = "Other";
  other.set = [](std::string_view) { return true; };
  other.get = [] { return std::string("value"); };
  ASSERT_TRUE(cvar::RegisterFlag(other));

  int runs = 0;
  EXPECT_FALSE(RegisterBind("bind_test_not_a_bind", "F9", "Clash", [&] { ++runs; }));
  EXPECT_FALSE(ProcessKeyEvent(Key(SDLK_F9)));
  // No bind has this name, so the call must do nothing. Removing the flag by name alone would take
  // away one that belongs to somebody else, which the next line would show.
  UnregisterBind("bind_test_not_a_bind");
  EXPECT_EQ(cvar::GetFlag("bind_test_not_a_bind"), "value");
  cvar::UnregisterFlag("bind_test_not_a_bind");
}

TEST(KeyBindsTest, UnregisterRemovesBindAndFlag) {
  int runs = 0;
  ASSERT_TRUE(RegisterBind("bind_test_unregister", "F6", "Test unregister", [&] { ++runs; }));
  UnregisterBind("bind_test_unregister");
  EXPECT_FALSE(ProcessKeyEvent(Key(SDLK_F6)));
  EXPECT_EQ(runs, 0);
  // GetFlag gives an empty optional for a name that is not registered.
  EXPECT_FALSE(cvar::GetFlag("bind_test_unregister").has_value());
  // The name is free again.
  EXPECT_TRUE(RegisterBind("bind_test_unregister", "F6", "Again", [] {}));
  UnregisterBind("bind_test_unregister");
}

}  // namespace
}  // namespace vela::ui
