// The settings saved and loaded through the save storage task into a
// content package of a temporary content folder: every field back after a
// restart, an interrupted or failed write leaving the previous save, damaged
// data refused, and a save of the older one-file layout taken over.

#include "game/core/system_state.h"
#include "game/services/save/save_storage_task.h"
#include "game/settings/play_stats.h"
#include "game/settings/user_settings_io.h"
#include "platform/xam/message_box.h"
#include "tests/game/settings/user_settings_fixture.h"

#include <sys/resource.h>

#include <csignal>
#include <optional>
#include <vector>

namespace korvend::settings {
namespace {

using tools::SaveBytes;
using tools::SaveFileKind;

class SaveContentTest : public UserSettingsTest {
 protected:
  void SetUp() override {
    UserSettingsTest::SetUp();
    // The notices shown, by the task's message code while each is up; every
    // box answered with its focus button, as the headless box is.
    xam::SetMessageBoxHost([this](const xam::MessageBoxView& view) {
      if (view.buttons.size() == 1) notices_.push_back(services::gSaveStorageTask->message_code);
      xam::AnswerMessageBox(view.focus_button);
    });
  }
  void TearDown() override {
    xam::SetMessageBoxHost(nullptr);
    UserSettingsTest::TearDown();
  }
  void Save() {
    SaveUserSettings(0, 0);
    ASSERT_TRUE(korvend::test::FinishContentTask());
  }
  void LoadBlockA() {
    LoadUserSettings(0, 0, 0);
    ASSERT_TRUE(korvend::test::FinishContentTask());
  }
  // What a restart of the program leaves: the settings reset, no device
  // remembered, the task built again and the content folder set again.
  void Restart() {
    services::DestroySaveStorageTask();
    ResetAllSettings();
    gSettingsState->owner_a = 0;
    std::memset(static_cast<void*>(gSaveWorkImage.get()), 0, sizeof(core::SaveImage));
    core::gSystemState->remembered_device[0] = 0;
    core::gSystemState->remembered_confirmed[0] = 0;
    services::ConstructSaveStorageTask();
    xam::SetUserContentFolder(folder_);
  }

  static uint32_t Word(const SaveBytes& bytes, size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
  }

