// The operations the multi-track step runs on a record: the start block
// search, the byte rate, the restart of the file's reading, the start of the
// track players, their alignment and the loop check.

#include "generated/default/guest_class.h"
#include "platform/runtime/guest_memory.h"
#include "streamplayer/buffer_targets.h"
#include "streamplayer/multi_track_players.h"
#include "streamplayer/multi_track_texts.h"
#include "streamplayer/player_entries.h"
#include "streamplayer/player_positions.h"
#include "streamplayer/player_records.h"
#include "streamplayer/read_requests.h"
#include "streamplayer/reading_records.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_parsers.h"
#include "streamplayer/stream_voices.h"

#include <algorithm>

namespace korvend::streamplayer {
namespace {

// RestartMultiTrackReading sets this as the read request's limit before it begins the request.
constexpr int32_t kHeaderSectors = 3;
constexpr uint32_t kOpenEndedNotify = 0x7FFFFFFF;
constexpr int32_t kByteRateNumerator = 18;
// Multiplying by 18 before dividing by 32 keeps the fraction: 44100 one-channel samples a second
// give 793800 / 32 = 24806, while 18 / 32 on its own would be 0 in integers.
constexpr int32_t kByteRateDenominator = 32;

// Where the loop check has the first track's position and rate written.
struct LoopPositionScratch {
  // Both words are big-endian because the position query writes them through guest addresses.
  be_i32 position;
  be_i32 rate;
};
// This lives in guest memory rather than on the host stack, since QueryPlayerPosition is handed
// 32-bit guest addresses to write to. There is one instance for all records, so its values hold
// only until the next loop check.
GuestGlobal<LoopPositionScratch> gLoopPositionScratch{"MultiTrackLoopPositionScratch"};

// A block's count as the search converts it: the 32-bit word widened to 64
// bits, then to a float.
float CountAsFloat(int32_t count) { return static_cast<float>(static_cast<int64_t>(static_cast<uint32_t>(count))); }

// Sums as the guest's 32-bit adds make them: wrapping, never overflowing.
int32_t WrappingSum(int32_t a, int32_t b, int32_t c) {
  // The adds are done unsigned because signed overflow is undefined in C++; 0x7FFFFFFF + 1 + 0
  // comes out as INT32_MIN.
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b) + static_cast<uint32_t>(c));
}

int32_t WrappingDifference(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// Walks the blocks, taking each one's sample count off the start position until the rest falls
// inside a block. With start_sample 2500 and blocks of 1000, the rest goes 2500, 1500, 500, so
// block 2 is returned with start_offset 500. A block that is not found counts as 0 samples and is
// passed over.
int32_t SampleSearch(MultiTrackPlayer& r) {
  const int32_t start = r.start_sample;
  int32_t offset = start;
  r.start_offset = offset;
  for (int32_t i = 0; i < GetStreamParserBlockCount(r.parser); ++i) {
    const StreamParserBlock* block = FindStreamParserBlock(r.parser, i);
    const int32_t samples = block != nullptr ? int32_t{block->samples} : 0;
    if (offset < samples) {
      // The base moves by the whole start position, not by the rest inside the block: 2500 in the
      // example, not 500.
      r.position_base = WrappingSum(r.position_base, start, 0);
      return i;
    }
    offset = WrappingDifference(offset, samples);
    r.start_offset = offset;
  }
  // The start lies at or past the end of the counted blocks; position_base is untouched, but
  // start_offset keeps what was left over.
  return -1;
}

// Does the same walk in seconds, since blocks may differ in rate. With a start time of 2.5 and
// blocks of 48000 samples at 48000, two blocks are passed, 0.5 s remains, start_offset becomes
// 24000 and position_base grows by 96000 + 24000. Unlike the sample search, it writes nothing to
// the record when it returns -1.
int32_t TimeSearch(MultiTrackPlayer& r) {
  float time = r.start_time;
  int32_t skipped = 0;
  for (int32_t i = 0; i < GetStreamParserBlockCount(r.parser); ++i) {
    const StreamParserBlock* block = FindStreamParserBlock(r.parser, i);
    const int32_t samples = block != nullptr ? int32_t{block->samples} : 0;
    const int32_t rate = block != nullptr ? int32_t{block->rate} : 0;
    // A missing block or a zero rate gets a zero duration, which avoids the division by zero and
    // lets a positive start time pass over the block.
    const float duration = rate == 0 ? NoTime() : CountAsFloat(samples) / CountAsFloat(rate);
    if (duration > time) {
      const int32_t offset = SaturateToInt32(time * static_cast<float>(rate));
      r.start_offset = offset;
      r.position_base = WrappingSum(r.position_base, skipped, offset);
      return i;
    }
    time -= duration;
    skipped = WrappingSum(skipped, samples, 0);
  }
  return -1;
}

void Rewind(uint32_t object) {
  if (object != 0u) CallVirtual<void>(object, kTargetReset);
}

}  // namespace

