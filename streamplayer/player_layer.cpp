/*
 * Sets up and shuts down the player layer and the multi-track system built on it, each with its
 * own use count. The first InitStreamPlayerSystem starts the layer through StartStreamPlayers and
 * then adds the parser pool, the multi-track records and their handlers; the last
 * ShutdownStreamPlayerSystem takes these away and gives the layer back. Calls in between only
 * change a count, so each set-up needs one shutdown. Service handlers may run on other threads, so
 * the records they walk are cleared under the library lock.
 */
#include "streamplayer/player_layer.h"

#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "generated/default/record_layout.h"
#include "streamplayer/buffer_targets.h"
#include "streamplayer/multi_track_players.h"
#include "streamplayer/multi_track_step.h"
#include "streamplayer/player_creation.h"
#include "streamplayer/player_entries.h"
#include "streamplayer/player_records.h"
#include "streamplayer/player_services.h"
#include "streamplayer/player_texts.h"
#include "streamplayer/read_requests.h"
#include "streamplayer/reading_layer.h"
#include "streamplayer/stream_entry.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_objects.h"
#include "streamplayer/stream_parsers.h"

namespace korvend::streamplayer {

// RunMultiTrackPass forms the guest address of step_flag from its offset in this record, so the
// layout matters as well as the size.
KORVEND_RECORD_SIZE(MultiTrackSystemState, 32);

GuestGlobal<MultiTrackSystemState> gMultiTrackSystem{"MultiTrackSystemState", PinnedAt{0x84B41678}};

namespace {

constexpr int32_t kTickKind = 2;
constexpr int32_t kServerKind = 4;
constexpr int32_t kIdleKind = 5;
// Tick handlers sit in fixed slots, 0 for multi-track and 1 for players. Server and idle handlers
// get their slot from the registration, so it has to be stored for the removal.
constexpr int32_t kPlayerTickSlot = 1;
constexpr int32_t kMultiTrackSlot = 0;
constexpr uint32_t kCreationParameter = 60;
constexpr uint32_t kLockCycles = 1024;

GuestGlobal<be_u32> gPlayerLayerIdWord{"StreamPlayerLayerIdWord", PinnedAt{0x84B41558}};
GuestGlobal<be_i32> gPlayerIdleSlot{"StreamPlayerIdleSlot", PinnedAt{0x84B41564}};
GuestGlobal<be_i32> gPlayerServerSlot{"StreamPlayerServerSlot", PinnedAt{0x84B4156C}};

// The count is stored unsigned but read as signed, so that the test for zero or less in
// StopStreamPlayers also catches a negative count.
int32_t LayerUses() { return static_cast<int32_t>(uint32_t{*gStreamLayerCount}); }
void SetLayerUses(int32_t uses) { *gStreamLayerCount = static_cast<uint32_t>(uses); }

void StartPlayerComponents() {
  StartStreamTableA();
  StartBufferTargetPool();
  StartStreamTableB();
  ClearStreamErrorText();
  StartReadRequestPool();
  StartStreamSourcePool();
  StartReadingLayer();
  StartStreamVoicePool();
  StartReadPumpPool();
  AcquireStreamLibrary();
}

void RegisterPlayerHandlers() {
  SetStreamFormattedMessageHook(GuestAddressOf<&RecordStreamMessage>(), 0);
  // The records are emptied before the handlers that walk them are registered.
  gPlayers->fill(PlayerRecord{});
  RegisterStreamServiceHandlerAt(kTickKind, kPlayerTickSlot, GuestAddressOf<&RunPlayerTickService>(), 0,
                                 kTextTickHandlerName.address());
  *gPlayerServerSlot = RegisterStreamServiceHandler(kServerKind, GuestAddressOf<&RunServerPassService>(), 0,
                                                    kTextServerHandlerName.address());
  *gPlayerIdleSlot = RegisterStreamServiceHandler(kIdleKind, GuestAddressOf<&RunIdleServiceKind>(), 0,
                                                  kTextIdleHandlerName.address());
  *gPlayerClock = 0;
  *gPlayerPanOverride = 0;
  SetPlayerCreationParameter(kCreationParameter);
}

// The players go and the first components stop while the handlers are still
// registered: the library lock keeps a service pass on the workers out until
// the handlers are gone.
void StopPlayerComponents() {
  LockStreamLibrary();
  // Releasing a player destroys its voice, request and pump, so this comes before their pools
  // stop. It takes the library lock a second time on this thread.
  ReleaseAllPlayers();
  StopStreamVoicePool();
  StopReadingLayer();
  StopReadRequestPool();
  StopReadPumpPool();
  UnregisterStreamServiceHandler(kTickKind, kPlayerTickSlot);
  UnregisterStreamServiceHandler(kServerKind, *gPlayerServerSlot);
  UnregisterStreamServiceHandler(kIdleKind, *gPlayerIdleSlot);
  UnlockStreamLibrary();
  ReleaseStreamLibrary();
  StopStreamSourcePool();
  ClearStreamErrorText();
  StopStreamTableB();
  StopBufferTargetPool();
  StopStreamTableA();
}

}  // namespace

void StartStreamPlayers() {
  *gPlayerLayerIdWord = kTextPlayerLayerId.address();
  RecordStreamCoreIdText();
  if (LayerUses() == 0) {
    // The library's workers may be running already, and their service passes
    // walk the tables set up here under the library lock: the tables are
    // cleared and the handlers registered under it too.
    AcquireStreamLibraryLock();
    LibraryLock lock;
    StartPlayerComponents();
    RegisterPlayerHandlers();
  }
  // Outside the block, so that every start is counted and not just the first.
  SetLayerUses(LayerUses() + 1);
}

void StopStreamPlayers() {
  if (LayerUses() <= 0) {
    ReportStreamMessage(kTextPlayersStopExtra.address());
    return;
  }
  SetLayerUses(LayerUses() - 1);
  // After two starts, the first stop takes the count from 2 to 1 and returns here; the second
  // reaches 0 and does the work.
  if (LayerUses() > 0) return;
  StopPlayerComponents();
  // The handlers are gone by now. Each turn has to wait for any thread that holds the lock at that
  // moment, and the lock itself is given up only after the loop.
  for (uint32_t i = 0; i < kLockCycles; ++i) {
    LockStreamLibrary();
    UnlockStreamLibrary();
  }
  ReleaseStreamLibraryLock();
}

void InitStreamPlayerSystem() {
  MultiTrackSystemState& system = *gMultiTrackSystem;
  if (system.uses == 0) {
    // Takes one use of the player layer, which the StopStreamPlayers call at the end of the last
    // shutdown returns.
    StartStreamPlayers();
    LibraryLock lock;  // the player layer's tick handler may already be running
    StartStreamParserPool();
    gMultiTrackPlayers->fill({});
    RegisterStreamServiceHandlerAt(kTickKind, kMultiTrackSlot, GuestAddressOf<&RunMultiTrackTickService>(), 0,
                                   kTextMultiTrackHandlerName.address());
    // The player layer registers the same idle function; keeping this slot apart lets the shutdown
    // remove only this registration.
    system.idle_slot = RegisterStreamServiceHandler(kIdleKind, GuestAddressOf<&RunIdleServiceKind>(), 0,
                                                    kTextSystemIdleHandlerName.address());
  }
  system.uses = system.uses + 1;
}

// A shutdown without a set-up is reported and changes nothing, rather than
// driving the count below zero so that the next set-up would do no work.
void ShutdownStreamPlayerSystem() {
  MultiTrackSystemState& system = *gMultiTrackSystem;
  if (system.uses <= 0) {
    ReportStreamMessage(kTextSystemShutdownExtra.address());
    return;
  }
  system.uses = system.uses - 1;
  if (system.uses != 0) return;
  LockStreamLibrary();
  for (uint32_t i = 0; i < kMultiTrackPlayerCount; ++i) {
    if ((*gMultiTrackPlayers)[i].in_use == 1u) {
      CloseMultiTrackPlayer(gMultiTrackPlayers.address() + i * kMultiTrackPlayerBytes);
    }
  }
  // With the table empty, a pass that runs between the unlock and the removal of the handler finds
  // no record in use.
  gMultiTrackPlayers->fill({});
  UnlockStreamLibrary();
  UnregisterStreamServiceHandler(kTickKind, kMultiTrackSlot);
  UnregisterStreamServiceHandler(kIdleKind, system.idle_slot);
  // The multi-track tick service also runs the parser pass, so its handler is removed before the
  // parser pool stops.
  StopStreamParserPool();
  StopStreamPlayers();
}

std::span<GuestGlobalBase* const> PlayerLayerGuestGlobals() {
  // Static because the span refers to the array without owning it.
  static GuestGlobalBase* const globals[] = {&gMultiTrackSystem, &gPlayerLayerIdWord, &gPlayerIdleSlot,
                                             &gPlayerServerSlot};
  return globals;
}

}  // namespace korvend::streamplayer
