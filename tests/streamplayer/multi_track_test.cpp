// The multi-track players over a hand-filled parser: the record operations
// (start block search, byte rate, stop, close, alignment, loop check), the
// step's start, waiting, end and failure paths, and a whole start of real
// players on data objects over the audio engine, pulled by hand.

#include "streamplayer/multi_track_step.h"
#include "streamplayer/multi_track_texts.h"
#include "streamplayer/player_layer.h"
#include "streamplayer/reading_globals.h"
#include "streamplayer/stream_voices.h"
#include "tests/streamplayer/multi_track_fixture.h"
#include "tests/streamplayer/playback_fixture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvend::streamplayer::test {
namespace {

using tools::StreamAudioSpec;

// Gives each test a fresh parser pool, empty records and a cleared system state on top of the
// playback fixture. Tests move a record in two ways: RunMultiTrackPass runs the record step alone,
// so states set by hand stay as set, while Rounds also runs the tick service, the workers' passes
// and a pull of audio, which real players need to become ready, play and end.
class MultiTrackTest : public PlaybackTest {
 protected:
  void SetUp() override {
    PlaybackTest::SetUp();
    StartStreamParserPool();
    gMultiTrackPlayers->fill(MultiTrackPlayer{});
    *gMultiTrackSystem = MultiTrackSystemState{};
  }
  void TearDown() override {
    // The records go first, because closing one also releases its parser, which needs the pool
    // still running.
    CloseRecords();
    StopStreamParserPool();
    PlaybackTest::TearDown();
  }