// A positive sample start wins over a start time, and the record's default block is used when
// neither is set. The result is a block index, or -1 when a search runs out of blocks, so callers
// must check it before using it.
int32_t FindStartBlock(uint32_t record) {
  MultiTrackPlayer& r = MultiTrackAt(record);
  int32_t block = 0;
  if (r.start_sample > 0) {
    block = SampleSearch(r);
  } else if (float{r.start_time} == NoTime()) {
    block = r.default_start_block;
  } else {
    block = TimeSearch(r);
  }
  // This follows start_offset as it now stands; the default-block path does not write that field,
  // so an earlier value still counts.
  r.offset_pending = r.start_offset != 0 ? 1 : 0;
  return block;
}

// Adds up the tracks' rates while the record is playing or finished. Any other state gives 0, and
// a null record raises an error and gives -1.
int32_t GetMultiTrackByteRate(uint32_t record) {
  if (record == 0u) {
    RaiseStreamError(kTextByteRateNull.address());
    return -1;
  }
  const MultiTrackPlayer& r = MultiTrackAt(record);
  if (r.state != kMultiTrackPlaying && r.state != kMultiTrackFinished) return 0;
  int32_t total = 0;
  for (int32_t i = 0; i < MultiTrackTrackCount(r); ++i) {
    const uint32_t product = static_cast<uint32_t>(GetStreamParserTrackRate(r.parser, i)) *
                             static_cast<uint32_t>(GetStreamParserTrackChannels(r.parser, i)) *
                             static_cast<uint32_t>(kByteRateNumerator);
    // Each track is divided and truncated before it is added, so three tracks of 24806.25 total
    // 74418, not 74418.75.
    total += static_cast<int32_t>(product) / kByteRateDenominator;
  }
  return total;
}

// Objects the record lacks are not rewound.
void RestartMultiTrackReading(uint32_t record) {
  // The old read is cancelled before the source and data objects are rewound, and the new one
  // begins only once its region, notify sizes, chunk and limit are set. The record must be
  // non-null, as nothing here checks it.
  MultiTrackPlayer& r = MultiTrackAt(record);
  const uint32_t request = r.request;
  CancelStreamReadRequest(request);
  Rewind(r.source_object);
  for (int32_t i = 0; i < MultiTrackSlotCount(r); ++i) Rewind(r.data[static_cast<uint32_t>(i)]);
  // The byte length is multiplied in 64 bits, so a large sector count does not overflow.
  SetSectorReadRequest(request, r.file_name, r.open_param, r.first_sector,
                       static_cast<uint64_t>(int64_t{r.sector_count} * int64_t{kSectorBytes}));
  SetReadRequestNotify(request, static_cast<uint32_t>(r.buffer_size / 2), kOpenEndedNotify);
  ClampReadRequestChunk(request, 0);
  SetReadRequestLimit(request, kHeaderSectors);
  BeginReadRequest(request);
  SetStreamParserHold(r.parser, 1);
  ResetStreamParser(r.parser);
}

