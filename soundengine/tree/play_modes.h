#pragma once
// Play and Continue of the tree's nodes. A leaf plays by starting a group
// voice in its context's voice group and reporting the use as started or
// ended. A container plays all its children at once, sharing one
// completion group (modes 0 and 4), or one child chosen at random, in
// order, at random without repeating the last, or in shuffled cycles.
// Continue forwards to the children that were started, replays a node that
// is audible again, or stops a silent one.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// ContainerPlayMode.
inline constexpr uint32_t kContainerPlayAll = 0;
inline constexpr uint32_t kContainerPlayRandom = 1;
inline constexpr uint32_t kContainerPlaySequential = 2;
inline constexpr uint32_t kContainerPlayRandomNoRepeat = 3;
inline constexpr uint32_t kContainerPlayAllLayered = 4;
inline constexpr uint32_t kContainerPlayShuffle = 5;

// Slot 1 of a container: 1 when the container played (or has a mode above
// 5), 0 when it was skipped or has no children.
uint32_t PlaySoundContainer(uint32_t container, uint32_t callerParams);
// Slot 2 of a container: the prepared state (0, 1 or 2).
uint32_t ContinueSoundContainer(uint32_t container, uint32_t callerParams);
// Slot 1 of a leaf: always 1.
uint32_t PlaySoundLeaf(uint32_t leaf, uint32_t callerParams);
// Slot 2 of a leaf: always 0.
uint32_t ContinueSoundLeaf(uint32_t leaf, uint32_t callerParams);

std::span<const GuestFunctionDef> PlayModeGuestFunctions();

}  // namespace korvend::soundengine
