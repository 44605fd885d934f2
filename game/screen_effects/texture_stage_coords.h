#pragma once
// A stage's texture coordinates for the pass's four corners, normalised by
// the source texture's size.

#include "game/screen_effects/texture_stage_pass.h"

namespace korvend::screen_effects {

struct StageCoords {
  float s_a, s_b;  // corners A and D take s_a, B and C s_b
  float t_a, t_c;  // corners A and B take t_a, C and D t_c
};

struct StageSize {
  float texture_width, texture_height;  // level 0 of the source
  float view_width, view_height;        // for coordinate mode 1
};

StageCoords ComputeStageCoords(const TextureStage& stage, const StageSize& size);

}  // namespace korvend::screen_effects
