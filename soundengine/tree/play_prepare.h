#pragma once
// Play preparation and use entries of the sound definition tree. Before a
// node plays it takes its caller's parameter record, lets its link object
// and its own values adjust it and decides whether it plays (its play
// probability and the silence rule). A node keeps one use entry per
// context key pair counting its running plays; a container also keeps a
// history of its recent plays under the context's history key. Started and
// ended uses travel up the tree through the parents' slots 13 and 14.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// prepState of a node.
inline constexpr uint32_t kNodeNotPrepared = 0;
inline constexpr uint32_t kNodePlays = 1;
inline constexpr uint32_t kNodeSkipped = 2;

// 1 when the node plays, 0 when it is skipped; the caller's record is
// copied into the node's params first.
uint32_t PrepareNodeForPlay(uint32_t node, uint32_t callerParams);
// The node's use entry for the context's key 1 is reset to the context's
// key 2 and a count of 0, or created at the front of uses.
void PrepareUseEntry(uint32_t node);
// 1 when the first use entry of both context keys counts a running use.
uint32_t HasActiveUse(uint32_t node);

// Slot 13 of a container: counts the use and the history entry, then
// tells the parent.
void ContainerUseStarted(uint32_t container, uint32_t key1, uint32_t key2, uint32_t historyKey);
// Slot 14 of a leaf: counts the use down (key 2 of -1 counts nothing),
// frees an entry that reaches 0, then tells the parent.
void NodeUseEnded(uint32_t node, uint32_t key1, uint32_t key2, uint32_t historyKey);
// Slot 14 of a container: as the leaf's, and counts the history entry down.
void ContainerUseEnded(uint32_t container, uint32_t key1, uint32_t key2, uint32_t historyKey);
// Right before a selected child plays: halts the plays of the oldest
// history key when the history is full, then records the new play.
void RecordContainerHistory(uint32_t container);

// Frees every use entry and the link object.
void ReleaseNodeUses(uint32_t node);
// Slot 18 of a leaf: detaches the bound objects, then frees the uses.
void ReleaseSoundNode(uint32_t node);
// Slot 18 of a container: disposes of the children, then frees the uses.
void ReleaseSoundContainer(uint32_t container);

std::span<const GuestFunctionDef> PlayPrepareGuestFunctions();

}  // namespace korvend::soundengine
