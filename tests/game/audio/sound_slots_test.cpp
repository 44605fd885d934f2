// The sound slots over real stream players in the slots' memory: the id
// rules, stops, categories, fades and volume, the per-frame update with the
// players' statuses, and the bank opened at set-up: polled until indexed, or
// freed when its load fails.

#include "game/audio/image_constants_streams.h"
#include "game/audio/sound_slot_start.h"
#include "game/audio/sound_slot_update.h"
#include "game/audio/sound_slots.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/tasks/frame_timer.h"
#include "streamplayer/player_services.h"
#include "streamplayer/stream_bank_index.h"
#include "tests/streamplayer/player_fixture.h"
#include "tests/support/game_data_folder.h"
#include "tests/support/log_recorder.h"
#include "tools/stream_audio_writer.h"
#include "tools/stream_bank_writer.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace korvend::audio {
namespace {

// Time in microseconds, moved by Update and by SetUp's reset. SetUp puts it back to 1,000,000 so
// that time spent in one test does not carry over to the next.
int64_t gNow = 0;
int64_t FakeNow() { return gNow; }

// One frame at 60 per second, 16,666.67 microseconds, rounded up. Thirty of them add up to
// 500,010, just past the 500,000 of a thirty-frame fade; with 16,666 the sum would be 499,980 and
// the thirtieth update would fall short of the end.
constexpr int64_t kFrame60 = 16'667;

// Gives each slot a real player inside its own player_memory and puts the frame clock under the
// test's control. Most tests skip the start functions: Use writes a slot's state directly, Status
// forces what its player reports, and Update moves the clock and runs one frame.
class SoundSlotTest : public streamplayer::test::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    core::InitHeapSet();
    gNow = 1'000'000;
    // The fake source must be in place before clock_stamp is taken below. Otherwise the first
    // Update would measure its elapsed time between two different clocks.
    tasks::SetFrameTimeSource(&FakeNow);
    // Wipes what the previous test left in the table. It has to run before the loop, which writes
    // the slot numbers and player handles into the same memory.
    std::memset(GuestRecord<uint8_t>(gSoundSlotTable.address()), 0, sizeof(SoundSlotTable));
    for (uint32_t i = 0; i < kSoundSlotCount; ++i) {
      Slot(i).slot_number = static_cast<uint8_t>(i);
      Slot(i).player = streamplayer::CreatePlayer(2, GuestPtrTo(&Slot(i).player_memory[0]).address(),
                                                  static_cast<int32_t>(kSlotPlayerMemoryBytes));
      // Status and the volume checks look the player up through this handle, so a failed creation
      // ends the set-up here.
      ASSERT_NE(uint32_t{Slot(i).player}, 0u);
    }
    gSoundSlotSystem->clock_stamp = tasks::ClockNow();
    // The clear empties the list and the lookup cache, so the build starts from nothing whatever
    // the previous test left.
    ClearStreamIndex(kStreamIndexAddress);
    BuildStreamIndex();
  }
  // The clock source outlives the test object, so it is taken out again here.
  void TearDown() override {
    tasks::SetFrameTimeSource(nullptr);
    PlayerTest::TearDown();
  }

  // Returns a reference into guest memory: writing through it changes the table the tested
  // functions read. Address below gives the same slot as the guest address that FindSoundSlot
  // answers.
  static SoundSlot& Slot(uint32_t i) { return (*gSoundSlotTable)[i]; }
  static uint32_t Address(uint32_t i) { return gSoundSlotTable.address() + i * sizeof(SoundSlot); }
  // Replaces the whole flag word, so stop and fade bits from earlier use disappear. Player,
  // category, file name and fade fields keep their old values.
  static void Use(uint32_t i, uint32_t counter, uint32_t flags = 0, float volume = 1.0f) {
    Slot(i).flags = kSlotInUse | flags;
    Slot(i).play_counter = counter;
    Slot(i).volume = volume;
  }
  // The clock moves first, because the update takes its elapsed time as the distance from the
  // stamp of the previous update.
  static void Update(int64_t elapsed) {
    gNow += elapsed;
    UpdateSoundSlots(gSoundSlotTable.address());
  }
  // A writable reference, so a test can make a player look ended or failed without playing any
  // data. The slot must still have its player.
  static uint8_t& Status(uint32_t i) { return streamplayer::PlayerAt(Slot(i).player).status; }
};

