/*
 * Supplies the start values of the light tables: which light categories a point gathers, how a
 * category's lights look and fade, and the keyframe tracks that replace a key light on two stages.
 * The stage tracks hold guest addresses, so they are put together only when their initial value is
 * written: StageLightTracks points to the tables inside StageLightTrackTables, and those tables
 * point to tracks in the same block. The other entries are constants at fixed addresses.
 */
#include "game/flow/image_constants_lights.h"

#include <cstddef>
#include <cstring>

namespace korvend::flow {
namespace {

// Takes at most three categories, since the index is not checked against the row's array. Unused
// places stay 0, which is also a valid category, so readers must go by category_count: {1, 0}
// gives count 2 and places 1, 0, 0.
LtetPointRow PointRow(float radius, std::initializer_list<int32_t> categories) {
  LtetPointRow row{};
  row.radius = radius;
  row.category_count = static_cast<int32_t>(categories.size());
  int32_t i = 0;
  for (int32_t category : categories) row.categories[i++] = category;
  return row;
}

// The player's point gathers every kind of light; the stage's points only
// the objects' and the effects' lights. 9 + 13 x 6 = 87 records of 207.
std::array<LtetPointRow, kLtetPointCount> MakePointTable() {
  std::array<LtetPointRow, kLtetPointCount> table{};
  table[0] = PointRow(4.0f, {0, 1, 2});
  // The group sizes in LtetCategoryTable give the record count: categories 1 and 0 make 2 + 4 = 6
  // records, and point 0 adds category 2's three for 9.
  for (size_t point = 1; point < table.size(); ++point) table[point] = PointRow(6.0f, {1, 0});
  return table;
}

LtetLightBlock PointLight(std::array<float, 4> diffuse, std::array<float, 4> specular, float near_distance,
                          float far_distance) {
  LtetLightBlock block{};
  block.type = kLtetPointLight;
  for (size_t i = 0; i < 4; ++i) {
    block.diffuse[i] = diffuse[i];
    block.specular[i] = specular[i];
  }
  block.near_distance = near_distance;
  block.far_distance = far_distance;
  return block;
}

}  // namespace

ImageConstant<std::array<LtetPointRow, kLtetPointCount>> LtetPointTable{"LtetPointTable", PinnedAt{0x8201EAA8},
                                                                        MakePointTable()};

// Effects flicker off quickly, objects' lamps linger, models' glows go at once.
ImageConstant<std::array<LtetCategoryRow, kLtetCategoryCount>> LtetCategoryTable{
    "LtetCategoryTable", PinnedAt{0x8201EA80},
    std::array<LtetCategoryRow, kLtetCategoryCount>{{{be_i32{4}, be_i32{1}, be_i32{8}},
                                                     {be_i32{2}, be_i32{0}, be_i32{20}},
                                                     {be_i32{3}, be_i32{2}, be_i32{0}}}}};

// Indexed by category. The far distance also sets the reach, to which the point's radius is added:
// category 0 reaches 12 + 4 = 16 from the player's point and 12 + 6 = 18 from a stage point.
ImageConstant<std::array<LtetLightBlock, kLtetCategoryCount>> LtetCategoryTemplates{
    "LtetCategoryTemplates", PinnedAt{0x82536F90},
    std::array<LtetLightBlock, kLtetCategoryCount>{
        PointLight({1.0f, 0.6f, 0.3f, 1.0f}, {0.3f, 0.2f, 0.1f, 0.0f}, 2.0f, 12.0f),
        PointLight({0.9f, 0.9f, 1.0f, 1.0f}, {0.2f, 0.2f, 0.2f, 0.0f}, 4.0f, 20.0f),
        PointLight({0.5f, 0.7f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, 1.0f, 6.0f)}};

// The three weights add up to 1, so a grey of 0.5 keeps a luminance of 0.5.
ImageConstant<be_f64> kLuminanceWeightG{"kLuminanceWeightG", PinnedAt{0x8201E138}, be_f64{0.587}};
ImageConstant<be_f64> kLuminanceWeightB{"kLuminanceWeightB", PinnedAt{0x8201E140}, be_f64{0.114}};
ImageConstant<be_f64> kLuminanceWeightR{"kLuminanceWeightR", PinnedAt{0x8201E148}, be_f64{0.299}};

// For a light with near 2 and far 12 the span is 10, giving 1 / 10 and 12 / 10: 1.2 - 0.1 x 2 = 1
// at the near distance and 1.2 - 0.1 x 12 = 0 at the far one.
ImageConstant<be_f64> kLightFalloffScale{"kLightFalloffScale", PinnedAt{0x8201EA78}, be_f64{1.0}};

// On stage 4 the player's key light (entry 1) turns through entries 2 and 3
// as its time runs; on stage 11 it turns to entry 4.
constexpr int32_t kFirstTrackStage = 4;
constexpr int32_t kSecondTrackStage = 11;
constexpr int32_t kPlayerKeyLight = 1;

void StageLightTrackImage::WriteInitialValue(uint8_t* host) const {
  const uint32_t base = address();
  StageLightTrackData data{};
  data.first_track[0] = {kPlayerKeyLight, 0.0f};
  data.first_track[1] = {2, 40.0f};
  data.first_track[2] = {3, 80.0f};
  data.first_track[3] = {kLightTrackEnd, 0.0f};
  data.second_track[0] = {kPlayerKeyLight, 0.0f};
  data.second_track[1] = {4, 60.0f};
  data.second_track[2] = {kLightTrackEnd, 0.0f};
  // The two tables take 16 bytes each, so the first track lies at base + 32 and, after its four
  // keyframes, the second at base + 64. Taking the offsets from the struct keeps these addresses
  // right if a track grows.
  data.first_table[0] = {kPlayerKeyLight, base + static_cast<uint32_t>(offsetof(StageLightTrackData, first_track))};
  data.first_table[1] = {kLightTrackEnd, 0u};
  data.second_table[0] = {kPlayerKeyLight, base + static_cast<uint32_t>(offsetof(StageLightTrackData, second_track))};
  data.second_table[1] = {kLightTrackEnd, 0u};
  std::memcpy(host, &data, sizeof(data));
}

void StageLightTrackWordsImage::WriteInitialValue(uint8_t* host) const {
  const uint32_t base = data_.address();
  // The table block has no pinned address, so its address is asked for here and not in the
  // constructor.
  const StageLightTrackWords words{kFirstTrackStage,
                                   base + static_cast<uint32_t>(offsetof(StageLightTrackData, first_table)),
                                   kSecondTrackStage,
                                   base + static_cast<uint32_t>(offsetof(StageLightTrackData, second_table))};
  std::memcpy(host, &words, sizeof(words));
}

StageLightTrackImage StageLightTrackTables{"StageLightTrackTables"};
StageLightTrackWordsImage StageLightTracks{"StageLightTracks", PinnedAt{0x8201ED18}, StageLightTrackTables};

// No id is replaced yet: 0x70002 answers itself.
ImageConstant<std::array<KeyReplacement, kKeyReplacementCount>> KeyReplacementTable{
    "KeyReplacementTable", PinnedAt{0x8201ED28},
    std::array<KeyReplacement, kKeyReplacementCount>{
        {{be_u32{0x70002u}, be_u32{0x70002u}}, {be_u32{kKeyReplacementEnd}, be_u32{0u}}}}};

}  // namespace korvend::flow