  // `rounds` rounds of the workers' passes with the multi-track tick first,
  // each followed by a pull of one mix buffer.
  std::vector<float> Rounds(uint32_t rounds) {
    std::vector<float> mix;
    for (uint32_t i = 0; i < rounds; ++i) {
      RunMultiTrackTickService(0);
      RunPasses();
      // The audio engine is pulled by hand here, so play positions advance by one buffer per round
      // and tests can count time in rounds.
      const std::vector<float> part = output_->Pull(kPullFrames);
      mix.insert(mix.end(), part.begin(), part.end());
    }
    return mix;
  }
  // Mono IMA files of 0.5 s at 48 kHz, tune t each, on mono players.
  struct Tracks {
    // Both lists share one index: players[i] plays data[i], and FillRecord copies them into the
    // same slot of the record.
    std::vector<uint32_t> players;
    std::vector<uint32_t> data;
  };
  // Track i always takes file slot i, so a second call writes over the files of the first. Tests
  // that loop over cases close their record before making new tracks.
  static Tracks MakeTracks(uint32_t count, uint32_t rate = 48000, double seconds = 0.5) {
    Tracks t;
    for (uint32_t i = 0; i < count; ++i) {
      StreamAudioSpec spec{tools::StreamAudioCoding::kImaAdpcm, 1, rate, seconds, i % tools::kStreamTuneCount};
      t.players.push_back(MakePlayer(1, i));
      t.data.push_back(TrackData(i, tools::BuildStreamAudio(spec)));
    }
    return t;
  }
  static std::vector<ParserTrack> MonoTracks(uint32_t count, int32_t rate = 48000) {
    return std::vector<ParserTrack>(count, ParserTrack{1, rate});
  }
  // Voice state 1 is the hold that keeps a prepared track silent until all tracks may start.
  static bool VoiceHeld(uint32_t player) { return VoiceAt(PlayerAt(player).voice).state == 1u; }
};

// Three blocks of 1,000 samples at 1,000 Hz.
const std::vector<ParserBlock> kThreeBlocks = {{0, 4096, 1000, 1000}, {4096, 4096, 1000, 1000}, {8192, 2048, 1000, 1000}};

// A start sample is walked down the table by taking off each block's count: 2,500 - 1,000 - 1,000
// leaves offset 500 in block 2. A start time goes through the blocks' durations instead, so 1.5 s
// lands 500 samples into block 1. The position base grows by the skipped blocks plus the offset,
// and the pending flag is set when the offset is not 0.
TEST_F(MultiTrackTest, TheStartBlockSearchFindsTheBlockAndOffsetOfASampleOrTimeStart) {
  struct Case {
    const char* name;
    std::vector<ParserBlock> blocks;
    int32_t start_sample;
    float start_time;
    int32_t preset_offset;
    int32_t block, offset;
    // Unsigned, because the last case adds 5 + 0x7FFFFFFF, which no longer fits a signed 32-bit
    // value.
    uint32_t base_added;
    uint8_t pending;
  };
  const std::vector<ParserBlock> wide = {{0, 0, 5, 0}, {0, 0, -1, 2}};  // a rate-0 block, then 2^32-1 samples
  // A search that runs off the table returns -1 and leaves the base alone. By sample it keeps the
  // remainder, 5,000 - 3,000 = 2,000; by time it leaves 0. In the last case 1.5e9 s at rate 2
  // would be 3e9 samples, so the offset stops at the largest int32.
  const Case cases[] = {
      {"exactly block 0's count", kThreeBlocks, 1000, 0.0f, 0, 1, 0, 1000, 0},
      {"inside block 2", kThreeBlocks, 2500, 0.0f, 0, 2, 500, 2500, 1},
      {"past the last block", kThreeBlocks, 5000, 0.0f, 0, -1, 2000, 0, 1},
      {"a time inside block 0", kThreeBlocks, 0, 0.25f, 0, 0, 250, 250, 1},
      {"a time inside block 1", kThreeBlocks, 0, 1.5f, 0, 1, 500, 1500, 1},
      {"a time that truncates to 0", kThreeBlocks, 0, 0.0004f, 0, 0, 0, 0, 0},
      {"a time past the last block", kThreeBlocks, 0, 3.0f, 0, -1, 0, 0, 0},
      {"neither keeps the offset", kThreeBlocks, -4, 0.0f, 7, 2, 7, 0, 1},
      {"an empty table", {}, 1, 0.0f, 0, -1, 1, 0, 1},
      {"a rate-0 block is skipped, a huge offset saturates", wide, 0, 1.5e9f, 0, 1,
       std::numeric_limits<int32_t>::max(), 5u + 0x7FFFFFFFu, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No players or data objects are needed: the search works from the record's start fields and
    // the parser's block table.
    MultiTrackPlayer& r = FillRecord(0, MakeParser(0, kParserReady, kParseBlockIndexed, MonoTracks(1), c.blocks), {}, {});
    r.start_sample = c.start_sample;
    r.start_time = c.start_time;
    r.start_offset = c.preset_offset;
    // Block 2 can come only from this default, used when neither a start sample nor a start time
    // above 0 is given.
    r.default_start_block = 2;
    r.position_base = 100;
    EXPECT_EQ(FindStartBlock(RecordAddress(0)), c.block);
    EXPECT_EQ(int32_t{r.start_offset}, c.offset);
    // The sum is made unsigned and then cast, so in the last case it wraps to the same negative
    // value the record holds.
    EXPECT_EQ(int32_t{r.position_base}, static_cast<int32_t>(100u + c.base_added));
    EXPECT_EQ(r.offset_pending, c.pending);
    // FillRecord overwrites the record and creates a new read request, so without this close the
    // request of each case would be left behind.
    CloseMultiTrackPlayer(RecordAddress(0));
  }
}

TEST_F(MultiTrackTest, TheByteRateSumsTheTracksOnlyWhilePlayingOrFinished) {
  MultiTrackPlayer& r = FillRecord(0, MakeParser(0, kParserReady, kParseBlockIndexed, {{2, 44100}}), {}, {});
  EXPECT_EQ(GetMultiTrackByteRate(RecordAddress(0)), 0) << "starting";
  r.state = kMultiTrackPlaying;
  EXPECT_EQ(GetMultiTrackByteRate(RecordAddress(0)), 49612) << "44,100 x 2 x 18 / 32, truncated";
  // Refills the same pool slot, and a parser's address depends only on its number, so the record's
  // parser field still points at it. The mono track adds 32,000 x 18 / 32 = 18,000.
  MakeParser(0, kParserReady, kParseBlockIndexed, {{2, 44100}, {1, 32000}});
  r.state = kMultiTrackFinished;
  EXPECT_EQ(GetMultiTrackByteRate(RecordAddress(0)), 49612 + 18000);
  (*gStreamParsers)[0].state = kParserHeaderPending;
  EXPECT_EQ(GetMultiTrackByteRate(RecordAddress(0)), 0) << "no rates before the header";
  // A null record gives -1 and an error text, which tells it apart from the 0 of a record that has
  // no rate yet.
  EXPECT_EQ(GetMultiTrackByteRate(0), -1);
  EXPECT_EQ(LastError(), TextOf(kTextByteRateNull));
}

TEST_F(MultiTrackTest, NullRecordsAreReportedWithTheirTexts) {
  const std::pair<void (*)(uint32_t), const GuestGlobalBase*> cases[] = {
      {StopMultiTrackPlayer, &kTextStopMultiTrackNull},
      {CloseMultiTrackPlayer, &kTextCloseMultiTrackNull},
      {AlignTrackPositions, &kTextAlignNull},
  };
  for (const auto& [call, text] : cases) {
    // Cleared for each call, so a text left by the call before cannot pass for this one's.
    SetStreamErrorText(0);
    call(0);
    EXPECT_EQ(LastError(), TextOf(*text));
  }
}

TEST_F(MultiTrackTest, StopKeepsTheRecordAndCloseReleasesEverySetPlayerEvenWithSlotZeroEmpty) {
  const Tracks t = MakeTracks(3);
  // File slots 15 and 14 lie well away from slots 0 to 2, which hold the tracks' files.
  const uint32_t source = CreateBufferTarget(kTrackFiles + 15 * kTrackFileStride, 64, 0);
  const uint32_t auxiliary = CreateBufferTarget(kTrackFiles + 14 * kTrackFileStride, 64, 0);
  const uint32_t parser = MakeParser(0, kParserReady, kParseBlockIndexed, MonoTracks(3), kThreeBlocks);
  // Slot 0 has a data object but no player, which shows that neither stop nor close ends its walk
  // at the first empty slot.
  MultiTrackPlayer& r = FillRecord(0, parser, {0, t.players[1], t.players[2]}, t.data);
  r.source_kind = kMultiTrackFromObject;
  r.source_object = source;
  r.auxiliary = auxiliary;
  r.waiting = 1;
  // This player is really started, so the idle status after the stop is a change and not its
  // initial state.
  StartPlayerFromData(t.players[1], t.data[1]);
  // Saved now because closing clears the whole record, the request field with it.
  const uint32_t request = r.request;
  auto released = [](uint32_t target) { return GuestRecord<BufferTarget>(target)->in_use == 0u; };

  // Stopping halts the players and the parser and lets go of the source object, while the players,
  // data objects, auxiliary object and request stay with the record until it is closed.
  StopMultiTrackPlayer(RecordAddress(0));
  EXPECT_EQ(r.in_use, 1u);
  EXPECT_EQ(r.state, kMultiTrackStopped);
  EXPECT_EQ(uint32_t{r.waiting}, 0u);
  EXPECT_EQ(uint32_t{r.source_object}, 0u);
  EXPECT_TRUE(released(source)) << "a kind-2 source object is released";
  EXPECT_FALSE(released(auxiliary));
  EXPECT_EQ(GetPlayerStatus(t.players[1]), kPlayerIdle);
  EXPECT_EQ(GetStreamParserState(parser), kParserStopped);
  EXPECT_EQ(LastError(), TextOf(kTextStopPlayerNull)) << "the empty slot is stopped as the null player";

  CloseMultiTrackPlayer(RecordAddress(0));
  EXPECT_EQ(PlayerAt(t.players[1]).in_use, 0u);
  EXPECT_EQ(PlayerAt(t.players[2]).in_use, 0u) << "later players are released whatever slot 0 holds";
  EXPECT_EQ(PlayerAt(t.players[0]).in_use, 1u) << "a player the record does not hold stays";
  EXPECT_TRUE(released(auxiliary));
  for (uint32_t data : t.data) EXPECT_TRUE(released(data));
  EXPECT_EQ((*gStreamParsers)[0].in_use, 0u);
  EXPECT_EQ(RequestAt(request).in_use, 0u);
  const auto& bytes = *GuestRecord<std::array<uint8_t, kMultiTrackPlayerBytes>>(RecordAddress(0));
  EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; }));
  // The record never held this player, so the test has to release it itself.
  ReleasePlayer(t.players[0]);
}

