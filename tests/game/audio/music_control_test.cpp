// The music operations over the sound player record and four real sound
// slots: refusals, the music slot's restarts, switches, crossfades and
// stops, the three volumes with their clamp, the code parser, and what the
// slots' update makes of a one-shot and a music stream's end.

#include "game/audio/image_constants_streams.h"
#include "game/audio/music_control.h"
#include "game/audio/sound_player_record.h"
#include "game/audio/sound_glue.h"
#include "game/audio/sound_player.h"
#include "game/audio/sound_player_task.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/objects/sound_context.h"
#include "soundengine/objects/sound_instance.h"
#include "game/audio/sound_slot_update.h"
#include "game/audio/sound_slots.h"
#include "game/audio/stop_all_sound.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/guest_thread.h"
#include "streamplayer/player_records.h"
#include "tests/game/audio/audio_fixture.h"
#include "tests/support/music_slots.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace korvend::audio {
namespace {

using korvend::test::LastStartedStream;
using korvend::test::SoundSlotAt;
using korvend::test::SoundSlotsInUse;

// Runs the music calls against four sound slots on a clock that the tests move by hand. A call
// picks or reuses a slot, records it as the music slot in the sound player record and sets the
// slot's flags, volume and fade; the slots' update later turns an ended stream into a stop and
// then a free slot. The tests read the slots directly and write a stream's status to stand for its
// end. The clock has to be installed before the slots are set up and removed after they are gone.
int64_t gNow = 0;
int64_t FakeNow() { return gNow; }
// One frame at 60 a second, in microseconds: 1,000,000 / 60, rounded up.
constexpr int64_t kFrame60 = 16'667;
// Written over the last started stream number before a call; if it is still there afterwards, the
// call started nothing.
constexpr int32_t kNoNewStart = 0x7777;

class MusicControlTest : public AudioFixture {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    AudioFixture::SetUp();
    gNow = 1'000'000;
    tasks::SetFrameTimeSource(&FakeNow);
    music_.emplace();
  }
  void TearDown() override {
    // The slots go first, while the fake clock is still in place.
    music_.reset();
    tasks::SetFrameTimeSource(nullptr);
  }
  static SoundPlayer& Player() { return *gSoundPlayer; }
  static void Refuse(uint32_t bit) { Player().flags = uint32_t{Player().flags} | bit; }
  // Answers a reference, so that a test can set a stream to ended without playing it through.
  static uint8_t& Status(uint32_t i) { return streamplayer::PlayerAt(SoundSlotAt(i).player).status; }
  static uint32_t Flags(uint32_t i) { return SoundSlotAt(i).flags; }
  static float Volume(uint32_t i) { return SoundSlotAt(i).volume; }
  static void Update() {
    // The clock moves before the update, so each update sees one frame of time pass.
    gNow += kFrame60;
    UpdateSoundSlots(gSoundSlotTable.address());
  }
  // Slots keep fade times in scaled units, cut to whole numbers; an expected value has to be
  // rounded the same way.
  static int32_t FadeUnits(int32_t frames) { return static_cast<int32_t>(*kFadeTimeFactor * static_cast<float>(frames)); }

  // Optional so that a test can take the set-up down and build it again halfway through.
  std::optional<korvend::test::MusicSlots> music_;
};

TEST_F(MusicControlTest, TheSetUpGivesNoMusicSlotFullVolumesAndNumberedEffectSlots) {
  const SoundPlayer& p = Player();
  EXPECT_EQ(gSoundPlayer.address(), 0x84AE3960u);
  EXPECT_EQ(int32_t{p.music_slot}, -1);
  EXPECT_EQ(int32_t{p.word_3336}, -1);
  for (float v : {float{p.music_volume}, float{p.music_option_volume}, float{p.stream_volume}, float{p.effects_volume},
                  float{p.level_weight_a}}) {
    EXPECT_EQ(v, 1.0f);
  }
  EXPECT_EQ(int32_t{p.slots[65].number}, 65);
  EXPECT_EQ(gSoundSlotSystem->initialised, 1);
  EXPECT_EQ(GetMusicCategory(), -1);
}

