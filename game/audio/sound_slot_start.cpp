/*
 * Puts a stream on one of the sound slots, either a file found by name or an entry of the stream
 * bank. The play operations differ only in the flags and numbers they pass to PlayOnSlot, which
 * picks and empties a slot and hands it to StartSlotStream. That function reads the recorded
 * number from the shared slot system, not from its arguments. Afterwards the per-frame slot update
 * takes over, guided by the flags stored here.
 */
#include "game/audio/sound_slot_start.h"

#include "game/audio/image_constants_streams.h"
#include "game/audio/sound_slot_update.h"
#include "game/audio/sound_slots.h"
#include "game/audio/stream_index.h"
#include "game/audio/stream_paths.h"
#include "game/camera/state/option_forwards.h"
#include "game/flow/image_constants_brightness.h"
#include "game/globals/image_constants_param_sets.h"
#include "game/math/image_constants_math.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"
#include "streamplayer/player_creation.h"
#include "streamplayer/player_entries.h"
#include "streamplayer/player_services.h"

#include <cstring>

namespace korvend::audio {
namespace {

constexpr uint32_t kSlotChannels = 2;
constexpr int32_t kSlotOutputChannels = 5;

SoundSlot& Slot(uint32_t address) { return *GuestRecord<SoundSlot>(address); }

// Negative numbers, such as the -1 passed for music, fall into category 0; numbers past the last
// category share that one.
int32_t CategoryOf(int32_t number) {
  if (number < 0) return 0;
  return number < kLastCategoryNumber ? number : kLastCategoryNumber;
}

int32_t PlayOnSlot(int32_t id, int32_t number, int32_t recorded, uint32_t flags) {
  const uint32_t address = FindSoundSlot(id);
  if (address == 0) return -1;
  SoundSlot& slot = Slot(address);
  if ((uint32_t{slot.flags} & kSlotInUse) != 0) StopSlot(slot);
  // StartSlotStream looks up the stream record by this number, so it must be stored before the
  // call. For music it is the code, while number itself is -1.
  gSoundSlotSystem->last_number = recorded;
  StartSlotStream(address, number, 0, flags);
  // Tells which slot was chosen, not that a stream started on it.
  return slot.slot_number;
}

// Front and side output levels: the bank kind's level for a kind-1 bank
// entry; the other output arrangement moves bank entries to the side.
void SetOutputLevels(uint32_t player, bool found, int32_t kind, uint32_t flags) {
  const bool bank = (flags & kSlotBankEntry) != 0;
  float front = *math::kOne;
  float side = *math::kZero;
  // The caller passes kind 0 when the lookup failed, which would satisfy the kind test, so found
  // has to be tested as well.
  if (found && kind <= 1 && bank) front = *globals::kParamSetFogColour8;
  if (camera::ForwardOptionQuery() != 0 && bank) {
    front = *math::kZero;
    side = *flow::kAdaptThreshold;
  }
  // A plain file gets full level on the first two channels and silence on the rest, which become
  // attenuations of 0, 0, -960, -960 and -960.
  const float levels[kSlotOutputChannels] = {front, front, *math::kZero, *math::kZero, side};
  for (int32_t channel = 0; channel < kSlotOutputChannels; ++channel) {
    streamplayer::SetPlayerChannelLevel(player, 0, channel, AmplitudeToAttenuation(levels[channel]));
  }
}

}  // namespace

int32_t PlayStreamOnSlot(int32_t id, int32_t number) { return PlayOnSlot(id, number, number, kSlotPlainStream); }

int32_t PlayStreamOnceOnSlot(int32_t id, int32_t number) { return PlayOnSlot(id, number, number, kSlotStopAtEnd); }

int32_t PlayMusicOnSlot(int32_t id, int32_t code) { return PlayOnSlot(id, -1, code, kSlotBankEntry | kSlotStopAtEnd); }

void StartSlotStream(uint32_t address, int32_t number, uint32_t name, uint32_t flags) {
  SoundSlot& slot = Slot(address);
  // The player is made on the slot's first start and kept for later ones; a failed player is
  // released by the slot update, so the next start makes a new one here.
  if (slot.player == 0u) {
    slot.player = streamplayer::CreatePlayer(kSlotChannels, GuestPtrTo(&slot.player_memory[0]).address(),
                                             static_cast<int32_t>(kSlotPlayerMemoryBytes));
    if (slot.player == 0u) return;
  }
  const uint32_t player = slot.player;
  const int32_t category = CategoryOf(number);
  // One scratch block holds the path, then the StreamRecord, then the four-byte entry number.
  GuestStackScratch local(kStreamPathBytes + sizeof(StreamRecord) + 4);
  const uint32_t path = local.address();
  const uint32_t record = path + kStreamPathBytes;
  const uint32_t entry = record + sizeof(StreamRecord);
  *GuestRecord<char>(path) = '\0';
  // Marked in use only once a player exists, so code that finds the bit set can use slot.player
  // without testing it.
  slot.flags = flags | kSlotInUse;
  slot.volume = float{*math::kOne};
  slot.category = category;
  slot.play_counter = 0;
  const bool bank = (flags & kSlotBankEntry) != 0;
  if (!bank) {
    const uint32_t stream = name != 0 ? name : uint32_t{(*kStreamCategoryNames)[static_cast<uint32_t>(category)]};
    if (!FindStreamFile(stream, path)) {
      VELA_LOG("audio", spdlog::level::err, "stream \"{}\" not played: no file under the data-search roots",
               StreamDataPathOf(stream));
      return;
    }
  }
  // Clearing first ends the copy of at most 127 characters with a zero, and leaves the name empty
  // for a bank entry, which the failure log uses to tell the two apart.
  std::memset(slot.file_name, 0, kSlotFileNameBytes);
  if (!bank) std::strncpy(slot.file_name, GuestRecord<const char>(path), kSlotFileNameBytes - 1);
  *GuestRecord<be_i32>(entry) = -1;
  const bool found = LookupStreamRecord(record, gSoundSlotSystem->last_number, entry) != 0;
  const int32_t entry_number = found ? int32_t{*GuestRecord<be_i32>(entry)} : -1;
  SetOutputLevels(player, found, found ? int32_t{GuestRecord<StreamRecord>(record)->kind} : 0, flags);
  if (bank && entry_number >= 0) {
    const SoundSlotSystem& system = *gSoundSlotSystem;
    // bank_loading stays 1 until TickSoundSlots sees the load end, so an entry is not handed over
    // from a bank still being read.
    if (system.bank_open == 1 && system.bank_loading == 0) streamplayer::SetPlayerIndexEntry(player, 0, entry_number);
  } else {
    streamplayer::SetPlayerFile(player, path);
  }
  streamplayer::SetPlayerVolume(player, VolumeToAttenuation(slot.volume));
}

}  // namespace korvend::audio
