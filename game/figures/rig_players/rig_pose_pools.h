#pragma once
// The pose-entry pool (one entry per figure slot) and the player pool (two
// players per entry), allocated once by the figure task's init and freed by
// its exit. An entry takes two players; a player takes a pose rig built from
// description 0 of the description file, which must be loaded first.

#include "game/figures/rig_players/rig_player_records.h"

#include <cstdint>

namespace korvend::figures {

// Nothing when the entry pool exists; otherwise n cleared entries and 2n
// cleared players. A pool that cannot be had leaves both counts 0 (logged),
// and every allocation then answers -1.
void AllocRigPosePools(int32_t n);
// Destroys the rig of every player in use and clears its flags, then frees
// both pools; both counts become 0.
void FreeRigPosePools();

// The lowest free entry with two fresh players (placement identity, in use
// with root motion), or -1 with nothing kept (logged).
int32_t AllocRigPoseEntry();
// The lowest free player, cleared and set up for its first request, with its
// rig; -1 when none is free or its rig cannot be built (logged; the player
// stays free).
int32_t AllocRigAnimPlayer();
// Destroys both players' rigs and frees the entry and its players.
void ReleaseRigPoseEntry(int32_t entry);

// Records by index (the index must be below the pool's count).
RigPoseEntry& RigPoseEntryAt(int32_t entry);
RigAnimPlayer& RigAnimPlayerAt(int32_t player);

// The pose rig of description 0 of the loaded description file, or 0 when
// there is none (logged) or the rig cannot be built.
uint32_t CreateRigPlayerRig();

}  // namespace korvend::figures
