#pragma once
// A container's Init: the base part of every node, then the children named
// by the keys of the row's child text (one key per line, each ended by a
// line feed), built from their rows of the same table set, the largest
// child length and the child pair of the longest length-to-rate quotient,
// and the play mode with its two mode bytes.
//
// Trees come from sound data files: a container that lists itself or one of
// its ancestors is stopped where its children would lie kTreeDepthMax levels
// below the top node; its Init and those of the containers above it fail,
// and every node built so far is released.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// Levels of nodes below a top-level node that a tree may hold (the top node
// is level 0).
inline constexpr uint32_t kTreeDepthMax = 16;
// Play modes of a container are below this one.
inline constexpr uint32_t kContainerModeCount = 6;

// Slot 17 of a container: 1, or 0 after a report with the container released.
uint32_t InitSoundContainer(uint32_t container, uint32_t descriptor);

std::span<const GuestFunctionDef> ContainerInitGuestFunctions();

}  // namespace korvend::soundengine