TEST_F(MultiTrackTest, AHeaderStillPendingKeepsTheRecordStartingWithItsVoicesHeldOnEveryStep) {
  const Tracks t = MakeTracks(2);
  MultiTrackPlayer& r = FillRecord(0, MakeParser(0, kParserHeaderPending, kParseBlockIndexed, {}), t.players, t.data);
  (*gStreamParsers)[0].in_use = 0;  // out of the parser pass's reach, so the header stays pending
  for (int step = 0; step < 3; ++step) {
    // The hold is taken off before each step, so finding it again proves that every step sets it,
    // not just the first.
    for (uint32_t p : t.players) SetPlayerVoiceState(p, 0);
    RunMultiTrackPass();
    EXPECT_EQ(r.state, kMultiTrackStarting);
    EXPECT_EQ(uint32_t{r.waiting}, 0u);
    for (uint32_t p : t.players) EXPECT_TRUE(VoiceHeld(p)) << "step " << step;
  }
}

TEST_F(MultiTrackTest, TheParserPassFailsAPendingHeaderAndTheStepFailsTheRecord) {
  const Tracks t = MakeTracks(1);
  MultiTrackPlayer& r = FillRecord(0, MakeParser(0, kParserHeaderPending, kParseBlockIndexed, {}), t.players, t.data);
  // Within one tick the record step comes before the parser pass. The step still sees a pending
  // header, the parser then fails, and the record learns of it only on the next tick.
  RunMultiTrackTickService(0);
  EXPECT_EQ(GetStreamParserState(r.parser), kParserFailed) << "no multi-track format is defined";
  EXPECT_EQ(r.state, kMultiTrackStarting);
  RunMultiTrackTickService(0);
  EXPECT_EQ(r.state, kMultiTrackFailed);
}

