#include "streamplayer/stream_playback.h"

#include "generated/default/guest_pointer.h"
#include "streamplayer/player_playback.h"
#include "streamplayer/player_records.h"
#include "streamplayer/reading_globals.h"
#include "streamplayer/read_requests.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_objects.h"
#include "streamplayer/stream_source_texts.h"
#include "streamplayer/stream_sources.h"
#include "streamplayer/stream_voices.h"

#include <algorithm>
#include <array>

namespace korvend::streamplayer {
namespace {

constexpr uint32_t kHalves = 2;
constexpr uint32_t kCompanionBytes = 48;

void FailPlayer(PlayerRecord& player) {
  player.status = kPlayerFailed;
  StopStreamVoice(player.voice);
  FlushStreamVoice(player.voice, 0);
}

bool ReadFailed(const PlayerRecord& player) {
  if (player.source_kind != kSourceNamedFile && player.source_kind != kSourceBankEntry) return false;
  return player.request != 0u && GetStreamObjectState(player.request) == kRequestFailed;
}

// Decodes into the free halves and queues them on the voice; false when the
// stream failed.
// Every frame of the stream is in a half the voice was given.
bool HandedOver(uint32_t source) { return StreamSourceEnded(source) && SourceAt(source).half_fill == 0u; }

bool FeedVoice(PlayerRecord& player) {
  const uint32_t source = player.source;
  while (!HandedOver(source) && StreamVoiceHalvesQueued(player.voice) < kHalves) {
    const HalfResult result = FillStreamHalf(source, player.repeat == 1u);
    if (result == HalfResult::kFailed) return false;
    if (result == HalfResult::kWaiting) break;
    const uint32_t half = SourceAt(source).half;
    SubmitStreamVoiceHalf(player.voice, half, TakeStreamHalf(source));
  }
  return true;
}

// The player's volume and pans onto a voice whose playback opened: the
// source's channel count settles the default pans.
void ApplyPlayerMix(uint32_t handle) {
  PlayerRecord& player = PlayerAt(handle);
  int32_t volume = int16_t{player.volume};
  if (player.source_offsets == 1u) volume += static_cast<int16_t>(GetStreamSourceVolumeOffset(player.source));
  SetStreamVoiceVolume(player.voice, volume);
  const int32_t channels = std::min<int32_t>(player.channel_count, GetStreamSourceChannels(player.source));
  for (int32_t c = 0; c < channels; ++c) SetPlayerChannelPanCore(handle, c, player.pans[static_cast<uint32_t>(c)]);
}

// Status 2: the header, the engine voices at the file's rate and the first
// two halves; then the voice plays.
void PreparePlayer(uint32_t handle) {
  PlayerRecord& player = PlayerAt(handle);
  const uint32_t source = player.source;
  const HalfResult header = FillStreamHalf(source, player.repeat == 1u);
  if (header == HalfResult::kFailed) {
    FailPlayer(player);
    return;
  }
  if (GetStreamSourceChannels(source) == 0) return;  // the header is still to come
  if (!StreamVoiceOpen(player.voice)) {
    if (!OpenStreamVoiceOutput(player.voice, static_cast<uint32_t>(GetStreamSourceChannels(source)),
                               static_cast<uint32_t>(GetStreamSourceRate(source)))) {
      FailPlayer(player);
      return;
    }
    ApplyPlayerMix(handle);
  }
  if (!FeedVoice(player)) {
    FailPlayer(player);
    return;
  }
  const bool ended = HandedOver(source);
  if (!ended && StreamVoiceHalvesQueued(player.voice) < kHalves) return;
  PlayStreamVoice(player.voice);
  player.status = ended ? kPlayerFinishing : kPlayerPlaying;
}

}  // namespace

// Status 1 starts the read of a file or bank entry (or takes the data
// object given), 2 prepares the header and first halves, 3 plays and
// refills the halves, 4 waits for the last half to be played, then 5; a
// missing file, a refused header or a failed read gives 6.
void ServiceStreamPlayer(uint32_t handle) {
  LibraryLock lock;
  PlayerRecord& player = PlayerAt(handle);
  if (player.status == kPlayerStartRequested) {
    if (player.file_pending != 0u) {
      player.file_pending = 0;
      StartPlayerRead(handle, player.name, player.open_param, player.first_sector, player.sector_count);
    }
    player.status = kPlayerOpening;
  }
  if (player.status < kPlayerOpening || player.status > kPlayerFinishing) return;
  if (ReadFailed(player)) {
    if (StreamLastError()[0] == '\0') SetStreamErrorText(kTextStreamReadFailed.address());
    FailPlayer(player);
    return;
  }
  if (player.status == kPlayerOpening) {
    PreparePlayer(handle);
    return;
  }
  if (!FeedVoice(player)) {
    FailPlayer(player);
    return;
  }
  if (player.status == kPlayerPlaying && HandedOver(player.source)) player.status = kPlayerFinishing;
  if (player.status == kPlayerFinishing && StreamVoiceHalvesQueued(player.voice) == 0u) player.status = kPlayerEnded;
}

// Nothing of the library's tick works outside the players' service yet: no
// companion is made.
void RunStreamLibraryTick() {}
void FinishStreamLibraryTick() {}

void StartStreamCompanion(uint32_t) {}
void ReleaseStreamCompanion(uint32_t companion) {
  if (companion != 0u) GuestRecord<std::array<uint8_t, kCompanionBytes>>(companion)->fill(0);
}

}  // namespace korvend::streamplayer
