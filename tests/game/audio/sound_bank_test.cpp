// The sound player's cue banks and its sound data file, loaded by a real
// resource loader from a data folder of the test's own (the demo's banks):
// the set-up's loads, the loading poll, the completion's load into sound
// table sets and their attach, the lookup by name, the bank
// name table's refusals, a missing file that the game plays on without, the
// set-up's option volumes and the shutdown's release of the banks.

#include "game/audio/sound_banks.h"
#include "game/audio/sound_glue.h"
#include "game/audio/sound_player.h"
#include "game/audio/sound_player_record.h"
#include "game/audio/sound_player_task.h"
#include "game/audio/sound_slots.h"
#include "game/data/load_request.h"
#include "game/data/resource_loader.h"
#include "game/settings/settings_records.h"
#include "generated/default/guest_string.h"
#include "soundengine/sounds/table_set.h"
#include "soundengine/tables/table_holder.h"
#include "tests/game/audio/audio_fixture.h"
#include "tests/support/fresh_loader.h"
#include "tests/support/game_data_folder.h"
#include "tests/support/log_recorder.h"
#include "tools/cue_bank_writer.h"
#include "tools/demo_sound_banks.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace korvend::audio {
namespace {

// Drives the player's loads from start to finish: a test writes the files it wants present, sets
// the player up, pumps the loader until the poll ends, and compares the table sets with the specs
// and bytes the files were made from. A file has to be written before the set-up, because the
// set-up is what asks for it. The banks and the data file load side by side, and the poll covers
// them all.
class SoundBankTest : public AudioFixture {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    AudioFixture::SetUp();
    MakeSoundEngine();
    // Full rows, 15 of 15, as a known start; a test that wants others sets them before the set-up.
    settings::gSettingsBlockA->sound = settings::SoundLevels{be_u32{0u}, be_i32{15}, be_i32{15}, be_i32{15}};
    settings::gSettingsState->soundtrack_flag = 0;
  }
  void TearDown() override {
    // A test may have shut the player down itself, so this runs only while it is still set up, and
    // before the engine word is cleared.
    if (gSoundSlotSystem->initialised != 0) ShutdownSoundPlayer();
    gSoundEngineGlobals->sound_engine = 0;
  }

  // Keeps the spec and the bytes of the file, since ExpectLoaded compares the loaded set with
  // both; a bank not written here has nothing to compare with.
  void WriteBank(uint32_t bank) {
    bank_specs_[bank] = tools::DemoSoundBank(bank);
    bank_bytes_[bank] = tools::WriteSoundBank(bank_specs_[bank]);
    folder_.Write("scene/snd" + std::to_string(bank) + ".scb", bank_bytes_[bank]);
  }
  void WriteDataFile() { folder_.Write("sound/cues.dir", tools::BuildNameDirectory(tools::DemoSoundDataNames()).bytes); }

