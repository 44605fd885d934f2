#pragma once
// The phase protocol the objective kinds share: the start test of phase 1,
// the peer's result, the result given, the wait of phase 50 and the finish
// of phase -1; and the exit handler of kinds 1, 2, 3 and 5.

#include "game/objectives/objective_slot_records.h"

#include <cstdint>

namespace korvend::objectives {

// The shared phases.
inline constexpr int32_t kPhaseNew = 0;
inline constexpr int32_t kPhaseWaiting = 1;
inline constexpr int32_t kPhaseStarted = 10;
inline constexpr int32_t kPhaseRunning = 20;
inline constexpr int32_t kPhaseResultShown = 50;

// The status pair a kind's update reads at the top of its pass.
struct PeerStatus {
  uint32_t status = 0;
  int32_t elapsed = 0;
};
PeerStatus ReadPeerStatus();

// The peer start: roster gate A open and the peer's status under way with
// the kind bit.
bool PeerStartsObjective(const PeerStatus& peer, uint32_t kind_bit);
// Phase 1: -1 when the stage entry is already finished; otherwise the peer
// start (roster gate A, 0x2 and the kind bit; with `take_time` the peer's
// larger elapsed time and elapsedTakenOver) or startValue not above the
// player's scalar records the stage entry, plays `start_script` and moves
// to phase 10. True when the objective started.
bool RunObjectiveStartTest(ObjectiveSlot& slot, const PeerStatus& peer, uint32_t kind_bit, bool take_time,
                           uint32_t start_script);
// True while only the peer decides the result.
bool PeerDecidesResult();
// The peer's result value for this kind: 3 (0x10), 2 (0x4), 1 (0x8) in that
// order, 0 without the kind bit or a result bit.
int32_t PeerResultValue(const PeerStatus& peer, uint32_t kind_bit);
// Plays the value's script, moves to phase 50 and sets the result: (1, 3),
// (1, 2) or (0, 1).
void GiveObjectiveResult(ObjectiveSlot& slot, int32_t value, uint32_t script);
// Phase -1's end: the stage entry finished, handlerFinished, run state 3.
void FinishObjective(ObjectiveSlot& slot);

// Clears markerAlt (the exit handler of kinds 1, 2, 3 and 5).
void ObjectiveKindExit(uint32_t slot);

}  // namespace korvend::objectives