TEST_F(MusicControlTest, WithASoundEngineTheSetUpMakesTheRootAndSlotVoicesAndTheShutdownReleasesThem) {
  // SetUp built the slots without a sound engine, so they are taken down and built again once the
  // engine exists.
  music_.reset();
  MakeSoundEngine();
  music_.emplace();
  const SoundPlayer& p = Player();
  ASSERT_NE(GetSoundRoot(), 0u);
  EXPECT_EQ(p.voices_in_use, 0);
  EXPECT_NE(p.free_voices, 0u) << "a full pool";
  for (const EffectSlot& slot : p.slots) ASSERT_NE(slot.object, 0u);
  const uint32_t root = GetSoundRoot();
  const auto& context = *GuestRecord<soundengine::SoundContext>(root);
  uint32_t instances = 0;
  // Walks the context's linked list by guest address; a zero link ends it.
  for (uint32_t node = context.instances.head; node != 0u; node = GuestRecord<soundengine::EngineListNode>(node)->next) {
    ++instances;
  }
  EXPECT_EQ(instances, kEffectSlotCount + 1) << "every slot's and the context's own";

  // A menu sound through task 18: the cue starts on slot 0's instance and
  // the engine steps.
  korvend::test::AttachTestCueBanks();
  EXPECT_EQ(PlayUiSound(0x10089), 1u);
  // Taken before the pass, which must step the engine exactly once.
  const uint32_t updates = korvend::test::SoundRootUpdates();
  SoundPlayerUpdate(0);
  EXPECT_EQ(p.slots[0].active, 1u);
  EXPECT_EQ(p.slots[0].cue, 0x10089);
  EXPECT_TRUE(korvend::test::IsSounding(QuerySoundVoiceState(p.slots[0].object)));
  EXPECT_EQ(korvend::test::SoundRootUpdates(), updates + 1);

  music_.reset();
  EXPECT_EQ(soundengine::gSoundContextRegistry->contexts.head, 0u) << "the root is gone";
  for (const EffectSlot& slot : p.slots) {
    // A live instance has the address of its interface in its first word, so a changed word tells
    // that the instance was released.
    ASSERT_NE(GuestRecord<be_u32>(slot.object)[0], soundengine::kSoundInstanceInterface.address())
        << "every slot's instance is released";
  }
  // Cleared before the next set-up, which makes a sound root whenever it finds an engine here.
  gSoundEngineGlobals->sound_engine = 0;
  music_.emplace();  // the rest of the suite runs without an engine
}

TEST_F(MusicControlTest, RefusedStartsStartNothingButStopsAndTheCrossfadesFadeOutStillRun) {
  for (uint32_t bit : {uint32_t{kSoundRefusing}, uint32_t{kSoundBlocked}}) {
    SCOPED_TRACE(bit);
    korvend::test::ResetMusic();
    Player().flags = 0;
    // Started before the refusal is set, so that the crossfade and the stop below have music to
    // act on.
    ASSERT_EQ(RestartMusic(1), 1u);
    Refuse(bit);
    gSoundSlotSystem->last_number = kNoNewStart;
    EXPECT_EQ(PlayMusic(0x5501430D), 0u);
    EXPECT_EQ(StartDefaultMusicStream(22), 0u);
    EXPECT_EQ(RestartMusic(9), 0u);
    EXPECT_EQ(SwitchMusic(9), 0u);
    EXPECT_EQ(LastStartedStream(), kNoNewStart);
    EXPECT_EQ(SoundSlotsInUse(), 1u);
    // The answer 0 speaks only for the new music: the old one is already fading and no longer the
    // music slot.
    EXPECT_EQ(CrossfadeMusic(9, 30, 0, 30, 0), 0u);
    EXPECT_EQ(int32_t{Player().music_slot}, -1) << "the old music is forgotten";
    EXPECT_TRUE(korvend::test::SlotFadesOut(0)) << "and fades out to its stop";
    EXPECT_EQ(LastStartedStream(), kNoNewStart) << "nothing new starts";
    ASSERT_EQ(RestartMusic(1), 0u);
    // The crossfade has left no music slot, so the stop needs music started afresh.
    korvend::test::ResetMusic();
    Player().flags = 0;
    ASSERT_EQ(RestartMusic(1), 1u);
    Refuse(bit);
    StopMusic(0);
    EXPECT_EQ(SoundSlotsInUse(), 0u) << "a stop is never refused";
  }
}

