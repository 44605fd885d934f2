#pragma once
// An animation's start commands and timed events, from the image's
// start-command table (keyed by animation number). The commands set the
// player's start parameters when the animation starts or wraps; the events
// after command 5 run as the time reaches them.

#include "game/figures/rig_players/rig_player_records.h"

#include <cstdint>

namespace korvend::figures {

// Start-command codes.
inline constexpr int32_t kRigCommandEnd = -1;
inline constexpr int32_t kRigCommandEventFlags = 0;
inline constexpr int32_t kRigCommandValue1 = 1;
inline constexpr int32_t kRigCommandValue2 = 2;
inline constexpr int32_t kRigCommandValue3 = 3;
inline constexpr int32_t kRigCommandStop = 4;
inline constexpr int32_t kRigCommandEvents = 5;
// Event opcodes at or above this stop the walk for good.
inline constexpr uint32_t kRigEventStop = 13;

// The command list the table holds for `key`, or 0 (none, or a negative key).
uint32_t FindRigAnimCommands(int32_t key);
// The current animation's list: the start parameters to their defaults,
// then ReadRigAnimCommands.
void ApplyRigAnimCommands(RigAnimPlayer& player);
// Reads the commands at `list` in order, to code -1 or 5 (the events start at
// command 5's value word). A code outside -1..5 ends the list (logged). A
// command 4 value of 0 or more becomes the stop mark and sets StopPending.
void ReadRigAnimCommands(RigAnimPlayer& player, uint32_t list);
// Runs the events due at the player's time from its event position: each
// raises its flag (opcodes 0-12), 4 and 5 set and clear the mark bit, 8
// keeps its payload as the event value, 9 and 10 set and clear event bits.
// Stops at an event not yet due or at opcode 13 or more, which stays the
// position. Nothing without an event position.
void RunRigAnimEvents(RigAnimPlayer& player);

}  // namespace korvend::figures