TEST_F(SoundSlotTest, IdsAddressAFreeSlotOrTheirSlotAndThreeOrMoreSlotThree) {
  Use(0, 0);
  Use(2, 0);
  // Slots 1 and 3 are both free here, so the answer also shows that the lowest free slot is
  // chosen.
  EXPECT_EQ(FindSoundSlot(-1), Address(1));
  Use(1, 0);
  Use(3, 0);
  EXPECT_EQ(FindSoundSlot(-1), 0u) << "all four busy";
  // Explicit ids get an answer although every slot is in use now; only the search for a free slot
  // comes back empty.
  for (int32_t id : {3, 4, 1000}) EXPECT_EQ(FindSoundSlot(id), Address(3)) << id;
  EXPECT_EQ(FindSoundSlot(1), Address(1));
  EXPECT_EQ(FindLatestSoundSlot(2), 0u) << "only negative ids ask for the latest";
}

// A start sets play_counter to 0 and updates count it up, so the latest start is the slot with the
// smallest counter. In the first case 2 is the lowest of 5, 2 and 9, so slot 1 stops. In the
// third, a signed comparison would take 0x80000000 for the smallest value and stop slot 2 instead
// of slot 3.
TEST_F(SoundSlotTest, StopOfANegativeIdStopsTheLatestStartTiesKeepingTheLowerSlot) {
  struct Case {
    uint32_t counters[4];  // 0xFFFFFFFF: free
    int32_t stopped;
  };
  constexpr uint32_t kFree = 0xFFFFFFFF;
  const Case cases[] = {
      {{5, 2, kFree, 9}, 1},
      {{kFree, 4, 4, 7}, 1},
      {{3, kFree, 0x80000000, 1}, 3},  // compared unsigned
      {{kFree, kFree, kFree, kFree}, -1},
  };
  for (const Case& c : cases) {
    for (uint32_t i = 0; i < 4; ++i) {
      if (c.counters[i] == kFree) {
        // Only the flags are cleared; the counter keeps its old value. In the first case slot 2
        // still has the 0 from SetUp, lower than slot 1's 2, so a search that ignored the in-use
        // bit would pick it.
        Slot(i).flags = 0;
      } else {
        Use(i, c.counters[i]);
      }
    }
    EXPECT_EQ(StopSoundSlot(-1), c.stopped);
    // With -1 there is no slot to look at, and the value must not be used as an index.
    if (c.stopped >= 0) {
      EXPECT_EQ(uint32_t{Slot(c.stopped).flags}, 0u);
      EXPECT_NE(uint32_t{Slot(c.stopped).player}, 0u) << "the player stays for the next start";
    }
  }
}

TEST_F(SoundSlotTest, StopsAndCategoryActOnlyOnSlotsInUse) {
  EXPECT_EQ(StopSoundSlot(1), -1) << "free slot";
  EXPECT_EQ(StopAllSoundSlots(), 0);
  // The category field of this free slot holds 0, which is a valid category; -1 keeps "not
  // playing" apart from it.
  EXPECT_EQ(GetSoundSlotCategory(1), -1);
  Use(0, 0, kSlotBankEntry);
  Use(1, 0);
  // The additional loop bit shows that the bank-entry bit is tested by itself and not the whole
  // flag word.
  Use(3, 0, kSlotBankEntry | kSlotLoop);
  Slot(1).category = 21;
  EXPECT_EQ(GetSoundSlotCategory(1), 21);
  EXPECT_EQ(StopBankSoundSlots(), 2);
  EXPECT_EQ(uint32_t{Slot(1).flags}, uint32_t{kSlotInUse}) << "not a bank entry";
  Use(2, 0);
  // Id 7 means slot 3, which the bank stop has just freed.
  EXPECT_EQ(StopSoundSlot(7), -1) << "slot 3 was stopped already";
  EXPECT_EQ(StopAllSoundSlots(), 2);
  for (uint32_t i = 0; i < 4; ++i) EXPECT_NE(uint32_t{Slot(i).player}, 0u);
}

