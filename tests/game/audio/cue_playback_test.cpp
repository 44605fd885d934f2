// The sound player's cue path over the sound engine: requests and their
// refusals, joins, the request list and voice pool limits, starts on the
// effect slots with the reserve slots, pause silence and restore, the stops
// and task 18's pass over the slots.

#include "game/audio/audio_front_end.h"
#include "game/audio/counted_sounds.h"
#include "game/audio/cue_requests.h"
#include "game/audio/cue_starts.h"
#include "game/audio/cue_voices.h"
#include "game/audio/effect_slot_update.h"
#include "game/audio/effect_stops.h"
#include "game/audio/image_constants_audio.h"
#include "game/audio/image_constants_sound_player.h"
#include "game/audio/object_sounds.h"
#include "game/audio/sound_levels.h"
#include "game/audio/sound_calls.h"
#include "game/audio/sound_glue.h"
#include "game/audio/sound_player.h"
#include "game/audio/sound_player_construction.h"
#include "game/data/load_request.h"
#include "generated/default/guest_call.h"
#include "game/audio/sound_player_record.h"
#include "game/audio/sound_player_task.h"
#include "game/audio/stop_all_sound.h"
#include "game/tasks/task_calls.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "soundengine/engine_entries.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/objects/sound_instance.h"
#include "tests/game/audio/audio_fixture.h"

#include <cstring>
#include <vector>

