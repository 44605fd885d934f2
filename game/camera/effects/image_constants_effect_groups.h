#pragma once
// The group effects' title tables, by group kind 0..19: the routine rows
// {init, update, draw, release} and the address of each kind's parameter
// record. A row whose init word is 0 belongs to a family not built yet:
// its spawns are refused. Beside them the families' parameter records, the
// trail bursts' angle tables (entry n: n pairs of minimum and maximum) and
// the third member's two child-kind tables.

#include "game/camera/effects/built_image_table.h"
#include "game/camera/effects/group_records.h"
#include "game/camera/effects/spawn_objects.h"
#include "generated/default/be.h"

#include <array>

namespace korvend::camera {

inline constexpr int32_t kEffectGroupKindCount = 20;

// The family each kind belongs to.
enum class GroupFamily : uint8_t {
  kNone,
  kClusterType0,
  kClusterType1,
  kClusterType2,
  kClusterType3,
  kTrailBurst,
  kTrailBurstB,
  kTrailBurstC,
  kFanBurst,
  kWaveList,
  kFourChild,
  kModelGroup,
};
inline constexpr std::array<GroupFamily, kEffectGroupKindCount> kGroupFamilies = {
    GroupFamily::kNone,         GroupFamily::kClusterType0, GroupFamily::kClusterType1, GroupFamily::kClusterType2,
    GroupFamily::kClusterType3, GroupFamily::kTrailBurst,   GroupFamily::kTrailBurstB,  GroupFamily::kFanBurst,
    GroupFamily::kTrailBurstC,  GroupFamily::kTrailBurstC,  GroupFamily::kTrailBurst,   GroupFamily::kWaveList,
    GroupFamily::kFanBurst,     GroupFamily::kFanBurst,     GroupFamily::kTrailBurstC,  GroupFamily::kTrailBurstC,
    GroupFamily::kClusterType0, GroupFamily::kFourChild,    GroupFamily::kModelGroup,   GroupFamily::kTrailBurst,
};

extern BuiltImageTable<std::array<RoutineRow, kEffectGroupKindCount>> EffectGroupRoutines;
// The address of each kind's parameter record, 0 for the families to come.
extern BuiltImageTable<std::array<be_u32, kEffectGroupKindCount>> EffectGroupParams;

// The kinds whose records are authored, in record order.
inline constexpr std::array<int32_t, 5> kClusterParamKinds = {1, 2, 3, 4, 16};
inline constexpr std::array<int32_t, 8> kTrailBurstParamKinds = {5, 6, 8, 9, 10, 14, 15, 19};
inline constexpr std::array<int32_t, 3> kFanBurstParamKinds = {7, 12, 13};
extern ImageConstant<std::array<ModelClusterParams, kClusterParamKinds.size()>> ModelClusterParamRecords;
extern ImageConstant<std::array<TrailBurstParams, kTrailBurstParamKinds.size()>> TrailBurstParamRecords;
// The fan bursts' records (the trail burst's layout).
extern ImageConstant<std::array<TrailBurstParams, kFanBurstParamKinds.size()>> FanBurstParamRecords;
// Kind 11's wave lists: list A and list B, each ended by a negative time.
inline constexpr int32_t kWaveListParamKind = 11;
extern BuiltImageTable<WaveListParams> WaveListParamRecord;
extern ImageConstant<std::array<GroupWave, 4>> WaveListA;
extern ImageConstant<std::array<GroupWave, 3>> WaveListB;
// Kind 17's record: the children's size.
inline constexpr int32_t kFourChildParamKind = 17;
extern ImageConstant<FourChildGroupParams> FourChildParamRecord;
// Kind 18's record: the model, its scale and the children's pairs.
inline constexpr int32_t kModelGroupParamKind = 18;
extern ImageConstant<ModelGroupParams> ModelGroupParamRecord;
// The clock units at which a fan burst launches its stages 0..4.
inline constexpr int32_t kFanStages = 5;
extern ImageConstant<std::array<be_i32, kFanStages>> FanStageTimes;

// Entry n (1..12) is the address of n angle pairs; entry 0 is 0.
inline constexpr int32_t kAngleTableEntries = kTrailLimit + 1;
inline constexpr int32_t kAnglePairTotal = kTrailLimit * (kTrailLimit + 1) / 2;
using AngleTable = std::array<be_u32, kAngleTableEntries>;
using AnglePairs = std::array<SpeedRange, kAnglePairTotal>;
extern BuiltImageTable<AngleTable> TrailAngleRanges;
extern BuiltImageTable<AngleTable> TrailAngleRangesB;
extern BuiltImageTable<AngleTable> TrailAngleRangesC;
extern ImageConstant<AnglePairs> TrailAnglePairs;
extern ImageConstant<AnglePairs> TrailAnglePairsB;
extern ImageConstant<AnglePairs> TrailAnglePairsC;

using TrailKindTable = std::array<be_i32, kTrailChildKinds>;
extern ImageConstant<TrailKindTable> TrailBurstKindsA;
extern ImageConstant<TrailKindTable> TrailBurstKindsB;

// The parameter record of a kind as its family reads it.
const ModelClusterParams& ClusterParamsOf(int32_t kind);
const TrailBurstParams& TrailParamsOf(int32_t kind);
// Entry n of an angle table: n pairs (n outside 1..12: none).
const SpeedRange* AnglePairsOf(const AngleTable& table, int32_t n);

}  // namespace korvend::camera
