#pragma once
// The texture-stage set that the screen effects fill to compose render
// targets, and the composite pass that draws it. Only the set's reset is
// real so far: the pass keeps what it was asked to draw (target, stage count,
// flags and first source) for the callers' tests and draws nothing, since no
// render target has a frame buffer yet.

#include "game/render/gl/gl_texture_parameters.h"
#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <vector>

namespace korvend::render {

inline constexpr int kTextureStageCount = 16;
// Flag bits of a set.
inline constexpr uint32_t kStageSetKeepContents = 0x1;
inline constexpr uint32_t kStageSetNoBlend = 0x2;

struct TextureStage {
  be_u32 source;  // render-target entry sampled
  be_f32 scale_u;
  be_f32 scale_v;
  be_f32 offset_u;
  be_f32 offset_v;
  be_f32 anchor_u;
  be_f32 anchor_v;
  be_i32 stage_tag;
  be_i32 filter;
  be_i32 coord_mode;
  be_i32 wrap;
  be_i32 use_rect;
  be_i32 rect[4];  // left, top, right, bottom in texels
};
KORVEND_RECORD_SIZE(TextureStage, 64);
KORVEND_FIELD_AT(TextureStage, scale_u, 4);
KORVEND_FIELD_AT(TextureStage, anchor_u, 20);
KORVEND_FIELD_AT(TextureStage, stage_tag, 28);
KORVEND_FIELD_AT(TextureStage, filter, 32);
KORVEND_FIELD_AT(TextureStage, wrap, 40);
KORVEND_FIELD_AT(TextureStage, rect, 48);

struct TextureStageSet {
  be_i32 stage_count;
  TextureStage stages[kTextureStageCount];
  be_u32 color;  // 0xAARRGGBB
  be_u32 flags;
  be_i32 env_mode;
  be_u32 vertex_program;
  be_u32 fragment_program;
  be_u32 vertex_params;
  be_u32 fragment_params;
  be_f32 blend_alpha;
};
KORVEND_RECORD_SIZE(TextureStageSet, 1060);
KORVEND_FIELD_AT(TextureStageSet, stages, 4);
KORVEND_FIELD_AT(TextureStageSet, color, 1028);
KORVEND_FIELD_AT(TextureStageSet, flags, 1032);
KORVEND_FIELD_AT(TextureStageSet, env_mode, 1036);
KORVEND_FIELD_AT(TextureStageSet, fragment_params, 1052);
KORVEND_FIELD_AT(TextureStageSet, blend_alpha, 1056);

// Zeroes the set, then opaque white, and in every stage the default scale
// and anchor, no tag, linear filtering and clamping.
void InitTextureStageSet(uint32_t set);

// target: a render-target entry, or 0 for the frame buffer bound now.
void RenderTargetCompositePass(uint32_t target, uint32_t set);

struct CompositePassCall {
  uint32_t target;
  uint32_t bound;  // the render target bound when the pass ran
  int32_t stage_count;
  uint32_t flags;
  uint32_t first_source;
};
// The passes asked for, oldest first (the last 256 kept).
const std::vector<CompositePassCall>& GetCompositePassCalls();
void ClearCompositePassCalls();

}  // namespace korvend::render
