/*
 * Fills a play's record with neutral defaults and folds one node's own values into it for each
 * level of the tree. Own values share the record's layout, so one byte offset finds a field on
 * both sides; while composing, params is the target and own is only read. The params must be
 * refilled from the caller's record before each apply call, since a second call in a row would
 * compose the same values twice. Leaves also claim the override fields, which containers leave
 * open.
 */
#include "soundengine/tree/node_params.h"

#include "soundengine/tree/sound_nodes.h"
#include "soundengine/voice/voice_constants.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace korvend::soundengine {
namespace {

// The two filter groups of the record's defaults: a kind word, six floats
// and a mode byte each (the second group's first four floats are the
// filter pairs).
constexpr uint32_t kFirstGroupKindOffset = 80;
constexpr uint32_t kFirstGroupFloatsOffset = 84;
constexpr uint32_t kFirstGroupModeOffset = 108;
// Each group takes 32 bytes. The second begins at 112 with its kind word, which has no constant
// here because it keeps the 0 of the zero fill.
constexpr uint32_t kSecondGroupFloatsOffset = 116;
constexpr uint32_t kSecondGroupModeOffset = 140;
constexpr uint32_t kFirstGroupKind = 5;
constexpr uint8_t kGroupMode = 2;
constexpr uint32_t kGroupFloatCount = 6;
constexpr uint8_t kDefaultProbability = 100;
constexpr uint32_t kSourceInfoBytes = 32;
constexpr uint32_t kEnvelopeBytes = 24;

uint32_t ParamsOf(uint32_t node) { return node + offsetof(SoundNode, params); }
uint32_t OwnOf(uint32_t node) { return node + offsetof(SoundNode, own); }

float GuestFloat(uint32_t address) { return *GuestRecord<be_f32>(address); }

// {O, S} with {o, s}: {O + o S (fused), S s}, both with the old S.
void ComposePairAt(uint32_t pair, float o, float s) {
  be_f32* p = GuestRecord<be_f32>(pair);
  const float offset = p[0];
  const float scale = p[1];
  // {10, 0.5} composed with {4, 2} gives {12, 1}. The fused form rounds once, so a separate
  // product and sum could differ in the last bit.
  p[0] = std::fmaf(o, scale, offset);
  p[1] = scale * s;
}

// The params pair at the offset composed with the own pair at the same
// offset.
void ComposeOwnPair(uint32_t node, size_t offset) {
  const uint32_t own = OwnOf(node) + static_cast<uint32_t>(offset);
  ComposePairAt(ParamsOf(node) + static_cast<uint32_t>(offset), GuestFloat(own), GuestFloat(own + 4));
}

// pairC: under a layered parent the node's offset is collected in the
// layer accumulator and only the scale composes.
void ComposeDelayPair(uint32_t node) {
  NodeParams& p = GuestRecord<SoundNode>(node)->params;
  if (p.layerFlag == 0u) {
    ComposeOwnPair(node, offsetof(NodeParams, delay));
    return;
  }
  const uint32_t own = OwnOf(node) + offsetof(NodeParams, delay);
  // The own offset is added without the delay scale: from startDelay 1 and delayScale 0.5, an own
  // pair {4, 2} gives startDelay 5 and delayScale 1.
  p.startDelay = float{p.startDelay} + GuestFloat(own);
  // With a finite scale this keeps the delay's value, but an infinite or NaN scale turns it into
  // NaN, so the line is not a plain no-op.
  p.delay = std::fmaf(p.delayScale, kFloatZero, p.delay);
  p.delayScale = float{p.delayScale} * GuestFloat(own + 4);
}

void ComposeCommonPairs(uint32_t node) {
  ComposeOwnPair(node, offsetof(NodeParams, volume));
  ComposeOwnPair(node, offsetof(NodeParams, pitch));
  ComposeDelayPair(node);
}

void ComposePanPairs(uint32_t node) {
  ComposeOwnPair(node, offsetof(NodeParams, panAngle));
  ComposeOwnPair(node, offsetof(NodeParams, panFocus));
  ComposeOwnPair(node, offsetof(NodeParams, panWeight));
}

// Copies `bytes` of the own record at the offset into the params when the
// mask bit is clear, then sets the bit.
void CopyUnlessMasked(uint32_t node, be_u32& mask, uint32_t bit, size_t offset, uint32_t bytes) {
  // The mask is part of the record, so a bit set higher up arrives with the caller's copy and
  // protects the caller's value.
  if ((mask & bit) != 0u) return;
  std::memcpy(GuestRecord<uint8_t>(ParamsOf(node) + offset), GuestRecord<uint8_t>(OwnOf(node) + offset), bytes);
  // The bit is set whatever was copied: an own value of zero counts as given and blocks later
  // nodes too.
  mask = mask | bit;
}

// O becomes 1 - ((1 - o) S + (1 - O)), the product and sum fused.
void ComposeComplementPair(uint32_t node) {
  NodeParams& p = GuestRecord<SoundNode>(node)->params;
  const uint32_t own = OwnOf(node) + offsetof(NodeParams, filterSecond);
  const float o = GuestFloat(own);
  const float s = GuestFloat(own + 4);
  const float scale = p.filterSecondScale;
  // From the default {1, 1} the result is simply o. From {0.5, 0.5} an own o of 0.5 gives 1 -
  // (0.25 + 0.5) = 0.25. The own pair that changes nothing is {1, 1}, not {0, 1}.
  p.filterSecond = kFloatOne - std::fmaf(kFloatOne - o, scale, kFloatOne - float{p.filterSecond});
  p.filterSecondScale = scale * s;
}

uint32_t OwnWord(uint32_t node, size_t offset) { return *GuestRecord<be_u32>(OwnOf(node) + offset); }

// arrayPairs2: each pair composed, then its word copied under its byte.
void ComposeValuePairs(uint32_t node) {
  NodeParams& p = GuestRecord<SoundNode>(node)->params;
  const uint32_t own = OwnOf(node);
  // Offsets and scales lie in two separate arrays here, so the helper for adjacent pairs does not
  // fit.
  for (uint32_t k = 0; k < kParamPairArrayLength; ++k) {
    const float o = GuestFloat(own + offsetof(NodeParams, values) + 4 * k);
    const float s = GuestFloat(own + offsetof(NodeParams, scales) + 4 * k);
    const float scale = p.scales[k];
    p.values[k] = std::fmaf(o, scale, p.values[k]);
    p.scales[k] = scale * s;
    // Skips only the word: the pair of this index has already been composed. Each index has its
    // own byte, so some words may come from above and others from this leaf.
    if (p.overrideBytes[k] != 0u) continue;
    p.wordsN[k] = OwnWord(node, offsetof(NodeParams, wordsN) + 4 * k);
    p.overrideBytes[k] = 1u;
  }
}

}  // namespace