// Amplitudes follow 200 × log10(level): 0.1 gives -200 and 0.5 gives -60. Results above 0 are cut
// to 0, but small positive levels are not held at -960: 1.0e-7 gives -1400. Volumes lie on a
// straight line, 340 × (level - 1), so 0.5 gives -170 and 2.0 gives 340, except that levels at or
// very near zero give -960.
TEST_F(SoundSlotTest, AttenuationOfAmplitudesAndVolumes) {
  struct Case {
    float level;
    int32_t amplitude;  // AmplitudeToAttenuation
    int32_t volume;     // VolumeToAttenuation
  };
  const Case cases[] = {
      {0.0f, -960, -960},      {-0.5f, -960, -510},   {1.0f, 0, 0},        {2.0f, 0, 340},
      {0.1f, -200, -306},      {0.5f, -60, -170},     {1.0e-7f, -1400, -960}, {-1.0e-7f, -960, -960},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AmplitudeToAttenuation(c.level), c.amplitude) << c.level;
    EXPECT_EQ(VolumeToAttenuation(c.level), c.volume) << c.level;
  }
  EXPECT_EQ(AmplitudeToAttenuation(std::nanf("")), -960);
  Use(2, 0);
  EXPECT_EQ(SetSoundSlotVolume(2, 0.5f), 1u);
  EXPECT_EQ(float{Slot(2).volume}, 0.5f);
  // The slot keeps the linear 0.5, while the player receives the value from the volume line, -170,
  // and not the -60 of the amplitude curve.
  EXPECT_EQ(int16_t{streamplayer::PlayerAt(Slot(2).player).volume}, -170);
  EXPECT_EQ(SetSoundSlotVolume(1, 0.5f), 0u) << "free slot";
}