  std::vector<uint32_t> notices_;
};

TEST_F(SaveContentTest, EveryFieldOfBlockASurvivesARestart) {
  LoadOrResetSaveImage();
  for (uint32_t i = 0; i < core::kSaveBlock1Size; ++i) gSaveWorkImage->block1[i] = static_cast<uint8_t>(i * 31 + 7);
  AccumulatePlayTime();
  FinalizeSaveImage();
  gSettingsBlockA->award_bits = 0x81;
  gSettingsBlockA->record_b.values[0] = 0x5A;  // a best record
  gSettingsBlockA->record_c.words[1] = 0xA5;   // an unlocked item
  gSettingsBlockA->input.values[1] = 1;     // a settings row
  SettingsBlock saved = *gSettingsBlockA;
  Save();
  std::optional<SaveBytes> file = ReadSave(0);
  ASSERT_TRUE(file);
  ASSERT_EQ(file->size(), tools::kSaveFrameBytes + tools::kSettingsBlockBytes);
  EXPECT_EQ(*file, tools::FrameSaveContent(SaveBytes(file->begin() + 16, file->end())))
      << "the frame's checksum is the standard CRC-32 of the payload";
  EXPECT_TRUE(notices_.empty());

  Restart();
  LoadBlockA();
  EXPECT_EQ(0, std::memcmp(gSettingsBlockA.get(), &saved, tools::kSettingsBlockBytes));
  EXPECT_EQ(gSettingsState->a_loaded, 1);
  EXPECT_TRUE(core::VerifySaveImage(BlockAImagePtr()));
  EXPECT_TRUE(notices_.empty());
}

TEST_F(SaveContentTest, AWriteStoppedBeforeItsRenameLeavesThePreviousSave) {
  WriteFile(0, tools::BuildSaveFile(SaveFileKind::kPlayed));
  const SaveBytes fresh = tools::BuildSaveFile(SaveFileKind::kFresh);
  std::ofstream(SavePath(0).string() + ".tmp", std::ios::binary)
      .write(reinterpret_cast<const char*>(fresh.data()), static_cast<std::streamsize>(fresh.size()) / 2);
  LoadBlockA();
  EXPECT_EQ(gSettingsBlockA->award_bits, 0x25u);
}

// A write that falls short (here the file size limit, as a full disk would)
// is a failure: the failed-save notice, and the previous save stays.
TEST_F(SaveContentTest, AShortWriteShowsTheFailureAndKeepsThePreviousSave) {
  Save();
  const std::optional<SaveBytes> previous = ReadSave(0);
  ASSERT_TRUE(previous);
  gSettingsBlockA->award_bits = 0x3;
  gSettingsBlockA->save_enabled = 1;
  struct rlimit limit {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  struct rlimit small = limit;
  small.rlim_cur = 100;
  auto old_handler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  SaveUserSettings(1, 0);  // an auto-save: the confirmed device's save is overwritten without asking
  bool finished = korvend::test::FinishContentTask();
  setrlimit(RLIMIT_FSIZE, &limit);
  signal(SIGXFSZ, old_handler);
  ASSERT_TRUE(finished);
  EXPECT_EQ(notices_, std::vector<uint32_t>{services::kSaveMessageFailed});
  EXPECT_EQ(ReadSave(0), previous);
  EXPECT_FALSE(std::filesystem::exists(SavePath(0).string() + ".tmp"));
}

TEST_F(SaveContentTest, ASaveOfTheOneFileLayoutIsTakenOverOnce) {
  ASSERT_TRUE(xam::WriteUserContent(0, tools::BuildSaveFile(SaveFileKind::kPlayed)));
  LoadBlockA();
  EXPECT_EQ(gSettingsBlockA->award_bits, 0x25u);
  EXPECT_EQ(ReadSave(0), tools::BuildSaveFile(SaveFileKind::kPlayed));
  EXPECT_FALSE(std::filesystem::exists(xam::UserContentPath(0))) << "the old file goes once the package holds it";
}

TEST_F(SaveContentTest, DamagedFileLoadsNothingAndDisablesSaving) {
  WriteFile(0, tools::BuildSaveFile(SaveFileKind::kDamaged));
  gSettingsBlockA->award_bits = 0;
  test::LogRecorder log;
  LoadBlockA();
  EXPECT_EQ(notices_, std::vector<uint32_t>{services::kSaveMessageDamaged});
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

// A start while the task runs is refused and leaves the running one as it
// was.
TEST_F(SaveContentTest, OneRunAtATime) {
  uint32_t block = gSettingsBlockA.address();
  EXPECT_EQ(services::StartUserContentSave(0, block, tools::kSettingsBlockBytes, 0), 1u);
  EXPECT_EQ(services::StartUserContentLoad(0, block, tools::kSettingsBlockBytes, 0, 0, 0), 0u);
  EXPECT_EQ(services::StartSaveContentTask(0, tools::kSettingsBlockBytes), 0u);
  EXPECT_EQ(uint32_t{services::gSaveStorageTask->mode}, services::kSaveStorageSave);
  EXPECT_FALSE(ReadSave(0)) << "nothing is written before the task runs";
  ASSERT_TRUE(korvend::test::FinishContentTask());
  EXPECT_EQ(ReadSave(0)->size(), tools::kSaveFrameBytes + tools::kSettingsBlockBytes);
  EXPECT_EQ(services::StartSaveContentTask(0, tools::kSettingsBlockBytes), 1u);
  ASSERT_TRUE(korvend::test::FinishContentTask());
  EXPECT_EQ(core::gSystemState->remembered_device[0], 1u) << "a device choice writes nothing and remembers the device";
}

}  // namespace
}  // namespace korvend::settings
