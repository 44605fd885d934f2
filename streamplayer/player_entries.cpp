/*
 * Carries out callers' requests on a player: stopping it, choosing what it plays, changing its
 * sound settings and reading values back. SetPlayerFile and SetPlayerIndexEntry only stop the
 * player, fill in its source fields and mark a start as requested, whereas StartPlayerFromData
 * begins playback within the call. Some entries call others while they hold the library lock, so
 * the lock must let the same thread take it again.
 */
#include "streamplayer/player_entries.h"

#include "streamplayer/player_playback.h"
#include "streamplayer/player_records.h"
#include "streamplayer/player_texts.h"
#include "streamplayer/reading_layer.h"
#include "streamplayer/stream_bank_index.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_playback.h"
#include "streamplayer/stream_texts.h"

#include <cstddef>
#include <cstring>

namespace korvend::streamplayer {
namespace {

constexpr uint32_t kNullByte = 255;
constexpr int32_t kNullWord = -1;
constexpr int32_t kWholeFile = 0x7FFFFFFF;

// Reports `text` for a null handle; true when the entry may act.
bool Tested(uint32_t handle, const GuestGlobalBase& text) {
  if (handle != 0u) return true;
  SetStreamErrorText(text.address());
  return false;
}

// Copies `name` into the player's name buffer; false, with the buffer
// emptied, when the name does not fit with its terminator.
bool CopyPlayerName(const PlayerRecord& player, uint32_t name) {
  char* out = GuestRecord<char>(player.name_buffer);
  const char* in = StreamTextAt(name);
  // The search stops at kPlayerNameSize, so an unterminated name is not read beyond it. A name one
  // character shorter than the buffer still fits; one as long as the buffer does not.
  const size_t length = strnlen(in, kPlayerNameSize);
  if (length >= kPlayerNameSize) {
    out[0] = '\0';
    return false;
  }
  std::memcpy(out, in, length + 1);
  return true;
}

}  // namespace

void StopPlayer(uint32_t handle) {
  LibraryLock lock;
  StopPlayerCore(handle);
}

uint32_t GetPlayerStatus(uint32_t handle) {
  LibraryLock lock;
  return Tested(handle, kTextStatusNull) ? PlayerAt(handle).status : kNullByte;
}

void SetPlayerFile(uint32_t handle, uint32_t name) {
  LibraryLock lock;
  // A null name is treated as a null handle, so one test and one message cover both.
  if (name == 0u) handle = 0;
  if (!Tested(handle, kTextSetFileNull)) return;
  // Playback stops before the name buffer and the source fields are overwritten.
  StopPlayer(handle);
  PlayerRecord& player = PlayerAt(handle);
  // A name without room for its terminator empties the buffer; the player
  // fails, so its owner sees it rather than a start on an empty name.
  if (!CopyPlayerName(player, name)) {
    SetStreamErrorText(kTextNameTooLong.address());
    player.status = kPlayerFailed;
    return;
  }
  player.open_param = 0;
  // Sector 0 with the largest positive count stands for the whole file; a bank entry brings its
  // own range instead.
  player.first_sector = 0;
  player.sector_count = kWholeFile;
  player.source_kind = kSourceNamedFile;
  player.status = kPlayerStartRequested;
  player.file_pending = 1;
  player.name = uint32_t{player.name_buffer};
  // StartPlayerFromData turns looping on, so a player that is reused for a file has to have it
  // turned off again.
  SetPlayerLooping(handle, 0);
}

void SetPlayerIndexEntry(uint32_t handle, int32_t slot, int32_t entry) {
  LibraryLock lock;
  if (!Tested(handle, kTextIndexEntryNull)) return;
  StopPlayer(handle);
  PlayerRecord& player = PlayerAt(handle);
  // The scratch record is shared by all players, and the lock held here keeps two lookups from
  // mixing their results.
  PlayerEntryScratch& found = *gPlayerScratch;
  const uint32_t base = gPlayerScratch.address();
  // Any result but 0 returns with the player stopped and no start requested. The numbers go to the
  // scratch record first, so the player's range fields keep their old values in that case.
  if (LookupStreamBankEntry(slot, entry, player.name_buffer, base + offsetof(PlayerEntryScratch, open_param),
                            base + offsetof(PlayerEntryScratch, first_sector),
                            base + offsetof(PlayerEntryScratch, sector_count)) != 0) {
    return;
  }
  // A player without a read request cannot read the entry. The entry's name is formatted only
  // here, for the message.
  if (player.request == 0u) {
    const uint32_t entry_name = base + offsetof(PlayerEntryScratch, entry_name);
    FormatStreamBankEntryName(slot, entry, entry_name, sizeof(found.entry_name));
    SetStreamErrorTextFormatted(kTextEntryWithoutRequest.address(), entry_name);
    player.entry_failed = -1;
    player.status = kPlayerFailed;
    return;
  }
  player.status = kPlayerStartRequested;
  player.name = uint32_t{player.name_buffer};
  player.open_param = uint32_t{found.open_param};
  player.first_sector = int32_t{found.first_sector};
  player.sector_count = int32_t{found.sector_count};
  player.file_pending = 1;
  player.source_kind = kSourceBankEntry;
  SetPlayerLooping(handle, 0);
}

void StartPlayerFromData(uint32_t handle, uint32_t data) {
  LibraryLock lock;
  if (data == 0u) handle = 0;
  if (!Tested(handle, kTextFromDataNull)) return;
  StopPlayerCore(handle);
  PlayerRecord& player = PlayerAt(handle);
  player.source_kind = kSourceMemoryData;
  BeginPlayerPlayback(handle, data);
  // Set after BeginPlayerPlayback, so that looping is on whatever that call does to the flag. The
  // source gets the same setting if there is one.
  player.looping = 1;
  if (player.source != 0u) SetStreamSourceLoop(player.source, 1);
}

void SetPlayerVolume(uint32_t handle, int32_t volume) {
  LibraryLock lock;
  if (!Tested(handle, kTextVolumeNull)) return;
  PlayerRecord& player = PlayerAt(handle);
  // The record keeps the low 16 bits as a signed number, so 70000 is stored as 4464, and the
  // stored value is the one applied.
  player.volume = static_cast<int16_t>(volume);
  int32_t applied = int16_t{player.volume};
  // The source's offset goes to the voice but not into the record: volume -100 with offset -50
  // applies -150 and keeps -100, so repeated calls do not add the offset up.
  if (player.source_offsets == 1u) applied += static_cast<int16_t>(GetStreamSourceVolumeOffset(player.source));
  SetStreamVoiceVolume(player.voice, applied);
}

void SetPlayerChannelPan(uint32_t handle, int32_t channel, int32_t pan) {
  LibraryLock lock;
  SetPlayerChannelPanCore(handle, channel, pan);
}

void SetPlayerLooping(uint32_t handle, uint32_t flag) {
  LibraryLock lock;
  if (!Tested(handle, kTextLoopingNull)) return;
  PlayerRecord& player = PlayerAt(handle);
  player.looping = static_cast<uint8_t>(flag);
  // Without a source the flag is still kept in the record.
  if (player.source != 0u) SetStreamSourceLoop(player.source, flag);
}

void SetPlayerVoiceState(uint32_t handle, uint32_t flag) {
  LibraryLock lock;
  if (Tested(handle, kTextVoiceStateNull)) SetStreamVoiceState(PlayerAt(handle).voice, flag);
}

void SetPlayerVoiceParamA(uint32_t handle, uint32_t first, uint32_t second) {
  LibraryLock lock;
  if (Tested(handle, kTextParamANull)) StreamVoiceParamA(PlayerAt(handle).voice, first, second);
}

void SetPlayerVoiceParamB(uint32_t handle, uint32_t first, uint32_t second) {
  LibraryLock lock;
  if (Tested(handle, kTextParamBNull)) StreamVoiceParamB(PlayerAt(handle).voice, first, second);
}

int32_t GetPlayerSourceRate(uint32_t handle) {
  LibraryLock lock;
  if (!Tested(handle, kTextRateNull)) return kNullWord;
  const PlayerRecord& player = PlayerAt(handle);
  // The comparison relies on the order of the status values. Up to and including a requested start
  // the rate is given as 0, which a caller can tell from the -1 of a null handle.
  return player.status > kPlayerStartRequested ? GetStreamSourceRate(player.source) : 0;
}

int32_t GetPlayerChannelCount(uint32_t handle) {
  LibraryLock lock;
  if (!Tested(handle, kTextChannelsNull)) return kNullWord;
  const PlayerRecord& player = PlayerAt(handle);
  return player.status > kPlayerStartRequested ? GetStreamSourceChannels(player.source) : 0;
}

void SetPlayerCreationParameter(uint32_t value) {
  LibraryLock lock;
  // CreatePlayerRecord copies this value into each new record, so a change reaches players created
  // later and not those that exist.
  gPlayerLayer->creation_parameter = value;
  gPlayerLayer->creation_parameter_copy = value;
}

}  // namespace korvend::streamplayer