TEST_F(MultiTrackTest, TheFirstReadCoversItsBlocksUpToTheLastBlock) {
  struct Case {
    int32_t start, first_read_blocks, last_block;
    int32_t last_read, end_sector;
  };
  // The offsets are multiples of 2,048, so each block starts on a sector boundary: block 1 at
  // sector 1, block 3 at sector 5.
  const std::vector<ParserBlock> blocks = {
      {0, 2048, 10, 1}, {2048, 4096, 10, 1}, {6144, 4096, 10, 1}, {10240, 8192, 10, 1}, {18432, 2048, 10, 1}};
  // The end sector is the start block's offset plus the sizes of the blocks read, in sectors. With
  // start 1 capped at block 2 that is (2,048 + 4,096 + 4,096) / 2,048 = 5.
  const Case cases[] = {
      {1, 3, 9, 3, 9},   // blocks 1-3: (2,048 + 16,384) / 2,048
      {1, 4, 2, 2, 5},   // capped at the last block
      {3, 4, 2, 3, 9},   // the start is already past the last block: only it
      {3, 9, 9, 4, 10},  // the table ends first
      {0, 0, 9, 0, 1},   // no blocks of the first read: the start block alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start << " first read " << c.first_read_blocks);
    const Tracks t = MakeTracks(1);
    MultiTrackPlayer& r = FillRecord(0, MakeParser(0, kParserReady, kParseBlockIndexed, MonoTracks(1), blocks),
                                     t.players, t.data);
    r.default_start_block = c.start;
    r.first_read_blocks = c.first_read_blocks;
    r.last_block = c.last_block;
    r.loop = 2;  // looping, but not the parser
    // Larger than every end sector expected here, so a read running to the end of the file would
    // stand out as 100.
    RequestAt(r.request).sector_count = 100;
    RunMultiTrackPass();
    EXPECT_EQ(int32_t{r.last_block_read}, c.last_read);
    EXPECT_EQ(RequestAt(r.request).current_sector, static_cast<int32_t>(blocks[static_cast<size_t>(c.start)].offset / 2048));
    EXPECT_EQ(int32_t{RequestAt(r.request).end_sector}, c.end_sector);
    EXPECT_EQ((*gStreamParsers)[0].hold, 0u);
    EXPECT_EQ((*gStreamParsers)[0].loop, 0u) << "loop flag 2 does not make the parser loop";
    EXPECT_EQ(PlayerAt(t.players[0]).looping, 1u);
    // One step only requests the start and marks the record as waiting; the change to playing
    // belongs to a later step.
    EXPECT_EQ(uint32_t{r.waiting}, 1u);
    EXPECT_EQ(GetPlayerStatus(t.players[0]), kPlayerStartRequested);
    CloseMultiTrackPlayer(RecordAddress(0));
  }
}

