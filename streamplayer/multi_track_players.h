#pragma once
// The multi-track players: four 704-byte records, each playing one stream
// file whose data holds up to 32 tracks. A record reads the file through one
// read request, has it parsed by one stream parser and plays each track on
// its own stream player from the track's data object; the step starts the
// tracks together and keeps them aligned. Nothing opens a record: whatever
// fills one leaves it in use in state 1 with its parser, request, players,
// data objects and words set.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::streamplayer {

inline constexpr uint32_t kMultiTrackPlayerCount = 4;
inline constexpr uint32_t kMultiTrackPlayerBytes = 704;
inline constexpr int32_t kMultiTrackSlots = 32;

// Record states (signed byte +1).
inline constexpr int8_t kMultiTrackStopped = 0;
inline constexpr int8_t kMultiTrackStarting = 1;
inline constexpr int8_t kMultiTrackPlaying = 2;
inline constexpr int8_t kMultiTrackFinished = 3;
inline constexpr int8_t kMultiTrackFailed = 4;

// Source kinds (+484): 0 and 1 read the file region, 2 the source object.
inline constexpr int32_t kMultiTrackFromObject = 2;

// The image's zero float: a pre-roll time or start time of this value is
// none.
inline constexpr uint32_t kNoTimeAddress = 0x82000F7C;

struct MultiTrackPlayer {
  uint8_t in_use;
  int8_t state;
  uint8_t unused_2;
  int8_t slot_count;  // entries used in players and data
  uint8_t unused_4[2];
  uint8_t offset_pending;  // 1 when the start offset is non-zero after the start search
  uint8_t unused_7;
  be_u32 parser;
  be_u32 request;
  std::array<be_u32, kMultiTrackSlots> players;
  be_u32 auxiliary;      // released through class slot 3
  be_u32 source_object;  // slot 5 rewinds, slot 3 releases; owned for source kind 2
  std::array<be_u32, kMultiTrackSlots> data;  // the tracks' data objects
  uint8_t unused_280[4];
  be_i32 buffer_size;
  uint8_t unused_288[140];
  be_u32 start_held;  // non-zero: the voices stay held once every track is ready
  be_u32 waiting;     // 1 while a start waits for every track to be ready
  uint8_t loop;
  uint8_t second_loop;
  uint8_t restart;  // 1: rewind and read the file again from its start
  uint8_t unused_439[5];
  be_i32 first_read_blocks;
  be_i32 last_block_read;
  be_i32 default_start_block;
  uint8_t unused_456[4];
  be_i32 last_block;  // the highest block the first read may cover
  uint8_t unused_464[4];
  be_u32 file_name;
  be_u32 open_param;
  be_i32 first_sector;
  be_i32 sector_count;
  be_i32 source_kind;
  uint8_t unused_488[4];
  be_f32 preroll;  // seconds
  uint8_t unused_496[136];
  be_i32 loop_base;  // positions the first track reported at each loop
  be_i32 loop_rate;
  be_i32 start_offset;  // samples to skip inside the start block
  be_i32 start_sample;  // above 0: the start position in samples
  be_f32 start_time;    // seconds, used without a sample start
  be_i32 position_base;
  uint8_t unused_656[48];
};
KORVEND_RECORD_SIZE(MultiTrackPlayer, kMultiTrackPlayerBytes);
KORVEND_FIELD_AT(MultiTrackPlayer, slot_count, 3);
KORVEND_FIELD_AT(MultiTrackPlayer, offset_pending, 6);
KORVEND_FIELD_AT(MultiTrackPlayer, parser, 8);
KORVEND_FIELD_AT(MultiTrackPlayer, players, 16);
KORVEND_FIELD_AT(MultiTrackPlayer, auxiliary, 144);
KORVEND_FIELD_AT(MultiTrackPlayer, data, 152);
KORVEND_FIELD_AT(MultiTrackPlayer, buffer_size, 284);
KORVEND_FIELD_AT(MultiTrackPlayer, start_held, 428);
KORVEND_FIELD_AT(MultiTrackPlayer, loop, 436);
KORVEND_FIELD_AT(MultiTrackPlayer, first_read_blocks, 444);
KORVEND_FIELD_AT(MultiTrackPlayer, default_start_block, 452);
KORVEND_FIELD_AT(MultiTrackPlayer, last_block, 460);
KORVEND_FIELD_AT(MultiTrackPlayer, file_name, 468);
KORVEND_FIELD_AT(MultiTrackPlayer, source_kind, 484);
KORVEND_FIELD_AT(MultiTrackPlayer, preroll, 492);
KORVEND_FIELD_AT(MultiTrackPlayer, loop_base, 632);
KORVEND_FIELD_AT(MultiTrackPlayer, start_offset, 640);
KORVEND_FIELD_AT(MultiTrackPlayer, position_base, 652);

using MultiTrackPlayerTable = std::array<MultiTrackPlayer, kMultiTrackPlayerCount>;
extern GuestGlobal<MultiTrackPlayerTable> gMultiTrackPlayers;

inline MultiTrackPlayer& MultiTrackAt(uint32_t record) { return *GuestRecord<MultiTrackPlayer>(record); }
// The record's slot count bounded to 0..32.
int32_t MultiTrackSlotCount(const MultiTrackPlayer& record);
// The record's parser's track count bounded to 32 (negative stays negative).
int32_t MultiTrackTrackCount(const MultiTrackPlayer& record);
// The image's zero float, which stands for no time.
float NoTime();

void StopMultiTrackPlayer(uint32_t record);
void CloseMultiTrackPlayer(uint32_t record);
int32_t FindStartBlock(uint32_t record);
int32_t GetMultiTrackByteRate(uint32_t record);
void RestartMultiTrackReading(uint32_t record);
uint32_t StartTrackPlayers(uint32_t record);
void AlignTrackPositions(uint32_t record);
void CheckMultiTrackLoop(uint32_t record);

// Truncation toward zero into 32 bits, saturating; NaN gives the lowest value.
int32_t SaturateToInt32(float value);

std::span<GuestGlobalBase* const> MultiTrackGuestGlobals();
std::span<GuestGlobalBase* const> MultiTrackOperationGuestGlobals();

}  // namespace korvend::streamplayer
