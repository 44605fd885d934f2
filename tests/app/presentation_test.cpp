/*
 * Checks what the application's set-up puts on screen and how it answers keys and flags. Flags
 * that steer set-up are set first; a test then builds an app over the fixture's context, runs
 * SetupEnvironment and SetupPresentation in that order, and hands the app made-up key events or
 * calls it directly. No message loop runs, so effects are checked as soon as a call returns. A
 * test whose set-up succeeds ends with OnDestroy, while app and context still exist.
 */
#include "app/program_flags.h"
#include "platform/runtime/cvar/cvar.h"
#include "platform/runtime/ui/key_binds.h"
#include "platform/xam/system_screens.h"
#include "shell_test_support.h"

namespace korvend::test {
namespace {

namespace cvar = vela::cvar;

struct PresentationTest : ShellFixture {
  vela::ui::SDLWindowedAppContext context;
  void SetUp() override {
    ShellFixture::SetUp();
    ASSERT_TRUE(context.Initialize());
    ASSERT_TRUE(cvar::SetFlag("log_file", (temp / "korvend.log").string()));
  }
  vela::ui::KeyEvent Press(SDL_Keycode key, vela::ui::Window* window) {
    vela::ui::KeyEvent event{};
    event.window = window;
    event.key_code = key;
    event.pressed = true;
    return event;
  }
  vela::ui::KeyEvent Release(SDL_Keycode key, vela::ui::Window* window) {
    vela::ui::KeyEvent event = Press(key, window);
    event.pressed = false;
    return event;
  }
};

// An achievements overlay without a runtime: the list it shows is empty.
class OverlayApp : public TestApp {
 public:
  using TestApp::TestApp;
  std::unique_ptr<vela::ui::ImGuiDialog> CreateAchievementsOverlay() override {
    return std::make_unique<vela::ui::AchievementsOverlayDialog>(imgui_drawer.get(), immediate_drawer.get(), nullptr,
                                                                 nullptr);
  }
};

TEST_F(PresentationTest, UnknownGpuPluginFailsWithItsMessage) {
  ASSERT_TRUE(cvar::SetFlag("gpu_plugin", "xenos"));
  TestApp app(&context, temp);
  ASSERT_TRUE(app.SetupEnvironment());
  // The message has to reach both the log and stderr, so stderr is captured around the call and
  // searched as well.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(app.SetupPresentation());
  std::string shown = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(log.Contains("Failed to load GPU plugin 'xenos'. See log for details."));
  EXPECT_NE(shown.find("Failed to load GPU plugin 'xenos'. See log for details."), std::string::npos);
  EXPECT_FALSE(app.window);
}

TEST_F(PresentationTest, TitleIsTheFlagOrTheNameWithOptionalStamp) {
  struct Case {
    const char* window_title;
    const char* stamp;
    std::string expected;
  } cases[] = {
      {"", "false", "korvend"},
      {"", "yes", std::string("korvend ") + flags::kSdkBuildStamp},
      {"Night Run", "True", "Night Run"},  // only "1", "yes" and "true" turn the stamp on
      {"Night Run", "1", std::string("Night Run ") + flags::kSdkBuildStamp},
  };
  for (const Case& c : cases) {
    // Both flags are written in every round because their values outlast the app: without that, a
    // case would inherit the title or stamp of the one before.
    ASSERT_TRUE(cvar::SetFlag("window_title", c.window_title));
    ASSERT_TRUE(cvar::SetFlag("window_title_build_stamp", c.stamp));
    TestApp app(&context, temp);
    ASSERT_TRUE(app.SetupEnvironment());
    ASSERT_TRUE(app.SetupPresentation());
    EXPECT_EQ(app.window->title(), c.expected);
    app.OnDestroy();
  }
}

TEST_F(PresentationTest, WithoutGpuPluginThereAreNoOverlaysOrBinds) {
  // No gpu_plugin is set here: set-up still makes a window but no ImGui drawer, so F3 has no bind
  // to reach and the game keeps its input.
  TestApp app(&context, temp);
  ASSERT_TRUE(app.SetupEnvironment());
  ASSERT_TRUE(app.SetupPresentation());
  EXPECT_TRUE(app.window);
  EXPECT_FALSE(app.imgui_drawer);
  EXPECT_FALSE(vela::ui::ProcessKeyEvent(Press(SDLK_F3, app.window.get())));
  EXPECT_TRUE(app.IsGuestInputActive());
  app.OnDestroy();
}

TEST_F(PresentationTest, F3TwiceOpensThenClosesTheDebugOverlay) {
  ASSERT_TRUE(cvar::SetFlag("gpu_plugin", "software"));
  TestApp app(&context, temp);
  ASSERT_TRUE(app.SetupEnvironment());
  ASSERT_TRUE(app.SetupPresentation());
  ASSERT_TRUE(app.imgui_drawer);
  // One press event is sent twice with no release between, so it is the press alone that toggles
  // the overlay.
  auto f3 = Press(SDLK_F3, app.window.get());
  app.OnKeyEvent(f3);
  EXPECT_TRUE(app.debug_overlay);
  app.OnKeyEvent(f3);
  EXPECT_FALSE(app.debug_overlay);
  app.OnDestroy();
  EXPECT_FALSE(vela::ui::ProcessKeyEvent(f3));  // binds are gone with the overlays
}

// The debug overlay counts the frames the game hands the presenter, not
// the window's paints, which an open overlay makes at the message loop's
// pace whatever the game draws.
TEST_F(PresentationTest, TheDebugOverlayCountsTheGamesFrames) {
  ASSERT_TRUE(cvar::SetFlag("gpu_plugin", "software"));
  TestApp app(&context, temp);
  ASSERT_TRUE(app.SetupEnvironment());
  ASSERT_TRUE(app.SetupPresentation());
  ASSERT_TRUE(app.frame_stats_provider) << "the overlay would show the window's paint rate";
  vela::ui::Presenter* presenter = app.window->presenter();
  ASSERT_NE(presenter, nullptr);
  const uint32_t pixels[4] = {};
  // Three images, one empty image and five paints must give a count of 3; counting the empty image
  // would give 4 and counting paints 5.
  for (int frame = 0; frame < 3; ++frame) presenter->SetFrameImage(2, 2, pixels);
  presenter->SetFrameImage(0, 0, nullptr);  // no image: not a frame of the game
  for (int paint = 0; paint < 5; ++paint) presenter->Paint();
  const vela::ui::FrameStats stats = app.frame_stats_provider();
  EXPECT_EQ(stats.frame_count, 3u);
  EXPECT_EQ(stats.frames_per_second, 3.0);
  app.OnDestroy();
}

TEST_F(PresentationTest, ShownDebugOverlayClosesOnFirstF3) {
  ASSERT_TRUE(cvar::SetFlag("gpu_plugin", "software"));
  // This flag has the overlay open by the end of set-up, so the first F3 closes it, where the same
  // key opens it without the flag.
  ASSERT_TRUE(cvar::SetFlag("show_debug_overlay", "true"));
  TestApp app(&context, temp);
  ASSERT_TRUE(app.SetupEnvironment());
  ASSERT_TRUE(app.SetupPresentation());
  EXPECT_TRUE(app.debug_overlay);
  auto f3 = Press(SDLK_F3, app.window.get());
  app.OnKeyEvent(f3);
  EXPECT_FALSE(app.debug_overlay);
  app.OnDestroy();
}

TEST_F(PresentationTest, ConsoleReopensOverTheSameCapturedLines) {
  ASSERT_TRUE(cvar::SetFlag("gpu_plugin", "software"));
  TestApp app(&context, temp);
  ASSERT_TRUE(app.SetupEnvironment());
  ASSERT_TRUE(app.SetupPresentation());
  // Each open console holds a reference to the application's own sink, which
  // outlives the dialogs that show it.
  const long closed = app.log_sink.use_count();
  app.ToggleConsole();
  ASSERT_TRUE(app.console_dialog);
  EXPECT_EQ(app.log_sink.use_count(), closed + 1);
  app.ToggleConsole();
  EXPECT_FALSE(app.console_dialog);
  EXPECT_EQ(app.log_sink.use_count(), closed);
  // Reopening must bring the count back to one above the start: a console with a sink of its own
  // would leave it unchanged, and a reference kept by the closed one would add a second.
  app.ToggleConsole();
  EXPECT_TRUE(app.console_dialog);
  EXPECT_EQ(app.log_sink.use_count(), closed + 1);
  app.OnDestroy();
}

// The title's achievements screen is the overlay; the keys of the pad's B
// and BACK close it when they come up, as F7 does, and the screen can then be
// shown again. The confirm and start keys leave it open.
TEST_F(PresentationTest, BackKeysCloseTheTitlesAchievementsScreen) {
  ASSERT_TRUE(cvar::SetFlag("gpu_plugin", "software"));
  OverlayApp app(&context, temp);
  ASSERT_TRUE(app.SetupEnvironment());
  ASSERT_TRUE(app.SetupPresentation());
  vela::ui::Window* window = app.window.get();
  const struct Case {
    SDL_Keycode key;
    bool closes;
  } cases[] = {{SDLK_ESCAPE, true}, {SDLK_x, true}, {SDLK_BACKSPACE, true}, {SDLK_z, false}, {SDLK_RETURN, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.key));
    ASSERT_EQ(xam::XShowAchievementsUI(0), 0u);
    ASSERT_TRUE(app.achievements_overlay);
    auto press = Press(c.key, window);
    app.OnKeyEvent(press);
    EXPECT_TRUE(app.achievements_overlay) << "open until the key comes up";
    auto release = Release(c.key, window);
    app.OnKeyEvent(release);
    EXPECT_EQ(app.achievements_overlay == nullptr, c.closes);
    // After a closing key this second call opens the screen anew and gives 0; after z or Return
    // the first one is still up and the call is refused. Either way an overlay is open again, so
    // the single F7 below closes it for the next round.
    EXPECT_EQ(xam::XShowAchievementsUI(0), c.closes ? 0u : xam::kErrorScreenRefused);
    auto f7 = Press(SDLK_F7, window);
    app.OnKeyEvent(f7);
    ASSERT_FALSE(app.achievements_overlay);
  }
  // A back key that went down before the overlay opened does not close it.
  auto escape = Press(SDLK_ESCAPE, window);
  // This press reaches the app while no overlay is open; only the key's release comes after the
  // opening, and that alone must not count as a back key.
  app.OnKeyEvent(escape);
  ASSERT_EQ(xam::XShowAchievementsUI(0), 0u);
  auto escape_up = Release(SDLK_ESCAPE, window);
  app.OnKeyEvent(escape_up);
  EXPECT_TRUE(app.achievements_overlay);
  app.ToggleAchievements();
  app.OnDestroy();
}

TEST_F(PresentationTest, FullscreenFlagSwitchesTheWindowAtRunTime) {
  TestApp app(&context, temp);
  ASSERT_TRUE(app.SetupEnvironment());
  ASSERT_TRUE(app.SetupPresentation());
  ASSERT_TRUE(cvar::SetFlag("fullscreen", "yes"));
  EXPECT_TRUE(app.window->IsFullscreen());
  // "on" is not among the texts that mean true, so it reads as false: SetFlag still succeeds and
  // the window leaves fullscreen within the call.
  ASSERT_TRUE(cvar::SetFlag("fullscreen", "on"));
  EXPECT_FALSE(app.window->IsFullscreen());
  app.OnDestroy();
}

}  // namespace
}  // namespace korvend::test
