/*
 * Checks what ConstructRuntime does with a bad game folder, a missing, differently cased or broken
 * image, and a loadable one. Each test gets a new app on the fixture's temporary folder with an
 * empty data folder in it, and passes in paths with a root of its choice. The outcome is judged by
 * the return value, the text on stderr, the log and the runtime left in the app.
 */
#include "platform/runtime/cvar/cvar.h"
#include "shell_test_support.h"
#include "tools/title_image_writer.h"

#include <fstream>

namespace korvend::test {
namespace {

namespace cvar = vela::cvar;

struct ConstructRuntimeTest : ShellFixture {
  vela::ui::SDLWindowedAppContext context;
  std::unique_ptr<TestApp> app;

  // The base set-up runs first because temp is used right after it, and log_file is set before
  // SetupEnvironment so that the flag is already in place there.
  void SetUp() override {
    ShellFixture::SetUp();
    ASSERT_TRUE(cvar::SetFlag("log_file", (temp / "korvend.log").string()));
    app = std::make_unique<TestApp>(&context, temp);
    ASSERT_TRUE(app->SetupEnvironment());
    std::filesystem::create_directories(temp / "data");
  }
  // Undoes the set-up in reverse: OnDestroy needs the app alive, and the app goes before the base
  // fixture is torn down.
  void TearDown() override {
    app->OnDestroy();
    app.reset();
    ShellFixture::TearDown();
  }
  // Copies the app's own paths and replaces only the root, so the other folders stay as the app
  // has them.
  vela::PathConfig Paths(const std::filesystem::path& game_data_root) {
    vela::PathConfig paths = app->paths;
    paths.game_data_root = game_data_root;
    return paths;
  }
  void WriteImage(const std::filesystem::path& path) {
    // WriteTitleImage returns an error text, so an empty string means the image was written.
    ASSERT_EQ(tools::WriteTitleImage(path, tools::BuildTitleImage({})), "");
  }
  // Runs ConstructRuntime and returns what the user was shown (empty for none).
  std::string ShownWhenConstructing(const vela::PathConfig& paths, bool expected) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(app->ConstructRuntime(paths), expected);
    return testing::internal::GetCapturedStderr();
  }
};

// Covers an empty root, a missing one and one that names a file; the last gets the same message as
// a missing folder.
TEST_F(ConstructRuntimeTest, GameDataRootProblemsAreLoggedAndShown) {
  std::ofstream(temp / "file") << "not a folder";
  struct Case {
    std::filesystem::path root;
    std::string text;
  } cases[] = {
      {"", "--game_data_root was not provided."},
      {temp / "missing", "--game_data_root does not exist: " + (temp / "missing").string()},
      {temp / "file", "--game_data_root does not exist: " + (temp / "file").string()},
  };
  for (const Case& c : cases) {
    std::string shown = ShownWhenConstructing(Paths(c.root), false);
    EXPECT_NE(shown.find(c.text), std::string::npos) << shown;
    EXPECT_TRUE(log.Contains(c.text)) << c.text;
    // No runtime may remain after a refusal, and the next case uses the same app.
    EXPECT_FALSE(app->runtime);
  }
}

// The data folder exists but is empty, so the search gets past the root checks and fails at the
// image.
TEST_F(ConstructRuntimeTest, MissingImageIsLoggedAndShown) {
  std::string text = "Entrypoint XEX not found: " + (temp / "data" / "default.xex").string();
  std::string shown = ShownWhenConstructing(Paths(temp / "data"), false);
  EXPECT_NE(shown.find(text), std::string::npos);
  EXPECT_TRUE(log.Contains(text));
}

TEST_F(ConstructRuntimeTest, ImageStoredInCapitalsIsFoundAndLoaded) {
  WriteImage(temp / "data" / "DEFAULT.XEX");
  // Only "Error:" is ruled out, so other output on stderr does not fail the test.
  EXPECT_EQ(ShownWhenConstructing(Paths(temp / "data"), true).find("Error:"), std::string::npos);
  ASSERT_TRUE(app->runtime);
  EXPECT_EQ(app->runtime->kernel_state()->title_id(), tools::kDefaultTitleId);
  EXPECT_EQ(app->game_data_root, temp / "data");
}

// The message must keep "Sub" as the override spells it, although the folder is "sub". This relies
// on a file system that tells case apart.
TEST_F(ConstructRuntimeTest, SubdirectoryCaseIsNotCorrected) {
  std::filesystem::create_directories(temp / "data" / "sub");
  WriteImage(temp / "data" / "sub" / "default.xex");
  app->entry_override = "d:\\Sub\\default.xex";
  std::string text = "Entrypoint XEX not found: " + (temp / "data" / "Sub" / "default.xex").string();
  EXPECT_NE(ShownWhenConstructing(Paths(temp / "data"), false).find(text), std::string::npos);
}

// Here the file is found but its content is no image, so the message names the guest path and the
// load status instead of a host path.
TEST_F(ConstructRuntimeTest, UnloadableImageNamesTheGuestPathAndStatus) {
  std::ofstream(temp / "data" / "default.xex") << "MZ not a title image at all";
  std::string text = "Failed to load XEX (game:\\default.xex): C000007B";
  EXPECT_NE(ShownWhenConstructing(Paths(temp / "data"), false).find(text), std::string::npos);
  EXPECT_TRUE(log.Contains(text));
  EXPECT_TRUE(app->runtime);  // left for OnDestroy to delete
}

}  // namespace
}  // namespace korvend::test
