// Which player indices take part in roster play, derived each frame from the
// roster's flags.

#include "game/flow/game_sequence_task.h"
#include "game/player/player_records.h"
#include "game/roster/roster.h"
#include "game/settings/play_stats.h"

namespace korvend::flow {
namespace {

// Roster flag of a participant that is present in the game.
constexpr uint32_t kRosterPresent = 0x4000;
// Roster flag that every other entry shows once it is ready.
constexpr uint32_t kRosterReady = 0x800;
// Only indices 0 and 1 are kept.
constexpr int32_t kPresencePlayers = 2;

// The local player announces itself once the stage has started or every
// other entry already shows it present.
void UpdateLocalPresence(const GameState& state) {
  if (roster::RosterTestFlags(kRosterPresent) != 0) return;
  if ((state.flags & kGameFlagLocalPresence) != 0u || roster::RosterHasFlags(kRosterPresent) != 0) {
    roster::RosterSetFlags(kRosterPresent);
  }
}

// A remote player stays present while every other entry shows it present
// in the final phase; it becomes present when they all show it.
void UpdateRemotePresence(GameState& state, uint8_t& presence) {
  if (presence != 0) {
    if (roster::RosterHasFlags(kRosterPresent) != 0 && roster::RosterIsFinalPhase() != 0) return;
    presence = 0;
    state.flags = state.flags & ~kGameFlagLocalPresence;
    roster::RosterClearFlags(kRosterPresent);
  } else if (roster::RosterHasFlags(kRosterPresent) != 0) {
    presence = 1;
  }
}

}  // namespace

void UpdateRosterPresence(GameStatePtr gs) {
  GameState& state = *gs;
  if ((state.flags & kGameFlagRosterPlay) == 0u) return;
  state.present_count = 0;
  for (int32_t i = 0; i < kPresencePlayers; ++i) {
    if (player::PlayerIdMatches(i) != 0) {
      UpdateLocalPresence(state);
    } else {
      UpdateRemotePresence(state, state.presence[i]);
    }
    if (state.presence[i] != 0) state.present_count = state.present_count + 1;
  }
  if (state.present_count >= 2) settings::SetRunMarkA();
  if (roster::RosterHasFlags(kRosterReady) != 0) state.flags = state.flags | kGameFlagRosterReady;
}

}  // namespace korvend::flow