TEST_F(MusicControlTest, RestartAndSwitchKeepTheMusicSlotAndSwitchLeavesThePlayingCategory) {
  EXPECT_EQ(RestartMusic(11), 1u);
  EXPECT_EQ(int32_t{Player().music_slot}, 0);
  EXPECT_EQ(GetMusicCategory(), 11);
  EXPECT_EQ(StartDefaultMusicStream(22), 1u);
  // A one-shot differs from music by this flag, which tells the update to free the slot when the
  // stream ends.
  EXPECT_EQ(uint32_t{Flags(1)} & kSlotStopAtEnd, uint32_t{kSlotStopAtEnd});
  EXPECT_EQ(RestartMusic(12), 1u);
  EXPECT_EQ(int32_t{Player().music_slot}, 0) << "the same slot, restarted";
  EXPECT_EQ(GetMusicCategory(), 12);
  gSoundSlotSystem->last_number = kNoNewStart;
  // The switch compares categories and answers 1 without touching the slot, where RestartMusic
  // would begin the stream again.
  EXPECT_EQ(SwitchMusic(12), 1u);
  EXPECT_EQ(LastStartedStream(), kNoNewStart) << "already playing: nothing restarts";
  // Stream number and category part here: the slot starts stream 41, while the category query
  // answers the last category.
  EXPECT_EQ(SwitchMusic(41), 1u) << "41 plays as category 22";
  EXPECT_EQ(LastStartedStream(), 41);
  EXPECT_EQ(GetMusicCategory(), kLastCategoryNumber);
  EXPECT_EQ(RestartMusic(-1), 1u) << "-1 is passed on";
  EXPECT_EQ(GetMusicCategory(), 0);
}

TEST_F(MusicControlTest, TheCrossfadeFadesTheOldMusicOutAndTheNewOneIn) {
  ASSERT_EQ(RestartMusic(1), 1u);
  // The first pair is the old music's fade length and delay, the second the new music's: 20 after
  // 5, and 40 after 10.
  EXPECT_EQ(CrossfadeMusic(9, 20, 5, 40, 10), 1u);
  EXPECT_TRUE(korvend::test::SlotFadesOut(0));
  EXPECT_EQ(int32_t{SoundSlotAt(0).fade_length}, FadeUnits(20));
  EXPECT_EQ(int32_t{SoundSlotAt(0).fade_delay}, FadeUnits(5));
  // The old stream keeps slot 0 until its fade is over, so the new music needs a slot of its own.
  EXPECT_EQ(int32_t{Player().music_slot}, 1);
  EXPECT_EQ(GetMusicCategory(), 9);
  // The incoming slot must not have the stop flag, or the music would end as soon as it reached
  // full volume.
  EXPECT_EQ(uint32_t{Flags(1)} & (kSlotFading | kSlotStopAfterFade), uint32_t{kSlotFading}) << "fading in";
  EXPECT_EQ(Volume(1), 0.0f);
  EXPECT_EQ(float{SoundSlotAt(1).fade_target}, 1.0f);
  EXPECT_EQ(int32_t{SoundSlotAt(1).fade_length}, FadeUnits(40));
  // With -1 there is no new music: the current one fades out and the answer is 0.
  EXPECT_EQ(CrossfadeMusic(-1, 20, 0, 0, 0), 0u);
  EXPECT_EQ(int32_t{Player().music_slot}, -1);
  EXPECT_TRUE(korvend::test::SlotFadesOut(1));
}

TEST_F(MusicControlTest, StopMusicStopsAtOnceForZeroOrLessAndFadesOutOtherwise) {
  struct Case {
    int32_t length;
    bool faded;
  };
  for (const Case& c : {Case{0, false}, Case{-5, false}, Case{30, true}}) {
    SCOPED_TRACE(c.length);
    korvend::test::ResetMusic();
    ASSERT_EQ(RestartMusic(1), 1u);
    StopMusic(c.length);
    EXPECT_EQ(int32_t{Player().music_slot}, -1);
    EXPECT_EQ(SoundSlotsInUse(), c.faded ? 1u : 0u);
    if (c.faded) {
      EXPECT_EQ(int32_t{SoundSlotAt(0).fade_length}, FadeUnits(30));
    }
    const uint32_t flags = Flags(0);
    // The first stop has already forgotten the music slot. A slot still fading is therefore left
    // alone, and its fade does not start over.
    StopMusic(c.length);
    EXPECT_EQ(Flags(0), flags) << "without music nothing happens";
  }
}

