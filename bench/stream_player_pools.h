#pragma once
// The stream library's lock and the pools a player's objects come from, as
// the stream player benchmarks start them.

#include "streamplayer/buffer_targets.h"
#include "streamplayer/read_requests.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_objects.h"

namespace korvend::streamplayer {

inline void StartPlayerBenchPools() {
  AcquireStreamLibraryLock();
  StartBufferTargetPool();
  StartReadRequestPool();
  StartStreamSourcePool();
  StartStreamVoicePool();
  StartReadPumpPool();
}

}  // namespace korvend::streamplayer
