/*
 * Moves multi-track players from starting through playing to finished or failed, one step per
 * tick. RunMultiTrackTickService holds the library lock around RunMultiTrackPass, which hands the
 * records in use to StepMultiTrackPlayer one at a time. A starting record needs its parser to have
 * read the header before its tracks are started; it then sets waiting, and later steps check
 * whether the tracks are ready. Progress lives in the record's state and waiting fields, so a step
 * that finds something unfinished returns and the next one looks again.
 */
#include "streamplayer/multi_track_step.h"

#include "generated/default/guest_call.h"
#include "generated/default/guest_class.h"
#include "streamplayer/buffer_targets.h"
#include "streamplayer/multi_track_players.h"
#include "streamplayer/multi_track_texts.h"
#include "streamplayer/player_entries.h"
#include "streamplayer/player_layer.h"
#include "streamplayer/player_records.h"
#include "streamplayer/read_requests.h"
#include "streamplayer/reading_records.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_parsers.h"

#include <cstddef>

namespace korvend::streamplayer {
namespace {

uint32_t Slot(int32_t i) { return static_cast<uint32_t>(i); }

// Empty slots are skipped here because SetPlayerVoiceState reports a null handle as an error. A
// held value of 1 keeps the voices back and 0 lets them go.
void SetTrackVoicesHeld(const MultiTrackPlayer& r, uint32_t held) {
  for (int32_t i = 0; i < MultiTrackSlotCount(r); ++i) {
    if (r.players[Slot(i)] != 0u) SetPlayerVoiceState(r.players[Slot(i)], held);
  }
}

// Either loop flag is enough. With neither set the parser keeps the loop setting it has, since
// nothing here turns it off.
void LetParserLoop(const MultiTrackPlayer& r) {
  if (r.loop == 1u || r.second_loop == 1u) SetStreamParserLoop(r.parser, 1);
}

// Idle counts as ended too, so CheckPlayingEnd does not wait for an idle track.
bool TrackEnded(uint32_t player) {
  const uint32_t status = GetPlayerStatus(player);
  return status == kPlayerEnded || status == kPlayerIdle;
}

// Once every track is ready their voices are released together (unless the
// start holds them) and the read is told how much to buffer ahead.
void CheckTracksReady(uint32_t record) {
  MultiTrackPlayer& r = MultiTrackAt(record);
  const int32_t mode = GetStreamParserMode(r.parser);
  // A continuous stream counts as playing on the first check after its start, without a look at
  // the player's status.
  if (mode == kParseContinuous) {
    r.state = kMultiTrackPlaying;
    return;
  }
  if (mode != kParseBlockIndexed) return;
  const int32_t tracks = MultiTrackTrackCount(r);
  if (tracks < 0) return;
  for (int32_t i = 0; i < tracks; ++i) {
    const uint32_t status = GetPlayerStatus(r.players[Slot(i)]);
    // The first track that is not playing ends the check, so one slow track keeps all the voices
    // held until a later step. Only a failed track changes the state.
    if (status == kPlayerPlaying) continue;
    if (status == kPlayerFailed) r.state = kMultiTrackFailed;
    return;
  }
  if (r.start_held == 0u) SetTrackVoicesHeld(r, 0);
  r.waiting = 0;
  r.state = kMultiTrackPlaying;
  const float preroll = r.preroll;
  // Without a preroll time the first amount is half the buffer. Otherwise it is the byte rate
  // times the preroll: 40,000 bytes per second and 1.5 give 60,000.
  const int32_t first = preroll == NoTime()
                            ? r.buffer_size / 2
                            : SaturateToInt32(static_cast<float>(GetMultiTrackByteRate(record)) * preroll);
  SetReadRequestNotify(r.request, static_cast<uint32_t>(first), static_cast<uint32_t>(int32_t{r.buffer_size}));
}

// True when the step ends at once.
bool StartTracks(uint32_t record) {
  MultiTrackPlayer& r = MultiTrackAt(record);
  if (StartTrackPlayers(record) == 0u) {
    r.state = kMultiTrackFailed;
    return true;
  }
  // Set only after a successful start, so that following steps go to CheckTracksReady instead of
  // starting the tracks again.
  r.waiting = 1;
  return false;
}

// The first read covers the start block and up to (blocks of the first
// read - 1) blocks after it, none past the last block or the block table.
bool StartBlockIndexedRead(uint32_t record) {
  MultiTrackPlayer& r = MultiTrackAt(record);
  const int32_t start = FindStartBlock(record);
  r.last_block_read = start;
  const int32_t blocks = GetStreamParserBlockCount(r.parser);
  // A start outside the block table finishes the player instead of failing it: with 10 blocks,
  // start 10 ends here and start 9 goes on.
  if (start < 0 || start >= blocks) {
    r.state = kMultiTrackFinished;
    return true;
  }
  const StreamParserBlock* first = FindStreamParserBlock(r.parser, start);
  const uint32_t offset = first != nullptr ? uint32_t{first->offset} : 0u;
  uint32_t size = first != nullptr ? uint32_t{first->size} : 0u;
  // With start 4, first_read_blocks 3 and last_block 5, block 5 is added, block 6 stops the loop,
  // and last_block_read ends at 5.
  for (int32_t added = 1; added < r.first_read_blocks; ++added) {
    const int32_t block = start + added;
    if (block > r.last_block || block >= blocks) break;
    if (const StreamParserBlock* next = FindStreamParserBlock(r.parser, block); next != nullptr) size += next->size;
    r.last_block_read = block;
  }
  const int32_t sector = static_cast<int32_t>(kSectorBytes);
  // The request takes sectors, so the byte offset and end are divided first. Its range is set
  // before the parser's hold is cleared.
  ClampReadRequestChunk(r.request, static_cast<int32_t>(offset) / sector);
  SetReadRequestLimit(r.request, static_cast<int32_t>(offset + size) / sector);
  SetStreamParserHold(r.parser, 0);
  LetParserLoop(r);
  for (int32_t i = 0; i < MultiTrackTrackCount(r); ++i) SetPlayerLooping(r.players[Slot(i)], 1);
  return StartTracks(record);
}

void StartContinuousRead(uint32_t record) {
  MultiTrackPlayer& r = MultiTrackAt(record);
  SetReadRequestLimit(r.request, -1);
  SetStreamParserHold(r.parser, 0);
  LetParserLoop(r);
  if (r.players[0] == 0u) {
    RaiseStreamError(kTextContinuousWithoutPlayer.address());
    r.state = kMultiTrackFailed;
  } else {
    SetPlayerLooping(r.players[0], 1);
    StartPlayerFromData(r.players[0], r.data[0]);
  }
  r.waiting = 1;
}

// A start from the file region: a requested restart reads the header again;
// once the parser has read it, the read and the tracks are started.
bool StartFromFile(uint32_t record) {
  MultiTrackPlayer& r = MultiTrackAt(record);
  const int32_t request_state = GetStreamObjectState(r.request);
  // While a transfer is running the restart flag stays set and a later step tries again. It is
  // cleared before the call, so one request rereads the header once.
  if (r.restart == 1u && request_state != kRequestTransferring) {
    r.restart = 0;
    RestartMultiTrackReading(record);
  }
  // Fetched after the restart above, so the decision rests on the parser's state as the restart
  // left it.
  const int32_t parser_state = GetStreamParserState(r.parser);
  if (parser_state == kParserFailed) {
    r.state = kMultiTrackFailed;
    return true;
  }
  if (parser_state != kParserReady) return false;
  switch (GetStreamParserMode(r.parser)) {
    case kParseBlockIndexed:
      return StartBlockIndexedRead(record);
    case kParseContinuous:
      StartContinuousRead(record);
      return false;
    default:
      r.waiting = 1;
      return false;
  }
}

// A start from the source object: the tracks' data is rewound and the
// parser reads the header from the object before the tracks start.
bool StartFromObject(uint32_t record) {
  MultiTrackPlayer& r = MultiTrackAt(record);
  switch (GetStreamParserState(r.parser)) {
    case kParserStopped:
      for (int32_t i = 0; i < MultiTrackSlotCount(r); ++i) {
        if (r.data[Slot(i)] != 0u) CallVirtual<void>(r.data[Slot(i)], kTargetReset);
      }
      LetParserLoop(r);
      ResetStreamParser(r.parser);
      SetStreamParserSourceFlag(r.parser);
      return false;
    case kParserReady:
      return StartTracks(record);
    case kParserFailed:
      r.state = kMultiTrackFailed;
      return true;
    default:
      return false;
  }
}

// True when the step ends at once.
bool StepStarting(uint32_t record) {
  MultiTrackPlayer& r = MultiTrackAt(record);
  // Repeated on every starting step, before a track can be started, so that none is heard ahead of
  // the others. CheckTracksReady may lift the hold later in the same step.
  SetTrackVoicesHeld(r, 1);
  if (r.waiting != 0u) {
    CheckTracksReady(record);
    return false;
  }
  if (r.source_kind == 0 || r.source_kind == 1) return StartFromFile(record);
  return StartFromObject(record);
}

void CheckPlayingEnd(MultiTrackPlayer& r) {
  switch (GetStreamParserMode(r.parser)) {
    case kParseBlockIndexed: {
      // Ended tracks alone are not enough: the parser must also have fed everything. A negative
      // slot_count returns here, as the loop below could otherwise test no track and finish the
      // player.
      if (GetStreamParserState(r.parser) != kParserAllFed || r.slot_count < 0) return;
      for (int32_t i = 0; i < MultiTrackSlotCount(r); ++i) {
        if (!TrackEnded(r.players[Slot(i)])) return;
      }
      r.state = kMultiTrackFinished;
      return;
    }
    case kParseContinuous:
      if (GetStreamObjectState(r.request) != kRequestTransferring && TrackEnded(r.players[0])) {
        r.state = kMultiTrackFinished;
      }
      return;
    default:
      r.state = kMultiTrackFailed;
  }
}

void CallHook(uint32_t function, uint32_t context) {
  if (function != 0u) CallGuest(function, context);
}

}  // namespace

void StepMultiTrackPlayer(uint32_t record) {
  AlignTrackPositions(record);
  MultiTrackPlayer& r = MultiTrackAt(record);
  // A start that ends at once skips the remaining checks of this step. One that has just reached
  // playing goes straight on to the end check below.
  if (r.state == kMultiTrackStarting && StepStarting(record)) return;
  if (r.state == kMultiTrackPlaying) CheckPlayingEnd(r);
  // Tested after the state changes above, so a failed read overrides them, even a finish.
  if (r.request != 0u && GetStreamObjectState(r.request) == kRequestFailed) r.state = kMultiTrackFailed;
  CheckMultiTrackLoop(record);
}

// A pass entered while a step is still running (the step flag is taken)
// skips every record rather than step one of them twice.
void RunMultiTrackPass() {
  LibraryLock lock;
  MultiTrackSystemState& system = *gMultiTrackSystem;
  CallHook(system.before_hook, system.before_context);
  const uint32_t flag = gMultiTrackSystem.address() + offsetof(MultiTrackSystemState, step_flag);
  for (uint32_t i = 0; i < kMultiTrackPlayerCount; ++i) {
    if ((*gMultiTrackPlayers)[i].in_use != 1u) continue;
    if (TestAndSetStreamFlag(flag) == 0u) continue;
    StepMultiTrackPlayer(gMultiTrackPlayers.address() + i * kMultiTrackPlayerBytes);
    // Given back after each record; left set, it would make the pass skip all the records that
    // follow.
    system.step_flag = 0;
  }
  CallHook(system.after_hook, system.after_context);
}

// The lock covers both passes, and RunMultiTrackPass takes it again on the same thread, so it has
// to allow nesting.
uint32_t RunMultiTrackTickService(uint32_t) {
  LibraryLock lock;
  RunMultiTrackPass();
  RunStreamParserPass();
  return 0;
}

}  // namespace korvend::streamplayer