TEST_F(MusicControlTest, TheVolumesAreClampedAndTheMusicSlotTakesTheirProduct) {
  struct Case {
    float in, stored;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Case& c : {Case{2.0f, 1.0f}, Case{1.0f, 1.0f}, Case{0.5f, 0.5f}, Case{-0.25f, 0.0f}, Case{-0.0f, -0.0f}}) {
    SCOPED_TRACE(c.in);
    SetMusicVolume(c.in);
    EXPECT_EQ(float{Player().music_volume}, c.stored);
    SetSoundLevelB(c.in);
    EXPECT_EQ(float{Player().music_option_volume}, c.stored);
    SetSoundLevelC(c.in);
    EXPECT_EQ(float{Player().stream_volume}, c.stored);
  }
  // Both comparisons of the clamp are false for a NaN, so it comes back unchanged.
  EXPECT_TRUE(std::isnan(ClampSoundLevel(nan))) << "neither at or above full nor negative";
  SetMusicVolume(0.5f);
  SetSoundLevelB(0.8f);
  SetSoundLevelC(0.25f);
  ASSERT_EQ(RestartMusic(1), 1u);
  EXPECT_EQ(Volume(0), 0.5f * 0.8f);
  SetSoundLevelB(0.4f);
  // The playing slot goes from 0.5 x 0.8 = 0.4 to 0.5 x 0.4 = 0.2 without a restart.
  EXPECT_EQ(Volume(0), 0.5f * 0.4f) << "the options' music volume reaches playing music at once";
  EXPECT_EQ(PlayMusic(0x55014351), 1u);
  // A music code takes the stream volume as it is at the start, with no part of the two music
  // volumes.
  EXPECT_EQ(Volume(1), 0.25f);
  EXPECT_EQ(int32_t{Player().music_slot}, 0) << "a music code leaves the music slot";
  SetSoundLevelC(1.0f);
  EXPECT_EQ(Volume(1), 0.25f) << "the stream volume only changes the next start";
  EXPECT_EQ(StartDefaultMusicStream(13), 1u);
  // The one-shot leaves out the music volume: 0.4, not 0.5 x 0.4.
  EXPECT_EQ(Volume(2), 0.4f) << "a one-shot stream plays at the options' music volume";
  EXPECT_EQ(PlayMusic(-1), 0u);
}

TEST_F(MusicControlTest, WithEverySlotBusyTheMusicSlotIsMinusOneAndTheLatestSlotTakesTheVolume) {
  for (int32_t n : {13, 14, 22, 41}) ASSERT_EQ(StartDefaultMusicStream(n), 1u);
  // The lowest play counter counts as the latest start, so slot 2 is chosen here although slot 3
  // was started last.
  SoundSlotAt(2).play_counter = 0;  // the latest start by the control rule
  for (uint32_t i : {0u, 1u, 3u}) SoundSlotAt(i).play_counter = 5;
  SetMusicVolume(0.5f);
  // The answer is 1 even though no slot was free, so a caller learns of the failure only from the
  // music slot.
  EXPECT_EQ(RestartMusic(1), 1u);
  EXPECT_EQ(int32_t{Player().music_slot}, -1);
  // With no music slot the volume goes to the latest started slot, here the one-shot on slot 2.
  EXPECT_EQ(Volume(2), 0.5f);
  EXPECT_EQ(PlayMusic(0x55014351), 1u) << "also when no slot was free";
}

TEST_F(MusicControlTest, AOneShotStreamIsFreedAtItsEndWhileMusicPlaysOn) {
  ASSERT_EQ(StartDefaultMusicStream(22), 1u);
  ASSERT_EQ(RestartMusic(1), 1u);
  Status(0) = streamplayer::kPlayerEnded;
  // Both streams end in the same frame, so only their flags can make the difference.
  Status(1) = streamplayer::kPlayerEnded;
  Update();
  // Freeing takes two updates: the first asks for the stop, the second finds it requested and
  // clears the slot.
  EXPECT_NE(Flags(0) & kSlotStopRequested, 0u);
  Update();
  EXPECT_EQ(Flags(0), 0u) << "stream 22 played once";
  EXPECT_NE(Flags(1) & kSlotInUse, 0u) << "the music plays on until stopped";
  EXPECT_EQ(GetMusicCategory(), 1);
}