TEST_F(MultiTrackTest, StartsThatEndTheStepAtOnce) {
  struct Case {
    const char* name;
    int8_t parser_state;
    int32_t default_start;
    uint32_t tracks, slots;
    int8_t state;
    const GuestGlobalBase* text;
  };
  // A start block outside the table leaves nothing to play and counts as finished, not failed. The
  // table has blocks 0 to 2, so 3 is the first index beyond it, and -1 is what the start block
  // search returns when it finds none.
  const Case cases[] = {
      {"the parser failed", kParserFailed, 0, 1, 1, kMultiTrackFailed, nullptr},
      {"the start lies past the table", kParserReady, 3, 1, 1, kMultiTrackFinished, nullptr},
      {"a negative start block", kParserReady, -1, 1, 1, kMultiTrackFinished, nullptr},
      {"more tracks than slots", kParserReady, 0, 3, 2, kMultiTrackFailed, &kTextTooManyTracks},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Tracks t = MakeTracks(c.slots);
    MultiTrackPlayer& r = FillRecord(
        0, MakeParser(0, c.parser_state, kParseBlockIndexed, MonoTracks(c.tracks), kThreeBlocks), t.players, t.data);
    r.default_start_block = c.default_start;
    r.loop = 1;
    // Cleared so that the cases without a text can expect an empty one.
    SetStreamErrorText(0);
    RunMultiTrackPass();
    EXPECT_EQ(r.state, c.state);
    EXPECT_EQ(LastError(), c.text != nullptr ? TextOf(*c.text) : std::string()) << "the loop check did not run";
    CloseMultiTrackPlayer(RecordAddress(0));
  }
}

TEST_F(MultiTrackTest, AContinuousFileStartsTrackZeroAndPlaysAtOnceOrFailsWithoutIt) {
  const Tracks t = MakeTracks(1);
  MultiTrackPlayer& r = FillRecord(0, MakeParser(0, kParserReady, kParseContinuous, MonoTracks(1)), t.players, t.data);
  // The main loop flag stays 0, so the parser's loop flag below can come only from this field.
  r.second_loop = 1;
  RunMultiTrackPass();
  EXPECT_EQ(GetPlayerStatus(t.players[0]), kPlayerStartRequested);
  EXPECT_EQ((*gStreamParsers)[0].loop, 1u);
  EXPECT_EQ(int32_t{RequestAt(r.request).end_sector}, RequestAt(r.request).sector_count) << "read to the end";
  EXPECT_EQ(uint32_t{r.waiting}, 1u);
  // No worker pass or pull runs between the two steps: a continuous file goes to playing without
  // waiting for its track to be ready.
  RunMultiTrackPass();
  EXPECT_EQ(r.state, kMultiTrackPlaying);

  // Has its own record and parser, so the record already playing is not disturbed. It counts one
  // slot, but the slot holds no player.
  MultiTrackPlayer& bare = FillRecord(1, MakeParser(1, kParserReady, kParseContinuous, MonoTracks(1)), {0}, {});
  RunMultiTrackPass();
  EXPECT_EQ(bare.state, kMultiTrackFailed);
  EXPECT_EQ(LastError(), TextOf(kTextContinuousWithoutPlayer));
}

TEST_F(MultiTrackTest, AStartFromTheSourceObjectRewindsAndReadsTheHeaderThenStartsTheTracks) {
  const Tracks t = MakeTracks(2);
  const uint32_t parser = MakeParser(0, kParserStopped, kParseBlockIndexed, MonoTracks(2));
  MultiTrackPlayer& r = FillRecord(0, parser, t.players, t.data);
  r.source_kind = kMultiTrackFromObject;
  r.loop = 1;
  // Moves the read position off 0, since the rewind could not be seen otherwise.
  ReadBufferTarget(t.data[1], 100);
  RunMultiTrackPass();
  EXPECT_EQ(GetStreamParserState(parser), kParserHeaderPending);
  EXPECT_EQ((*gStreamParsers)[0].source, 1u);
  EXPECT_EQ((*gStreamParsers)[0].loop, 1u);
  EXPECT_EQ(GetBufferTargetPosition(t.data[1], 1), 0u) << "the data objects are rewound";
  (*gStreamParsers)[0].state = kParserReady;
  // The ready state was set by hand in place of a parsed header: the parser pass would fail a
  // pending one, and this call does not run that pass.
  RunMultiTrackPass();
  EXPECT_EQ(uint32_t{r.waiting}, 1u);
  for (uint32_t p : t.players) EXPECT_EQ(GetPlayerStatus(p), kPlayerStartRequested);
}

