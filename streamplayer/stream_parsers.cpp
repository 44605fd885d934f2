/*
 * Manages a use-counted pool of parser records and runs one service pass over them. A handle is
 * the guest address of a record. Resetting a record makes its header pending, and the next pass
 * that services it moves it to the failed state. The setters and getters go straight to the record
 * and need a real handle, while the free and stop calls ignore 0. Starts, stops and the pass share
 * the pass words, which hold the use count and the hooks.
 */
#include "streamplayer/stream_parsers.h"

#include "generated/default/guest_call.h"
#include "platform/runtime/guest_memory.h"
#include "streamplayer/stream_objects.h"

namespace korvend::streamplayer {

GuestGlobal<std::array<StreamParser, kParserCount>> gStreamParsers{"StreamParserPool", PinnedAt{0x84B4F200}};
GuestGlobal<StreamParserPassWords> gStreamParserPass{"StreamParserPassWords", PinnedAt{0x84B4BB80}};

namespace {

// The bound is the size of the track array, not the record's own track count, so a track between
// that count and 32 passes and answers whatever its entry holds.
bool TrackInRange(int32_t track) { return track >= 0 && track < kParserTrackLimit; }

void CallHook(uint32_t function, uint32_t context) {
  if (function != 0u) CallGuest(function, context);
}

// No multi-track format is defined: a pending header is refused.
void ParseStreamHeader(StreamParser& parser) { parser.state = kParserFailed; }

// Nothing reaches a ready parser (only a defined format would make one), so
// there is no data to feed.
void FeedStreamData(StreamParser&) {}

}  // namespace

void StartStreamParserPool() {
  if (FirstStart(gStreamParserPass->uses)) gStreamParsers->fill(StreamParser{});
}

void StopStreamParserPool() {
  if (LastStop(gStreamParserPass->uses)) gStreamParsers->fill(StreamParser{});
}

// Leaves in_use, hold, loop, mode, the tracks and the block table as they are. The pass looks only
// at records whose in_use is 1, so a reset alone does not get a record serviced.
void ResetStreamParser(uint32_t parser) {
  StreamParser& p = ParserAt(parser);
  p.word_8 = 0;
  p.word_12 = 0;
  p.word_16 = 0;
  p.word_820 = 0;
  p.word_824 = 0;
  p.source = 0;
  p.state = kParserHeaderPending;
}

// Clears in_use with the rest, so the pass skips the record from then on; StopStreamParser writes
// only the state byte and keeps the record taken.
void FreeStreamParser(uint32_t parser) {
  if (parser != 0u) ParserAt(parser) = StreamParser{};
}

// Also stops a stream player's companion object, whose state byte is +1 too.
void StopStreamParser(uint32_t parser) {
  if (parser != 0u) GuestRecord<uint8_t>(parser)[1] = 0;
}

void SetStreamParserHold(uint32_t parser, uint32_t hold) { ParserAt(parser).hold = static_cast<uint8_t>(hold); }
void SetStreamParserLoop(uint32_t parser, uint32_t loop) { ParserAt(parser).loop = static_cast<uint8_t>(loop); }
void SetStreamParserSourceFlag(uint32_t parser) { ParserAt(parser).source = 1; }

int32_t GetStreamParserState(uint32_t parser) { return ParserAt(parser).state; }
int32_t GetStreamParserMode(uint32_t parser) { return ParserAt(parser).mode; }
int32_t GetStreamParserTrackCount(uint32_t parser) { return ParserAt(parser).track_count; }

int32_t GetStreamParserTrackChannels(uint32_t parser, int32_t track) {
  if (!TrackInRange(track)) return 0;
  return ParserAt(parser).tracks[static_cast<uint32_t>(track)].channels;
}

int32_t GetStreamParserTrackRate(uint32_t parser, int32_t track) {
  const StreamParser& p = ParserAt(parser);
  // Stopped (0) and header pending (1) answer 0; a failed parser (4) gets past this test and
  // answers the rate in its entry.
  if (p.state <= kParserHeaderPending || !TrackInRange(track)) return 0;
  return p.tracks[static_cast<uint32_t>(track)].rate;
}

int32_t GetStreamParserBlockCount(uint32_t parser) { return ParserAt(parser).block_count; }

const StreamParserBlock* FindStreamParserBlock(uint32_t parser, int32_t block) {
  const StreamParser& p = ParserAt(parser);
  if (block < 0 || block >= p.block_count || p.block_table == 0u) return nullptr;
  // Block 3 lies at block_table + 3 x 16, 48 bytes in. The whole entry must be committed memory
  // before a pointer to it is handed out.
  const uint32_t entry = p.block_table + static_cast<uint32_t>(block) * sizeof(StreamParserBlock);
  if (!vela::GuestMemory::IsCommitted(entry, sizeof(StreamParserBlock))) return nullptr;
  return GuestRecord<StreamParserBlock>(entry);
}

void GetStreamParserBlockSpan(uint32_t parser, int32_t block, uint32_t offset_out, uint32_t size_out) {
  const StreamParserBlock* entry = FindStreamParserBlock(parser, block);
  if (entry == nullptr) return;
  if (offset_out != 0u) *GuestRecord<be_u32>(offset_out) = entry->offset;
  if (size_out != 0u) *GuestRecord<be_u32>(size_out) = entry->size;
}

void GetStreamParserBlockTiming(uint32_t parser, int32_t block, uint32_t samples_out, uint32_t rate_out) {
  const StreamParserBlock* entry = FindStreamParserBlock(parser, block);
  if (entry == nullptr) return;
  if (samples_out != 0u) *GuestRecord<be_i32>(samples_out) = entry->samples;
  if (rate_out != 0u) *GuestRecord<be_i32>(rate_out) = entry->rate;
}

// The caller holds the library lock.
uint32_t RunStreamParserPass() {
  const StreamParserPassWords& pass = *gStreamParserPass;
  CallHook(pass.before_hook, pass.before_context);
  for (StreamParser& parser : *gStreamParsers) {
    if (parser.in_use != 1u) continue;
    // One step per parser and pass: a parser that leaves the pending state here is not fed before
    // the next pass.
    if (parser.state == kParserHeaderPending) {
      ParseStreamHeader(parser);
    } else if (parser.state == kParserReady && parser.hold == 0u) {
      FeedStreamData(parser);
    }
  }
  CallHook(pass.after_hook, pass.after_context);
  return 0;
}

std::span<GuestGlobalBase* const> StreamParserGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gStreamParsers, &gStreamParserPass};
  return globals;
}

}  // namespace korvend::streamplayer