void InitNodeParams(uint32_t params) {
  // The zero fill also clears the override masks, flag and bytes, which leaves those fields open
  // for the first leaf. Any default stored before it would be lost.
  std::memset(GuestRecord<uint8_t>(params), 0, kNodeParamsBytes);
  NodeParams& p = *GuestRecord<NodeParams>(params);
  p.volume = kFloatZero;
  p.volumeScale = kFloatOne;
  p.pitch = kFloatZero;
  p.pitchScale = kFloatOne;
  p.delay = kFloatZero;
  p.delayScale = kFloatOne;
  const float firstGroup[kGroupFloatCount] = {kFloatOne, kFloatOne, kFloatOne, kFloatOne, kFloatZero, kFloatOne};
  // The first two floats are an ordinary pair {0, 1}, the next two the complement pair {1, 1};
  // each is neutral under its own formula.
  const float secondGroup[kGroupFloatCount] = {kFloatZero, kFloatOne, kFloatOne, kFloatOne, kFloatZero, kFloatOne};
  *GuestRecord<be_u32>(params + kFirstGroupKindOffset) = kFirstGroupKind;
  for (uint32_t i = 0; i < kGroupFloatCount; ++i) {
    *GuestRecord<be_f32>(params + kFirstGroupFloatsOffset + 4 * i) = firstGroup[i];
    *GuestRecord<be_f32>(params + kSecondGroupFloatsOffset + 4 * i) = secondGroup[i];
  }
  *GuestRecord<uint8_t>(params + kFirstGroupModeOffset) = kGroupMode;
  *GuestRecord<uint8_t>(params + kSecondGroupModeOffset) = kGroupMode;
  // Only the scales need a store, as the offsets of both arrays are already 0.0 from the zero
  // fill.
  for (uint32_t k = 0; k < kParamPairArrayLength; ++k) {
    p.laneWeights[k] = 1.0f;
    p.scales[k] = 1.0f;
  }
  p.startDelay = kFloatZero;
  p.panWeight = kFloatZero;
  p.panWeightScale = kFloatOne;
  p.panAngle = kFloatZero;
  p.panAngleScale = kFloatOne;
  p.panFocus = kFloatZero;
  p.panFocusScale = kFloatOne;
  p.silenceLevel = kFloatZero;
  p.probability = kDefaultProbability;
}

