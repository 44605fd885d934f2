/*
 * Runs one service pass over the player table, using the layer's progress word both as a stage
 * marker and as the guard against nesting.
 */
#include "streamplayer/player_service_pass.h"

#include "generated/default/guest_call.h"
#include "streamplayer/player_records.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_playback.h"

namespace korvend::streamplayer {
namespace {

enum : uint32_t { kPassIdle = 0, kPassStarted = 1, kPassPlayers = 2, kPassFinishing = 3 };

void CallHook(const PlayerHook& hook) {
  // Read once, so the function tested is the function called.
  const uint32_t function = hook.function;
  if (function != 0u) CallGuest(function, uint32_t{hook.context});
}

}  // namespace

void RunPlayerServicePassCore() {
  PlayerLayerWords& layer = *gPlayerLayer;
  // Hooks and serviced players may start a pass themselves; it ends here instead of running the
  // tick twice.
  if (layer.progress != kPassIdle) return;
  layer.progress = kPassStarted;
  CallHook(layer.hook_1);
  RunStreamLibraryTick();
  layer.progress = kPassPlayers;
  for (uint32_t i = 0; i < kPlayerCount; ++i) {
    if ((*gPlayers)[i].in_use == 1u) ServiceStreamPlayer(PlayerHandle(i));
  }
  layer.progress = kPassFinishing;
  CallHook(layer.hook_2);
  FinishStreamLibraryTick();
  CallHook(layer.hook_3);
  // Set back to idle before hook 4, so a pass started from that hook does run.
  layer.progress = kPassIdle;
  CallHook(layer.hook_4);
}

void RunPlayerServicePass() {
  LibraryLock lock;
  RunPlayerServicePassCore();
}

}  // namespace korvend::streamplayer
