/*
 * Builds the tables that tell each effect group kind which routines to run and which parameters to
 * use. Kinds map to families, and a family supplies one routine row for all its kinds; parameters
 * are instead looked up per kind, as the guest address of a record. Small helpers fill those
 * records from a few authored numbers, and the angle tables point into flat arrays of angle pairs.
 * The accessors at the end turn a kind or a trail count back into a usable record, with a fallback
 * for missing ones.
 */
#include "game/camera/effects/image_constants_effect_groups.h"

#include "game/camera/effects/burst_sprites.h"
#include "game/camera/effects/fan_bursts.h"
#include "game/camera/effects/four_child_groups.h"
#include "game/camera/effects/group_releases.h"
#include "game/camera/effects/model_clusters.h"
#include "game/camera/effects/model_groups.h"
#include "game/camera/effects/trail_bursts.h"
#include "game/camera/effects/wave_lists.h"
#include "generated/default/function_table.h"

#include <cstddef>
#include <numbers>

namespace korvend::camera {
namespace {

// The family is the search key BuildGroupRoutines compares against; the row is what it copies out.
struct FamilyRow {
  GroupFamily family;
  RoutineRow row;
};

// Each row lists init, update, draw and release in that order. A zero in third place means the
// family has no draw routine of its own, as with all but the clusters. The array size must grow
// with the list when a family is added.
std::array<FamilyRow, 11> BuiltFamilies() {
  const uint32_t sparks = GuestAddressOf<&DrawModelClusterSparksEntry>();
  const uint32_t cluster_release = GuestAddressOf<&ReleaseModelClusterEntry>();
  // Shared by the first two trail families. The third has its own release, which lets the debris
  // finish first.
  const uint32_t six = GuestAddressOf<&ReleaseDebrisAndSixParts>();
  return {{
      {GroupFamily::kClusterType0,
       {GuestAddressOf<&InitModelClusterType0>(), GuestAddressOf<&UpdateModelClusterDrift>(), sparks, cluster_release}},
      {GroupFamily::kClusterType1,
       {GuestAddressOf<&InitModelClusterType1>(), GuestAddressOf<&UpdateModelClusterCarried>(), sparks,
        cluster_release}},
      {GroupFamily::kClusterType2,
       {GuestAddressOf<&InitModelClusterType2>(), GuestAddressOf<&UpdateModelClusterScrolled>(), sparks,
        cluster_release}},
      {GroupFamily::kClusterType3,
       {GuestAddressOf<&InitModelClusterType3>(), GuestAddressOf<&UpdateModelClusterAnchored>(), sparks,
        cluster_release}},
      {GroupFamily::kTrailBurst, {GuestAddressOf<&InitTrailBurst>(), GuestAddressOf<&UpdateTrailBurst>(), 0, six}},
      {GroupFamily::kTrailBurstB, {GuestAddressOf<&InitTrailBurstB>(), GuestAddressOf<&UpdateTrailBurstB>(), 0, six}},
      {GroupFamily::kTrailBurstC,
       {GuestAddressOf<&InitTrailBurstC>(), GuestAddressOf<&UpdateTrailBurstC>(), 0,
        GuestAddressOf<&ReleaseFadingDebrisAndSixParts>()}},
      {GroupFamily::kFanBurst,
       {GuestAddressOf<&InitFanBurst>(), GuestAddressOf<&UpdateFanBurst>(), 0,
        GuestAddressOf<&ReleaseDebrisAndFiveParts>()}},
      {GroupFamily::kWaveList,
       {GuestAddressOf<&InitWaveListGroup>(), GuestAddressOf<&UpdateWaveListGroup>(), 0,
        GuestAddressOf<&ReleaseWaveListGroup>()}},
      {GroupFamily::kFourChild,
       {GuestAddressOf<&InitFourChildGroup>(), GuestAddressOf<&UpdateFourChildGroup>(), 0,
        GuestAddressOf<&ReleaseFourChildGroup>()}},
      {GroupFamily::kModelGroup,
       {GuestAddressOf<&InitModelGroup>(), GuestAddressOf<&UpdateModelGroup>(), 0,
        GuestAddressOf<&ReleaseModelGroup>()}},
  }};
}

// Every family's row; kind 0 belongs to none and keeps init 0.
std::array<RoutineRow, kEffectGroupKindCount> BuildGroupRoutines() {
  // Value-initialised, so a kind whose family is not in the list keeps four zero words.
  std::array<RoutineRow, kEffectGroupKindCount> rows{};
  const auto built = BuiltFamilies();
  for (int32_t g = 0; g < kEffectGroupKindCount; ++g) {
    for (const FamilyRow& f : built) {
      // The search runs on after a match, which is harmless while each family is listed once; with
      // duplicates the last row would win. Kinds of the same family get identical copies.
      if (f.family == kGroupFamilies[g]) rows[g] = f.row;
    }
  }
  return rows;
}

// Record i belongs to the i-th kind in its family's kind list, so the record arrays and the kind
// lists must keep the same order. For the clusters, i = 4 is kind 16, whose word becomes the
// array's address plus four record sizes. Kinds without parameters keep zero, which the accessors
// below take as missing.
std::array<be_u32, kEffectGroupKindCount> BuildGroupParams() {
  std::array<be_u32, kEffectGroupKindCount> words{};
  for (size_t i = 0; i < kClusterParamKinds.size(); ++i) {
    words[kClusterParamKinds[i]] = ModelClusterParamRecords.address() + static_cast<uint32_t>(i * sizeof(ModelClusterParams));
  }
  for (size_t i = 0; i < kTrailBurstParamKinds.size(); ++i) {
    words[kTrailBurstParamKinds[i]] =
        TrailBurstParamRecords.address() + static_cast<uint32_t>(i * sizeof(TrailBurstParams));
  }
  for (size_t i = 0; i < kFanBurstParamKinds.size(); ++i) {
    // Fans use the same record type as the trail bursts, which lets TrailParamsOf serve both.
    words[kFanBurstParamKinds[i]] = FanBurstParamRecords.address() + static_cast<uint32_t>(i * sizeof(TrailBurstParams));
  }
  // These three kinds have a single record each, so no offset is added.
  words[kWaveListParamKind] = WaveListParamRecord.address();
  words[kFourChildParamKind] = FourChildParamRecord.address();
  words[kModelGroupParamKind] = ModelGroupParamRecord.address();
  return words;
}

// The record holds nothing but the guest addresses of the two lists; the waves themselves can be
// edited without touching it.
WaveListParams BuildWaveListParams() { return {be_u32{WaveListA.address()}, be_u32{WaveListB.address()}}; }

// Gravity is the one value that varies between clusters; the rest of the record stays zero.
ModelClusterParams Cluster(float gravity) {
  ModelClusterParams p{};
  p.gravity = gravity;
  return p;
}

// Filled by position in the tables below: {6, 6, 4, 4, 2, 0.75f, 0} means 6 trails, 6 scatter, 4
// spray, 4 ring, 2 debris, scale 0.75 and no kind set flag.
struct TrailAuthoring {
  int32_t trails, scatter, spray, ring, debris;
  float scale;
  uint32_t kind_set;
};

// The literals here are common to all trail and fan records, so changing one alters every kind
// that uses them. The scale is stored, not applied: a record of scale 2 still carries trail speeds
// of 0.4 to 0.8.
TrailBurstParams Trail(const TrailAuthoring& a) {
  TrailBurstParams p{};
  p.debris_speed[0] = 0.6f;
  p.debris_speed[1] = 0.9f;
  p.debris_speed[2] = 0.6f;
  p.debris_drag = 0.02f;
  p.debris_gravity = 0.03f;
  p.scale = a.scale;
  p.trail_count = a.trails;
  p.trail_speed = {be_f32{0.4f}, be_f32{0.8f}};
  p.scatter_count = a.scatter;
  p.scatter_speed = {be_f32{0.3f}, be_f32{0.6f}};
  p.spray_count = a.spray;
  p.spray_speed = {be_f32{0.2f}, be_f32{0.5f}};
  p.ring_count = a.ring;
  p.ring_speed = {be_f32{0.2f}, be_f32{0.4f}};
  p.ring_radius = 1.5f;
  p.trail_start_speed = {be_f32{0.8f}, be_f32{1.2f}};
  p.trail_speed_change = {be_f32{0.9f}, be_f32{1.0f}};
  p.trail_start_offset = 1.0f;
  p.trail_step = 0.5f;
  p.emission_window = {be_f32{2.0f}, be_f32{30.0f}};
  p.pitch_jitter = 0.3f;
  p.puff_speed = 0.1f;
  p.debris_count = a.debris;
  p.kind_set_flag = a.kind_set;
  return p;
}

FourChildGroupParams FourChild(float scale) {
  FourChildGroupParams p{};
  p.scale = scale;
  return p;
}

// The finish model of bank 2, a little flattened, with two flashes.
ModelGroupParams ModelGroup() {
  ModelGroupParams p{};
  p.scale = 1.0f;
  p.model_word = kModelGroupModel;
  p.model_scale[0] = 1.0f;
  p.model_scale[1] = 0.8f;
  p.model_scale[2] = 1.0f;
  p.first_pair[0] = 2.0f;
  p.first_pair[1] = 2.0f;
  p.second_pair[0] = 1.5f;
  p.second_pair[1] = 1.5f;
  return p;
}

// The pair runs from half the size to the full size: size 1.2 gives 0.6 to 1.2. The position and
// direction ranges are the same for every wave.
GroupWave Wave(float time, int32_t count, float size) {
  GroupWave w{};
  w.time = time;
  w.count = count;
  w.position_scale = {be_f32{0.98f}, be_f32{1.02f}};
  w.direction_scale = {be_f32{0.5f}, be_f32{1.5f}};
  w.pair = {be_f32{0.5f * size}, be_f32{size}};
  return w;
}

// Trail i of n: an equal share of the turn starting a quarter of a share
// past `start` (the second member's fan spans the upper half only).
AnglePairs Pairs(double start, double span) {
  // Lays out the pairs for 1 trail, then for 2, then 3 and so on in one flat array, which must
  // hold kTrailLimit * (kTrailLimit + 1) / 2 of them; the write index is not checked. EntriesOver
  // depends on this order.
  AnglePairs pairs{};
  size_t at = 0;
  for (int32_t n = 1; n <= kTrailLimit; ++n) {
    const double share = span / n;
    for (int32_t i = 0; i < n; ++i) {
      // Each trail gets the middle half of its share, leaving a gap to its neighbours. With start
      // 0, a full turn and n = 4, a share is 90 degrees, and trail 1 runs from 112.5 to 157.5. The
      // sums stay in double and are narrowed to float at the end.
      const double low = start + share * (i + 0.25);
      pairs[at++] = {be_f32{static_cast<float>(low)}, be_f32{static_cast<float>(low + share * 0.5)}};
    }
  }
  return pairs;
}

// Gives the guest address of the first pair for each trail count. The counts below n take up n *
// (n - 1) / 2 pairs, so n = 1, 2, 3, 4 start at pairs 0, 1, 3, 6. Entry 0 stays zero, as there is
// no set for zero trails.
AngleTable EntriesOver(uint32_t pairs) {
  AngleTable table{};
  for (int32_t n = 1; n <= kTrailLimit; ++n) {
    table[n] = pairs + static_cast<uint32_t>(n * (n - 1) / 2) * sizeof(SpeedRange);
  }
  return table;
}

AngleTable BuildAnglesA() { return EntriesOver(TrailAnglePairs.address()); }
AngleTable BuildAnglesB() { return EntriesOver(TrailAnglePairsB.address()); }
AngleTable BuildAnglesC() { return EntriesOver(TrailAnglePairsC.address()); }

constexpr double kTurn = 2.0 * std::numbers::pi;

// Static, so the references the accessors return to these stay valid after the call.
const ModelClusterParams kNoClusterParams{};
const TrailBurstParams kNoTrailParams{};

}  // namespace

BuiltImageTable<std::array<RoutineRow, kEffectGroupKindCount>> EffectGroupRoutines{"EffectGroupRoutines",
                                                                                   BuildGroupRoutines};
BuiltImageTable<std::array<be_u32, kEffectGroupKindCount>> EffectGroupParams{"EffectGroupParams", BuildGroupParams};

// Kinds 1, 2, 3, 4 and 16.
ImageConstant<std::array<ModelClusterParams, kClusterParamKinds.size()>> ModelClusterParamRecords{
    "ModelClusterParamRecords", {Cluster(2.0f), Cluster(1.5f), Cluster(0.0f), Cluster(0.0f), Cluster(3.0f)}};

// Kinds 5, 6, 8, 9, 10, 14, 15 and 19; the third member's 9 and 15 take
// the second kind table.
ImageConstant<std::array<TrailBurstParams, kTrailBurstParamKinds.size()>> TrailBurstParamRecords{
    "TrailBurstParamRecords",
    {Trail({12, 12, 6, 8, 3, 1.0f, 0}), Trail({8, 8, 6, 8, 0, 1.0f, 0}), Trail({8, 8, 6, 6, 3, 1.0f, 0}),
     Trail({8, 8, 6, 6, 3, 1.0f, kSecondKindSet}), Trail({6, 6, 4, 4, 2, 0.75f, 0}),
     Trail({10, 12, 8, 10, 3, 1.5f, 0}), Trail({10, 12, 8, 10, 3, 1.5f, kSecondKindSet}),
     Trail({12, 10, 8, 12, 3, 2.0f, 0})}};

// Kinds 7, 12 and 13: fans of 8, 10 and 12 puffs, no spray or ring.
ImageConstant<std::array<TrailBurstParams, kFanBurstParamKinds.size()>> FanBurstParamRecords{
    "FanBurstParamRecords",
    {Trail({8, 6, 0, 0, 3, 1.0f, 0}), Trail({10, 8, 0, 0, 3, 1.25f, 0}), Trail({12, 10, 0, 0, 2, 1.5f, 0})}};
// The emit points' waves: list A (with directions) at 0, 24 and 48, list B
// at 0 and 36, each placement within a few hundredths of the position.
ImageConstant<std::array<GroupWave, 4>> WaveListA{"WaveListA",
                                                  {Wave(0.0f, 6, 1.0f), Wave(24.0f, 8, 1.2f), Wave(48.0f, 4, 0.8f),
                                                   Wave(-1.0f, 0, 1.0f)}};
// The last entry of both lists has time -1 and count 0, so it places nothing and stands apart from
// the real waves, whose times are zero or later and ascend.
ImageConstant<std::array<GroupWave, 3>> WaveListB{"WaveListB",
                                                  {Wave(0.0f, 4, 0.6f), Wave(36.0f, 6, 0.8f), Wave(-1.0f, 0, 1.0f)}};
BuiltImageTable<WaveListParams> WaveListParamRecord{"WaveListParamRecord", BuildWaveListParams};

ImageConstant<FourChildGroupParams> FourChildParamRecord{"FourChildParamRecord", FourChild(1.5f)};

ImageConstant<ModelGroupParams> ModelGroupParamRecord{"ModelGroupParamRecord", ModelGroup()};

ImageConstant<std::array<be_i32, kFanStages>> FanStageTimes{
    "FanStageTimes", {be_i32{2}, be_i32{6}, be_i32{10}, be_i32{14}, be_i32{18}}};

// Each range table is tied to the pair array of the same letter below through its address; the
// angles are found there and not in the table.
BuiltImageTable<AngleTable> TrailAngleRanges{"TrailAngleRanges", BuildAnglesA};
BuiltImageTable<AngleTable> TrailAngleRangesB{"TrailAngleRangesB", BuildAnglesB};
BuiltImageTable<AngleTable> TrailAngleRangesC{"TrailAngleRangesC", BuildAnglesC};
ImageConstant<AnglePairs> TrailAnglePairs{"TrailAnglePairs", Pairs(0.0, kTurn)};
// Half a turn from 0: two trails get 22.5 to 67.5 and 112.5 to 157.5 degrees.
ImageConstant<AnglePairs> TrailAnglePairsB{"TrailAnglePairsB", Pairs(0.0, kTurn / 2)};
// The same spread as the first set, turned by a 24th of a turn, or 15 degrees. A single trail runs
// from 105 to 285 degrees instead of 90 to 270.
ImageConstant<AnglePairs> TrailAnglePairsC{"TrailAnglePairsC", Pairs(kTurn / 24, kTurn)};

// Trail, ring, scatter, spray, front, back, debris A and B: the first
// member's kinds, and the second member's with its back and debris.
ImageConstant<TrailKindTable> TrailBurstKindsA{
    "TrailBurstKindsA",
    {be_i32{46}, be_i32{49}, be_i32{45}, be_i32{30}, be_i32{47}, be_i32{48}, be_i32{65}, be_i32{64}}};
ImageConstant<TrailKindTable> TrailBurstKindsB{
    "TrailBurstKindsB",
    {be_i32{82}, be_i32{85}, be_i32{81}, be_i32{80}, be_i32{83}, be_i32{48}, be_i32{65}, be_i32{64}}};

// A kind out of range or without a record yields the all-zero record, so callers need no null
// test. The kind's family is not checked: passing kind 7 would read a fan's record as cluster
// parameters, so the caller must pass a cluster kind.
const ModelClusterParams& ClusterParamsOf(int32_t kind) {
  const uint32_t at = kind >= 0 && kind < kEffectGroupKindCount ? uint32_t{(*EffectGroupParams)[kind]} : 0u;
  return at != 0u ? *GuestRecord<ModelClusterParams>(at) : kNoClusterParams;
}

// Serves trail and fan kinds alike, under the same rule about the family. In the fallback all
// counts are zero.
const TrailBurstParams& TrailParamsOf(int32_t kind) {
  const uint32_t at = kind >= 0 && kind < kEffectGroupKindCount ? uint32_t{(*EffectGroupParams)[kind]} : 0u;
  return at != 0u ? *GuestRecord<TrailBurstParams>(at) : kNoTrailParams;
}

// Points at the first of n adjacent pairs, to be indexed from 0 to n - 1; n = 3 yields pairs 3, 4
// and 5 of the flat array. Callers must handle null, which comes back for counts below 1 or above
// kTrailLimit. The limit itself is accepted, so the table needs kTrailLimit + 1 entries.
const SpeedRange* AnglePairsOf(const AngleTable& table, int32_t n) {
  if (n < 1 || n > kTrailLimit || table[n] == 0u) return nullptr;
  return GuestRecord<SpeedRange>(table[n]);
}

}  // namespace korvend::camera
