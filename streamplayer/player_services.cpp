/*
 * Adapts the library's service calls and message hook to the player layer, and sets a channel's
 * level through the player's voice.
 */
#include "streamplayer/player_services.h"

#include "streamplayer/player_records.h"
#include "streamplayer/player_service_pass.h"
#include "streamplayer/player_texts.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_playback.h"
#include "streamplayer/stream_server_pass.h"

namespace korvend::streamplayer {

// The player pass comes first and releases its lock before the library's tick pass starts.
uint32_t RunPlayerTickService(uint32_t) {
  RunPlayerServicePass();
  RunLibraryTickPass();
  return 0;
}

uint32_t RunServerPassService(uint32_t) {
  RunStreamServerPass();
  return 0;
}

uint32_t RunIdleServiceKind(uint32_t) { return 0; }

// Only the message is used; the context is ignored.
void RecordStreamMessage(uint32_t, uint32_t message) { SetStreamErrorText(message); }

void SetPlayerChannelLevel(uint32_t handle, uint32_t reserved, int32_t channel, int32_t level) {
  LibraryLock lock;
  // The null test must come first, because the next test already reads the record.
  if (handle == 0u) {
    ReportStreamError(kTextLevelNull.address());
  } else if (PlayerAt(handle).in_use == 0u) {
    ReportStreamError(kTextLevelNotInUse.address());
  } else {
    SetVoiceChannelLevel(PlayerAt(handle).voice, reserved, channel, level);
  }
}

}  // namespace korvend::streamplayer
