#pragma once
// The description a caller fills before a scene object is set up or bound
// again: usually a local of the caller, copied field by field at set-up.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::scene {

struct SceneObjectDesc {
  be_u32 flags;  // only the bits of 0xFFFFF000 are used
  be_u32 model_id;
  be_f32 position[3];
  be_f32 rotation[3];
  be_f32 pivot[3];
  be_f32 scale[3];
  be_f32 rate;
  be_f32 alpha;
  be_u32 node;         // ModelNodeDesc or 0
  be_u32 start_label;  // AnimationLabel or 0
  be_u32 word_72;      // neither written nor read
  be_u32 end_label;    // AnimationLabel or 0
  be_f32 layer;
};
KORVEND_RECORD_SIZE(SceneObjectDesc, 84);
KORVEND_FIELD_AT(SceneObjectDesc, model_id, 4);
KORVEND_FIELD_AT(SceneObjectDesc, position, 8);
KORVEND_FIELD_AT(SceneObjectDesc, rotation, 20);
KORVEND_FIELD_AT(SceneObjectDesc, pivot, 32);
KORVEND_FIELD_AT(SceneObjectDesc, scale, 44);
KORVEND_FIELD_AT(SceneObjectDesc, rate, 56);
KORVEND_FIELD_AT(SceneObjectDesc, alpha, 60);
KORVEND_FIELD_AT(SceneObjectDesc, node, 64);
KORVEND_FIELD_AT(SceneObjectDesc, start_label, 68);
KORVEND_FIELD_AT(SceneObjectDesc, word_72, 72);
KORVEND_FIELD_AT(SceneObjectDesc, end_label, 76);
KORVEND_FIELD_AT(SceneObjectDesc, layer, 80);

// Writes the defaults into the record at `desc` (0: nothing). Position z,
// the pivot and word +72 keep what the record held.
void InitSceneObjectDesc(uint32_t desc);
// Writes every default into the record at `desc` (0: nothing); word +72
// keeps what the record held.
void InitSceneObjectDescFull(uint32_t desc);

}  // namespace korvend::scene