// Returns 1 once every track's player has been started from its data object. The count is checked
// before the loop, so on 0 no player has been started.
uint32_t StartTrackPlayers(uint32_t record) {
  const MultiTrackPlayer& r = MultiTrackAt(record);
  const int32_t tracks = GetStreamParserTrackCount(r.parser);
  if (MultiTrackSlotCount(r) < tracks) {
    RaiseStreamError(kTextTooManyTracks.address());
    return 0;
  }
  for (int32_t i = 0; i < tracks; ++i) {
    StartPlayerFromData(r.players[static_cast<uint32_t>(i)], r.data[static_cast<uint32_t>(i)]);
  }
  return 1;
}

// Sets every track's voice to the position of the one furthest behind: 4800, 4750 and 4810 all
// become 4750. Nothing changes unless all tracks share one positive source rate, since the
// positions are compared as plain numbers.
void AlignTrackPositions(uint32_t record) {
  if (record == 0u) {
    RaiseStreamError(kTextAlignNull.address());
    return;
  }
  const MultiTrackPlayer& r = MultiTrackAt(record);
  if (r.state != kMultiTrackPlaying && r.state != kMultiTrackFinished) return;
  const int32_t tracks = MultiTrackTrackCount(r);
  if (tracks <= 0) return;
  const int32_t rate = GetPlayerSourceRate(r.players[0]);
  if (rate <= 0) return;
  for (int32_t i = 1; i < tracks; ++i) {
    if (GetPlayerSourceRate(r.players[static_cast<uint32_t>(i)]) != rate) return;
  }
  int64_t smallest = GetStreamVoicePlayPosition(PlayerAt(r.players[0]).voice);
  for (int32_t i = 1; i < tracks; ++i) {
    smallest = std::min(smallest, GetStreamVoicePlayPosition(PlayerAt(r.players[static_cast<uint32_t>(i)]).voice));
  }
  for (int32_t i = 0; i < tracks; ++i) {
    SetStreamVoicePlayPosition(PlayerAt(r.players[static_cast<uint32_t>(i)]).voice, smallest);
  }
}

// Starts the tracks over once all of them have ended, for records that read the file region and
// have either loop flag set. The parser must also be ready and in block-indexed mode. A single
// track still playing postpones the loop to a later call.
void CheckMultiTrackLoop(uint32_t record) {
  MultiTrackPlayer& r = MultiTrackAt(record);
  if (r.source_kind != 0 && r.source_kind != 1) return;
  if (r.second_loop == 0u && r.loop == 0u) return;
  if (GetStreamParserState(r.parser) != kParserReady || GetStreamParserMode(r.parser) != kParseBlockIndexed) return;
  const int32_t tracks = MultiTrackTrackCount(r);
  for (int32_t i = 0; i < tracks; ++i) {
    if (GetPlayerStatus(r.players[static_cast<uint32_t>(i)]) != kPlayerEnded) return;
  }
  // The error channel carries this message as a notice; the loop goes on after it.
  RaiseStreamError(kTextMultiTrackLooped.address());
  *gLoopPositionScratch = LoopPositionScratch{};
  QueryPlayerPosition(r.players[0], gLoopPositionScratch.address(),
                      gLoopPositionScratch.address() + offsetof(LoopPositionScratch, rate));
  // The finished pass is added before the players start again, so the base accumulates: passes
  // ending at 96000 take it from 0 to 96000, then 192000. The rate is simply replaced.
  r.loop_base = r.loop_base + gLoopPositionScratch->position;
  r.loop_rate = gLoopPositionScratch->rate;
  StartTrackPlayers(record);
}

// The array is static so that the returned span stays valid after the call.
std::span<GuestGlobalBase* const> MultiTrackOperationGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gLoopPositionScratch};
  return globals;
}

}  // namespace korvend::streamplayer
