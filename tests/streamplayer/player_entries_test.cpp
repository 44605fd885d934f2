// The player handle entries: null handles, statuses, files and bank
// entries, pans, stops and the service pass with its hooks.

#include "generated/default/guest_call.h"
#include "streamplayer/player_positions.h"
#include "streamplayer/player_service_pass.h"
#include "streamplayer/stream_bank_index.h"
#include "streamplayer/stream_bank_loader.h"
#include "tools/stream_bank_writer.h"
#include "tests/streamplayer/player_fixture.h"

namespace korvend::streamplayer::test {
namespace {

// Calls of PassFromHook since the test last reset it. The counters are globals because the hook is
// handed nothing but its context word.
uint32_t gHookCalls = 0;
// Inner passes that really stepped the player, as opposed to returning without work.
uint32_t gInnerPassRan = 0;

// A hook that starts a second pass (once) and records whether it stepped a player.
void PassFromHook(uint32_t context) {
  // The inner pass may call this hook again; returning on the second call keeps the two from
  // recursing without end.
  if (++gHookCalls > 1) return;
  const uint8_t before = PlayerAt(context).status;
  // A start request is the probe: a pass that steps this player turns it into kPlayerFailed, as
  // there is no playback core, while a pass that does nothing leaves it as it is.
  PlayerAt(context).status = kPlayerStartRequested;
  RunPlayerServicePass();
  if (PlayerAt(context).status == kPlayerFailed) ++gInnerPassRan;
  // Puts the status back so that neither the outer pass nor the next hook's turn sees the probe.
  PlayerAt(context).status = before;
}

// Gives PassFromHook a guest address, which is the form in which a PlayerHook stores its function.
constexpr GuestFunctionDef kFunctions[] = {GUEST_FUNCTION(PassFromHook)};

class PlayerEntriesTest : public PlayerTest {
 protected:
  // Replaces the inherited suite set-up so that the title is loaded with kFunctions;
  // GuestAddressOf in the hook test depends on it. The region is committed only when no earlier
  // suite in the process has done so.
  static void SetUpTestSuite() {
    korvend::test::LoadTitleWith(kFunctions);
    if (!vela::GuestMemory::IsCommitted(kTestRegion, kTestRegionSize)) {
      vela::GuestMemory::Commit(kTestRegion, kTestRegionSize, "player tests");
    }
  }
};

TEST_F(PlayerEntriesTest, NullHandlesAreReportedWithTheirTextsAndResults) {
  // The status is an unsigned byte, so its null result is 255 where the rate and the channel count
  // answer -1.
  EXPECT_EQ(GetPlayerStatus(0), 255u);
  EXPECT_EQ(LastError(), TextOf(kTextStatusNull));
  EXPECT_EQ(GetPlayerSourceRate(0), -1);
  EXPECT_EQ(LastError(), TextOf(kTextRateNull));
  EXPECT_EQ(GetPlayerChannelCount(0), -1);
  EXPECT_EQ(LastError(), TextOf(kTextChannelsNull));
  struct Case {
    void (*call)();
    const GuestGlobalBase* text;
  };
  // The lambdas capture nothing, which lets them convert to the plain function pointer in Case.
  const Case cases[] = {
      {[] { StopPlayer(0); }, &kTextStopPlayerNull},
      {[] { SetPlayerFile(0, Name(0, "a.wav")); }, &kTextSetFileNull},
      {[] { SetPlayerIndexEntry(0, 0, 0); }, &kTextIndexEntryNull},
      {[] { StartPlayerFromData(0, 0x1000); }, &kTextFromDataNull},
      {[] { SetPlayerVolume(0, -60); }, &kTextVolumeNull},
      {[] { SetPlayerChannelPan(0, 0, 0); }, &kTextPanNull},
      {[] { SetPlayerRepeat(0, 0); }, &kTextRepeatNull},
      {[] { SetPlayerVoiceParamA(0, 1, 2); }, &kTextParamANull},
      {[] { SetPlayerVoiceParamB(0, 1, 2); }, &kTextParamBNull},
      // These two never tested their handle: a null one now only reports.
      {[] { SetPlayerLooping(0, 1); }, &kTextLoopingNull},
      {[] { SetPlayerVoiceState(0, 1); }, &kTextVoiceStateNull},
  };
  for (const Case& c : cases) {
    // Without this, a call that reported nothing could pass on a text left by an earlier one.
    ClearStreamErrorText();
    c.call();
    EXPECT_EQ(LastError(), TextOf(*c.text));
  }
  const uint32_t handle = MakePlayer(2);
  // From here the handle is good and only the second argument is null: the texts are those of a
  // null handle, and the status stays 0 because nothing was started.
  SetPlayerFile(handle, 0);
  EXPECT_EQ(LastError(), TextOf(kTextSetFileNull)) << "a null name";
  StartPlayerFromData(handle, 0);
  EXPECT_EQ(LastError(), TextOf(kTextFromDataNull)) << "null data";
  EXPECT_EQ(GetPlayerStatus(handle), 0u);
}

TEST_F(PlayerEntriesTest, RateAndChannelsAreZeroUntilThePlayerIsOpened) {
  const uint32_t handle = MakePlayer(2);
  StreamSource& source = SourceAt(PlayerAt(handle).source);
  // The source has its values from the beginning, so the zeros below can come only from the check
  // of the player's status.
  source.rate = 32000;
  source.channels = 2;
  for (uint8_t status : {0, 1}) {
    PlayerAt(handle).status = status;
    EXPECT_EQ(GetPlayerSourceRate(handle), 0);
    EXPECT_EQ(GetPlayerChannelCount(handle), 0);
  }
  PlayerAt(handle).status = kPlayerOpening;
  EXPECT_EQ(GetPlayerSourceRate(handle), 32000);
  EXPECT_EQ(GetPlayerChannelCount(handle), 2);
}

TEST_F(PlayerEntriesTest, SetPlayerFileStopsStoresTheNameAndRequestsAStart) {
  const uint32_t handle = MakePlayer(2);
  // Looping is switched on first so that the zeros checked further down show that SetPlayerFile
  // cleared it in both the player and its source.
  SetPlayerLooping(handle, 1);
  // With its terminator this name takes 256 bytes, the most that the name buffer accepts; the
  // 256-character name below needs one more.
  const std::string longest(255, 'n');
  SetPlayerFile(handle, Name(0, longest));
  const PlayerRecord& p = PlayerAt(handle);
  EXPECT_EQ(std::string(GuestRecord<char>(p.name_buffer)), longest);
  EXPECT_EQ(uint32_t{p.name}, uint32_t{p.name_buffer});
  EXPECT_EQ(p.status, kPlayerStartRequested);
  EXPECT_EQ(p.file_pending, 1u);
  EXPECT_EQ(p.source_kind, kSourceNamedFile);
  EXPECT_EQ(int32_t{p.first_sector}, 0);
  // A named file has no range of its own, so it starts at sector 0 with the largest positive count
  // as an open end.
  EXPECT_EQ(int32_t{p.sector_count}, 0x7FFFFFFF);
  EXPECT_EQ(p.looping, 0u);
  EXPECT_EQ(uint32_t{SourceAt(p.source).loop}, 0u);

  // A name with no room for its terminator fails the player instead of
  // leaving it to start on an empty name.
  SetPlayerFile(handle, Name(1, std::string(256, 'x')));
  EXPECT_EQ(LastError(), TextOf(kTextNameTooLong));
  EXPECT_EQ(GetPlayerStatus(handle), kPlayerFailed);
  EXPECT_EQ(*GuestRecord<char>(p.name_buffer), '\0');
}

TEST_F(PlayerEntriesTest, ABankEntryThatCannotBeFoundChangesNothing) {
  const uint32_t handle = MakePlayer(2);
  // No bank is loaded in slot 99. The lookup comes to nothing before the player is touched, so it
  // stays idle with no file pending.
  SetPlayerIndexEntry(handle, 99, 0);
  EXPECT_EQ(GetPlayerStatus(handle), 0u);
  EXPECT_EQ(PlayerAt(handle).file_pending, 0u);
}

TEST_F(PlayerEntriesTest, ABankEntryGivesItsRangeOrFailsAPlayerWithoutARequest) {
  const tools::StreamBankSpec spec = tools::PatternStreamBank(3, 1);
  // The loader needs the record registered before LoadStreamBank; the last line of the test takes
  // it away again.
  RegisterStreamBankRecord(kRecords, 0x40000);
  const uint32_t file = MemoryFileOf(1, tools::BuildStreamBank(spec));
  ASSERT_EQ(LoadStreamBank(2, Name(3, "MEM:bank"), file, kRecords), 0);
  // The load advances through server passes run by hand; the limit of ten turns a stuck load into
  // a failed assertion.
  for (int i = 0; i < 10 && PollStreamBankLoad(2) != kLoadDone; ++i) RunStreamServerPass();
  ASSERT_EQ(PollStreamBankLoad(2), kLoadDone);

  const uint32_t handle = MakePlayer(2);
  PlayerRecord& p = PlayerAt(handle);
  SetPlayerLooping(handle, 1);
  SetPlayerIndexEntry(handle, 2, 1);
  EXPECT_EQ(p.status, kPlayerStartRequested);
  EXPECT_EQ(p.source_kind, kSourceBankEntry);
  EXPECT_EQ(p.file_pending, 1u);
  EXPECT_EQ(uint32_t{p.open_param}, file);
  EXPECT_EQ(int32_t{p.first_sector}, static_cast<int32_t>(tools::StreamBankEntryOffset(spec, 1) / kSectorBytes));
  // The entry's size is rounded up to whole sectors: one byte more than a sector already counts as
  // two.
  EXPECT_EQ(int32_t{p.sector_count},
            static_cast<int32_t>((spec.entries[1].size() + kSectorBytes - 1) / kSectorBytes));
  EXPECT_EQ(p.looping, 0u);

  const uint32_t request = p.request;
  // Hides the read request just for this call to reach the failure path. It is put back at once,
  // because releasing the player must still find the request to free it.
  p.request = 0;
  SetPlayerIndexEntry(handle, 2, 0);
  p.request = request;
  EXPECT_EQ(p.status, kPlayerFailed);
  EXPECT_EQ(int32_t{p.entry_failed}, -1);
  EXPECT_EQ(LastError(), "No read request for entry 2:0");
  RegisterStreamBankRecord(kRecords, 0);
}

// The player stores the clamped pan and the voice gets that pan plus the source's offset. An
// offset of -128 means none, and a pan of -128 asks for the channel's default: -15 for channel 0
// and 15 for channel 1 of a stereo source.
TEST_F(PlayerEntriesTest, PansAreClampedOffsetAndAppliedOnlyToChannelsThePlayerHas) {
  const uint32_t handle = MakePlayer(2);
  PlayerRecord& p = PlayerAt(handle);
  StreamSource& source = SourceAt(p.source);
  source.channels = 2;
  struct Case {
    int32_t channel, pan, offset, stored, applied;
  };
  const Case cases[] = {
      {0, 20, -128, 15, 15}, {1, -40, -128, -15, -15}, {0, -128, -128, -128, -15},
      {1, -128, -128, -128, 15}, {0, 3, 2, 3, 5},      {1, -128, -3, -128, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "channel " << c.channel << " pan " << c.pan << " offset " << c.offset);
    source.pan_offset = c.offset;
    SetPlayerChannelPan(handle, c.channel, c.pan);
    // Traced: pan 20 is stored as 15; pan 3 with offset 2 is stored as 3 and applied as 5; the
    // default on channel 1 with offset -3 stays stored as -128 and is applied as 15 - 3 = 12.
    EXPECT_EQ(int32_t{p.pans[static_cast<uint32_t>(c.channel)]}, c.stored);
    EXPECT_EQ(int32_t{VoiceAt(p.voice).pans[static_cast<uint32_t>(c.channel)]}, c.applied);
  }
  source.channels = 1;
  // The offset is still -3 from the last case, so the mono default of 0 comes out as -3.
  SetPlayerChannelPan(handle, 1, -128);
  EXPECT_EQ(int32_t{VoiceAt(p.voice).pans[1]}, -3) << "a mono source centres the default pan";

  *gPlayerPanOverride = 1;
  source.pan_offset = 7;
  // Without the override the voice would get 9 + 7; the stored pan is kept either way.
  SetPlayerChannelPan(handle, 0, 9);
  EXPECT_EQ(int32_t{p.pans[0]}, 9);
  EXPECT_EQ(int32_t{VoiceAt(p.voice).pans[0]}, 0) << "the override zeroes the pan and its offset";
  *gPlayerPanOverride = 0;

  ClearStreamErrorText();
  // Valid channels are 0 and 1, whatever the player has, so 2 gets a different text from a channel
  // that a mono player lacks.
  SetPlayerChannelPan(handle, 2, 5);
  EXPECT_EQ(LastError(), TextOf(kTextPanBadChannel));
}

TEST_F(PlayerEntriesTest, APanOnAChannelAMonoPlayerLacksIsStoredAndReported) {
  const uint32_t handle = MakePlayer(1);
  PlayerRecord& p = PlayerAt(handle);
  // A marker outside the range of clamped pans, so that any write to the voice would show.
  VoiceAt(p.voice).pans[1] = 99;
  SetPlayerChannelPan(handle, 1, 4);
  EXPECT_EQ(int32_t{p.pans[1]}, 4);
  EXPECT_EQ(LastError(), TextOf(kTextPanMissingChannel));
  EXPECT_EQ(int32_t{VoiceAt(p.voice).pans[1]}, 99) << "the voice is left alone";
}

TEST_F(PlayerEntriesTest, VolumeAddsTheSourceOffsetWhenTheSourceSuppliesOne) {
  const uint32_t handle = MakePlayer(2);
  PlayerRecord& p = PlayerAt(handle);
  // The offset is added only on the way to the voice: -60 is stored and -60 - 20 = -80 applied.
  // With source_offsets at 0 the same offset is ignored, and -960 arrives unchanged.
  SourceAt(p.source).volume_offset = -20;
  SetPlayerVolume(handle, -60);
  EXPECT_EQ(int32_t{p.volume}, -60);
  EXPECT_EQ(int32_t{VoiceAt(p.voice).volume}, -80);
  p.source_offsets = 0;
  SetPlayerVolume(handle, -960);
  EXPECT_EQ(int32_t{VoiceAt(p.voice).volume}, -960);
}

// StopPlayer drops the player's reference to its data in both cases, but releases the object only
// when the kind is kSourceOwnedData.
TEST_F(PlayerEntriesTest, StopsReleaseAnOwnedDataObjectAndLeaveOthersToTheSource) {
  const uint32_t handle = MakePlayer(2);
  PlayerRecord& p = PlayerAt(handle);
  for (uint8_t kind : {kSourceNamedFile, kSourceOwnedData}) {
    SCOPED_TRACE(testing::Message() << "kind " << int{kind});
    const uint32_t data = CreateBufferTarget(kBuffers, 2048, 0);
    // Counted after the data object is made, so an owned one shows up as exactly one target fewer
    // after the stop.
    const uint32_t targets = BufferTargetsInUse();
    StartPlayerFromData(handle, data);
    EXPECT_EQ(p.status, kPlayerStartRequested);
    EXPECT_EQ(uint32_t{p.data}, data);
    EXPECT_EQ(p.looping, 1u);
    // The kind is set by hand after the start, and the pending flag is raised so that its clearing
    // can be seen.
    p.source_kind = kind;
    p.file_pending = 1;
    StopPlayer(handle);
    EXPECT_EQ(p.status, kPlayerIdle);
    EXPECT_EQ(p.file_pending, 0u);
    EXPECT_EQ(uint32_t{p.data}, 0u);
    EXPECT_EQ(BufferTargetsInUse(), kind == kSourceOwnedData ? targets - 1 : targets);
    // The stop left this object alive, so the test has to release it.
    if (kind == kSourceNamedFile) ReleaseBufferTarget(data);
  }
}

// This fixture attaches no audio engine, so the pass must turn the start request into a failure
// with a text, and progress must read 0 once the pass returns.
TEST_F(PlayerEntriesTest, TheServicePassFailsAStartItCannotPlay) {
  const uint32_t handle = MakePlayer(2);
  SetPlayerFile(handle, Name(0, "music.wav"));
  RunPlayerServicePass();
  EXPECT_EQ(GetPlayerStatus(handle), kPlayerFailed);
  EXPECT_EQ(LastError(), TextOf(kTextNoPlaybackCore));
  EXPECT_EQ(gPlayerLayer->progress, 0u);
}

TEST_F(PlayerEntriesTest, APassStartedFromAHookRunsOnlyFromTheLastHook) {
  const uint32_t handle = MakePlayer(2);
  const uint32_t hook = GuestAddressOf<&PassFromHook>();
  PlayerHook* hooks[] = {&gPlayerLayer->hook_1, &gPlayerLayer->hook_2, &gPlayerLayer->hook_3,
                         &gPlayerLayer->hook_4};
  // In hooks 1 to 3 the inner pass neither steps the player nor calls hooks, so the count stays 1.
  // In hook 4 it does both: the player fails, the hook is entered a second time and returns at
  // once, giving 2 calls and 1 inner pass.
  for (uint32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(testing::Message() << "hook " << i + 1);
    gHookCalls = gInnerPassRan = 0;
    *hooks[i] = PlayerHook{be_u32{hook}, be_u32{handle}};
    RunPlayerServicePass();
    *hooks[i] = PlayerHook{};
    EXPECT_EQ(gHookCalls, i == 3 ? 2u : 1u) << "the inner pass from hook 4 calls it again";
    EXPECT_EQ(gInnerPassRan, i == 3 ? 1u : 0u);
  }
}

TEST_F(PlayerEntriesTest, PositionsFollowTheStatusAndTheSourceSampleWidth) {
  const uint32_t handle = MakePlayer(2);
  PlayerRecord& p = PlayerAt(handle);
  StreamSource& source = SourceAt(p.source);
  const uint32_t out = kBuffers + 0x1000;
  // Both outputs are filled with 777 first, so a query that writes nothing cannot pass on the
  // previous result.
  auto query = [&](int32_t& position, int32_t& rate) {
    *GuestRecord<be_i32>(out) = 777;
    *GuestRecord<be_i32>(out + 4) = 777;
    QueryPlayerPosition(handle, out, out + 4);
    position = *GuestRecord<be_i32>(out);
    rate = *GuestRecord<be_i32>(out + 4);
  };
  p.position_offset = 5;
  int32_t position = 0, rate = 0;
  // In these statuses the source is not consulted: the position is the player's offset alone, and
  // the rate is 1 rather than 0.
  for (uint8_t status : {0, 1, 2, 6}) {
    p.status = status;
    query(position, rate);
    EXPECT_EQ(position, 5);
    EXPECT_EQ(rate, 1);
  }
  p.status = kPlayerEnded;
  source.rate = 32000;
  source.position = 100;
  struct Case {
    uint16_t channels;
    uint8_t adpcm;
    int32_t position;
  };
  // The source position of 100 counts as 400 for two adpcm channels, as 100 for one channel
  // without adpcm and as 0 when there are no channels; the offset of 5 is then added.
  for (const Case c : {Case{2, 1, 405}, Case{1, 0, 105}, Case{0, 0, 5}}) {
    source.channels = c.channels;
    source.adpcm = c.adpcm;
    query(position, rate);
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(rate, 32000);
  }
  *GuestRecord<be_i32>(out) = 777;
  // The valid address stands in for the rate in the first call and for the position in the second,
  // so one marker covers both directions.
  QueryPlayerPosition(handle, 0, out);
  QueryPlayerPosition(handle, out, 0);
  EXPECT_EQ(LastError(), TextOf(kTextQueryNull));
  EXPECT_EQ(int32_t{*GuestRecord<be_i32>(out)}, 777) << "null outputs leave the other untouched";
}

TEST_F(PlayerEntriesTest, SwitchingRepeatOffMarksTheStartOfTheLoopPassThatPlays) {
  const uint32_t handle = MakePlayer(2);
  PlayerRecord& p = PlayerAt(handle);
  StreamSource& source = SourceAt(p.source);
  struct Case {
    int32_t start, end, fill, loop_position;
  };
  // The data range rounds out to sectors 1..4 (6,144 bytes); the read target reads from 0.
  const Case cases[] = {{44, 8000, 2048, 2048},
                        {44, 8000, 2048 + 6144 * 2 + 100, 2048 + 6144 * 2},
                        {2048, 2048, 5000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fill " << c.fill);
    // Starting afresh also brings loop_position back to 0, which the first check in each round
    // relies on.
    StartPlayerFromData(handle, p.read_target);
    p.repeat = 1;
    source.data_start = c.start;
    source.data_end = c.end;
    source.fill_offset = static_cast<uint32_t>(c.fill);
    SetPlayerRepeat(handle, 1);
    EXPECT_EQ(int32_t{p.loop_position}, 0) << "switching on changes only the flag";
    SetPlayerRepeat(handle, 0);
    EXPECT_EQ(int32_t{p.loop_position}, c.loop_position);
    EXPECT_EQ(p.repeat, 0u);
  }
  StopPlayer(handle);
  p.source_kind = kSourcePumped;
  p.repeat = 1;
  // An arbitrary value that would be lost if switching off recomputed the position for a pumped
  // source.
  p.loop_position = 9;
  SetPlayerRepeat(handle, 0);
  EXPECT_EQ(int32_t{p.loop_position}, 9) << "a pumped source keeps its loop position";
  EXPECT_EQ(p.repeat, 0u);
}

}  // namespace
}  // namespace korvend::streamplayer::test
