#include "game/settings/play_stats.h"
#include "game/settings/user_settings_io.h"
#include "tests/game/settings/user_settings_fixture.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <fmt/format.h>

#include <csignal>
#include <optional>

namespace korvend::settings {
namespace {

using tools::SaveBytes;
using tools::SaveFileKind;

class SaveContentTest : public UserSettingsTest {
 protected:
  void LoadBlockA() {
    LoadUserSettings(0, 0, 0);
    services::StepContentTasks();
  }
  static uint32_t Word(const SaveBytes& bytes, size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
  }
};

TEST_F(SaveContentTest, SaveAndLoadKeepEveryStatistic) {
  LoadOrResetSaveImage();
  for (uint32_t i = 0; i < core::kSaveBlock1Size; ++i) gSaveWorkImage->block1[i] = static_cast<uint8_t>(i * 31 + 7);
  AccumulatePlayTime();
  FinalizeSaveImage();
  gSettingsBlockA->award_bits = 0x81;
  SettingsBlock saved = *gSettingsBlockA;
  SaveUserSettings(0, 0);
  services::StepContentTasks();

  std::optional<SaveBytes> file = xam::ReadUserContent(0, 20000);
  ASSERT_TRUE(file);
  ASSERT_EQ(file->size(), tools::kSaveFrameBytes + tools::kSettingsBlockBytes);
  EXPECT_EQ(Word(*file, 0), services::kContentFormatId);
  EXPECT_EQ(Word(*file, 4), services::kSaveContentVersion);
  EXPECT_EQ(Word(*file, 12), tools::kSettingsBlockBytes);
  EXPECT_EQ(*file, tools::FrameSaveContent(SaveBytes(file->begin() + 16, file->end())))
      << "the frame's checksum is the standard CRC-32 of the payload";

  ResetAllSettings();
  gSettingsState->owner_a = 0;
  std::memset(static_cast<void*>(gSaveWorkImage.get()), 0, sizeof(core::SaveImage));
  LoadBlockA();
  EXPECT_EQ(0, std::memcmp(gSaveWorkImage->block1, saved.save_image.block1, core::kSaveBlock1Size));
  EXPECT_EQ(gSettingsBlockA->award_bits, 0x81u);
  EXPECT_EQ(gSettingsState->a_loaded, 1);
  EXPECT_TRUE(core::VerifySaveImage(BlockAImagePtr()));
}

TEST_F(SaveContentTest, WriteStoppedBeforeTheRenameLeavesThePreviousSave) {
  SaveBytes previous = tools::BuildSaveFile(SaveFileKind::kPlayed);
  WriteFile(0, previous);
  ASSERT_TRUE(xam::WriteUserContentTemporary(0, tools::BuildSaveFile(SaveFileKind::kFresh)));
  EXPECT_EQ(xam::ReadUserContent(0, 20000), previous);
  LoadBlockA();
  EXPECT_EQ(gSettingsBlockA->award_bits, 0x25u);
}

// A save killed before its rename leaves its temporary beside the previous
// file; the next start (the folder set again) or the next save removes it,
// saying so once.
TEST_F(SaveContentTest, AStaleTemporaryIsRemovedAtTheNextStartOrSave) {
  const SaveBytes previous = tools::BuildSaveFile(SaveFileKind::kPlayed);
  WriteFile(0, previous);
  const std::filesystem::path folder = xam::UserContentPath(0).parent_path();
  const std::filesystem::path temporary = xam::UserContentPath(0).string() + ".tmp";
  for (bool at_start : {true, false}) {
    SCOPED_TRACE(at_start ? "at the start" : "at the next save");
    ASSERT_TRUE(xam::WriteUserContentTemporary(0, tools::BuildSaveFile(SaveFileKind::kFresh)));
    test::LogRecorder log;
    if (at_start) {
      xam::SetUserContentFolder(folder);
    } else {
      ASSERT_TRUE(xam::WriteUserContent(0, previous));
    }
    EXPECT_FALSE(std::filesystem::exists(temporary));
    EXPECT_EQ(xam::ReadUserContent(0, 20000), previous);
    const std::vector<std::string> warnings = log.Texts("io", spdlog::level::warn);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("removed " + temporary.string() + ", left by a save that did not finish"),
              std::string::npos)
        << warnings[0];
  }
}

// A pipe would block the read (and with it the start-up) until some writer
// came; what lies at the temporary path is replaced, not written through.
TEST_F(SaveContentTest, OnlyRegularFilesAreReadAndTheTemporaryIsAlwaysFresh) {
  std::filesystem::create_directories(folder_);
  ASSERT_EQ(mkfifo(xam::UserContentPath(0).c_str(), 0600), 0);
  test::LogRecorder log;
  EXPECT_EQ(xam::ReadUserContent(0, 20000), std::nullopt);
  EXPECT_TRUE(log.Contains("saved content of user 0: " + xam::UserContentPath(0).string() +
                           " is not a regular file; it is not read"));
  std::filesystem::path temporary = xam::UserContentPath(0).string() + ".tmp";
  ASSERT_EQ(mkfifo(temporary.c_str(), 0600), 0);
  SaveBytes fresh = tools::BuildSaveFile(SaveFileKind::kFresh);
  ASSERT_TRUE(xam::WriteUserContent(0, fresh));
  EXPECT_EQ(xam::ReadUserContent(0, 20000), fresh);
}

// A write that fails half-way (here the file size limit, as a full disk
// would) keeps the previous save and leaves no partial temporary file.
TEST_F(SaveContentTest, FailedWriteRemovesItsTemporaryFile) {
  SaveBytes previous = tools::BuildSaveFile(SaveFileKind::kPlayed);
  WriteFile(0, previous);
  struct rlimit limit {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  struct rlimit small = limit;
  small.rlim_cur = 100;
  auto old_handler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  test::LogRecorder log;
  bool written = xam::WriteUserContent(0, tools::BuildSaveFile(SaveFileKind::kFresh));
  setrlimit(RLIMIT_FSIZE, &limit);
  signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(written);
  EXPECT_FALSE(std::filesystem::exists(xam::UserContentPath(0).string() + ".tmp"));
  EXPECT_EQ(xam::ReadUserContent(0, 20000), previous);
  EXPECT_EQ(log.Texts("io", spdlog::level::err).size(), 1u);
}

TEST_F(SaveContentTest, DamagedFileLoadsNothingAndDisablesSaving) {
  WriteFile(0, tools::BuildSaveFile(SaveFileKind::kDamaged));
  gSettingsBlockA->award_bits = 0;
  test::LogRecorder log;
  LoadBlockA();
  EXPECT_EQ(gSettingsBlockA->save_enabled, 0u);
  EXPECT_EQ(gSettingsBlockA->award_bits, 0u) << "the defaults written before the load stay";
  EXPECT_TRUE(core::VerifySaveImage(BlockAImagePtr()));
  EXPECT_TRUE(log.Contains(
      fmt::format("saved content refused: payload checksum ({:#x})", Word(tools::BuildSaveFile(SaveFileKind::kDamaged), 8))));
}

// Each file reaches block A only when length, header and checksum hold.
TEST_F(SaveContentTest, OnlyAWellFramedFileFillsTheBlock) {
  SaveBytes played = tools::BuildSaveFile(SaveFileKind::kPlayed);
  auto with_word = [&](size_t at, uint32_t value) {
    SaveBytes bytes = played;
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
    return bytes;
  };
  SaveBytes oversized = tools::FrameSaveContent(SaveBytes(tools::kSettingsBlockBytes + 1, 0));
  struct Case {
    const char* what;
    SaveBytes file;
    bool loads;
  };
  const Case cases[] = {
      {"played", played, true},
      {"empty file", {}, false},
      {"header only", SaveBytes(played.begin(), played.begin() + 16), false},
      {"cut short", SaveBytes(played.begin(), played.end() - 1), false},
      {"one byte more", [&] { SaveBytes b = played; b.push_back(0); return b; }(), false},
      {"format id 101", with_word(0, 101), false},
      {"data version", with_word(4, 0x20090306), false},
      {"size past the file", with_word(12, 0x7FFFFFFF), false},
      {"payload one byte over the block", oversized, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAllSettings();
    gSettingsState->owner_a = 0;
    WriteFile(0, c.file);
    LoadBlockA();
    EXPECT_EQ(gSettingsBlockA->award_bits, c.loads ? 0x25u : 0u);
    EXPECT_EQ(gSettingsBlockA->save_enabled, c.loads ? 1u : 0u);
    EXPECT_TRUE(core::VerifySaveImage(BlockAImagePtr()));
  }
}

TEST_F(SaveContentTest, OneOperationAtATimeAndCompletionInALaterStep) {
  uint32_t block = gSettingsBlockA.address();
  EXPECT_EQ(services::StartUserContentSave(0, block, tools::kSettingsBlockBytes, 0), 1u);
  EXPECT_EQ(services::StartUserContentLoad(0, block, tools::kSettingsBlockBytes, 0, 0, 0), 0u);
  EXPECT_EQ(services::StartSaveContentTask(0, tools::kSettingsBlockBytes), 0u);
  EXPECT_FALSE(std::filesystem::exists(xam::UserContentPath(0))) << "nothing is written before the next step";
  services::StepContentTasks();
  EXPECT_TRUE(services::IsContentTaskIdle());
  EXPECT_EQ(services::StartUserContentSave(4, block, tools::kSettingsBlockBytes, 0), 0u);
  EXPECT_EQ(services::StartUserContentSave(0, block, 0, 0), 0u);
  EXPECT_EQ(services::StartSaveContentTask(0, tools::kSettingsBlockBytes), 1u);
  services::StepContentTasks();
  EXPECT_EQ(xam::ReadUserContent(0, 20000)->size(), tools::kSaveFrameBytes + tools::kSettingsBlockBytes);
}

}  // namespace
}  // namespace korvend::settings
