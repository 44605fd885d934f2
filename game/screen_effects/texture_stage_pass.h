#pragma once
// The texture-stage set and the composite pass of the screen effects: one
// quad over a target (or the frame buffer bound now), textured by up to 16
// stages that each sample a render-target entry with their own mapping,
// under one of five blend set-ups and optionally an ARB vertex and fragment
// program with parameter lists. Callers build a set on their stack, reset
// it with InitTextureStageSet and fill in what they need.

#include <cstdint>

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

namespace korvend::screen_effects {

inline constexpr int kTextureStageCount = 16;
// The stages whose units get fixed-function enables and environment.
inline constexpr int kFixedFunctionStages = 4;

// Flag bits of a set.
inline constexpr uint32_t kStageSetKeepContents = 0x1;
inline constexpr uint32_t kStageSetNoBlend = 0x2;
inline constexpr uint32_t kStageSetBlendAlpha = 0x4;
inline constexpr uint32_t kStageSetBlendAdd = 0x8;
inline constexpr uint32_t kStageSetBlendConstant = 0x10;
// envMode from which no environment is set.
inline constexpr int32_t kEnvModeNone = 4;

struct TextureStage {
  be_u32 source;  // render-target entry sampled
  be_f32 scale_u;
  be_f32 scale_v;
  be_f32 offset_u;  // texels (coordinate mode 0) or view pixels (mode 1)
  be_f32 offset_v;
  be_f32 anchor_u;  // the fraction of the span that stays fixed while zooming
  be_f32 anchor_v;
  be_i32 stage_tag;  // not read by the pass
  be_i32 filter;
  be_i32 coord_mode;  // 0 maps the source rectangle, else the view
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
  be_u32 vertex_params;    // ProgramParamEntry list, 0 = none
  be_u32 fragment_params;  // ProgramParamEntry list, 0 = none
  be_f32 blend_alpha;      // constant alpha of blend choice 0x10
};
KORVEND_RECORD_SIZE(TextureStageSet, 1060);
KORVEND_FIELD_AT(TextureStageSet, stages, 4);
KORVEND_FIELD_AT(TextureStageSet, color, 1028);
KORVEND_FIELD_AT(TextureStageSet, flags, 1032);
KORVEND_FIELD_AT(TextureStageSet, env_mode, 1036);
KORVEND_FIELD_AT(TextureStageSet, vertex_program, 1040);
KORVEND_FIELD_AT(TextureStageSet, fragment_params, 1052);
KORVEND_FIELD_AT(TextureStageSet, blend_alpha, 1056);

// One program parameter; index -1 ends a list.
struct ProgramParamEntry {
  be_i32 index;
  be_u32 vector;  // four floats
};
KORVEND_RECORD_SIZE(ProgramParamEntry, 8);
inline constexpr int32_t kParamListEnd = -1;
// A list is read for at most this many entries.
inline constexpr int kMaxProgramParams = 16;

// Zeroes the set, then opaque white, and in every stage the default scale
// and anchor, no tag, linear filtering and clamping.
void InitTextureStageSet(uint32_t set);

// target: a render-target entry, drawn into (and left unbound, on the back
// buffer), or 0 for the frame buffer bound now. A stage count outside
// 0..16 is bounded, a stage without a source is skipped and a parameter
// list without its end is read for 16 entries, each logged once.
void RenderTargetCompositePass(uint32_t target, uint32_t set);

// One stage copying source into target, kept contents and no blending;
// returns target.
uint32_t CopyRenderTargetEntry(uint32_t target, uint32_t source);
// The same through the given programs and parameter lists.
uint32_t CompositeWithPrograms(uint32_t target, uint32_t source, uint32_t vertex_program, uint32_t fragment_program,
                               uint32_t vertex_params, uint32_t fragment_params);

}  // namespace korvend::screen_effects
