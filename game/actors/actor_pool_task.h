#pragma once
// The actor pool, task 22: creation, the init, exit and draw handlers, and
// the way from a work area to its nodes.

#include "game/actors/actor_records.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::actors {

inline constexpr uint32_t kActorPoolTaskId = 22;
inline constexpr int32_t kActorPoolTaskGroup = 10;

// CreateTask(22, 337,980, group 10) with the pool's handlers and the option
// word; the task record's address, 0 when the task manager refused it.
uint32_t CreateActorPoolTask(uint32_t options);

// Clears the work area, sets the time scales and selects the level entry of
// the configured level (modulo 5; a negative level reads entry 0, logged).
void ActorPoolInit(uint32_t work);
// Releases the two sound handles of every node; nothing else changes.
void ActorPoolExit(uint32_t work);
// Every in-use node that is not held, in index order, through its kind's
// draw handler inside its own context push (code 2), all in one matrix push.
void ActorPoolDraw(uint32_t work);

// The work area of the live task 22, 0 without one.
uint32_t FindActorPoolWork();

inline ActorPool& PoolAt(uint32_t work) { return *GuestRecord<ActorPool>(work); }
inline ActorNode& NodeAt(uint32_t node) { return *GuestRecord<ActorNode>(node); }
inline uint32_t NodeAddress(uint32_t work, int32_t index) {
  return work + static_cast<uint32_t>(index) * static_cast<uint32_t>(sizeof(ActorNode));
}
inline const ActorKindEntry& KindOf(const ActorNode& node) { return *GuestRecord<ActorKindEntry>(node.kind); }

}  // namespace korvend::actors