TEST_F(MultiTrackTest, ThePreRollSetsTheFirstNotificationWordOnceEveryTrackIsReady) {
  struct Case {
    float preroll;
    int32_t buffer_size;
    uint32_t first;
  };
  // One mono track at 48 kHz: 48,000 x 18 / 32 = 27,000 bytes a second.
  const Case cases[] = {{0.0f, 32769, 16384}, {0.5f, 32769, 13500}, {1e12f, 4096, 0x7FFFFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preroll);
    const Tracks t = MakeTracks(1);
    MultiTrackPlayer& r = FillRecord(0, MakeParser(0, kParserReady, kParseBlockIndexed, MonoTracks(1), kThreeBlocks),
                                     t.players, t.data);
    r.preroll = c.preroll;
    r.buffer_size = c.buffer_size;
    // Full rounds are needed because the track becomes ready only through the workers' passes; the
    // limit ends the loop if it never does.
    for (int i = 0; i < 4 && r.state == kMultiTrackStarting; ++i) Rounds(1);
    EXPECT_EQ(r.state, kMultiTrackPlaying);
    EXPECT_EQ(uint32_t{RequestAt(r.request).notify_a}, c.first);
    EXPECT_EQ(uint32_t{RequestAt(r.request).notify_b}, static_cast<uint32_t>(c.buffer_size));
    CloseMultiTrackPlayer(RecordAddress(0));
  }
}

TEST_F(MultiTrackTest, ARequestFailureWhilePlayingFailsTheRecordInTheSameStepAndTheLoopCheckStillRuns) {
  const Tracks t = MakeTracks(1);
  MultiTrackPlayer& r = FillRecord(0, MakeParser(0, kParserReady, kParseBlockIndexed, MonoTracks(1), kThreeBlocks),
                                   t.players, t.data);
  r.state = kMultiTrackPlaying;
  r.loop = 1;
  // The ended track and the failed request are set up together, so one step meets both. A failure
  // while playing still reaches the loop check, unlike the starts that end the step at once.
  PlayerAt(t.players[0]).status = kPlayerEnded;
  RequestAt(r.request).state = kRequestFailed;
  SetStreamErrorText(0);
  RunMultiTrackPass();
  EXPECT_EQ(r.state, kMultiTrackFailed);
  EXPECT_EQ(LastError(), TextOf(kTextMultiTrackLooped));
  EXPECT_EQ(GetPlayerStatus(t.players[0]), kPlayerStartRequested) << "the loop check started the track again";
}

TEST_F(MultiTrackTest, TheEndChecksOfAPlayingRecord) {
  const Tracks t = MakeTracks(2);
  MultiTrackPlayer& r = FillRecord(0, MakeParser(0, kParserReady, kParseBlockIndexed, MonoTracks(2)), t.players, t.data);
  r.state = kMultiTrackPlaying;
  // Ended and idle both count as done, so after this only the parser holds the record back.
  PlayerAt(t.players[0]).status = kPlayerEnded;
  PlayerAt(t.players[1]).status = kPlayerIdle;
  RunMultiTrackPass();
  EXPECT_EQ(r.state, kMultiTrackPlaying) << "the parser has not fed everything";
  (*gStreamParsers)[0].state = kParserAllFed;
  PlayerAt(t.players[1]).status = kPlayerPlaying;
  RunMultiTrackPass();
  EXPECT_EQ(r.state, kMultiTrackPlaying) << "a track still plays";
  PlayerAt(t.players[1]).status = kPlayerIdle;
  RunMultiTrackPass();
  EXPECT_EQ(r.state, kMultiTrackFinished);

  // Without slots no track can hold the record back, and the parser's state alone decides.
  MultiTrackPlayer& empty = FillRecord(1, MakeParser(1, kParserReady, kParseBlockIndexed, {}), {}, {});
  empty.state = kMultiTrackPlaying;
  RunMultiTrackPass();
  EXPECT_EQ(empty.state, kMultiTrackPlaying);
  (*gStreamParsers)[1].state = kParserAllFed;
  RunMultiTrackPass();
  EXPECT_EQ(empty.state, kMultiTrackFinished) << "k = 0 finishes once the parser reports 3";

  // The parser is ready and not failed, so the mode 7 is what fails the record.
  MultiTrackPlayer& odd = FillRecord(2, MakeParser(2, kParserReady, 7, {}), {}, {});
  odd.state = kMultiTrackPlaying;
  RunMultiTrackPass();
  EXPECT_EQ(odd.state, kMultiTrackFailed) << "an unknown parse mode";
}

