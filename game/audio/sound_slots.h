#pragma once
// The four sound slots: the game's stream channels, each owning one stream
// player created in the slot's own memory and playing one stream (a file
// found by name or an entry of the stream bank opened at set-up). The sound
// player addresses them by id: negative for a free (or the latest) slot, 0
// to 2 that slot, 3 or more slot 3.

#include "game/audio/stream_index.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::audio {

enum SoundSlotFlags : uint32_t {
  kSlotInUse = 0x1,
  kSlotStopRequested = 0x2,
  kSlotStopAtEnd = 0x10,
  kSlotLoop = 0x20,
  kSlotFading = 0x40,
  kSlotStopAfterFade = 0x80,
  kSlotBankEntry = 0x200,
  kSlotPlainStream = 0x400,  // passed by PlayStreamOnSlot, tested by nothing
};

constexpr uint32_t kSoundSlotCount = 4;
constexpr uint32_t kSlotPlayerMemoryBytes = 0x231E4;
constexpr uint32_t kSlotFileNameBytes = 128;

struct SoundSlot {
  be_u32 flags;
  be_u32 player;
  uint8_t player_memory[kSlotPlayerMemoryBytes];
  uint8_t slot_number;
  uint8_t pad_231ed[3];
  be_u32 play_counter;
  be_u32 position;
  be_u32 position_rate;
  be_f32 volume;
  be_f32 fade_target;
  be_i32 fade_length;
  be_i32 fade_elapsed;
  be_i32 fade_delay;
  be_i32 category;
  char file_name[kSlotFileNameBytes];
};
KORVEND_RECORD_SIZE(SoundSlot, 144020);
KORVEND_FIELD_AT(SoundSlot, flags, 0x0);
KORVEND_FIELD_AT(SoundSlot, player, 0x4);
KORVEND_FIELD_AT(SoundSlot, player_memory, 0x8);
KORVEND_FIELD_AT(SoundSlot, slot_number, 0x231EC);
KORVEND_FIELD_AT(SoundSlot, play_counter, 0x231F0);
KORVEND_FIELD_AT(SoundSlot, position, 0x231F4);
KORVEND_FIELD_AT(SoundSlot, position_rate, 0x231F8);
KORVEND_FIELD_AT(SoundSlot, volume, 0x231FC);
KORVEND_FIELD_AT(SoundSlot, fade_target, 0x23200);
KORVEND_FIELD_AT(SoundSlot, fade_length, 0x23204);
KORVEND_FIELD_AT(SoundSlot, fade_elapsed, 0x23208);
KORVEND_FIELD_AT(SoundSlot, fade_delay, 0x2320C);
KORVEND_FIELD_AT(SoundSlot, category, 0x23210);
KORVEND_FIELD_AT(SoundSlot, file_name, 0x23214);

using SoundSlotTable = std::array<SoundSlot, kSoundSlotCount>;
KORVEND_RECORD_SIZE(SoundSlotTable, 576080);

struct SoundSlotSystem {
  uint8_t initialised;
  uint8_t bank_open;
  uint8_t bank_loading;
  uint8_t pad_03;
  be_u32 clock_stamp;
  be_u32 bank_record;  // the 2,168-byte StreamBankIndex of bank 0 (heap 4), or 0
  be_i32 last_number;
  StreamIndex stream_index;
};
KORVEND_RECORD_SIZE(SoundSlotSystem, 16 + 324);
KORVEND_FIELD_AT(SoundSlotSystem, initialised, 0x0);
KORVEND_FIELD_AT(SoundSlotSystem, bank_open, 0x1);
KORVEND_FIELD_AT(SoundSlotSystem, bank_loading, 0x2);
KORVEND_FIELD_AT(SoundSlotSystem, clock_stamp, 0x4);
KORVEND_FIELD_AT(SoundSlotSystem, bank_record, 0x8);
KORVEND_FIELD_AT(SoundSlotSystem, last_number, 0xC);
KORVEND_FIELD_AT(SoundSlotSystem, stream_index, 0x10);

extern GuestGlobal<SoundSlotTable> gSoundSlotTable;    // 0x83BC3F90
extern GuestGlobal<SoundSlotSystem> gSoundSlotSystem;  // 0x83C509E0

constexpr uint32_t kStreamBankHeap = 4;
constexpr uint32_t kStreamBankRecordBytes = 2168;

// The slot of the id, or 0 (a negative id: the first free slot).
uint32_t FindSoundSlot(int32_t id);
// For a negative id the in-use slot with the smallest play counter (ties
// keep the lower slot), else 0.
uint32_t FindLatestSoundSlot(int32_t id);
// The slot the stop, query, volume and fade operations act on, or 0 when
// it is not in use.
uint32_t ControlledSoundSlot(int32_t id);
// StopPlayer on the slot's player, then the flags cleared; the player stays.
void StopSlot(SoundSlot& slot);

// The slot number stopped, or -1.
int32_t StopSoundSlot(int32_t id);
// The number of slots stopped.
int32_t StopAllSoundSlots();
int32_t StopBankSoundSlots();
// The slot's category, or -1 when it is not in use.
int32_t GetSoundSlotCategory(int32_t id);

void InitSoundSlots();
void TickSoundSlots();
void ShutdownSoundSlots();
uint32_t SoundSlotErrorCallback(uint32_t code, uint32_t context);

}  // namespace korvend::audio
