#pragma once
// Multi-track records filled by hand, since nothing opens one: a parser of
// the pool set in use with its tracks and block table, the tracks' data
// objects over stream audio files in guest memory (buffer targets), a read
// request and stream players.

#include "streamplayer/buffer_targets.h"
#include "streamplayer/multi_track_players.h"
#include "streamplayer/player_layer.h"
#include "streamplayer/read_requests.h"
#include "streamplayer/stream_parsers.h"
#include "tests/streamplayer/reading_fixture.h"

#include <cstring>
#include <vector>

namespace korvend::streamplayer::test {

inline constexpr uint32_t kTrackFiles = kFileData;                  // 128 KiB apart, 16 of them
inline constexpr uint32_t kBlockTables = kRecords + 0x40000;        // 4 KiB apart, one per parser
inline constexpr uint32_t kTrackFileStride = 0x20000;

struct ParserTrack {
  int8_t channels;
  int32_t rate;
};

struct ParserBlock {
  uint32_t offset;
  uint32_t size;
  int32_t samples;
  int32_t rate;
};

inline uint32_t ParserAddress(uint32_t n) { return gStreamParsers.address() + n * sizeof(StreamParser); }
inline uint32_t RecordAddress(uint32_t n) { return gMultiTrackPlayers.address() + n * kMultiTrackPlayerBytes; }

// Parser n of the pool, in use in `state` with `mode`, the tracks and the blocks.
inline uint32_t MakeParser(uint32_t n, int8_t state, int32_t mode, const std::vector<ParserTrack>& tracks,
                           const std::vector<ParserBlock>& blocks = {}) {
  StreamParser& p = (*gStreamParsers)[n];
  p = StreamParser{};
  p.in_use = 1;
  p.state = state;
  p.mode = mode;
  p.track_count = static_cast<int8_t>(tracks.size());
  for (size_t t = 0; t < tracks.size() && t < p.tracks.size(); ++t) {
    p.tracks[t].channels = tracks[t].channels;
    p.tracks[t].rate = tracks[t].rate;
  }
  const uint32_t table = kBlockTables + n * 0x1000;
  for (size_t b = 0; b < blocks.size(); ++b) {
    *GuestRecord<StreamParserBlock>(table + static_cast<uint32_t>(b * sizeof(StreamParserBlock))) =
        StreamParserBlock{blocks[b].offset, blocks[b].size, blocks[b].samples, blocks[b].rate};
  }
  p.block_count = static_cast<int32_t>(blocks.size());
  p.block_table = table;
  return ParserAddress(n);
}

// A data object over a copy of `file` in track file slot n, written in full.
inline uint32_t TrackData(uint32_t n, const std::vector<uint8_t>& file) {
  const uint32_t at = kTrackFiles + n * kTrackFileStride;
  std::memcpy(GuestRecord<uint8_t>(at), file.data(), file.size());
  const uint32_t data = CreateBufferTarget(at, static_cast<uint32_t>(file.size()), 0);
  WriteBufferTarget(data, static_cast<uint32_t>(file.size()));
  return data;
}

// Record n in use and starting from the file region, with a read request
// of its own and one slot per player (and data object).
inline MultiTrackPlayer& FillRecord(uint32_t n, uint32_t parser, const std::vector<uint32_t>& players,
                                    const std::vector<uint32_t>& data) {
  MultiTrackPlayer& r = (*gMultiTrackPlayers)[n];
  r = MultiTrackPlayer{};
  r.in_use = 1;
  r.state = kMultiTrackStarting;
  r.parser = parser;
  r.request = CreateReadRequest(0, 0);
  r.slot_count = static_cast<int8_t>(players.size());
  for (size_t i = 0; i < players.size(); ++i) r.players[i] = players[i];
  for (size_t i = 0; i < data.size(); ++i) r.data[i] = data[i];
  r.buffer_size = 0x10000;
  r.first_read_blocks = 1;
  r.last_block = 0x7FFFFFFF;
  return r;
}

// Every record in use closed, then the parser pool stopped.
inline void CloseRecords() {
  for (uint32_t n = 0; n < kMultiTrackPlayerCount; ++n) {
    if ((*gMultiTrackPlayers)[n].in_use == 1u) CloseMultiTrackPlayer(RecordAddress(n));
  }
}

}  // namespace korvend::streamplayer::test