TEST_F(MultiTrackTest, APassEnteredWhileAStepRunsSkipsEveryRecordAndThePassHooksRunAroundIt) {
  const Tracks t = MakeTracks(1);
  const uint32_t parser = MakeParser(0, kParserReady, kParseBlockIndexed, MonoTracks(1), kThreeBlocks);
  MultiTrackPlayer& r = FillRecord(0, parser, t.players, t.data);
  // Set by hand, this looks like a step already in progress, such as a pass entered from within
  // another.
  gMultiTrackSystem->step_flag = 1;
  RunMultiTrackPass();
  EXPECT_EQ(uint32_t{r.waiting}, 0u);
  EXPECT_FALSE(VoiceHeld(t.players[0]));
  // A skipped pass leaves the flag to whoever set it; clearing it would let a further pass in
  // while the step still runs.
  EXPECT_EQ(uint32_t{gMultiTrackSystem->step_flag}, 1u);

  // The before hook stops the parser and the after hook sets its source
  // flag: the step sees the stopped parser, then the flag comes after it.
  gMultiTrackSystem->step_flag = 0;
  gMultiTrackSystem->before_hook = GuestAddressOf<&StopStreamParser>();
  gMultiTrackSystem->before_context = parser;
  gMultiTrackSystem->after_hook = GuestAddressOf<&SetStreamParserSourceFlag>();
  gMultiTrackSystem->after_context = parser;
  RunMultiTrackPass();
  EXPECT_EQ(uint32_t{r.waiting}, 0u) << "a stopped parser starts nothing";
  // The hold proves that the step did run this time, even though it started nothing.
  EXPECT_TRUE(VoiceHeld(t.players[0]));
  EXPECT_EQ((*gStreamParsers)[0].source, 1u);
  EXPECT_EQ(uint32_t{gMultiTrackSystem->step_flag}, 0u);
}

// The whole start: the tracks wait with their voices held, start together
// once every one is ready, stay aligned, and end together.
TEST_F(MultiTrackTest, AWholeStartReleasesTheTracksTogetherAlignsThemAndFinishes) {
  const Tracks t = MakeTracks(3);
  MultiTrackPlayer& r = FillRecord(0, MakeParser(0, kParserReady, kParseBlockIndexed, MonoTracks(3), kThreeBlocks),
                                   t.players, t.data);
  std::vector<int8_t> states;
  bool held_while_waiting = true;
  // The limit lets a start that never completes fail at the assertion below instead of looping
  // forever.
  for (int i = 0; i < 8 && r.state == kMultiTrackStarting; ++i) {
    Rounds(1);
    states.push_back(r.state);
    if (r.state == kMultiTrackStarting) {
      // Checked only while the record is still starting, because the step that sets it to playing
      // also releases the voices.
      for (uint32_t p : t.players) held_while_waiting = held_while_waiting && VoiceHeld(p);
    }
  }
  ASSERT_EQ(r.state, kMultiTrackPlaying);
  // The first tick comes before any worker pass, so no track can be ready by then and at least one
  // round must end in the starting state.
  EXPECT_GE(states.size(), 2u) << "the start waits for its tracks";
  EXPECT_TRUE(held_while_waiting);
  for (uint32_t p : t.players) {
    EXPECT_FALSE(VoiceHeld(p));
    EXPECT_EQ(GetPlayerStatus(p), kPlayerPlaying);
  }
  // Nudge one track ahead: the next step sets every track to the smallest.
  Rounds(4);
  const uint32_t ahead = PlayerAt(t.players[1]).voice;
  SetStreamVoicePlayPosition(ahead, GetStreamVoicePlayPosition(ahead) + 10000);
  RunMultiTrackPass();
  const int64_t aligned = GetStreamVoicePlayPosition(PlayerAt(t.players[0]).voice);
  for (uint32_t p : t.players) EXPECT_EQ(GetStreamVoicePlayPosition(PlayerAt(p).voice), aligned);
  // The common position lies below the nudged one: the track ahead was moved back and the others
  // were not pulled forward.
  EXPECT_LT(GetStreamVoicePlayPosition(ahead), aligned + 10000);

  (*gStreamParsers)[0].state = kParserAllFed;
  // Both conditions are needed: the parser was just marked as all fed, and the rounds play the 0.5
  // s files to their end.
  for (int i = 0; i < 200 && r.state == kMultiTrackPlaying; ++i) Rounds(1);
  EXPECT_EQ(r.state, kMultiTrackFinished);
  for (uint32_t p : t.players) EXPECT_EQ(GetPlayerStatus(p), kPlayerEnded);
}

