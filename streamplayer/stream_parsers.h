#pragma once
// The library's stream parsers: a pool of four 828-byte records that parse a
// multi-track stream file's header and feed its data to the tracks. A
// parser holds its tracks' channel counts and rates, a table of the file's
// blocks (byte offset and size, sample count and rate) and its parse mode
// (0 block-indexed, 1 continuous). The pass services the parsers in use:
// the header step while a header is pending, the feed step while a parser
// is ready and not held. No multi-track format is defined, so nothing opens
// a parser: the header step fails a pending header and the feed step feeds
// nothing.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::streamplayer {

inline constexpr uint32_t kParserCount = 4;
inline constexpr int32_t kParserTrackLimit = 32;

// Parser states (signed byte +1).
inline constexpr int8_t kParserStopped = 0;
inline constexpr int8_t kParserHeaderPending = 1;
inline constexpr int8_t kParserReady = 2;
inline constexpr int8_t kParserAllFed = 3;
inline constexpr int8_t kParserFailed = 4;

// Parse modes (+800).
inline constexpr int32_t kParseBlockIndexed = 0;
inline constexpr int32_t kParseContinuous = 1;

struct StreamParserTrack {
  int8_t channels;
  uint8_t unused_1[3];
  be_i32 rate;
  uint8_t unused_8[8];
};

struct StreamParserBlock {
  be_u32 offset;  // bytes from the start of the file
  be_u32 size;    // bytes
  be_i32 samples;
  be_i32 rate;
};

struct StreamParser {
  uint8_t in_use;
  int8_t state;
  uint8_t unused_2[2];
  uint8_t hold;  // 1: the pass feeds no data
  uint8_t source;
  uint8_t loop;
  uint8_t unused_7;
  be_u32 word_8;
  be_u32 word_12;
  be_u32 word_16;
  uint8_t unused_20[152];
  int8_t track_count;
  uint8_t unused_173[3];
  std::array<StreamParserTrack, kParserTrackLimit> tracks;
  be_i32 block_count;
  uint8_t unused_692[4];
  be_u32 block_table;  // guest address of block_count entries
  uint8_t unused_700[100];
  be_i32 mode;
  uint8_t unused_804[16];
  be_u32 word_820;
  be_u32 word_824;
};
KORVEND_RECORD_SIZE(StreamParser, 828);
KORVEND_FIELD_AT(StreamParser, track_count, 172);
KORVEND_FIELD_AT(StreamParser, tracks, 176);
KORVEND_FIELD_AT(StreamParser, block_count, 688);
KORVEND_FIELD_AT(StreamParser, block_table, 696);
KORVEND_FIELD_AT(StreamParser, mode, 800);
KORVEND_FIELD_AT(StreamParser, word_820, 820);
KORVEND_RECORD_SIZE(StreamParserBlock, 16);

// The pool's use count and the pass's before and after hooks (0x84B4BB80).
struct StreamParserPassWords {
  be_u32 uses;
  be_u32 before_hook;
  be_u32 before_context;
  be_u32 after_hook;
  be_u32 after_context;
};

extern GuestGlobal<std::array<StreamParser, kParserCount>> gStreamParsers;
extern GuestGlobal<StreamParserPassWords> gStreamParserPass;

inline StreamParser& ParserAt(uint32_t parser) { return *GuestRecord<StreamParser>(parser); }

void StartStreamParserPool();
void StopStreamParserPool();
void ResetStreamParser(uint32_t parser);
void FreeStreamParser(uint32_t parser);
void StopStreamParser(uint32_t parser);
void SetStreamParserHold(uint32_t parser, uint32_t hold);
void SetStreamParserLoop(uint32_t parser, uint32_t loop);
void SetStreamParserSourceFlag(uint32_t parser);

int32_t GetStreamParserState(uint32_t parser);
int32_t GetStreamParserMode(uint32_t parser);
int32_t GetStreamParserTrackCount(uint32_t parser);
// A track outside 0..31 has no channels and no rate.
int32_t GetStreamParserTrackChannels(uint32_t parser, int32_t track);
int32_t GetStreamParserTrackRate(uint32_t parser, int32_t track);
int32_t GetStreamParserBlockCount(uint32_t parser);
// The outputs (guest addresses, 0 for none) are left unchanged for a block
// outside the parser's block table.
void GetStreamParserBlockSpan(uint32_t parser, int32_t block, uint32_t offset_out, uint32_t size_out);
void GetStreamParserBlockTiming(uint32_t parser, int32_t block, uint32_t samples_out, uint32_t rate_out);
// The block's entry, or null outside the table.
const StreamParserBlock* FindStreamParserBlock(uint32_t parser, int32_t block);

uint32_t RunStreamParserPass();

std::span<GuestGlobalBase* const> StreamParserGuestGlobals();

}  // namespace korvend::streamplayer
