#pragma once
// Title-image data of the model instances: the type table and the sprite
// models, parameters, variant tables, parts records and emit lists behind it,
// and the constants the model-instance code reads, named by role. Zero and
// one are the maths area's kZero and kOne; the view level's fallback size is
// kMirrorFactor and the angle unit kAngleScale (image_constants_scene_draw.h).

#include <array>

#include "game/scene/attachment_effects.h"
#include "game/scene/model_instance_types.h"
#include "game/scene/part_point_effects.h"
#include "game/scene/pivot_attachment_effects.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::scene {

// Node lists of the authored models; each ends with a node of element -1.
using CraftNodeList = std::array<SpriteModelNode, 6>;     // fuselage, wings, fin, canopy
using GenericNodeList = std::array<SpriteModelNode, 8>;   // the nodes the per-type draws address, and node 49
using ShortNodeList = std::array<SpriteModelNode, 4>;
using SingleNodeList = std::array<SpriteModelNode, 2>;

// The player's craft (types 1-3 and their twins 40-42) comes in four
// colour variants, each drawn from its own elements of the model package.
inline constexpr int32_t kCraftVariants = 4;

// Everything the type table points at, in one block so that its addresses
// are known once the block has its place.
struct ModelTypeData {
  be_i32 empty_list[10];  // every list a type does not use: first word -1
  std::array<TypeEmitPoint, 3> emit_points;
  TypeEmitSlot no_emit_points;
  RandomSpriteTable random_sprites;
  std::array<CraftNodeList, kCraftVariants> craft_nodes;
  std::array<SingleNodeList, kCraftVariants> craft_fuselage_nodes;
  GenericNodeList generic_nodes;
  ShortNodeList generic_reduced_nodes;
  SingleNodeList root_node;
  SingleNodeList facing_node;
  std::array<SpriteModel, kCraftVariants> craft_models;
  SpriteModel generic_model;           // every mode its own list, view levels on
  SpriteModel generic_alt_model;       // the variant of type 12
  SpriteModel plain_model;             // flags 0: the mode-0 list serves every mode
  ModelVariantTable craft_variants;    // variant v's four elements: craft model v
  ModelVariantTable short_variants;    // two variants only
  TypeParams jointed_params;
  TypeParams default_params;
  ModelInstanceParts parts_pair[2];  // types 3 and 42: index 2 takes the second
  ModelInstanceParts common_parts;
  // The common parts' attachments: a puff, sparks and a flame by variant.
  std::array<PivotAttachmentEntry, 4> common_attachments;
  // The common parts' attachment pairs: a trail (effect 10) and a ribbon
  // (effect 52).
  std::array<AttachmentEntry, 3> common_pairs;
  // The craft types' (1..3) type word: word 0 the main gun's launch record
  // (also the type's one emit point, at the muzzle: the main gun's firing
  // fires it), word 1 the two side launchers' records.
  TypeEmitPoint craft_gun_point;
  std::array<TypeEmitPoint, 2> craft_side_points;
  std::array<be_u32, 2> craft_launch_words;
  // The common parts' points under the wings: a mist while the owner turns.
  std::array<PartPoint, kPartPointCount + 1> common_points;
  // The node manager's types' (4..39) point tables: three path points, two
  // launch points at the front corners and a fixed point at the nose; the
  // emitting type walks its two emit points as its path.
  std::array<TypeEmitPoint, 4> node_path_points;
  std::array<TypeEmitPoint, 3> node_launch_points;
  TypeEmitPoint node_fixed_point;
  TypePointTable node_points;
  TypePointTable emitting_node_points;
};

class ModelTypeDataImage final : public GuestGlobal<ModelTypeData> {
 public:
  explicit ModelTypeDataImage(const char* name) : GuestGlobal<ModelTypeData>(name) {}
  void WriteInitialValue(uint8_t* host) const override;
};

using ModelInstanceTypeEntries = std::array<ModelInstanceTypeEntry, kModelInstanceTypeCount>;

// Writes the entries with the addresses of the records in the data block.
class ModelInstanceTypeTableImage final : public GuestGlobal<ModelInstanceTypeEntries> {
 public:
  ModelInstanceTypeTableImage(const char* name, PinnedAt at, const ModelTypeDataImage& data)
      : GuestGlobal<ModelInstanceTypeEntries>(name, at), data_(data) {}
  void WriteInitialValue(uint8_t* host) const override;

 private:
  const ModelTypeDataImage& data_;
};

extern ModelTypeDataImage ModelTypeDataBlock;
extern ModelInstanceTypeTableImage ModelInstanceTypeTable;

// The draw modes whose node lists the sprite-rectangle search tries, in order.
extern ImageConstant<std::array<be_i32, 3>> ModelRectModeList;

// Instance start values: the pose input +56 (negative: the type-40 speed has
// not started) and the pulse rate +312.
extern ImageConstant<be_f32> kModelPivotStart;
extern ImageConstant<be_f32> kModelPulseRateStart;

// View levels: below kViewLevelTinyFactor x size A the level is 3; an
// instance projected smaller than kModelMinimumViewSize (a writable global)
// is scaled up to it.
extern ImageConstant<be_f32> kViewLevelTinyFactor;
extern ImageConstant<be_f32> kModelMinimumViewSize;

// Jointed poses: K1 (a floor and a factor) and K2 (a factor applied in double).
extern ImageConstant<be_f32> kPoseFactor;
extern ImageConstant<be_f64> kPoseDoubleFactor;

// The type-27 beam: the dimmed opacity factor (used when a random draw falls
// below it), how far the outer strip reaches past both ends, and the outer
// strip's width. 3.0 is also the hold object's creation float and the
// minimum loading time in seconds.
extern ImageConstant<be_f32> kBeamFlicker;
extern ImageConstant<be_f32> kBeamOverhang;
extern ImageConstant<be_f32> kWideStripWidth;

// Type 33: spin per update (radians, a writable global), the turn after which
// the angle restarts at zero (a double), the height of the body above the
// owner's origin and the turn of the second facing copy (radians).
extern ImageConstant<be_f32> kSpinSpeed;
extern ImageConstant<be_f64> kSpinLimit;
extern ImageConstant<be_f32> kSpinOffsetY;
extern ImageConstant<be_f32> kFacingCopyTurn;

}  // namespace korvend::scene