TEST_F(MusicControlTest, StopAllSoundStopsTheMusicAndEverySlotAndAsksForTheRestore) {
  ASSERT_EQ(RestartMusic(1), 1u);
  ASSERT_EQ(PlayMusic(0x55014351), 1u);
  // Set after the two starts, which the refusal would have turned away.
  Player().flags = kSoundPaused | kSoundSilenceRequest | kSoundRefusing;
  StopAllSound(0);
  EXPECT_EQ(int32_t{Player().music_slot}, -1);
  EXPECT_EQ(SoundSlotsInUse(), 0u);
  // The pause and its silence request turn into a restore request, while the refusal is not the
  // stop's to lift and stays.
  EXPECT_EQ(uint32_t{Player().flags}, uint32_t{kSoundRefusing | kSoundRestoreRequest});
}

TEST_F(MusicControlTest, TaskEighteenLiftsItsRequestsAndTicksTheSlots) {
  Player().flags = kSoundBlocked | kSoundUnblockRequest | kSoundRefusing | kSoundLiftRefusal | kSoundPaused;
  // Shows that the refusal holds before the pass lifts it.
  ASSERT_EQ(RestartMusic(1), 0u);
  SoundPlayerUpdate(0);
  // Each request bit clears itself together with the state it lifts; the pause has no such request
  // and stays.
  EXPECT_EQ(uint32_t{Player().flags}, uint32_t{kSoundPaused});
  Player().flags = 0;
  ASSERT_EQ(StartDefaultMusicStream(22), 1u);
  Status(0) = streamplayer::kPlayerEnded;
  // Moved by hand, because this test goes through the whole task and not through Update.
  gNow += kFrame60;
  SoundPlayerUpdate(0);
  EXPECT_NE(Flags(0) & kSlotStopRequested, 0u) << "the update reached the slots";
}

// The module's second empty routine returns at once: its answer is 0 and it
// moves no slot, whether the slots are free, play or have ended.
TEST_F(MusicControlTest, TheStreamStateQueryAnswersZeroWhateverTheSlotsHold) {
  EXPECT_EQ(QueryStreamsState(), 0u) << "every slot free";
  ASSERT_EQ(RestartMusic(1), 1u);
  EXPECT_EQ(QueryStreamsState(), 0u) << "music on one slot";
  // Three one-shots beside the music fill all four slots.
  for (int32_t number : {2, 3, 4}) ASSERT_EQ(StartDefaultMusicStream(number), 1u);
  ASSERT_EQ(SoundSlotsInUse(), 4u);
  EXPECT_EQ(QueryStreamsState(), 0u) << "all four slots playing";
  Status(1) = streamplayer::kPlayerEnded;
  Update();
  // Copied after the update has marked the ended stream, so that any change found later comes from
  // the query alone.
  const uint32_t flags[] = {Flags(0), Flags(1), Flags(2), Flags(3)};
  EXPECT_EQ(QueryStreamsState(), 0u) << "a one-shot at its end";
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(Flags(i), flags[i]) << "slot " << i;
  EXPECT_EQ(int32_t{Player().music_slot}, 0);
}

TEST_F(MusicControlTest, LengthsCategoriesAndCodes) {
  // The length in frames is the length in seconds times this factor: 2 x 60 = 120. An unknown code
  // gives 0.
  tasks::gFrameTimer->step_factor = 60.0f;
  EXPECT_EQ(QueryStreamPosition(0x5501430D), 120) << "2 s at 60 frames a second";
  EXPECT_EQ(QueryStreamPosition(0x12345678), 0);
  GuestStackScratch text(8);
  // Eight bytes take in the closing zero, at which the parser ends.
  std::memcpy(GuestRecord<char>(text.address()), "A12B345", 8);
  // Letter, number, letter and number get a byte each: 'A' is 0x41, 12 is 0x0C and 'B' is 0x42.
  // 345 is 0x159, of which only the low byte 0x59 is kept, with no carry into the letter.
  EXPECT_EQ(static_cast<uint32_t>(ParseMusicCode(text.address())), 0x410C4259u);
  EXPECT_EQ(ParseMusicCode(0), -1);
  ASSERT_EQ(PlayMusic(0x55014351), 1u);
  ASSERT_EQ(RestartMusic(1), 1u);
  // Answers the number of slots stopped. The music on the other slot was not started by a code and
  // plays on.
  EXPECT_EQ(StopBankStreams(), 1) << "only the music code's slot";
  EXPECT_EQ(GetMusicCategory(), 1);
}

}  // namespace
}  // namespace korvend::audio