// An all-zero record is empty but not neutral: its scales are 0, and composing it would bring the
// record's scales to 0. The scales have to be filled in before the node is applied.
void ClearNodeOwnValues(uint32_t own) { std::memset(GuestRecord<uint8_t>(own), 0, sizeof(NodeOwnValues)); }

uint32_t ComposeParamPairArray(uint32_t offsets, uint32_t nodeOffsets, uint32_t nodeScales) {
  for (uint32_t k = 0; k < kParamPairArrayLength; ++k) {
    be_f32& offset = GuestRecord<be_f32>(offsets)[k];
    // The record's scales are found 32 bytes after its offsets, so those two arrays must stay
    // adjacent; the node's arrays are passed as separate addresses.
    be_f32& scale = GuestRecord<be_f32>(offsets + 4 * kParamPairArrayLength)[k];
    const float oldScale = scale;
    // Offset 2 and scale 0.5 with node values 4 and 3 become 4 and 1.5.
    offset = std::fmaf(GuestRecord<be_f32>(nodeOffsets)[k], oldScale, offset);
    scale = oldScale * float{GuestRecord<be_f32>(nodeScales)[k]};
  }
  return 1;
}

void ApplyContainerOwnParameters(uint32_t container) {
  ComposeCommonPairs(container);
  ComposePanPairs(container);
}

void ApplyLeafOwnParameters(uint32_t leaf) {
  NodeParams& p = GuestRecord<SoundNode>(leaf)->params;
  ComposeCommonPairs(leaf);
  CopyUnlessMasked(leaf, p.overrideMaskA, kOverrideSourceInfo, offsetof(NodeParams, kind), kSourceInfoBytes);
  CopyUnlessMasked(leaf, p.overrideMaskA, kOverrideEnvelope, offsetof(NodeParams, envelope), kEnvelopeBytes);
  ComposeOwnPair(leaf, offsetof(NodeParams, filterFirst));
  ComposeComplementPair(leaf);
  // Works like a mask bit, but with a whole word as the flag.
  if (p.overrideFlagE == 0u) {
    p.tieRule = OwnWord(leaf, offsetof(NodeParams, tieRule));
    p.overrideFlagE = 1u;
  }
  CopyUnlessMasked(leaf, p.overrideMaskB, kOverrideLevelStepDelay, offsetof(NodeParams, levelStepDelay), 4);
  // One byte only: the other three bytes of that word are left alone.
  CopyUnlessMasked(leaf, p.overrideMaskB, kOverrideLevelStep, offsetof(NodeParams, levelStep), 1);
  CopyUnlessMasked(leaf, p.overrideMaskA, kOverrideSilenceRule, offsetof(NodeParams, silenceRule), 4);
  const uint32_t own = OwnOf(leaf);
  ComposeParamPairArray(ParamsOf(leaf) + offsetof(NodeParams, laneSums), own + offsetof(NodeParams, laneSums),
                        own + offsetof(NodeParams, laneWeights));
  CopyUnlessMasked(leaf, p.overrideMaskB, kOverrideWordK, offsetof(NodeParams, wordK), 4);
  CopyUnlessMasked(leaf, p.overrideMaskB, kOverrideWordL, offsetof(NodeParams, wordL), 4);
  CopyUnlessMasked(leaf, p.overrideMaskB, kOverrideWordM, offsetof(NodeParams, wordM), 4);
  ComposeValuePairs(leaf);
  ComposePanPairs(leaf);
  // Added as unsigned so that an overflow wraps instead of being undefined: 0x7FFFFFFF plus 1
  // becomes the lowest negative value.
  p.levelA = static_cast<int32_t>(static_cast<uint32_t>(int32_t{p.levelA}) + OwnWord(leaf, offsetof(NodeParams, levelA)));
  // From here on fields are replaced without a test, so the leaf applied last wins, unlike the
  // override fields above.
  p.name = OwnWord(leaf, offsetof(NodeParams, name));
  p.leafApplied = 1u;
  p.probability = *GuestRecord<uint8_t>(own + offsetof(NodeParams, probability));
  p.instanceLimit = OwnWord(leaf, offsetof(NodeParams, instanceLimit));
  p.ownerNode = leaf;
}

std::span<const GuestFunctionDef> NodeParamsGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(InitNodeParams),          GUEST_FUNCTION(ClearNodeOwnValues),
      GUEST_FUNCTION(ComposeParamPairArray),   GUEST_FUNCTION(ApplyContainerOwnParameters),
      GUEST_FUNCTION(ApplyLeafOwnParameters),
  };
  return functions;
}

}  // namespace korvend::soundengine
