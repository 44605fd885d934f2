/*
 * Defines the guest memory layout that the player code shares, and the conversion between a table
 * index, a handle and a record. PlayerHandle turns an index into a guest address and PlayerAt
 * turns that address back into a record, so both rely on the table address and the record size.
 * The size and offset checks hold the structs to the layout that guest addresses depend on.
 */
#pragma once
// The stream player table: 32 player records of 196 bytes, addressed by
// handle (a record's guest address, 0 for none), and the player layer's
// library-wide words.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::streamplayer {

inline constexpr uint32_t kPlayerCount = 32;
// Used both to pin gPlayers and to compute handles, so the two stay in step.
inline constexpr uint32_t kPlayerTableAddress = 0x84B672A0;
inline constexpr uint32_t kPlayerNameSize = 256;
// Sizes the per-channel arrays inside PlayerRecord; another value would move the fields behind
// them.
inline constexpr uint32_t kPlayerChannels = 2;

// Player statuses.
inline constexpr uint8_t kPlayerIdle = 0;
// Set by BeginPlayerPlayback once the source has its data.
inline constexpr uint8_t kPlayerStartRequested = 1;
inline constexpr uint8_t kPlayerOpening = 2;
// In this status and the next one, positions are read from the voice.
inline constexpr uint8_t kPlayerPlaying = 3;
inline constexpr uint8_t kPlayerFinishing = 4;
// The position now comes from the source, scaled by its bit depth.
inline constexpr uint8_t kPlayerEnded = 5;
inline constexpr uint8_t kPlayerFailed = 6;

// Source kinds.
inline constexpr uint8_t kSourceNamedFile = 0;
inline constexpr uint8_t kSourceBankEntry = 1;
// The player owns its data object, and ReleasePlayerPlayback releases it for this kind alone.
inline constexpr uint8_t kSourceOwnedData = 2;
inline constexpr uint8_t kSourceMemoryData = 3;
// The pump is stopped along with the player, repeating is cleared at each start, and no loop
// position is recorded.
inline constexpr uint8_t kSourcePumped = 4;

// One player's whole state. The unused bytes keep later fields at their offsets, so they cannot be
// dropped or reordered.
struct PlayerRecord {
  // The service pass handles a record only when this is exactly 1.
  uint8_t in_use;
  uint8_t status;
  uint8_t source_kind;
  uint8_t channel_count;
  be_u32 source;
  be_u32 request;
  be_u32 voice;
  // The data object that StartPlayerRead plays from.
  be_u32 read_target;
  be_u32 data;  // current data object
  // Each target in use gets a stop call before playback begins.
  std::array<be_u32, kPlayerChannels> channel_targets;
  be_u32 read_buffer;
  be_i32 read_buffer_size;
  be_u32 read_target_extra;  // 36
  be_u32 memory_start;       // the caller's memory rounded up to 64 bytes
  be_u32 half_bytes;         // 8,192
  be_u32 half_stride;        // 8,288
  be_u32 creation_parameter;
  // This and the threshold are counted in sectors and become bytes when the read request is set
  // up.
  be_i16 read_sectors;
  be_i16 read_threshold;
  be_i16 volume;
  // The requested pans, clamped to -15 to 15, or -128 for the channel's default.
  std::array<be_i16, kPlayerChannels> pans;
  be_i16 word_70;
  uint8_t unused_72[4];
  be_u32 word_76;
  uint8_t unused_80[4];
  be_u32 word_84;
  be_u32 word_88;
  be_u32 word_92;
  be_i16 entry_failed;  // -1 when a bank entry had no read request
  uint8_t unused_98[2];
  be_u32 word_100;
  be_i16 word_104;
  be_i16 word_106;
  uint8_t repeat;
  uint8_t byte_109;
  uint8_t unused_110[3];
  uint8_t byte_113;
  uint8_t time_base_selector;
  uint8_t unused_115;
  // 0 for none; otherwise started when playback begins and stopped when it is released.
  be_u32 companion;
  std::array<be_u32, kPlayerChannels> channel_objects_a;
  std::array<be_u32, kPlayerChannels> channel_objects_b;
  be_i32 position_offset;
  be_i32 word_140;
  be_i32 word_144;
  be_u32 pump;
  uint8_t looping;
  uint8_t unused_153[3];
  // Reset to 0 at the start of playback, together with the clock reading taken at that moment in
  // the next field.
  be_i32 time_base;
  be_i32 clock_at_time_base;
  be_i32 word_164;
  uint8_t file_pending;
  uint8_t source_offsets;  // 1: the source supplies volume and pan offsets
  uint8_t unused_170[2];
  be_u32 name_buffer;
  be_u32 name;
  be_u32 open_param;
  be_i32 first_sector;
  be_i32 sector_count;
  // A byte position in the file, set when repeating goes from 1 to 0 on a source that is not
  // pumped. Beginning playback clears it.
  be_i32 loop_position;
};
// PlayerHandle steps by this size: index 2 is 0x84B672A0 + 392 = 0x84B67428.
KORVEND_RECORD_SIZE(PlayerRecord, 196);
KORVEND_FIELD_AT(PlayerRecord, source, 4);
KORVEND_FIELD_AT(PlayerRecord, data, 20);
KORVEND_FIELD_AT(PlayerRecord, channel_targets, 24);
KORVEND_FIELD_AT(PlayerRecord, creation_parameter, 56);
KORVEND_FIELD_AT(PlayerRecord, read_sectors, 60);
KORVEND_FIELD_AT(PlayerRecord, volume, 64);
KORVEND_FIELD_AT(PlayerRecord, pans, 66);
KORVEND_FIELD_AT(PlayerRecord, word_70, 70);
KORVEND_FIELD_AT(PlayerRecord, word_76, 76);
KORVEND_FIELD_AT(PlayerRecord, word_84, 84);
KORVEND_FIELD_AT(PlayerRecord, entry_failed, 96);
KORVEND_FIELD_AT(PlayerRecord, word_100, 100);
KORVEND_FIELD_AT(PlayerRecord, word_104, 104);
KORVEND_FIELD_AT(PlayerRecord, repeat, 108);
KORVEND_FIELD_AT(PlayerRecord, byte_109, 109);
KORVEND_FIELD_AT(PlayerRecord, byte_113, 113);
KORVEND_FIELD_AT(PlayerRecord, time_base_selector, 114);
KORVEND_FIELD_AT(PlayerRecord, companion, 116);
KORVEND_FIELD_AT(PlayerRecord, channel_objects_a, 120);
KORVEND_FIELD_AT(PlayerRecord, channel_objects_b, 128);
KORVEND_FIELD_AT(PlayerRecord, position_offset, 136);
KORVEND_FIELD_AT(PlayerRecord, word_140, 140);
KORVEND_FIELD_AT(PlayerRecord, pump, 148);
KORVEND_FIELD_AT(PlayerRecord, looping, 152);
KORVEND_FIELD_AT(PlayerRecord, time_base, 156);
KORVEND_FIELD_AT(PlayerRecord, file_pending, 168);
KORVEND_FIELD_AT(PlayerRecord, source_offsets, 169);
KORVEND_FIELD_AT(PlayerRecord, name_buffer, 172);
KORVEND_FIELD_AT(PlayerRecord, open_param, 180);
KORVEND_FIELD_AT(PlayerRecord, sector_count, 188);
KORVEND_FIELD_AT(PlayerRecord, loop_position, 192);

