#pragma once
// The node kind table: 37 entries of what all nodes of a kind share (model
// type, full strength, score, kind flags, child set, lock points), read-only
// title-image data; entry 36 serves every kind above 35.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::nodes {

inline constexpr int32_t kNodeKindCount = 37;
inline constexpr int32_t kNodeChildKind = 34;

// Kind flags.
inline constexpr uint32_t kKindDistanceFade = 0x1;  // node set-up gives such nodes node flag 0x10
inline constexpr uint32_t kKindFlag2 = 0x2;
inline constexpr uint32_t kKindPaired = 0x4;  // pairs with the node its link target names

struct NodeKindEntry {
  be_i32 model_type;
  be_i32 full_strength;
  be_i32 score;
  be_u32 kind_flags;
  be_u32 child_set;    // NodeChildSet, or 0
  be_u32 lock_points;  // NodeLockPoint array, or 0
};
KORVEND_RECORD_SIZE(NodeKindEntry, 24);

// A lock or launch point: tag (-1 after the last), the point in node space
// and its radius before the display scale.
inline constexpr int32_t kMaxLockPoints = 10;
struct NodeLockPoint {
  be_i32 tag;
  be_f32 point[3];
  be_f32 radius;
};
KORVEND_RECORD_SIZE(NodeLockPoint, 20);

struct NodeChildSet {
  be_f32 volley_interval;  // converted to frames by the child arming
  be_i32 volley_size;
  be_i32 child_count;  // children the spawn script attaches
};
KORVEND_RECORD_SIZE(NodeChildSet, 12);

// The entry of `kind` clamped into 0..36 (never null).
uint32_t GetTask7TableEntry(int32_t kind);
// 1 when the clamped kind's flags have a bit of mask, else 0.
uint8_t TestNodeKindFlags(int32_t kind, uint32_t mask);

// The four tuning values: two slopes of a node's time step and the ratio
// band's plateau and fall widths. Each getter skips a null pointer.
struct NodeTuningPairs {
  be_f32 speed_slope_positive;
  be_f32 speed_slope_negative;
  be_f32 ratio_plateau_width;
  be_f32 ratio_fall_width;
};
void GetNodeSpeedSlopes(float* positive, float* negative);
void GetNodeRatioBand(float* plateau, float* fall);

}  // namespace korvend::nodes
