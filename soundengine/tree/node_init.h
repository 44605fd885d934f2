#pragma once
// The initialisation of a sound node from its definition row: the base part
// that both node classes run first (the own values, the row index of the
// id key, the link object with the engine objects the row's link lines
// name, the parent) and the leaf's Init, which adds the description of the
// stream the leaf plays.
//
// Every failure is reported (kind 0), runs the node's release slot and
// answers 0; the creator then deletes the node. A link line longer than
// kNodeLinkLineCapacity - 1 characters is cut there (with a warning) before
// its name is looked up.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// The line, prefix and name buffers of the link lines.
inline constexpr uint32_t kNodeLinkLineCapacity = 128;
// Link lines a node attaches at most: the link object's capacity.
inline constexpr uint32_t kNodeLinkLinesMax = 8;
// Stream coding kinds of a wave row below this one are known.
inline constexpr uint32_t kLeafCodingKindCount = 6;
// The coding kind that plays without a sample rate.
inline constexpr uint32_t kLeafRatelessCodingKind = 4;
inline constexpr uint32_t kLeafChannelsMax = 8;

// 1, or 0 after a report.
uint32_t InitSoundNode(uint32_t node, uint32_t descriptor);
// Slot 17 of a leaf: the base part, then the leaf's stream.
uint32_t InitSoundLeaf(uint32_t node, uint32_t descriptor);

std::span<const GuestFunctionDef> NodeInitGuestFunctions();

}  // namespace korvend::soundengine
