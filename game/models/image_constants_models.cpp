#include "game/models/image_constants_models.h"

namespace korvend::models {
namespace {

StageBankLists AllStagesLoadBothBanks() {
  StageBankLists lists{};
  for (auto& list : lists) list = {be_u32{1}, be_u32{2}, be_u32{0}, be_u32{0}};
  return lists;
}

constexpr uint32_t Tag(const char (&text)[5]) {
  return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 | uint32_t(uint8_t(text[2])) << 8 |
         uint32_t(uint8_t(text[3]));
}

// Stage 0's props stand above and behind the player's start (the origin),
// left and right of it, where the stage's view (behind and above the
// player, looking along -Z) sees them in its upper half, clear of the craft.
constexpr float kStagePropHeight = 18.0f;
constexpr float kStagePropDepth = 20.0f;
constexpr float kStagePropSide = 8.0f;

ModelPlacement Placement(uint32_t mode, uint32_t tag, uint32_t key, float x, float ry, uint32_t filter) {
  ModelPlacement placement{};
  placement.mode = mode;
  placement.tag = tag;
  placement.key = key;
  placement.word16 = 10;
  placement.position[0] = x;
  placement.position[1] = kStagePropHeight;
  placement.position[2] = kStagePropDepth;
  placement.rotation[1] = ry;
  placement.filter = filter;
  placement.index = -1;
  return placement;
}

// A few props: two shown at the start, one created hidden, one created only
// by a later call with start mode 3.
std::array<ModelPlacement, kStagePlacementCount> StageZeroPlacements() {
  return {Placement(1, Tag("PRP0"), 0x01000000, -kStagePropSide, 0.0f, 0),
          Placement(1, Tag("PRP1"), 0x01010000, kStagePropSide, 0.5f, 0),
          Placement(kPlacementHidden, Tag("PRP2"), 0x02020000, 0.0f, 0.0f, 0),
          Placement(0, Tag("PRP3"), 0x01030000, 0.0f, 0.0f, 3), ModelPlacement{}};
}

// Every model takes no part in the limit test, but for model 0x1F of bank 1,
// which restarts two seconds after its group ends once armed.
ModelClassTable ClassTable(bool with_limited_model) {
  ModelClassTable table{};
  for (ModelClassRecord& record : table) record.frame_limit = -1;
  if (with_limited_model) table[0x1F].frame_limit = 120;
  return table;
}

}  // namespace

ImageConstant<core::ImageText<32>> kModelPackageFileName{"kModelPackageFileName",
                                                         core::MakeImageText<32>("model\\stage.mdl")};
ImageAddressWords<1> kModelPackageFileNameWord{"kModelPackageFileNameWord", {&kModelPackageFileName}};
ImageConstant<StageBankLists> kStageModelBanks{"kStageModelBanks", AllStagesLoadBothBanks()};
ImageConstant<std::array<ModelPlacement, kStagePlacementCount>> kStageModelPlacements{"kStageModelPlacements",
                                                                                     StageZeroPlacements()};
ImageAddressWords<1> kStageModelPlacementsWord{"kStageModelPlacementsWord", {&kStageModelPlacements}};
ImageConstant<ModelClassTable> kModelClassTableBank1{"kModelClassTableBank1", ClassTable(true)};
ImageConstant<ModelClassTable> kModelClassTableBank2{"kModelClassTableBank2", ClassTable(false)};
ImageAddressWords<2> kModelClassTables{"ModelClassTables", {&kModelClassTableBank1, &kModelClassTableBank2}};

ImageConstant<be_f32> kModelStartAtEnd{"kModelStartAtEnd", be_f32{-2.0f}};
ImageConstant<be_f32> kModelStartTolerance{"kModelStartTolerance", be_f32{0.001f}};
ImageConstant<be_f32> kModelPlacementDefault{"kModelPlacementDefault", be_f32{0.0f}};
ImageConstant<be_f32> kModelBoundsStartMax{"kModelBoundsStartMax", be_f32{-1.0e30f}};
ImageConstant<be_f32> kModelBoundsStartMin{"kModelBoundsStartMin", be_f32{1.0e30f}};
ImageConstant<be_f32> kModelBoundsFactor{"kModelBoundsFactor", be_f32{0.5f}};
ImageConstant<be_f32> kModelTimeStep{"kModelTimeStep", be_f32{1.0f}};
ImageConstant<be_f32> kModelEndEpsilon{"kModelEndEpsilon", be_f32{0.0001f}};
ImageConstant<be_f32> kModelFrameFactor{"kModelFrameFactor", be_f32{1.0f}};
ImageConstant<be_f32> kModelPulseStep{"kModelPulseStep", be_f32{1.0f / 30.0f}};
ImageConstant<be_f32> kModelPulseAngle{"kModelPulseAngle", be_f32{3.14159265f}};
ImageConstant<be_f32> kModelPulseAmplitude{"kModelPulseAmplitude", be_f32{255.0f}};
ImageConstant<be_f32> kModelColourScale{"kModelColourScale", be_f32{255.0f}};
ImageConstant<be_f32> kModelColourScaleInverse{"kModelColourScaleInverse", be_f32{1.0f / 255.0f}};

}  // namespace korvend::models

namespace korvend::models {

ImageConstant<core::ImageText<16>> kModelEntryPoolTag{"kModelEntryPoolTag", core::MakeImageText<16>("ModelEntries")};
ImageConstant<core::ImageText<16>> kModelPartPoolTag{"kModelPartPoolTag", core::MakeImageText<16>("ModelParts")};
ImageConstant<core::ImageText<16>> kModelBankTag{"kModelBankTag", core::MakeImageText<16>("ModelBank")};

}  // namespace korvend::models
