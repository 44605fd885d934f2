#pragma once
// Title-image constants of the model instances' per-frame update: the pose
// steps and the effect features, named by role. Values that other code shares
// live with their first owner and are used from there:
// - zero, one (also the full fade value), the identity matrix and 0.5
//   (kCentringFactor: the speed blend's load and factor rate, the direction
//   scale, the facing threshold) are the maths area's;
// - the fade's rise (2) is the sprite meshes' kSpriteGridTwo, its fall (4, also
//   the facing scale and the area factor) the text area's kTabAdvanceScale;
// - the speed blend's low-target bound is the game state's kDepthFadeStart and
//   the normalisation addend (four zeros) its kPointOffset;
// - the angle unit is the scene draw's kAngleScale.

#include "game/math/image_constants_math.h"
#include "game/scene/effect_entries.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::scene {

// The speed blend and the type 3/42 step: the owner speed below which the
// fade rises, the factor from pose +20 to +40, the fraction by which the
// speed follows its target, the decay of +48 and the speed below which +36
// follows +20.
extern ImageConstant<be_f32> kStillSpeed;
extern ImageConstant<be_f32> kMirrorScale;
extern ImageConstant<be_f32> kSpeedFollowFraction;
extern ImageConstant<be_f32> kFactorDecay;
extern ImageConstant<be_f32> kSpeedFloor;

// The motion response: the damping factor's lower bound, the side angle above
// which the blend starts and its scale, the assist amount below which the
// assist term is one and its scale, and the smoothing rate of +24/+28/+32.
extern ImageConstant<be_f32> kDampingFloor;
extern ImageConstant<be_f32> kBlendStart;
extern ImageConstant<be_f32> kBlendScale;
extern ImageConstant<be_f32> kAssistThreshold;
extern ImageConstant<be_f32> kAssistScale;
extern ImageConstant<be_f32> kResponseRate;

// Per-type pivot and spin: type 15's fixed pivot, type 16's smoothing rate,
// and the spin of types 12 and 14 (advance per frame, wrap limit, wrap step).
extern ImageConstant<be_f32> kType15Pivot;
extern ImageConstant<be_f32> kType16PivotRate;
extern ImageConstant<be_f32> kPoseSpinRate;
extern ImageConstant<be_f32> kPoseSpinLimit;
extern ImageConstant<be_f32> kPoseSpinStep;

// Emit points: the countdown the fired point re-arms (a whole number of
// updates), the Z of the local direction an effect group is spawned along and
// its length, and the Y and Z of the countdown object's second vector.
extern ImageConstant<be_f32> kEmitCountdownStart;
extern ImageConstant<be_f32> kEmitDirectionZ;
extern ImageConstant<be_f32> kEmitLength;
extern ImageConstant<be_f32> kCountdownVectorY;
extern ImageConstant<be_f32> kCountdownVectorZ;

// Part points: the matrix the objects' own matrix is built from, the length
// of their direction while the scene-layer flag is set and otherwise, and the
// owner motion below which they are let go.
extern ImageConstant<math::Matrix44Constant> kPartPointTemplate;
extern ImageConstant<be_f32> kPartPointLayerLength;
extern ImageConstant<be_f32> kPartPointLength;
extern ImageConstant<be_f32> kPartPointIdle;

// Attachment points: the weight of the owner's speed against the attachment
// level in the type-five objects' third value (level rise and fall are the
// fade's rise and fall above).
extern ImageConstant<be_f32> kAttachmentSpeedWeight;

}  // namespace korvend::scene

namespace korvend::scene {

// Effect entries (the flag-0x400 feature; the direction scale is the maths
// area's kCentringFactor, which is also gate threshold T2; the normalisation
// addend the game state's kPointOffset): the starts of the kind-6 and kind-7
// timers, the fall of a fading entry's level per update, the gate ceiling at
// which kinds 1 and 2 are left alone, the first gate threshold, the kind-1
// factor scale, and the count curve (base, slope = threshold T3, offset)
// that turns the number of kind-2 points into the gate value.
extern ImageConstant<be_f32> kEntryKind6TimerStart;
extern ImageConstant<be_f32> kEntryKind7TimerStart;
extern ImageConstant<be_f32> kEntryLevelFall;
extern ImageConstant<be_f32> kEntryGateCeiling;
extern ImageConstant<be_f32> kEntryGateFirst;
extern ImageConstant<be_f32> kEntryKind1FactorScale;
extern ImageConstant<be_f32> kEntryCountBase;
extern ImageConstant<be_f32> kEntryCountSlope;
extern ImageConstant<be_f32> kEntryCountOffset;

// The flag-0x400 feature's defaults for parts records without their own: the
// effect entry table (empty: its first word ends it) and the model key
// tables of the second form (0x82008B20) and the first (0x82008AA8). Key
// tables that parts records name are authored with the same count.
inline constexpr int32_t kModelKeyTableCount = 8;
extern ImageConstant<std::array<InstanceEffectEntry, 1>> kDefaultEffectEntryTable;
extern ImageConstant<std::array<ModelKeyEntry, kModelKeyTableCount>> kDefaultTableModelKeys;
extern ImageConstant<std::array<ModelKeyEntry, kModelKeyTableCount>> kDefaultStateModelKeys;

// Pivot attachments: the model-space objects' effects by parameter-set class
// 0..3, for variant 0 (A), other variants (B) and variant 2 (C). The facing
// scale is the fade's fall, the pulse's bounce factor the pivot-angle start
// (kModelPivotStart) and the normalisation addend the game state's
// kPointOffset.
using PivotEffectTable = std::array<be_u32, 4>;
extern ImageConstant<PivotEffectTable> kPivotEffectsA;
extern ImageConstant<PivotEffectTable> kPivotEffectsB;
extern ImageConstant<PivotEffectTable> kPivotEffectsC;

// Linked slots: what types 37/38 lower slot A's offset by outside state 0,
// and the height of slot B's direction in state 2 and in the other states.
extern ImageConstant<be_f32> kLinkedHeightOffset;
extern ImageConstant<be_f32> kLinkedState2Height;
extern ImageConstant<be_f32> kLinkedOtherStateHeight;

}  // namespace korvend::scene
