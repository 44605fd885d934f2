#pragma once
// The parameter record every play carries down the sound definition tree
// (the sound's playback record, 944 bytes) and the composition of a node's
// own values into it. Offset/scale pairs compose like affine maps: the
// caller's pair {O, S} is the outer map, the node's {o, s} the inner one,
// giving {O + o S, S s}. Fields under an override bit, flag word or byte are
// filled by the first leaf that finds them clear and kept below it.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/record_layout.h"
#include "soundengine/groups/curve_target.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace korvend::soundengine {

using NodeParams = CurveTarget;
inline constexpr uint32_t kNodeParamsBytes = kCurveTargetBytes;
inline constexpr uint32_t kParamPairArrayLength = 8;

// A node's own values: laid out like the first 230 words of NodeParams, each
// field composed with, or copied into, the record field at the same offset
// (a pair's first word is the node's offset, its second the node's scale).
inline constexpr uint32_t kNodeOwnWords = 232;
inline constexpr uint32_t kNodeOwnComposedWords = 230;
struct NodeOwnValues {
  be_u32 words[kNodeOwnWords];
};
KORVEND_RECORD_SIZE(NodeOwnValues, 928);

// The own word that matches a NodeParams field at the byte offset.
constexpr uint32_t OwnWordAt(size_t paramsOffset) { return static_cast<uint32_t>(paramsOffset / 4); }

// overrideMaskA bits.
inline constexpr uint32_t kOverrideSourceInfo = 1u << 31;
inline constexpr uint32_t kOverrideEnvelope = 1u << 30;
inline constexpr uint32_t kOverrideSilenceRule = 1u << 29;
// overrideMaskB bits.
inline constexpr uint32_t kOverrideLevelStepDelay = 1u << 31;  // valueH
inline constexpr uint32_t kOverrideLevelStep = 1u << 30;       // byteI
inline constexpr uint32_t kOverrideWordK = 1u << 27;
inline constexpr uint32_t kOverrideWordL = 1u << 26;
inline constexpr uint32_t kOverrideWordM = 1u << 25;

// Zero-fills the record and stores its defaults: every pair {0, 1} except
// the complement pair {1, 1}, both pair arrays' scales 1, the probability
// 100, the first group's kind 5 and both groups' mode bytes 2.
void InitNodeParams(uint32_t params);
void ClearNodeOwnValues(uint32_t own);

// For k = 0..7: offset k += node offset k x scale k (fused, with the old
// scale), then scale k *= node scale k. The scales follow the eight offsets.
uint32_t ComposeParamPairArray(uint32_t offsets, uint32_t nodeOffsets, uint32_t nodeScales);

// Slot 19 of the two node classes: compose the node's own values into its
// params.
void ApplyContainerOwnParameters(uint32_t container);
void ApplyLeafOwnParameters(uint32_t leaf);

std::span<const GuestFunctionDef> NodeParamsGuestFunctions();

}  // namespace korvend::soundengine