TEST_F(MultiTrackTest, TracksOfDifferentRatesAreNotAligned) {
  Tracks t = MakeTracks(1);
  // The same sample position means different times at the two rates: 48,000 samples last 1 s at 48
  // kHz but 1.5 s at 32 kHz.
  StreamAudioSpec slow{tools::StreamAudioCoding::kImaAdpcm, 1, 32000, 0.5, 1};
  t.players.push_back(MakePlayer(1, 1));
  t.data.push_back(TrackData(1, tools::BuildStreamAudio(slow)));
  MultiTrackPlayer& r = FillRecord(0, MakeParser(0, kParserReady, kParseBlockIndexed, {{1, 48000}, {1, 32000}},
                                                 kThreeBlocks),
                                   t.players, t.data);
  for (int i = 0; i < 8 && r.state == kMultiTrackStarting; ++i) Rounds(1);
  ASSERT_EQ(r.state, kMultiTrackPlaying);
  const uint32_t voice = PlayerAt(t.players[1]).voice;
  SetStreamVoicePlayPosition(voice, GetStreamVoicePlayPosition(voice) + 10000);
  // Read back after the nudge, so the comparison uses the position the voice really holds.
  const int64_t before = GetStreamVoicePlayPosition(voice);
  RunMultiTrackPass();
  EXPECT_EQ(GetStreamVoicePlayPosition(voice), before);
}

TEST_F(MultiTrackTest, ATrackThatFailsFailsTheRecord) {
  Tracks t = MakeTracks(1);
  t.players.push_back(MakePlayer(1, 1));
  // Only the second track has a damaged file; the first could play, yet one failed track is enough
  // to fail the whole record.
  t.data.push_back(TrackData(1, tools::BuildDamagedStreamAudio(tools::StreamAudioDamage::kNotRiff)));
  MultiTrackPlayer& r = FillRecord(0, MakeParser(0, kParserReady, kParseBlockIndexed, MonoTracks(2), kThreeBlocks),
                                   t.players, t.data);
  for (int i = 0; i < 8 && r.state == kMultiTrackStarting; ++i) Rounds(1);
  EXPECT_EQ(r.state, kMultiTrackFailed);
  EXPECT_EQ(GetPlayerStatus(t.players[1]), kPlayerFailed);
}

TEST_F(MultiTrackTest, ALoopingRecordStartsEveryTrackAgainAndAddsTheFirstTracksPosition) {
  const Tracks t = MakeTracks(2, 48000, 0.25);
  MultiTrackPlayer& r = FillRecord(0, MakeParser(0, kParserReady, kParseBlockIndexed, MonoTracks(2), kThreeBlocks),
                                   t.players, t.data);
  r.loop = 1;
  // Starts off 0 so that adding to the base differs from replacing it.
  r.loop_base = 7;
  int loops = 0;
  int32_t previous_base = r.loop_base;
  std::vector<int32_t> added;
  for (int i = 0; i < 400 && loops < 2; ++i) {
    Rounds(1);
    // The record stays in the playing state across a loop, so a change of the base is the sign
    // that one happened.
    if (r.loop_base != previous_base) {
      added.push_back(r.loop_base - previous_base);
      previous_base = r.loop_base;
      ++loops;
      EXPECT_EQ(r.state, kMultiTrackPlaying);
      for (uint32_t p : t.players) {
        // A range, because the passes that follow the tick in the same round may already have
        // moved the restarted player on.
        EXPECT_GE(GetPlayerStatus(p), kPlayerStartRequested);
        EXPECT_LE(GetPlayerStatus(p), kPlayerPlaying) << "started again";
      }
    }
  }
  ASSERT_EQ(loops, 2);
  EXPECT_EQ((*gStreamParsers)[0].loop, 1u);
  EXPECT_EQ(int32_t{r.loop_rate}, 48000);
  // Each loop adds the frames the first track played: its whole file.
  const uint32_t frames = tools::StreamAudioFrames({tools::StreamAudioCoding::kImaAdpcm, 1, 48000, 0.25, 0});
  // About 12,000 frames for 0.25 s at 48 kHz. The end of a track is noticed only between pulls,
  // hence the two buffers of tolerance.
  for (int32_t a : added) EXPECT_NEAR(a, static_cast<int32_t>(frames), 2 * kPullFrames);
}

}  // namespace
}  // namespace korvend::streamplayer::test
