#pragma once
// The effect objects some layer callbacks keep on their layer: each is
// made the first time its slot is found empty (and again after a failed
// creation) and fed every update from the player, the view and the
// layer's placement on the matrix-stack top.

#include "game/object_pool/ground/pool_records.h"

#include <cstdint>

namespace korvend::object_pool {

// The effects' ids in the effect manager's tables.
inline constexpr uint32_t kFixedLayerEffect = 0x020D0000;
inline constexpr uint32_t kRaisedLayerEffect = 0x02100000;
inline constexpr uint32_t kAnchoredEffectA = 0x021E0000;
inline constexpr uint32_t kAnchoredEffectB = 0x022A0000;
inline constexpr uint32_t kAnchoredEffectC = 0x021C0000;
inline constexpr uint32_t kCoverageEffect = 0x021D0000;
inline constexpr uint32_t kRingEffect = 14;
inline constexpr int32_t kRingPoints = 7;

// The four words UpdateObjectLinkMotion reads: the matrix (null on the
// creating update), a null word and the two values.
struct EffectParamBlock {
  be_u32 matrix;
  be_u32 unused;
  be_u32 valueA;
  be_u32 valueB;
};
KORVEND_RECORD_SIZE(EffectParamBlock, 16);

enum class AnchoredEffect { kA, kB, kC };

void KeepFixedEffect(PoolLayer& layer);
void KeepPlacedEffect(PoolLayer& layer);
void KeepScalarEffect(PoolLayer& layer);
// At the raise above the placement's translation.
void KeepRaisedEffect(PoolLayer& layer);
// At the player, turned to the view's heading (C also pitched by the
// player's scalar); its values from the player's scalar and the tuning.
void KeepAnchoredEffect(PoolLayer& layer, AnchoredEffect variant);
// The two seven-point rings, made once each, and the coverage effect at
// the player: its first value from the nearest proximity effect (then
// reset) and the share of shown rows with a sprite down the middle column.
void KeepRingsAndCoverage(PoolLayer& layer);

}  // namespace korvend::object_pool