  // Pumps the loader until the poll gives 0; at every pass the poll must
  // still say loading while a bank or the data file is on its way.
  static void PumpUntilLoaded() {
    // The pass limit turns a load that hangs into a failure: 10,000 passes of at least 200
    // microseconds are two seconds or more.
    for (int i = 0; i < 10'000 && IsSoundPlayerLoading() != 0; ++i) {
      const SoundPlayer& p = *gSoundPlayer;
      const bool on_its_way = p.banks[0].pending != 0 || p.banks[1].pending != 0 ||
                              data::IsLoadRequestBusy(p.data_file_request);
      // Checked after the poll and before the next pump, so that the pump cannot finish a load
      // between the poll's answer and this look at it.
      ASSERT_TRUE(on_its_way) << "the poll says loading with nothing on its way";
      data::PumpLoader();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_EQ(IsSoundPlayerLoading(), 0u) << "the loads never ended";
  }

  static const soundengine::SoundTableSet& TableSet(uint32_t bank) {
    return *GuestRecord<soundengine::SoundTableSet>(gSoundPlayer->banks[bank].bank);
  }
  // A missing table gives 0xFFFFFFFF instead of 0, so it cannot pass for a table that is present
  // but has no rows.
  static uint32_t Rows(uint32_t holder) {
    return holder != 0u ? uint32_t{GuestRecord<soundengine::TableHolder>(holder)->row_count} : 0xFFFFFFFFu;
  }
  // The set holds a copy of the bank's file and the demo's tables.
  void ExpectLoaded(uint32_t bank) const {
    SCOPED_TRACE(bank);
    const soundengine::SoundTableSet& set = TableSet(bank);
    EXPECT_EQ(set.state, soundengine::kTableSetLoaded);
    // Fatal, because the comparison below would otherwise read past the shorter of the two.
    ASSERT_EQ(set.image_length, bank_bytes_[bank].size());
    EXPECT_EQ(std::memcmp(GuestRecord<uint8_t>(set.image), bank_bytes_[bank].data(), bank_bytes_[bank].size()), 0);
    const tools::SoundBankSpec& spec = bank_specs_[bank];
    EXPECT_EQ(Rows(set.definition_table), spec.definitions.size());
    EXPECT_EQ(Rows(set.template_table), spec.templates.size());
    EXPECT_EQ(Rows(set.wave_table), spec.waves.size());
    EXPECT_EQ(Rows(set.id_table), spec.ids.size());
    EXPECT_EQ(Rows(set.object_table), spec.curve_sets.size());
    EXPECT_EQ(set.object_count, spec.curve_sets.size());
  }
  // The lookup takes a guest address, so the name is first written to guest scratch memory; it has
  // to fit in 32 bytes.
  static int32_t Find(const char* name) {
    GuestStackScratch text(32);
    WriteGuestString(text.address(), name, 32);
    return FindSoundDataCue(text.address());
  }

  // Declared before the loader, so the folder is made first and removed last, and the loader never
  // outlives its files.
  test::GameDataFolder folder_;
  test::FreshLoader loader_;
  tools::SoundBankSpec bank_specs_[2];
  std::vector<uint8_t> bank_bytes_[2];
};

TEST_F(SoundBankTest, TheSetUpLoadsBothBanksAndTheDataFileAndTheShutdownDetachesThem) {
  WriteBank(0);
  WriteBank(1);
  WriteDataFile();
  InitSoundPlayer();
  const SoundPlayer& p = *gSoundPlayer;
  for (uint32_t bank : {0u, 1u}) {
    EXPECT_EQ(p.banks[bank].pending, 1u) << bank;
    EXPECT_EQ(p.banks[bank].created, 1u) << bank;
    ASSERT_NE(p.banks[bank].bank, 0u) << bank;
    const uint32_t path = data::LoadRequestAt(GuestPtrTo(&p.banks[bank].request[0]).address()).path;
    // The game's paths use backslashes, while the test wrote the same file with a forward slash.
    EXPECT_EQ(ReadGuestString(path), "scene\\snd" + std::to_string(bank) + ".scb");
  }
  EXPECT_EQ(IsSoundPlayerLoading(), 1u);
  // While the data file is on its way the lookup answers -1, the same as for an unknown name.
  EXPECT_EQ(Find("pkg20_00"), -1) << "not loaded yet";

  PumpUntilLoaded();
  ExpectLoaded(0);
  ExpectLoaded(1);
  EXPECT_GT(bank_specs_[1].definitions.size(), 0u);
  EXPECT_EQ(Find("pkg20_00"), 0x10042);
  EXPECT_EQ(Find("pkg20_01"), -1);
  EXPECT_EQ(FindSoundDataCue(0), -1);

  // The addresses are taken before the shutdown, so looking at the sets afterwards does not depend
  // on what the player's record then holds.
  const uint32_t bank1 = p.banks[1].bank;
  const uint32_t bank0 = p.banks[0].bank;
  ShutdownSoundPlayer();
  for (const uint32_t bank : {bank0, bank1}) {
    const soundengine::SoundTableSet& set = *GuestRecord<soundengine::SoundTableSet>(bank);
    EXPECT_EQ(set.state, soundengine::kTableSetIdle);
    EXPECT_EQ(set.image, 0u);
    EXPECT_EQ(set.directory, 0u);
  }
  EXPECT_EQ(p.banks[0].created, 0u);
  EXPECT_EQ(p.banks[1].created, 0u);
}

TEST_F(SoundBankTest, AMissingBankOrDataFileIsLeftOutAndTheLoaderRunsOn) {
  WriteBank(1);
  InitSoundPlayer();
  const SoundPlayer& p = *gSoundPlayer;
  EXPECT_FALSE(data::IsLoaderHalted()) << data::LoaderHaltReason();
  EXPECT_EQ(p.banks[0].pending, 0u) << "bank 0's file is missing";
  EXPECT_EQ(p.banks[1].pending, 1u);
  // A zero word would keep the poll at loading for good, as the data file request test shows, so a
  // missing file still needs a request that is not busy.
  ASSERT_NE(uint32_t{p.data_file_request}, 0u) << "an idle request stands for the missing data file";
  EXPECT_FALSE(data::IsLoadRequestBusy(p.data_file_request));
  // Asking again for the missing file is refused in the same way and does not halt the loader.
  EXPECT_EQ(LoadSoundBank(gSoundPlayer.address(), 0), 0u);

  PumpUntilLoaded();
  ExpectLoaded(1);
  // The set itself exists although its file does not; it only stays empty.
  EXPECT_EQ(TableSet(0).image, 0u) << "nothing attached";
  EXPECT_EQ(TableSet(0).state, soundengine::kTableSetIdle);
  EXPECT_EQ(Find("pkg20_00"), -1);
  EXPECT_FALSE(data::IsLoaderHalted());
}

// Bytes that are no sound data file leave the bank silent; the error names
// the bank by its file.
TEST_F(SoundBankTest, ABankWhoseBytesDoNotLoadIsNamedByItsFile) {
  WriteBank(0);
  WriteBank(1);
  // Overwrites the good file with as many zero bytes, so only the content, and not the length, can
  // be the reason for the refusal.
  folder_.Write("scene/snd1.scb", std::vector<uint8_t>(bank_bytes_[1].size(), 0));
  WriteDataFile();
  // Has to listen before the set-up, as the error comes while the loads complete.
  korvend::test::LogRecorder log;
  InitSoundPlayer();
  PumpUntilLoaded();
  ExpectLoaded(0);
  EXPECT_EQ(TableSet(1).image, 0u);
  // Compares the whole list, so a second error, or one about bank 0, would fail too.
  EXPECT_EQ(log.Texts("sound", spdlog::level::err),
            std::vector<std::string>{"sound bank \"scene\\snd1.scb\": its " + std::to_string(bank_bytes_[1].size()) +
                                     " bytes do not load (-1); its cues stay silent"});
}

TEST_F(SoundBankTest, OnlyTheTablesBankNumbersLoadAndThePollWaitsForTheDataFileRequest) {
  WriteBank(0);
  WriteBank(1);
  WriteDataFile();
  InitSoundPlayer();
  PumpUntilLoaded();
  SoundPlayer& p = *gSoundPlayer;
  // 2 and 3 lie inside the bank array but are not loadable, -1 and 0x10001 lie outside it; the low
  // half of 0x10001 is 1, so a number cut to 16 bits would wrongly load bank 1.
  for (int32_t bank : {2, 3, -1, 0x10001}) {
    // Only numbers inside the array have an entry to compare; for the others the return value is
    // all there is to check.
    const SoundBankEntry before = bank >= 0 && bank < 4 ? p.banks[bank] : SoundBankEntry{};
    EXPECT_EQ(LoadSoundBank(gSoundPlayer.address(), bank), 0u) << bank;
    if (bank >= 0 && bank < 4) {
      EXPECT_EQ(std::memcmp(&before, &p.banks[bank], sizeof(SoundBankEntry)), 0) << bank;
    }
  }
  const uint32_t request = p.data_file_request;
  // Everything is loaded by now, so the poll's change to loading can come only from this word.
  p.data_file_request = 0;
  EXPECT_EQ(IsSoundPlayerLoading(), 1u) << "no data file request";
  EXPECT_EQ(Find("pkg20_00"), -1);
  p.data_file_request = request;
  EXPECT_EQ(IsSoundPlayerLoading(), 0u);
}

TEST_F(SoundBankTest, TheSetUpEndsWithTheGameOptionsVolumes) {
  // Three different rows, so a volume taken from the wrong one shows: they give 0.333, 0.8 and
  // 0.6.
  settings::gSettingsBlockA->sound = settings::SoundLevels{be_u32{0u}, be_i32{5}, be_i32{12}, be_i32{9}};
  InitSoundPlayer();
  const SoundPlayer& p = *gSoundPlayer;
  EXPECT_FLOAT_EQ(p.effects_volume, 5.0f / 15.0f);
  EXPECT_FLOAT_EQ(p.music_option_volume, 12.0f / 15.0f);
  EXPECT_FLOAT_EQ(p.stream_volume, 9.0f / 15.0f);
  EXPECT_EQ(float{p.music_volume}, 1.0f) << "not an option";
}

}  // namespace
}  // namespace korvend::audio
