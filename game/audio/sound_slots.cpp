/*
 * Owns the table of four stream slots and the bank of streams they share, from set-up to shutdown.
 * A slot counts as taken while its in-use flag is set, and the lookups, stops and queries all rest
 * on that flag. The bank loads in the background: set-up starts the load, and TickSoundSlots polls
 * it before updating the slots. InitSoundSlots must run before any other operation, since it
 * clears the table and numbers the slots.
 */
#include "game/audio/sound_slots.h"

#include "game/audio/image_constants_streams.h"
#include "game/audio/sound_slot_update.h"
#include "game/audio/stream_paths.h"
#include "game/memory/memory_api.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "streamplayer/player_creation.h"
#include "streamplayer/player_entries.h"
#include "streamplayer/player_layer.h"
#include "streamplayer/stream_bank_loader.h"
#include "streamplayer/stream_entry.h"

#include <cstring>

namespace korvend::audio {

GuestGlobal<SoundSlotTable> gSoundSlotTable{"SoundSlotTable", PinnedAt{0x83BC3F90}};
GuestGlobal<SoundSlotSystem> gSoundSlotSystem{"SoundSlotSystem", PinnedAt{0x83C509E0}};

namespace {

constexpr int32_t kBankLoading = 2;
constexpr int32_t kBankLoaded = 3;
// The creation parameter the slots' players take instead of the library's 60.
constexpr uint32_t kSlotPlayerCreationParameter = 1;

SoundSlot& Slot(uint32_t address) { return *GuestRecord<SoundSlot>(address); }
uint32_t SlotAddress(uint32_t i) { return gSoundSlotTable.address() + i * sizeof(SoundSlot); }
bool InUse(const SoundSlot& slot) { return (uint32_t{slot.flags} & kSlotInUse) != 0; }

// Does nothing when no record is held, so the failure and shutdown paths can call it freely. The
// library's registration is withdrawn with a size of 0 before the memory goes back to the heap.
void FreeBankRecord() {
  SoundSlotSystem& system = *gSoundSlotSystem;
  const uint32_t record = system.bank_record;
  if (record == 0) return;
  streamplayer::RegisterStreamBankRecord(record, 0);
  core::FreeToHeap(kStreamBankHeap, record);
  system.bank_record = 0;
}

// Only starts the load. On any failure bank_open keeps the 0 that InitSoundSlots gave it, so no
// entry is played from the bank.
void OpenStreamBank() {
  SoundSlotSystem& system = *gSoundSlotSystem;
  GuestStackScratch path(kStreamPathBytes);
  *GuestRecord<char>(path.address()) = '\0';
  if (!FindStreamFile(kStreamBankFileName.address(), path.address())) return;
  const uint32_t record =
      core::AllocFromHeap(kStreamBankHeap, kStreamBankRecordBytes, kStreamBankOwnerTag.address(), 0);
  system.bank_record = record;
  if (record == 0) return;
  streamplayer::RegisterStreamBankRecord(record, kStreamBankRecordBytes);
  if (streamplayer::LoadStreamBank(0, path.address(), 0, record) != 0) {
    FreeBankRecord();
    return;
  }
  system.bank_open = 1;
  system.bank_loading = 1;
}

// Free slots are passed over before pick is asked, so the count covers only slots that were in
// use.
template <typename Pick>
int32_t StopSlotsWhere(Pick pick) {
  int32_t stopped = 0;
  for (uint32_t i = 0; i < kSoundSlotCount; ++i) {
    SoundSlot& slot = Slot(SlotAddress(i));
    if (InUse(slot) && pick(slot)) {
      StopSlot(slot);
      ++stopped;
    }
  }
  return stopped;
}

}  // namespace

uint32_t FindSoundSlot(int32_t id) {
  // An id of 0 or more names its slot even when that slot is playing, and PlayOnSlot then stops it
  // first; an id of 7 gives slot 3. Only a negative id can give 0, when all four slots are taken.
  if (id >= 0) return SlotAddress(id < 3 ? static_cast<uint32_t>(id) : 3u);
  for (uint32_t i = 0; i < kSoundSlotCount; ++i) {
    if (!InUse(Slot(SlotAddress(i)))) return SlotAddress(i);
  }
  return 0;
}

uint32_t FindLatestSoundSlot(int32_t id) {
  if (id >= 0) return 0;
  uint32_t latest = 0;
  for (uint32_t i = 0; i < kSoundSlotCount; ++i) {
    const SoundSlot& slot = Slot(SlotAddress(i));
    if (!InUse(slot)) continue;
    // With play counters 40, 3 and 3 on slots 0, 1 and 2 and slot 3 free, the result is slot 1.
    if (latest == 0 || uint32_t{slot.play_counter} < uint32_t{Slot(latest).play_counter}) latest = SlotAddress(i);
  }
  return latest;
}

uint32_t ControlledSoundSlot(int32_t id) {
  uint32_t slot = FindSoundSlot(id);
  // FindSoundSlot answers a negative id with a free slot, which is right for starting a stream but
  // not for controlling one, so the latest started slot replaces it.
  if (id < 0) slot = FindLatestSoundSlot(id);
  return slot != 0 && InUse(Slot(slot)) ? slot : 0;
}

void StopSlot(SoundSlot& slot) {
  streamplayer::StopPlayer(slot.player);
  // Clearing all the flags frees the slot and also drops any fade or stop request; volume,
  // category and file name keep their old values until the next start.
  slot.flags = 0;
}

int32_t StopSoundSlot(int32_t id) {
  const uint32_t slot = ControlledSoundSlot(id);
  if (slot == 0) return -1;
  StopSlot(Slot(slot));
  // Still valid after the stop, which leaves slot_number alone.
  return Slot(slot).slot_number;
}

int32_t StopAllSoundSlots() {
  return StopSlotsWhere([](const SoundSlot&) { return true; });
}

int32_t StopBankSoundSlots() {
  return StopSlotsWhere([](const SoundSlot& slot) { return (uint32_t{slot.flags} & kSlotBankEntry) != 0; });
}

int32_t GetSoundSlotCategory(int32_t id) {
  const uint32_t slot = ControlledSoundSlot(id);
  return slot == 0 ? -1 : int32_t{Slot(slot).category};
}

void InitSoundSlots() {
  streamplayer::SetStreamErrorCallback(GuestAddressOf<&SoundSlotErrorCallback>(), 0);
  streamplayer::StartStreamPlayers();
  streamplayer::InitStreamPlayerSystem();
  streamplayer::SetPlayerCreationParameter(kSlotPlayerCreationParameter);
  // Zeroes the player addresses too, so each slot creates its player on its first start. The slot
  // numbers must be written after this.
  std::memset(GuestRecord<uint8_t>(gSoundSlotTable.address()), 0, sizeof(SoundSlotTable));
  for (uint32_t i = 0; i < kSoundSlotCount; ++i) Slot(SlotAddress(i)).slot_number = static_cast<uint8_t>(i);
  BuildStreamIndex();
  SoundSlotSystem& system = *gSoundSlotSystem;
  system.initialised = 1;
  // Both bytes are cleared before OpenStreamBank, which sets them to 1 when the load starts.
  system.bank_open = 0;
  system.bank_loading = 0;
  OpenStreamBank();
  // Stamped last, so the first update does not count the set-up time as playing time.
  system.clock_stamp = tasks::ClockNow();
}

void TickSoundSlots() {
  SoundSlotSystem& system = *gSoundSlotSystem;
  if (system.bank_open == 1 && system.bank_loading == 1) {
    const int32_t status = streamplayer::PollStreamBankLoad(0);
    // Any status other than loading ends the wait. If it is not the loaded status either, the
    // record is freed and the bank closed, and later ticks no longer poll.
    if (status != kBankLoading) {
      system.bank_loading = 0;
      if (status != kBankLoaded) {
        FreeBankRecord();
        system.bank_open = 0;
      }
    }
  }
  UpdateSoundSlots(gSoundSlotTable.address());
  streamplayer::PumpStreamService();
}

void ShutdownSoundSlots() {
  SoundSlotSystem& system = *gSoundSlotSystem;
  if (system.bank_open == 1) {
    if (system.bank_loading == 1) {
      // The load was given the bank record's memory, so it is cancelled before that record is
      // freed.
      streamplayer::CancelStreamBankLoad();
      system.bank_loading = 0;
    }
    FreeBankRecord();
    system.bank_open = 0;
  }
  for (uint32_t i = 0; i < kSoundSlotCount; ++i) {
    SoundSlot& slot = Slot(SlotAddress(i));
    if (InUse(slot)) StopSlot(slot);
    if (slot.player != 0u) {
      // Players are stopped and released while the stream player system is still running; it is
      // shut down only after the loop.
      streamplayer::ReleasePlayer(slot.player);
      slot.player = 0;
    }
  }
  streamplayer::ShutdownStreamPlayerSystem();
  streamplayer::StopStreamPlayers();
  ClearStreamIndex(kStreamIndexAddress);
  system.initialised = 0;
}

// Ignores its arguments; the reason for a failure is read from the library's last error when the
// slot update finds a failed player.
uint32_t SoundSlotErrorCallback(uint32_t /*code*/, uint32_t /*context*/) { return 0; }

}  // namespace korvend::audio