// A function of 0 means no hook; otherwise it is called with the context as its argument.
struct PlayerHook {
  be_u32 function;
  be_u32 context;
};

// The words at 0x84B414B0: the service pass's four hooks (hook 1 at +0,
// hook 4 at +8, hook 2 at +16, hook 3 at +24), the clock switch, the pass
// progress, the creation parameter pair and the release hook.
struct PlayerLayerWords {
  PlayerHook hook_1;
  // Stored second but called last in a pass.
  PlayerHook hook_4;
  PlayerHook hook_2;
  PlayerHook hook_3;
  be_u32 clock_switch;
  // Non-zero while a pass runs, which is what turns a nested pass away.
  be_u32 progress;
  be_u32 creation_parameter;
  be_u32 creation_parameter_copy;
  be_u32 release_hook;
};
KORVEND_RECORD_SIZE(PlayerLayerWords, 52);
KORVEND_FIELD_AT(PlayerLayerWords, hook_2, 16);
KORVEND_FIELD_AT(PlayerLayerWords, progress, 36);
KORVEND_FIELD_AT(PlayerLayerWords, release_hook, 48);

// The entries' own words: a bank entry's lookup results and its name.
struct PlayerEntryScratch {
  be_u32 open_param;
  be_i32 first_sector;
  be_i32 sector_count;
  // Three words and these 16 characters make up the 28 bytes checked below.
  std::array<char, 16> entry_name;
};
KORVEND_RECORD_SIZE(PlayerEntryScratch, 28);

extern GuestGlobal<std::array<PlayerRecord, kPlayerCount>> gPlayers;
extern GuestGlobal<PlayerEntryScratch> gPlayerScratch;
extern GuestGlobal<PlayerLayerWords> gPlayerLayer;
// While non-zero, pans are applied as 0 without changing the stored requests.
extern GuestGlobal<be_u32> gPlayerPanOverride;
extern GuestGlobal<be_u32> gPlayerClock;

// Does no check of its own, so callers must turn away a handle of 0 first.
inline PlayerRecord& PlayerAt(uint32_t handle) { return *GuestRecord<PlayerRecord>(handle); }
// The index must be below kPlayerCount; a larger one gives an address past the table.
inline uint32_t PlayerHandle(uint32_t index) { return kPlayerTableAddress + index * sizeof(PlayerRecord); }

std::span<GuestGlobalBase* const> PlayerGuestGlobals();

}  // namespace korvend::streamplayer