TEST_F(SoundSlotTest, FadeModesAndTheirFirstUpdates) {
  EXPECT_EQ(FadeSoundSlot(0, 30, 0, kFadeOut), 0u) << "free slot";
  Use(0, 0);
  EXPECT_EQ(FadeSoundSlot(0, 30, 0, kFadeThenStop), 0u) << "mode 4 alone";
  // Stopping is only an addition to a fade direction. Without a direction the call is refused and
  // must leave the slot playing with no fade bit set.
  EXPECT_EQ(uint32_t{Slot(0).flags}, uint32_t{kSlotInUse});
  // A zero-length fade out to a stop: the target is the volume, the next update stops.
  EXPECT_EQ(FadeSoundSlot(0, 0, 0, kFadeOut | kFadeThenStop), 1u);
  EXPECT_EQ(float{Slot(0).fade_target}, 1.0f);
  Update(kFrame60);
  EXPECT_EQ(uint32_t{Slot(0).flags}, 0u);
  // A zero-length fade in changes nothing audible; the next update ends it.
  Use(1, 0, 0, 0.7f);
  EXPECT_EQ(FadeSoundSlot(1, 0, 0, kFadeIn), 1u);
  // A timed fade in, like the one on slot 2 below, drops the volume to 0 at once. With no length
  // that would only be an audible gap, so 0.7 stays.
  EXPECT_EQ(float{Slot(1).volume}, 0.7f);
  Update(kFrame60);
  EXPECT_EQ(uint32_t{Slot(1).flags}, uint32_t{kSlotInUse});
  // Both bits fade in: from silence up to the volume.
  Use(2, 0, 0, 0.8f);
  EXPECT_EQ(FadeSoundSlot(2, 30, 0, kFadeIn | kFadeOut), 1u);
  EXPECT_EQ(float{Slot(2).volume}, 0.0f);
  // The old volume has to be saved as the target before the volume is set to 0, or the level to
  // return to would be lost.
  EXPECT_EQ(float{Slot(2).fade_target}, 0.8f);
  EXPECT_EQ(int32_t{Slot(2).fade_length}, 500'000) << "30 frames in microseconds";
}

// At 500,000 microseconds for 30 frames, two frames come to about 33,333. The first update leaves
// about 16,666, the second brings the delay to zero or just below, and only the third moves the
// volume. Time left over from the delay is not credited to the fade.
TEST_F(SoundSlotTest, ADelayedFadeWaitsUntilItsDelayIsSpent) {
  Use(0, 0);
  ASSERT_EQ(FadeSoundSlot(0, 30, 2, kFadeOut), 1u);
  const int32_t delay = Slot(0).fade_delay;
  Update(kFrame60);
  EXPECT_EQ(int32_t{Slot(0).fade_delay}, delay - kFrame60);
  EXPECT_EQ(float{Slot(0).volume}, 1.0f);
  Update(kFrame60);
  EXPECT_LE(int32_t{Slot(0).fade_delay}, 0);
  EXPECT_EQ(float{Slot(0).volume}, 1.0f) << "the update that spends the delay does not move";
  Update(kFrame60);
  EXPECT_LT(float{Slot(0).volume}, 1.0f);
}

TEST_F(SoundSlotTest, AThirtyFrameFadeLandsOnItsTargetInEqualStepsAtEitherRate) {
  for (const int64_t step : {kFrame60, 2 * kFrame60}) {
    SCOPED_TRACE(step);
    // The second round needs this reset: the first one ends with slot 0 free and its volume at 0.
    Use(0, 0);
    ASSERT_EQ(FadeSoundSlot(0, 30, 0, kFadeOut | kFadeThenStop), 1u);
    // Both rates cover the same 500,010 microseconds: 30 steps of 16,667 or 15 of 33,334. The
    // volume moves by about 1/30 or 1/15 per update.
    const int updates = step == kFrame60 ? 30 : 15;
    float previous = 1.0f;
    float first_step = 0.0f;
    for (int n = 1; n <= updates; ++n) {
      Update(step);
      const float volume = Slot(0).volume;
      const float moved = previous - volume;
      if (n == 1) first_step = moved;
      EXPECT_NEAR(moved, first_step, 1e-4f) << "update " << n;
      previous = volume;
    }
    // Compared exactly: the elapsed time runs 10 microseconds past the length, and the volume must
    // stop on the target instead of passing below 0.
    EXPECT_EQ(float{Slot(0).volume}, 0.0f) << "on the last update";
    // The slot stays in use for the update that reaches silence, so code waiting for it to become
    // free sees that one update later.
    EXPECT_NE(uint32_t{Slot(0).flags}, 0u);
    Update(step);
    EXPECT_EQ(uint32_t{Slot(0).flags}, 0u) << "stopped the update after";
  }
}

TEST_F(SoundSlotTest, TheUpdateCountsStopsAtTheEndLoopsAndFreesFailedPlayers) {
  Use(0, 0, kSlotStopAtEnd);
  Use(1, 0, kSlotLoop);
  Use(2, 0);
  Use(3, 0);
  // The loop starts again from the name stored in the slot, and Use does not fill that in.
  std::strcpy(Slot(1).file_name, "game:\\stream\\music01.wav");
  // Slots 0 to 2 report the same end, so their different outcomes come from their flags alone.
  for (uint32_t i = 0; i < 3; ++i) Status(i) = streamplayer::kPlayerEnded;
  Status(3) = streamplayer::kPlayerFailed;
  Update(kFrame60);
  // Stopping at the end takes two updates: this one only raises the request, and the next frees
  // the slot.
  EXPECT_EQ(uint32_t{Slot(0).flags}, kSlotInUse | kSlotStopAtEnd | kSlotStopRequested);
  EXPECT_EQ(uint32_t{Slot(0).play_counter}, 1u);
  EXPECT_NE(Status(1), streamplayer::kPlayerEnded) << "the loop handed the file over again";
  EXPECT_EQ(uint32_t{Slot(2).flags}, uint32_t{kSlotInUse}) << "neither stop nor loop: plays on";
  EXPECT_EQ(uint32_t{Slot(2).play_counter}, 1u);
  EXPECT_EQ(uint32_t{Slot(3).flags}, 0u);
  // An ordinary stop keeps the player for reuse, but a failed one is given up, so the slot has no
  // player afterwards.
  EXPECT_EQ(uint32_t{Slot(3).player}, 0u) << "a failed player is released";
  EXPECT_EQ(uint32_t{Slot(3).play_counter}, 0u);
  Update(kFrame60);
  EXPECT_EQ(uint32_t{Slot(0).flags}, 0u) << "the stop request";
  EXPECT_EQ(uint32_t{Slot(2).play_counter}, 2u);
  EXPECT_EQ(uint32_t{gSoundSlotSystem->clock_stamp}, tasks::ClockNow());
}

TEST_F(SoundSlotTest, SetUpNumbersEmptySlotsAndBuildsTheIndexAndShutdownReleasesThePlayers) {
  for (uint32_t i = 0; i < kSoundSlotCount; ++i) streamplayer::ReleasePlayer(Slot(i).player);
  // Leaves a stale in-use slot behind, so that the zero flags checked below are the work of the
  // set-up.
  Use(1, 3);
  InitSoundSlots();
  // A reference to the live system in guest memory, so the checks after the shutdown read its new
  // state.
  const SoundSlotSystem& system = *gSoundSlotSystem;
  EXPECT_EQ(system.initialised, 1);
  EXPECT_EQ(system.bank_open, 0) << "no bank file under the test's roots";
  EXPECT_EQ(uint32_t{system.bank_record}, 0u);
  for (uint32_t i = 0; i < kSoundSlotCount; ++i) {
    EXPECT_EQ(Slot(i).slot_number, i);
    EXPECT_EQ(uint32_t{Slot(i).flags}, 0u);
  }
  EXPECT_EQ(LookupStreamRecord(0, 41, 0), 1u);
  // The players from SetUp were released above; the shutdown needs one to release, so slot 2 gets
  // a new one.
  Slot(2).player = streamplayer::CreatePlayer(2, GuestPtrTo(&Slot(2).player_memory[0]).address(),
                                              static_cast<int32_t>(kSlotPlayerMemoryBytes));
  Use(2, 0);
  ShutdownSoundSlots();
  EXPECT_EQ(system.initialised, 0);
  EXPECT_EQ(uint32_t{Slot(2).flags}, 0u);
  EXPECT_EQ(uint32_t{Slot(2).player}, 0u);
  EXPECT_EQ(LookupStreamRecord(0, 41, 0), 0u) << "the index is cleared";
}

TEST_F(SoundSlotTest, AFailedBankLoadFreesItsRecordAndIsNeverPolledAgain) {
  SoundSlotSystem& system = *gSoundSlotSystem;
  // The tick will free this record, so it has to be a genuine block from the bank's own heap and
  // not an invented address.
  const uint32_t record = core::AllocFromHeap(kStreamBankHeap, kStreamBankRecordBytes, kStreamBankOwnerTag.address(), 0);
  ASSERT_NE(record, 0u);
  system.bank_record = record;
  system.bank_open = 1;
  system.bank_loading = 1;
  TickSoundSlots();  // no load runs: the poll answers neither loading nor loaded
  EXPECT_EQ(system.bank_open, 0);
  EXPECT_EQ(system.bank_loading, 0);
  EXPECT_EQ(uint32_t{system.bank_record}, 0u);
  // With bank_open at 0 the tick must not touch the load any more, since its record has already
  // been given back.
  TickSoundSlots();
  EXPECT_EQ(system.bank_open, 0);
}

TEST_F(SoundSlotTest, SetUpOpensTheBankFileAndTheTicksPollItUntilItsEntriesAreIndexed) {
  korvend::test::GameDataFolder folder;
  const tools::StreamBankSpec spec = tools::PatternStreamBank(3, 7);
  // The file must exist before InitSoundSlots, which looks for the bank only during set-up.
  folder.Write("stream/music.bnk", tools::BuildStreamBank(spec));
  for (uint32_t i = 0; i < kSoundSlotCount; ++i) streamplayer::ReleasePlayer(Slot(i).player);
  InitSoundSlots();
  const SoundSlotSystem& system = *gSoundSlotSystem;
  EXPECT_EQ(system.bank_open, 1);
  EXPECT_EQ(system.bank_loading, 1);
  ASSERT_NE(uint32_t{system.bank_record}, 0u);
  // Limited to 200 ticks, so a load that never ends fails the next check instead of hanging the
  // test.
  for (int call = 0; call < 200 && system.bank_loading == 1; ++call) TickSoundSlots();
  EXPECT_EQ(system.bank_loading, 0) << "the load ended";
  EXPECT_EQ(system.bank_open, 1) << "and succeeded";
  GuestStackScratch words(16);  // first sector at +4, sector count at +8
  const uint32_t out = words.address();
  for (uint32_t k = 0; k < spec.entries.size(); ++k) {
    ASSERT_EQ(streamplayer::FindStreamBankEntry(0, static_cast<int32_t>(k), 0, out, out + 4, out + 8, out + 12), 0) << k;
    EXPECT_EQ(int32_t{*GuestRecord<be_i32>(out + 4)} * 2048, int32_t(tools::StreamBankEntryOffset(spec, k))) << k;
    // Sizes are rounded up to whole 2048-byte sectors: 2048 bytes need (2048 + 2047) / 2048 = 1
    // sector, and 2049 bytes need 2.
    EXPECT_EQ(int32_t{*GuestRecord<be_i32>(out + 8)}, int32_t(spec.entries[k].size() + 2047) / 2048) << k;
  }
  ShutdownSoundSlots();
  EXPECT_EQ(system.bank_open, 0);
  EXPECT_EQ(uint32_t{system.bank_record}, 0u);
}

using SlotStartTest = SoundSlotTest;

constexpr char kStartupPath[] = "game:\\.\\stream\\startup.wav";

TEST_F(SlotStartTest, AFreeSlotIsTakenAndAllBusyStopsNothing) {
  Use(0, 4);
  Use(1, 5);
  EXPECT_EQ(PlayStreamOnSlot(-1, 22), 2);
  EXPECT_EQ(uint32_t{Slot(2).flags}, kSlotInUse | kSlotPlainStream);
  Use(3, 6);
  // A negative id asks for a free slot and gives up when there is none. Taking over a busy slot
  // needs its explicit id, as the next test does.
  EXPECT_EQ(PlayStreamOnceOnSlot(-1, 22), -1);
  for (uint32_t i = 0; i < 4; ++i) EXPECT_NE(uint32_t{Slot(i).flags} & kSlotInUse, 0u) << i;
}

TEST_F(SlotStartTest, ABusySlotIsRestartedOnItsPlayerWithTheCategoryFileAndTheNumbersRecord) {
  korvend::test::GameDataFolder folder;
  folder.Write("stream/startup.wav", "RIFF");
  const uint32_t player = Slot(2).player;
  // Loop flag, counter and volume all differ from what a fresh start sets, so a value carried over
  // would show in the checks below.
  Use(2, 9, kSlotLoop, 0.3f);
  EXPECT_EQ(PlayStreamOnceOnSlot(2, 40), 2);
  const SoundSlot& slot = Slot(2);
  EXPECT_EQ(uint32_t{slot.player}, player) << "the same player";
  EXPECT_EQ(uint32_t{slot.flags}, kSlotInUse | kSlotStopAtEnd);
  EXPECT_EQ(int32_t{slot.category}, 22) << "40 is past the categories";
  // Only the category is limited to 22; the number itself is remembered as it was asked for.
  EXPECT_EQ(int32_t{gSoundSlotSystem->last_number}, 40);
  EXPECT_EQ(float{slot.volume}, 1.0f);
  EXPECT_EQ(uint32_t{slot.play_counter}, 0u);
  EXPECT_STREQ(slot.file_name, kStartupPath);
  EXPECT_EQ(int16_t{streamplayer::PlayerAt(player).volume}, 0) << "full volume";
  EXPECT_EQ(Status(2), streamplayer::kPlayerStartRequested);
}

TEST_F(SlotStartTest, ANegativeNumberIsCategoryZeroAndAMissingFileLeavesTheSlotWithoutData) {
  korvend::test::GameDataFolder folder;
  std::strcpy(Slot(1).file_name, "old");
  // The call answers the slot number and marks the slot in use even though nothing will play. A
  // caller cannot tell from the result that the file is missing.
  EXPECT_EQ(PlayStreamOnSlot(1, -5), 1);
  EXPECT_EQ(int32_t{Slot(1).category}, 0);
  EXPECT_EQ(uint32_t{Slot(1).flags}, kSlotInUse | kSlotPlainStream);
  EXPECT_STREQ(Slot(1).file_name, "old") << "no file: the start ends before the name";
  EXPECT_EQ(Status(1), streamplayer::kPlayerIdle);
}

TEST_F(SlotStartTest, MusicCodesStartNoEntryWhileTheBankLoadsAndUnknownCodesPassTheEmptyName) {
  gSoundSlotSystem->bank_open = 1;
  gSoundSlotSystem->bank_loading = 1;
  std::strcpy(Slot(0).file_name, "old");
  EXPECT_EQ(PlayMusicOnSlot(0, 0x5501430D), 0);
  EXPECT_EQ(uint32_t{Slot(0).flags}, kSlotInUse | kSlotBankEntry | kSlotStopAtEnd);
  EXPECT_EQ(int32_t{gSoundSlotSystem->last_number}, 0x5501430D);
  EXPECT_STREQ(Slot(0).file_name, "") << "a bank entry has no file name";
  EXPECT_EQ(Status(0), streamplayer::kPlayerIdle) << "no entry while the bank loads";
  EXPECT_EQ(PlayMusicOnSlot(1, 0x12345), 1);
  EXPECT_EQ(Status(1), streamplayer::kPlayerStartRequested) << "the empty name went to SetPlayerFile";
  // SetUp zeroes the slot table but not these bank fields, so the pretended load is taken back by
  // hand.
  gSoundSlotSystem->bank_open = 0;
  gSoundSlotSystem->bank_loading = 0;
}

TEST_F(SlotStartTest, ALongPathKeepsItsFirst127CharactersAndAPathOf256IsRefused) {
  korvend::test::GameDataFolder folder;
  const std::string prefix = "game:\\.\\stream\\";
  // The prefix has 15 characters, so the name gets 181 letters and ".wav", 185 in all, and the
  // full path comes to exactly 200.
  const std::string name200 = std::string(200 - prefix.size() - 4, 'd') + ".wav";
  // The file must exist although its contents do not matter: without it the start ends before the
  // name is stored.
  folder.Write("stream/" + name200, "RIFF");
  GuestStackScratch text(512);
  std::strcpy(GuestRecord<char>(text.address()), name200.c_str());
  Use(3, 0);
  StartSlotStream(Address(3), 7, text.address(), 0);
  EXPECT_EQ(std::strlen(Slot(3).file_name), 127u);
  EXPECT_EQ(std::string(Slot(3).file_name), (prefix + name200).substr(0, 127));
  const std::string name256 = std::string(256 - prefix.size() - 4, 'e') + ".wav";
  folder.Write("stream/" + name256, "RIFF");
  std::strcpy(GuestRecord<char>(text.address()), name256.c_str());
  // Slot 3 still holds the 127 characters of the first start, so an empty name shows that this
  // start replaced it.
  StartSlotStream(Address(3), 7, text.address(), 0);
  EXPECT_STREQ(Slot(3).file_name, "") << "CopyStringLimited refused the path";
}

// The stage music's category file blanked, cut to half its length or
// missing: the music stays silent and one error names the file in the data
// folder and why.
TEST_F(SlotStartTest, AStreamThatCannotPlayIsLoggedWithItsFileAndTheReason) {
  // One valid stream serves as the base, so each case differs from a playable file only by its own
  // damage.
  const std::vector<uint8_t> good = tools::BuildStreamAudio({});
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;  // empty: no file
    std::string line;
  };
  const std::string file = "stream \"stream\\music01.wav\"";
  const Case cases[] = {
      {"zero-filled", std::vector<uint8_t>(good.size(), 0), file + " stopped on slot 0: Stream: not a RIFF/WAVE file"},
      {"half its length", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2),
       file + " stopped on slot 0: Stream: a chunk reaches past the file"},
      {"missing", {}, file + " not played: no file under the data-search roots"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    korvend::test::GameDataFolder folder;
    if (!c.bytes.empty()) folder.Write("stream/music01.wav", c.bytes);
    // Recording begins before the start, because the missing file is noticed without any player
    // work.
    korvend::test::LogRecorder log;
    ASSERT_EQ(PlayStreamOnSlot(0, 1), 0);
    // Each round runs the server pass, the player tick and the slot update in that order. Eight
    // rounds leave room for the failure to surface, and the comparison with a single line shows
    // that it is not logged again each round.
    for (int round = 0; round < 8; ++round) {
      streamplayer::RunServerPassService(0);
      streamplayer::RunPlayerTickService(0);
      Update(kFrame60);
    }
    EXPECT_EQ(log.Texts("audio", spdlog::level::err), std::vector<std::string>{c.line});
    // The result is not checked: a failed player may already have freed the slot, and then the
    // stop answers -1.
    StopSoundSlot(0);
  }
}

}  // namespace
}  // namespace korvend::audio
