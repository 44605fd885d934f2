#pragma once
// The payloads of the model-bound effect objects, by layout type, over the
// common header of an effect object (effect_manager_records.h). Each record
// covers its layout's fields only; the rest of the 668 bytes is unused.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::effects {

inline constexpr uint32_t kTransformModelLayout = 4;
inline constexpr uint32_t kCompositeModelLayout = 5;
inline constexpr uint32_t kModelMatrixEffectLayout = 6;
inline constexpr uint32_t kScaledModelLayout = 8;
inline constexpr uint32_t kOneFrameModelLayout = 10;
inline constexpr uint32_t kSizedModelLayout = 11;
inline constexpr uint32_t kFacingModelLayout = 12;
inline constexpr uint32_t kPlacedModelLayout = 15;
inline constexpr uint32_t kHandledEffectLayout = 21;
inline constexpr uint32_t kHandledPointEffectLayout = 22;

// Option bits of the handled objects (layouts 21 and 22).
inline constexpr uint32_t kHandledDivideByClock = 0x01;
inline constexpr uint32_t kHandledAutoRemove = 0x02;
inline constexpr uint32_t kHandledSpecialByte = 0x04;
inline constexpr uint32_t kHandledDrawFlags = 0x08;
inline constexpr uint32_t kHandledKeepPaused = 0x10;
inline constexpr uint32_t kHandledHidden = 0x20;
inline constexpr uint32_t kHandledReferencePoint = 0x40;
// The state word's bit: this object has started its model.
inline constexpr uint32_t kHandledStarted = 0x80000000;

struct ModelEffectHeader {
  be_u32 flags;
  be_u32 type;
  be_u32 run_state;
  be_u32 age;
  be_u32 reserved;
  be_u32 update_handler;
  be_u32 release_handler;
  be_u32 draw_handler;
  be_u32 key;  // the model; layout 5 has four
};
KORVEND_FIELD_AT(ModelEffectHeader, key, 32);

// Layout 21: placed by a matrix.
struct HandledModelEffect {
  ModelEffectHeader head;
  be_f32 matrix[16];
  be_f32 alpha;
  be_f32 speed;
  be_u32 options;
  be_u32 state;
  be_i32 point_group;  // negative: the current group
};
KORVEND_FIELD_AT(HandledModelEffect, matrix, 36);
KORVEND_FIELD_AT(HandledModelEffect, alpha, 100);
KORVEND_FIELD_AT(HandledModelEffect, options, 108);
KORVEND_FIELD_AT(HandledModelEffect, point_group, 116);

// Layout 22: placed at a position.
struct HandledPointModelEffect {
  ModelEffectHeader head;
  be_f32 position[3];
  be_f32 alpha;
  be_f32 speed;
  be_u32 options;
  be_u32 state;
  be_i32 point_group;
};
KORVEND_FIELD_AT(HandledPointModelEffect, alpha, 48);
KORVEND_FIELD_AT(HandledPointModelEffect, options, 56);
KORVEND_FIELD_AT(HandledPointModelEffect, point_group, 64);

// Layout 4: a position-rotation-scale triple and a part's alpha.
struct TransformModelEffect {
  ModelEffectHeader head;
  be_f32 position[3];
  be_f32 rotation[3];
  be_f32 scale[3];
  be_f32 alpha;
  be_u32 model_id;
  be_u32 alpha_part;  // low byte: the part whose alpha is set; 0 = none
};
KORVEND_FIELD_AT(TransformModelEffect, rotation, 48);
KORVEND_FIELD_AT(TransformModelEffect, scale, 60);
KORVEND_FIELD_AT(TransformModelEffect, alpha, 72);
KORVEND_FIELD_AT(TransformModelEffect, alpha_part, 80);

// Layout 5: four models posed as one composite.
struct CompositeModelEffect {
  ModelEffectHeader head;
  be_u32 keys_1_3[3];  // models 1..3; model 0 is head.key
  be_f32 spread;       // x
  be_f32 level;        // z
  be_f32 frame_matrix[16];
  be_f32 offset[3];
  uint8_t show_parts;
  uint8_t pad_133[3];
  be_f32 frame_scale[3];
  be_f32 size;  // y
};
KORVEND_FIELD_AT(CompositeModelEffect, spread, 48);
KORVEND_FIELD_AT(CompositeModelEffect, frame_matrix, 56);
KORVEND_FIELD_AT(CompositeModelEffect, offset, 120);
KORVEND_FIELD_AT(CompositeModelEffect, show_parts, 132);
KORVEND_FIELD_AT(CompositeModelEffect, frame_scale, 136);
KORVEND_FIELD_AT(CompositeModelEffect, size, 148);

// Layout 6: a full matrix.
struct MatrixModelEffect {
  ModelEffectHeader head;
  be_f32 matrix[16];
};
KORVEND_FIELD_AT(MatrixModelEffect, matrix, 36);

// Layout 8: a matrix moved and scaled.
struct ScaledModelEffect {
  ModelEffectHeader head;
  be_u32 unused;
  be_f32 matrix[16];
  be_f32 translation[3];
  be_f32 scale[3];
};
KORVEND_FIELD_AT(ScaledModelEffect, matrix, 40);
KORVEND_FIELD_AT(ScaledModelEffect, translation, 104);
KORVEND_FIELD_AT(ScaledModelEffect, scale, 116);

// Layout 10: shown for one pass.
struct OneFrameModelEffect {
  ModelEffectHeader head;
  be_f32 matrix[16];
  be_f32 position[3];
  be_f32 scale;
  uint8_t first_step;
};
KORVEND_FIELD_AT(OneFrameModelEffect, position, 100);
KORVEND_FIELD_AT(OneFrameModelEffect, scale, 112);
KORVEND_FIELD_AT(OneFrameModelEffect, first_step, 116);

// Layout 11: sized and faded by one value.
struct SizedModelEffect {
  ModelEffectHeader head;
  be_f32 value;
  be_f32 matrix[16];
  uint8_t axis_aligned;  // 0: oriented
};
KORVEND_FIELD_AT(SizedModelEffect, matrix, 40);
KORVEND_FIELD_AT(SizedModelEffect, axis_aligned, 104);

// Layout 12: at the view, facing the player.
struct FacingModelEffect {
  ModelEffectHeader head;
  be_f32 strength;
};
KORVEND_FIELD_AT(FacingModelEffect, strength, 36);

// Layout 15: at a position.
struct PlacedModelEffect {
  ModelEffectHeader head;
  be_f32 position[3];
};
KORVEND_FIELD_AT(PlacedModelEffect, position, 36);

}  // namespace korvend::effects
