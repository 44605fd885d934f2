#include "game/object_pool/param_sets/image_constants_param_tables.h"

#include "game/globals/param_set_table.h"

#include <cstddef>
#include <cstring>

namespace korvend::object_pool {
namespace {

constexpr int32_t kStagePlaybackMode = 4;
constexpr int32_t kGameplayMode = 7;
constexpr int32_t kAnySubKey = -1;

// The stages with sets of their own: the first stage, the scene-layer show
// and the figure show.
constexpr int32_t kFirstStage = 0;
constexpr int32_t kSceneLayerShowStage = 23;
constexpr int32_t kFigureShowStage = 26;

// The sets by role (set k is entry k of the index table).
constexpr uint32_t kDefaultSet = 0;
constexpr uint32_t kPlaybackFirstStageSet = 10;
constexpr uint32_t kSceneLayerShowSet = 7;
constexpr uint32_t kPlaybackFigureShowSet = 19;
constexpr uint32_t kPlayFirstStageSet = 5;
constexpr uint32_t kPlayFigureShowStageSet = 13;
constexpr uint32_t kLoadingScreenSet = 12;

uint32_t SetAt(uint32_t set) { return globals::ParamSetAddress(set); }

template <size_t N>
void Fill(std::array<ParamSetSubEntry, kParamSetSubTableRoom>& table, const ParamSetSubEntry (&entries)[N]) {
  static_assert(N <= kParamSetSubTableRoom);
  for (size_t i = 0; i < N; ++i) table[i] = entries[i];
}

ParamSetIndexTable AuthoredIndexTable() {
  ParamSetIndexTable table{};
  for (uint32_t k = 0; k < globals::kParamSetCount; ++k) table[k] = SetAt(k);
  table[kLoadingScreenParamIndex] = SetAt(kLoadingScreenSet);
  return table;
}

}  // namespace

void ParamSetSubTablesImage::WriteInitialValue(uint8_t* host) const {
  ParamSetSubTables tables{};
  Fill(tables.playback_by_stage, {{kFirstStage, SetAt(kPlaybackFirstStageSet)},
                                  {kSceneLayerShowStage, SetAt(kSceneLayerShowSet)},
                                  {kFigureShowStage, SetAt(kPlaybackFigureShowSet)},
                                  {kAnySubKey, SetAt(kDefaultSet)}});
  // While the ground pool lives this table decides every lookup of mode 7
  // (its -1 ends the search with the default), so each ground scene plays
  // under the set its stage has without the pool: stage 0 keeps its look when
  // task 11 starts, and a stage event still blends towards the next stage's.
  Fill(tables.play_by_scene, {{kFirstStage, SetAt(kPlayFirstStageSet)},
                              {kFigureShowStage, SetAt(kPlayFigureShowStageSet)},
                              {kAnySubKey, SetAt(kDefaultSet)}});
  Fill(tables.play_by_stage, {{kFirstStage, SetAt(kPlayFirstStageSet)},
                              {kFigureShowStage, SetAt(kPlayFigureShowStageSet)},
                              {kAnySubKey, SetAt(kDefaultSet)}});
  std::memcpy(host, &tables, sizeof(tables));
}

void ParamSetKeyTableImage::WriteInitialValue(uint8_t* host) const {
  const uint32_t base = sub_tables_.address();
  const ParamSetKeyTable table{{
      {kStagePlaybackMode, kParamSetKindSubId, base + uint32_t{offsetof(ParamSetSubTables, playback_by_stage)}},
      {kGameplayMode, kParamSetKindPoolKey, base + uint32_t{offsetof(ParamSetSubTables, play_by_scene)}},
      {kGameplayMode, kParamSetKindSubId, base + uint32_t{offsetof(ParamSetSubTables, play_by_stage)}},
      {kParamSetAnyKey, kParamSetKindSet, SetAt(kDefaultSet)},
  }};
  std::memcpy(host, &table, sizeof(table));
}

ParamSetSubTablesImage kParamSetSubTables{"ParamSetSubTables"};
ParamSetKeyTableImage kParamSetKeyTable{"ParamSetKeyTable", PinnedAt{0x82027018}, kParamSetSubTables};
ImageConstant<ParamSetIndexTable> kParamSetIndexTable{"ParamSetIndexTable", PinnedAt{0x82026DE0},
                                                      AuthoredIndexTable()};

}  // namespace korvend::object_pool
