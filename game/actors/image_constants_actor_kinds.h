#pragma once
// The actor tables and constants of the title image, named by role. The
// level table lies directly before the kind table (one image record, so the
// two stay adjacent); the handler words are the guest addresses of the
// kinds' routines, written when the image loads.

#include "game/actors/actor_records.h"
#include "game/math/image_constants_math.h"
#include "game/scene/image_constants_scene_draw.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::actors {

inline ImageConstant<be_f32>& ClearFloat = math::kZero;
inline ImageConstant<be_f32>& UnitFloat = math::kOne;
inline ImageConstant<be_f32>& FlipFloat = scene::kMirrorFactor;

struct ActorLevelAndKindTables {
  std::array<ActorLevelEntry, kActorLevelCount> levels;
  std::array<ActorKindEntry, kActorKindCount> kinds;
};
KORVEND_RECORD_SIZE(ActorLevelAndKindTables, 5 * 12 + 15 * 56);
KORVEND_FIELD_AT(ActorLevelAndKindTables, kinds, 60);

class ActorLevelAndKindTablesImage final : public GuestGlobal<ActorLevelAndKindTables> {
 public:
  ActorLevelAndKindTablesImage();
  void WriteInitialValue(uint8_t* host) const override;
};
extern ActorLevelAndKindTablesImage ActorLevelAndKindTable;

ActorLevelEntry& ActorLevelTableEntry(int32_t index);
ActorKindEntry& ActorKindTableEntry(int32_t index);
uint32_t ActorKindEntryAddress(int32_t index);

// Rows of 15 variant records, one per kind.
inline constexpr int32_t kActorVariantRows = 4;
using ActorVariantRows = std::array<std::array<ActorVariantRecord, kActorKindCount>, kActorVariantRows>;
extern ImageConstant<ActorVariantRows> ActorVariantTable;
uint32_t ActorVariantAddress(int32_t row, int32_t kind);

// The lower bound of a lifetime or a spread that counts.
extern ImageConstant<be_f32> ActorThresholdFloat;
extern ImageConstant<be_f32> ActorTimeScaleAInit;
extern ImageConstant<be_f32> ActorTimeScaleBInit;
// The range factor of kinds 0 and 1 under option byte 5 = 1.
extern ImageConstant<be_f32> ActorOptionRangeFactor;
// View depths of the detail levels.
extern ImageConstant<be_f32> ActorNearDepth;
extern ImageConstant<be_f32> ActorFarDepth;

// The kind behaviours' constants; one value per name wherever it is read.
// K_rate: the tumbling tilt's rate and the lingering radius growth's rate
// (the growth reaches the end radius at K_blendPad).
extern ImageConstant<be_f32> ActorRate;
// K_angleA: a quarter turn; the tumbling spin, the streak roll's offset and
// the upper bound of an owner's heading in the lock-on test.
extern ImageConstant<be_f32> ActorAngleA;
// K_angleB: minus a quarter turn; the tumbling tilt and the lower bound of
// the lock-on test.
extern ImageConstant<be_f32> ActorAngleB;
// K_blendPad: the aim blend's duration and the lingering growth's end.
extern ImageConstant<be_f32> ActorBlendPad;
extern ImageConstant<be_f32> ActorStreakLength;  // K_length
// T0 scale, T1 constant, T2 linear, T3 quadratic term of the attached
// effect's attenuation by view depth: A for owner kinds, B for the others.
extern ImageConstant<std::array<be_f32, 4>> ActorAttenuationA;
extern ImageConstant<std::array<be_f32, 4>> ActorAttenuationB;
// Screen-plane ranges of the aim's random offsets: owner (o), player
// fallback (p) and player aim (q; its y range starts at ActorFarDepth).
extern ImageConstant<be_f32> ActorOwnerOffsetXA, ActorOwnerOffsetXB, ActorOwnerOffsetYA, ActorOwnerOffsetYB;
extern ImageConstant<be_f32> ActorFallbackOffsetXA, ActorFallbackOffsetXB, ActorFallbackOffsetYA,
    ActorFallbackOffsetYB;
extern ImageConstant<be_f32> ActorPlayerOffsetXA, ActorPlayerOffsetXB, ActorPlayerOffsetYB;
extern ImageConstant<be_f32> ActorAimAhead;          // K_ahead: look-ahead time at the maximum speed
extern ImageConstant<be_f32> ActorAttachedDepth;     // K_attachedDepth: the depth factor in mode 5
// K_turn: the aim blend's duration for an owner aim and the height above
// which a player aim starts from below; the steering reads it as a distance.
extern ImageConstant<be_f32> ActorTurn;
extern ImageConstant<be_f32> ActorOwnerDepth;        // K_ownerDepth
extern ImageConstant<be_f32> ActorLockOnWeight;      // K_weight
extern ImageConstant<be_f32> ActorPlayerDepthLimit;  // K_depthLimit
extern ImageConstant<be_f32> ActorPlayerAimDepth;    // K_depth10
extern ImageConstant<be_f32> ActorTurnWeight;        // K_turnWeight
extern ImageConstant<be_f32> ActorRampTime;          // K_ramp
extern ImageConstant<be_f32> ActorGravity;           // K_gravity: the fall per unit of age
extern ImageConstant<be_f32> ActorNearDistance;      // K_near: the loop sound's reach
extern ImageConstant<be_f32> ActorVolumeSlope;       // K_volumeSlope
extern ImageConstant<be_f32> ActorExpirePhase;       // K_expirePhase: the lingering time
extern ImageConstant<be_f32> ActorFinishScale;       // K_effectScale

}  // namespace korvend::actors
