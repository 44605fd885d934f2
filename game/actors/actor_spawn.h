#pragma once
// Spawning an actor: the first free node filled from a spawn record, the
// kind entry, the level scales and the options, converted into its frame,
// linked as the newest active node, then handed to the kind's spawn handler.

#include <cstdint>

namespace korvend::actors {

// The node, or 0: no task 22, a full pool, or a record whose kindIndex is
// outside 0..14 or whose variantRow names no authored row (refused, logged).
uint32_t SpawnActor(uint32_t record);
// Takes and fills the first free node; 0 when every node is in use.
uint32_t AllocActorNode(uint32_t work, uint32_t record);
// Blends the direction towards a random one by `spread` and normalises it.
void SpreadActorDirection(uint32_t node, float spread);

}  // namespace korvend::actors
