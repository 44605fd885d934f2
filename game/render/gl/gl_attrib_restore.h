#pragma once
// The group restorers: each re-issues the setters of one attribute group with
// saved values, so the device follows the restored state exactly as after the
// equivalent GL calls. The attribute stack's pop hands them an entry's copy of
// the tracked fields, the render-state reset the block's own fields.

#include "game/render/gl/gl_render_state.h"

#include <cstdint>

namespace korvend::render {

void RestoreEnableGroup(GlRenderState& state, const GlTrackedRenderState& saved);
void RestorePointGroup(GlRenderState& state, const GlTrackedRenderState& saved);
void RestorePolygonGroup(GlRenderState& state, const GlTrackedRenderState& saved);

// How a light's position, spot direction and cut-off come back: as stored
// (eye space, cosine), or as given values that SetLightCore converts.
enum class LightRestore { kStoredForm, kConvert };
void RestoreLightingGroup(GlRenderState& state, const GlTrackedRenderState& saved, LightRestore form);

void RestoreFogGroup(GlRenderState& state, const GlTrackedRenderState& saved);
void RestoreDepthGroup(GlRenderState& state, const GlTrackedRenderState& saved);
void RestoreViewportGroup(GlRenderState& state, const GlTrackedRenderState& saved);
void RestoreColorGroup(GlRenderState& state, const GlTrackedRenderState& saved);
void RestoreScissorGroup(GlRenderState& state, const GlTrackedRenderState& saved);

}  // namespace korvend::render