namespace korvend::audio {
namespace {

namespace se = soundengine;
using test::InstanceOf;

// Follows sound cues from the play call to the return of their voices, over a sound engine with
// test cue banks. A play call takes a voice from a pool and hangs it on a new or joined request;
// ProcessPendingCues moves requests onto effect slots, and the full pass also steps the engine,
// carries out pause and restore requests and frees ended slots. A voice with a hold count outlives
// its slot until its owner releases it. Everything is kept in the one global sound player record,
// which SetUp rebuilds before each test in an order the later steps rely on.
constexpr int32_t kMenuCursor = 0x10089;  // levels 0.8 and 0.4 in the cue table
constexpr int32_t kUnlisted = 0x00033;     // not in the cue table
constexpr int32_t kShort = test::kTestShortCue;  // ends by itself

class CuePlaybackTest : public AudioFixture {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    AudioFixture::SetUp();
    MakeSoundEngine();
    // The record as the set-up leaves it, without the sound slots.
    std::memset(static_cast<void*>(gSoundPlayer.get()), 0, sizeof(SoundPlayer));
    SoundPlayer& p = Player();
    // Slot 0 is a real music slot, so the cleared record would claim that music plays there.
    p.music_slot = -1;
    p.effects_volume = 1.0f;
    p.level_weight_a = 1.0f;
    p.level_weight_b = 0.35f;
    for (uint32_t i = 0; i < kEffectSlotCount; ++i) p.slots[i].number = static_cast<int32_t>(i);
    // The memset leaves the pool's free list empty, so without this no play call could get a
    // voice.
    ResetVoicePool(Record());
    ASSERT_EQ(CreateSoundRoot(), 0u);
    test::AttachTestCueBanks();
    // The slots' instances belong to the sound root, so they are made after it.
    for (EffectSlot& slot : p.slots) slot.object = CreateSoundVoice();
    // The catch-up count lies outside the cleared record. Left non-zero, it would make Pass start
    // cues and do nothing else.
    tasks::TaskState().catch_up = 0;
  }
  static SoundPlayer& Player() { return *gSoundPlayer; }
  static uint32_t Record() { return gSoundPlayer.address(); }
  static CueVoice& V(uint32_t voice) { return VoiceAt(voice); }
  // Answers the guest address of the new voice, or 0 when the call is refused.
  static uint32_t Play(int32_t cue, uint32_t mode, float volume = 1.0f) {
    return PlaySoundCue(Record(), cue, 0, mode, volume);
  }
  // A voice stores its slot as a guest address, so tests compare against this and not against an
  // index.
  static uint32_t SlotAddress(uint32_t i) { return GuestPtrTo(&Player().slots[i]).address(); }
  static void Pass() { SoundPlayerUpdate(0); }
  static uint32_t ActiveSlots() {
    uint32_t n = 0;
    for (const EffectSlot& s : Player().slots) n += s.active != 0u ? 1u : 0u;
    return n;
  }
  // The level a slot's sound instance was given last.
  static float LevelOf(uint32_t slot) { return test::SentLevel(Player().slots[slot].object); }
  static void MarkUnsent(uint32_t slot) { test::MarkUnsent(Player().slots[slot].object); }
  static uint32_t StateOf(uint32_t slot) { return QuerySoundVoiceState(Player().slots[slot].object); }
  static bool Playing(uint32_t slot) { return test::IsSounding(StateOf(slot)); }
  // Renders and passes until the slot is free, at most eight times.
  static void PassUntilFree(uint32_t slot) {
    // A cue reaches its end only through rendering, and the slot is freed only by the pass that
    // notices it, hence the pair in this order. The limit turns a cue that never ends into a
    // failed check.
    for (int frame = 0; frame < 8 && Player().slots[slot].active != 0u; ++frame) {
      test::RenderTestSoundEngine(1);
      Pass();
    }
  }
  static void FillOrdinarySlots() {
    // Fills slots 0 to 63 and leaves 64 and 65, the reserve slots. Starting directly with no chain
    // uses no request and no voice, so the pool counts in a test stay its own.
    for (uint32_t i = 0; i < 64; ++i) ASSERT_NE(StartCueOnSlot(Record(), 0x10001, 0, 0, 1.0f), 0u);
  }
};

TEST_F(CuePlaybackTest, RefusalsHandOutNothingAndTheUiSoundPlaysThroughTheRefusal) {
  EXPECT_EQ(Play(-1, 0), 0u);
  // The bank is the signed upper half of the cue: 0x10089 is cue 0x89 of bank 1, 0x40001 names
  // bank 4, and 0xFFFF0001 gives -1, so the range has to be checked at both ends.
  EXPECT_EQ(Play(0x40001, 0), 0u) << "bank 4 is outside the four banks";
  EXPECT_EQ(Play(static_cast<int32_t>(0xFFFF0001u), 0), 0u) << "bank -1";
  Player().flags = kSoundBlocked;
  EXPECT_EQ(Play(kMenuCursor, 0), 0u);
  Player().flags = kSoundRefusing | kSoundPaused;
  EXPECT_EQ(Play(kMenuCursor, 0), 0u);
  EXPECT_EQ(PlaySound(kMenuCursor), 0u);
  // A refusal comes before anything is taken, or each refused call would cost a voice or a
  // request.
  EXPECT_EQ(Player().request_count, 0);
  EXPECT_EQ(Player().voices_in_use, 0);

  EXPECT_EQ(PlayUiSound(kMenuCursor), 1u);
  EXPECT_EQ(uint32_t{Player().flags}, kSoundRefusing | kSoundPaused) << "the refusal is put back";
  ASSERT_EQ(Player().request_count, 1);
  // The persistent mode is what lets an interface sound use the reserve slots and outlast a stop
  // of all effects.
  EXPECT_EQ(uint32_t{V(Player().requests[0].voices).mode}, kCuePersistent);
  Player().flags = 0;
  EXPECT_EQ(PlayUiSound(kMenuCursor), 1u);
  EXPECT_EQ(uint32_t{Player().flags}, 0u) << "nor set where it was clear";
}

TEST_F(CuePlaybackTest, JoinedCallsShareOneRequestAndSlotWhilePlainCallsTakeTheirOwn) {
  // The two volumes differ so that the shared request shows whose volume it carries.
  const uint32_t first = Play(kMenuCursor, kCueJoin, 0.25f);
  const uint32_t second = Play(kMenuCursor, kCueJoin, 0.5f);
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  ASSERT_EQ(Player().request_count, 1);
  const CueRequest& r = Player().requests[0];
  EXPECT_EQ(r.voices, second) << "the newest voice heads the chain";
  EXPECT_EQ(V(second).next, first);
  EXPECT_EQ(float{r.volume}, 0.5f);
  EXPECT_EQ(Player().last_voice, second);
  // Two plain calls for the same cue make two requests, which with the joined one gives three.
  const uint32_t plain_a = PlaySoundPlain(kUnlisted);
  const uint32_t plain_b = PlaySoundPlain(kUnlisted);
  // The hold keeps the voice out of the pool after its slot ends, so an address kept by the caller
  // still names the same sound.
  EXPECT_EQ(V(plain_a).hold_count, 1);
  EXPECT_EQ(Player().request_count, 3) << "plain calls never join";

  ProcessPendingCues(Record());
  EXPECT_EQ(Player().request_count, 0);
  EXPECT_EQ(ActiveSlots(), 3u);
  const EffectSlot& s = Player().slots[0];
  EXPECT_EQ(s.cue, kMenuCursor);
  EXPECT_EQ(s.chain, second);
  EXPECT_EQ(float{s.volume}, 0.5f) << "the last joined call's volume";
  EXPECT_EQ(s.countdown, -1);
  EXPECT_EQ(V(second).slot, SlotAddress(0));
  EXPECT_EQ(V(second).started, 1u);
  EXPECT_EQ(V(first).slot, 0u) << "only the chain's head knows its slot";
  // Requests start in the order they were made, each on the lowest free slot, so the third request
  // is on slot 2.
  EXPECT_EQ(V(plain_b).slot, SlotAddress(2));
  GuestStackScratch result(4);
  EXPECT_EQ(se::GetDefinitionInfoB(s.object, result.address()), 0x89u) << "the cue number in the bank";
  EXPECT_EQ(ReadGuestString(se::GetDefinitionInfoA(s.object, result.address())), "cue_089");
  // The cue number's upper half chose bank 1, and the definition on the slot comes from that
  // bank's own table.
  EXPECT_EQ(se::GetDefinitionSourceTable(s.object, result.address()), Player().banks[1].bank);
  EXPECT_TRUE(Playing(0));
}

TEST_F(CuePlaybackTest, TheLevelsComeFromTheCueTableMixedByTheWeights) {
  struct Case {
    int32_t cue;
    uint32_t mode;
    float level;
  };
  // 0.5 x (a + a) x 1 + 0.5 x (b + b) x 0.35, clamped to 1.
  const Case cases[] = {
      {kMenuCursor, 0, 0.8f + 0.4f * 0.35f},
      {kUnlisted, 0, 1.0f},                 // the full levels mix to 1.35
      {kMenuCursor, kCueFixedLevels, 1.0f},  // 1 and 0.5
  };
  // The menu cursor gives 0.8 + 0.4 x 0.35 = 0.94. The fixed levels give 1 + 0.5 x 0.35 = 1.175,
  // which the clamp cuts to 1.
  for (const Case& c : cases) {
    const uint32_t voice = Play(c.cue, c.mode);
    ASSERT_NE(voice, 0u);
    EXPECT_FLOAT_EQ(float{V(voice).levels[0]}, c.level) << std::hex << c.cue << " mode " << c.mode;
    // Without a pan the first two levels are the same and the others stay at zero.
    EXPECT_EQ(float{V(voice).levels[1]}, float{V(voice).levels[0]});
    EXPECT_EQ(float{V(voice).levels[2]}, 0.0f);
    EXPECT_EQ(float{V(voice).levels[3]}, 0.0f);
  }
  ProcessPendingCues(Record());
  EXPECT_FLOAT_EQ(float{Player().slots[0].levels[0]}, cases[0].level) << "the slot takes the voice's levels";
  EXPECT_EQ(float{Player().slots[0].levels[4]}, 0.0f);
}

TEST_F(CuePlaybackTest, TheRequestListAndThePoolHaveTheirLimitsAndThePoolIsLastInFirstOut) {
  // Each cue number is new, so every call adds a request and takes a voice: 166 of each.
  for (int32_t i = 0; i < 166; ++i) ASSERT_NE(Play(i, 0), 0u) << i;
  EXPECT_EQ(Play(500, 0), 0u) << "the list is full";
  // Request 7 was made without the join mode, so it is the calling side's mode that decides
  // whether a call joins.
  EXPECT_NE(Play(7, kCueJoin), 0u) << "a join needs no new request";
  // 166 voices, the join above and these 89 make 256, the whole pool.
  for (int32_t i = 0; i < 89; ++i) ASSERT_NE(Play(3, kCueJoin), 0u);
  EXPECT_EQ(Player().voices_in_use, 256);
  EXPECT_EQ(Play(3, kCueJoin), 0u) << "the pool is empty";
  const uint32_t freed = Player().requests[10].voices;
  ASSERT_EQ(ReleaseVoice(Record(), freed), 1u);
  // The second release has to be refused, or the voice would be on the free list twice and later
  // serve two sounds.
  EXPECT_EQ(ReleaseVoice(Record(), freed), 0u) << "not in use any more";
  // The pool hands out the voice that came back last, so an address kept after its release soon
  // names another sound.
  EXPECT_EQ(Play(3, kCueJoin), freed);
  EXPECT_EQ(V(freed).index, 10u) << "the pool index is kept";
}

TEST_F(CuePlaybackTest, ADroppedRequestNeverStartsAndItsUnheldVoicesReturnAtTheNextPass) {
  Play(kMenuCursor, kCueJoin);
  const uint32_t held = PlaySoundPlain(kMenuCursor);
  Play(kUnlisted, 0);
  // The stop drops every pending request for the cue, here the joined and the plain one, but
  // answers 0 because it counts only playing slots.
  EXPECT_EQ(StopSoundById(kMenuCursor), 0u) << "nothing plays it yet";
  Pass();
  EXPECT_EQ(ActiveSlots(), 1u);
  EXPECT_EQ(Player().slots[0].cue, kUnlisted);
  // Of three voices, the joined call's goes back when the pass meets its dropped request. The held
  // one stays out, detached with a zero slot.
  EXPECT_EQ(Player().voices_in_use, 2) << "the unlisted cue's voice and the held one";
  EXPECT_EQ(V(held).in_use, 1u);
  EXPECT_EQ(V(held).slot, 0u);

  // A playing cue is stopped at once: slot and voice are free without another pass.
  EXPECT_EQ(StopSoundById(kUnlisted), 1u);
  EXPECT_EQ(ActiveSlots(), 0u);
  EXPECT_EQ(Player().slots[0].stopped, 1u);
  EXPECT_EQ(Player().voices_in_use, 1);
}

TEST_F(CuePlaybackTest, OnlyPersistentCuesTakeTheReserveSlotsWhenTheOthersAreBusy) {
  FillOrdinarySlots();
  // With the ordinary slots full this request and the next find no place. They are not kept for
  // later: the first voice returns to the pool and the held one stays detached.
  Play(kUnlisted, 0);
  const uint32_t held = PlaySoundPlain(kUnlisted);
  Play(0x1, kCuePersistent);
  Play(0x2, kCuePersistent);
  // The third persistent request finds both reserve slots taken by the two before it and is
  // dropped, its voice returned.
  Play(0x3, kCuePersistent);
  ProcessPendingCues(Record());
  EXPECT_EQ(Player().slots[64].cue, 0x1);
  EXPECT_EQ(Player().slots[65].cue, 0x2);
  EXPECT_EQ(Player().slots[64].persistent, 1u);
  // The bit marks a persistent start in progress; left set, it would open the reserve slots to
  // ordinary cues.
  EXPECT_EQ(uint32_t{Player().flags} & kSoundStartingPersistent, 0u);
  EXPECT_EQ(Player().voices_in_use, 3) << "the slots' two and the held voice";
  EXPECT_EQ(V(held).in_use, 1u);
}

TEST_F(CuePlaybackTest, APausedPlayerStartsOrdinaryCuesSilencedButKeepsTheirVolumeForTheRestore) {
  Player().effects_volume = 0.5f;
  ApplySoundPlayerState(Record(), 1);
  // The slot's volume is the requested one times the effects volume, 0.8 x 0.5 = 0.4.
  Play(kUnlisted, 0, 0.8f);
  Play(0x5, kCuePersistent, 0.8f);
  ProcessPendingCues(Record());
  EXPECT_EQ(LevelOf(0), 0.0f) << "silenced";
  EXPECT_EQ(LevelOf(1), 0.4f);
  // The slot keeps the volume it would have played at while the engine is sent 0; the restore has
  // no other source for it.
  EXPECT_EQ(float{Player().slots[0].volume}, 0.4f);

  // Overwrites the last sent levels with a marker, so that a level not sent again can be told from
  // the same level sent twice.
  MarkUnsent(0);
  MarkUnsent(1);
  // The answer is the state before the call, which lets a caller put back what it found.
  EXPECT_EQ(ApplySoundPlayerState(Record(), 1), 1u) << "it was paused";
  EXPECT_EQ(ApplySoundPlayerState(Record(), 0), 1u);
  EXPECT_EQ(uint32_t{Player().flags} & 0x07000000u, uint32_t{kSoundRestoreRequest});
  EXPECT_EQ(LevelOf(0), test::kUnsentValue) << "the pause and resume in one frame only restore";
  // Resuming only leaves a request; the stored volumes are sent here, by the pass, which then
  // clears the request.
  Pass();
  EXPECT_EQ(LevelOf(0), 0.4f);
  EXPECT_EQ(LevelOf(1), 0.4f);
  EXPECT_EQ(uint32_t{Player().flags} & 0x07000000u, 0u);
}

TEST_F(CuePlaybackTest, StoppingAllEffectsKeepsPersistentSlotsAndReturnsTheirUnheldVoices) {
  Play(kUnlisted, 0);
  Play(0x5, kCuePersistent | kCueJoin);
  const uint32_t held = PlaySoundPlain(0x6);
  // Makes a fourth request for a cue already pending, so the held chain and this one sit on slots
  // 2 and 3.
  Play(0x6, 0);
  ProcessPendingCues(Record());
  Player().slots[2].persistent = 1;  // the held chain's slot plays on too
  StopAllSoundEffectsForward(0);
  EXPECT_EQ(Player().slots[0].active, 0u);
  EXPECT_EQ(Player().slots[1].active, 1u);
  // The slot goes on sounding without its chain, since the voice went back to the pool and may be
  // handed out again.
  EXPECT_EQ(Player().slots[1].chain, 0u);
  EXPECT_EQ(Player().slots[2].active, 1u);
  EXPECT_EQ(Player().slots[3].active, 0u);
  EXPECT_EQ(Player().voices_in_use, 1) << "only the held voice stays handed out";
  EXPECT_EQ(V(held).in_use, 1u);
  EXPECT_EQ(V(held).slot, 0u);
  // The held voice is cut from slot and chain alike, so a later release by its owner cannot reach
  // the sound that plays on.
  EXPECT_EQ(V(held).next, 0u);

  // Requests still pending when everything stops go before the pool's reset.
  Play(0x7, 0);
  Player().flags = kSoundPaused | kSoundSilenceRequest;
  StopAllSound(0);
  EXPECT_EQ(Player().request_count, 0);
  // The reset takes back held voices too, unlike the stop of the effects above.
  EXPECT_EQ(Player().voices_in_use, 0);
  EXPECT_EQ(uint32_t{Player().flags} & 0x07000000u, uint32_t{kSoundRestoreRequest});
  EXPECT_EQ(Player().slots[1].active, 1u) << "the persistent slot plays on";
}

TEST_F(CuePlaybackTest, TheSlotPassFreesEndedCuesAndCountsDown) {
  const uint32_t held = PlaySoundPlain(kShort);
  Play(0x8, 0);
  Pass();  // starts both
  ASSERT_EQ(ActiveSlots(), 2u);
  // A countdown starts at -1, meaning none. From 1, a single pass brings it to 0 and asks the
  // engine for the stop.
  Player().slots[1].countdown = 1;
  Pass();
  EXPECT_EQ(Player().slots[1].countdown, 0);
  EXPECT_TRUE(InstanceOf(Player().slots[1].object).stopRequested == 1u || StateOf(1) == se::kInstanceSummaryIdle)
      << "stopped: the stop is pending or done";
  EXPECT_EQ(Player().slots[1].active, 1u) << "but active until the engine says it ended";
  PassUntilFree(1);
  EXPECT_EQ(Player().slots[1].active, 0u);
  EXPECT_EQ(StateOf(1), se::kInstanceSummaryIdle);
  // The held cue ends by itself, so this slot is freed with no stop call from the test.
  PassUntilFree(0);
  EXPECT_EQ(Player().slots[0].active, 0u) << "the short cue played out";
  EXPECT_EQ(Player().voices_in_use, 1) << "the held voice outlives its slot";
  EXPECT_EQ(V(held).slot, 0u);
}

TEST_F(CuePlaybackTest, ACatchUpPassOnlyStartsThePendingCues) {
  Play(kUnlisted, 0);
  // Set after the play call, which the refusal would have turned away.
  Player().flags = kSoundRefusing | kSoundLiftRefusal | kSoundRestoreRequest;
  tasks::TaskState().catch_up = 1;
  // Read before the pass, to tell whether the engine stepped during it.
  const uint32_t updates = test::SoundRootUpdates();
  Pass();
  tasks::TaskState().catch_up = 0;
  EXPECT_EQ(uint32_t{Player().flags}, uint32_t{kSoundRestoreRequest}) << "the refusal lifts, the slots wait";
  EXPECT_EQ(ActiveSlots(), 1u);
  EXPECT_TRUE(Playing(0)) << "started";
  EXPECT_EQ(test::SoundRootUpdates(), updates) << "the engine did not step";
  Pass();
  EXPECT_EQ(test::SoundRootUpdates(), updates + 1) << "as it does in a full pass";
}

TEST_F(CuePlaybackTest, TheInitialiserRowSetsTheBankRequestsUpAndItsStubReleasesThem) {
  // A pattern other than zero, so that fields the initialiser clears differ from those it leaves
  // alone.
  std::memset(static_cast<void*>(gSoundPlayer.get()), 0xEE, sizeof(SoundPlayer));
  CallGuest(kSoundPlayerInitialiser);
  const auto request = [](uint32_t bank) {
    // The request lies inside the bank's record as raw storage and is read here through the
    // loader's own type.
    return GuestRecord<data::LoadRequest>(GuestPtrTo(&Player().banks[bank].request[0]).address());
  };
  for (uint32_t bank = 0; bank < kSoundBankCount; ++bank) {
    EXPECT_EQ(uint32_t{request(bank)->state}, uint32_t{data::kLoadIdle}) << bank;
    EXPECT_EQ(uint32_t{request(bank)->data}, 0u) << bank;
  }
  // The last level of the last slot shows that the clearing runs to the end of the slot array.
  EXPECT_EQ(float{Player().slots[65].levels[7]}, 0.0f);
  EXPECT_EQ(Player().slots[65].object, 0xEEEEEEEEu) << "nothing else is touched";
  CallGuest(kSoundPlayerExitStub);
  EXPECT_EQ(uint32_t{request(0)->state}, uint32_t{data::kLoadIdle});
}

// A voice word of a game object, in guest memory.
class ObjectSoundTest : public CuePlaybackTest {
 protected:
  // The release takes the address of the owner's word, not the voice, because it also zeroes the
  // word; the owner then cannot release the same voice twice.
  uint32_t Hold(uint32_t voice) {
    *word_.as<be_u32>() = voice;
    return word_.address();
  }
  uint32_t Word() const { return *word_.as<be_u32>(); }
  GuestStackScratch word_{4};
};

TEST_F(ObjectSoundTest, ReleasingAPlayingHeldVoiceStopsItsCueForEveryJoinedVoice) {
  // An empty word is a valid argument: the answer is 0 and the word stays 0.
  EXPECT_EQ(ReleaseObjectSound(Hold(0)), 0u);
  EXPECT_EQ(Word(), 0u);
  Play(kUnlisted, 0);
  const uint32_t other = Play(0x9, kCueJoin);
  const uint32_t held = Play(0x9, kCueJoin);
  // A joining call takes no hold, so the test gives the voice one, as an owning object would have.
  V(held).hold_count = 1;
  Pass();
  ASSERT_EQ(V(held).slot, SlotAddress(1));
  ASSERT_EQ(V(held).next, other);
  // The held voice heads the chain on slot 1, so its release stops the slot and returns the voices
  // joined behind it as well.
  EXPECT_EQ(ReleaseObjectSound(Hold(held)), 1u);
  EXPECT_EQ(Word(), 0u);
  EXPECT_EQ(Player().slots[1].active, 0u);
  EXPECT_EQ(V(held).in_use, 0u);
  EXPECT_EQ(V(other).in_use, 0u);
  EXPECT_EQ(Player().voices_in_use, 1) << "the other cue's voice";
  EXPECT_EQ(Player().slots[0].active, 1u) << "another cue's slot plays on";
}

TEST_F(ObjectSoundTest, ReleasingAPendingVoiceLeavesItsRequestToTheOthersOrDropsIt) {
  const uint32_t a = PlaySoundCounted(0x9, 0.25f);
  V(a).mode = kCueJoin;  // as if it had joined
  Player().requests[0].volume = 0.9f;
  // This voice goes ahead of the first, so the release below has to take one out from behind the
  // head.
  const uint32_t b = Play(0x9, kCueJoin, 0.6f);
  ASSERT_EQ(Player().requests[0].voices, b);
  ASSERT_EQ(V(b).next, a);
  EXPECT_EQ(ReleaseObjectSound(Hold(a)), 1u);
  // Another voice still wants the sound, so the request must start as planned.
  EXPECT_EQ(Player().requests[0].dropped, 0u);
  EXPECT_EQ(float{Player().requests[0].volume}, 0.6f) << "the other voice's volume";
  EXPECT_EQ(V(a).hold_count, 0);

  const uint32_t only = PlaySoundPlain(0xA);
  EXPECT_EQ(ReleaseObjectSound(Hold(only)), 1u);
  EXPECT_EQ(Player().requests[1].dropped, 1u);
  // A dropped request keeps its voice until the pass clears the list; freed now, the voice could
  // be handed out while the request still points to it.
  EXPECT_EQ(V(only).in_use, 1u) << "left for the next pass";
  Pass();
  EXPECT_EQ(V(only).in_use, 0u);
  EXPECT_EQ(ActiveSlots(), 1u) << "only the first request started";
}

TEST_F(ObjectSoundTest, ADetachedHeldVoiceIsFreedAndNoPendingRequestChanges) {
  const uint32_t held = PlaySoundPlain(kShort);
  Pass();
  PassUntilFree(0);  // the cue ended: the held voice is detached
  ASSERT_EQ(V(held).slot, 0u);
  ASSERT_EQ(V(held).in_use, 1u);
  // A pending voice has a zero slot just like the detached one. This request is here to show that
  // the release does not mistake one for the other.
  Play(0x9, 0, 0.3f);
  EXPECT_EQ(ReleaseObjectSound(Hold(held)), 1u);
  EXPECT_EQ(V(held).in_use, 0u);
  EXPECT_EQ(Player().requests[0].dropped, 0u);
  EXPECT_EQ(float{Player().requests[0].volume}, 0.3f);
}

TEST_F(ObjectSoundTest, VolumesWhilePausedAreOnlyStoredForOrdinaryVoices) {
  const uint32_t ordinary = PlaySoundPlain(0x9);
  const uint32_t joined = Play(0xA, kCueJoin);
  const uint32_t persistent = Play(0xA, kCuePersistent | kCueJoin);  // the chain's head
  Pass();
  // Only the head of a chain knows its slot, so the call has nothing to set and answers 0.
  EXPECT_EQ(SetObjectSoundVolume(joined, 0.5f), 0u) << "a joined voice has no slot";
  Player().effects_volume = 0.5f;
  ApplySoundPlayerState(Record(), 1);
  MarkUnsent(0);
  MarkUnsent(1);
  EXPECT_EQ(SetObjectSoundVolume(ordinary, 0.8f), 1u);
  // The persistent slot is exempt from the pause silence, so 0.8 x 0.5 = 0.4 is sent at once.
  EXPECT_EQ(SetObjectSoundVolume(persistent, 0.8f), 1u);
  EXPECT_EQ(LevelOf(0), test::kUnsentValue) << "only stored";
  EXPECT_EQ(float{Player().slots[0].volume}, 0.4f);
  EXPECT_EQ(LevelOf(1), 0.4f);

  // The effects volume re-levels from the requested volumes: no compounding.
  ApplySoundPlayerState(Record(), 0);
  V(ordinary).volume = 0.8f;
  SetSoundLevelA(0.25f);
  // The second call shows where the volume comes from: 0.8 x 0.25 stays 0.2, while scaling the
  // slot's own volume again would give 0.05.
  SetSoundLevelA(0.25f);
  EXPECT_EQ(float{Player().slots[0].volume}, 0.2f);
  SetSoundLevelA(7.0f);
  EXPECT_EQ(GetSoundLevelA(), 1.0f);
}

TEST_F(ObjectSoundTest, TheParameterIsCappedAndThePanIgnoresTheHeightAndReachesOnlyAHeadsSlot) {
  const uint32_t held = PlaySoundPlain(0x9);
  Pass();
  const uint32_t object = Player().slots[0].object;
  // Both end at the cap of 1000: -1 is taken neither as zero nor as a negative value.
  for (const int32_t parameter : {5000, -1}) {
    // Marked again for each value, or the second round could pass on what the first one sent.
    test::MarkUnsent(object);
    EXPECT_EQ(SetObjectSoundParameter(held, parameter), 1u);
    EXPECT_EQ(test::SentVariable(object), 1000.0f * float{*kSoundVoiceValueScale}) << parameter;
  }
  GuestStackScratch position(12);
  // Writes the three coordinates, pans the held voice and returns a copy of its slot's eight
  // levels, so that two positions can be compared.
  const auto at = [&](float x, float y, float z) {
    position.as<be_f32>()[0] = x;
    position.as<be_f32>()[1] = y;
    position.as<be_f32>()[2] = z;
    EXPECT_EQ(SoundHelperForward(held, GuestPtr<be_f32>(position.address())), 1u);
    std::vector<float> levels;
    for (uint32_t k = 0; k < 8; ++k) levels.push_back(Player().slots[0].levels[k]);
    return levels;
  };
  const std::vector<float> low = at(0.1f, -40.0f, 0.3f);
  EXPECT_EQ(at(0.1f, 90.0f, 0.3f), low) << "the height is not read";
  EXPECT_EQ(low[4], 0.0f);
  // Changing the sign of the third coordinate alone moves the levels, so front and back are told
  // apart.
  EXPECT_NE(at(0.1f, 0.0f, -0.3f), low);
  EXPECT_EQ(test::SentOutputLevels(object)[0], float{Player().slots[0].levels[0]});

  const uint32_t pending = Play(0xB, 0);
  EXPECT_EQ(SetObjectSoundPan(pending, 0.5f, 0.5f), 0u) << "no slot yet";
  // The levels kept in the voice are what a slot takes over at its start, so a pan set while the
  // cue is pending is not lost.
  EXPECT_NE(float{V(pending).levels[3]}, 0.0f) << "but its own levels are panned";
}

}  // namespace
}  // namespace korvend::audio
