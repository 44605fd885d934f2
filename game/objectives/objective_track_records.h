#pragma once
// The handler data of the tracked-target objectives (kinds 1 and 4): up to
// three target nodes of one node kind followed over their waves, kind 4's
// per-target exit motion, and the points kind 1 saves from its target at
// the end of a wave; and the placement table each family moves its
// targets by.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::objectives {

inline constexpr int32_t kTrackTargetCount = 3;
inline constexpr int32_t kTrackSavedPoints = 4;
inline constexpr int32_t kNoTrackNode = -1;

// Bits of ObjectiveTrackData::trackFlags.
inline constexpr uint32_t kTrackStageEntryTaken = 0x80000000u;
inline constexpr uint32_t kTrackAchieved = 0x40000000u;
inline constexpr uint32_t kTrackTargetLost = 0x20000000u;
inline constexpr uint32_t kTrackFormationActive = 0x10000000u;
inline constexpr uint32_t kTrackCarryDamage = 0x08000000u;
inline constexpr uint32_t kTrackRestorePoints = 0x04000000u;
inline constexpr uint32_t kTrackInitial = 0x02000000u;
inline constexpr uint32_t kTrackFading = 0x01000000u;
inline constexpr uint32_t kTrackNearLimitPassed = 0x00800000u;

// TrackTarget::targetFlags: the node disappeared.
inline constexpr uint32_t kTargetLost = 0x80000000u;

struct TrackTarget {
  be_u32 targetFlags;
  be_i32 nodeId;  // kNoTrackNode none
  be_i32 strength;
  be_i32 initialStrength;  // -1 when the kind has no table entry
  be_f32 nodeVector[3];
  be_f32 relative[3];  // nodeVector - playerPosition
  be_f32 offset[3];    // the displacement given to the node
  be_f32 height;       // relative's z
};
KORVEND_RECORD_SIZE(TrackTarget, 56);

// Kind 4's motion of one target through its exit sequence.
struct TrackTargetMotion {
  be_i32 exitState;  // 0..4
  be_f32 position[3];
  be_f32 velocity[3];
  be_f32 angularVelocity[3];
  be_f32 angles[3];
  be_f32 shift[3];
  be_f32 exitTimer;
};
KORVEND_RECORD_SIZE(TrackTargetMotion, 68);

struct ObjectiveTrackData {
  be_u32 trackFlags;
  be_i32 wave;
  be_i32 waveCount;
  be_i32 stageAtStart;
  be_i32 targetCount;   // at most kTrackTargetCount
  be_i32 trackedCount;  // -1 not counted
  be_i32 goalCount;
  be_f32 playerPosition[3];
  be_f32 fade;
  be_f32 elapsedTime;
  be_f32 measure;
  be_f32 pulse;
  be_f32 sinkOffset;
  be_u32 cueBits;
  be_f32 timeLimit;
  be_f32 topGradeTime;
  be_i32 lastSecond;
  TrackTarget targets[kTrackTargetCount];
  TrackTargetMotion targetMotion[kTrackTargetCount];
  be_i32 savedPointCount;
  be_f32 savedPoints[kTrackSavedPoints][3];
  uint8_t spare[152];
};
KORVEND_RECORD_SIZE(ObjectiveTrackData, 652);
KORVEND_FIELD_AT(ObjectiveTrackData, playerPosition, 28);
KORVEND_FIELD_AT(ObjectiveTrackData, lastSecond, 72);
KORVEND_FIELD_AT(ObjectiveTrackData, targets, 76);
KORVEND_FIELD_AT(ObjectiveTrackData, targetMotion, 244);
KORVEND_FIELD_AT(ObjectiveTrackData, savedPointCount, 448);
KORVEND_FIELD_AT(ObjectiveTrackData, savedPoints, 452);

// How a family moves its targets with the player and places them.
struct TrackPlacementTable {
  be_f32 scale[3];
  be_f32 statusScale;
  be_f32 wrapStep;
  be_f32 wrapLimit;
  be_f32 heightScale;
  be_f32 heightBase;
  be_f32 heightLift;
};
KORVEND_RECORD_SIZE(TrackPlacementTable, 36);

}  // namespace korvend::objectives
