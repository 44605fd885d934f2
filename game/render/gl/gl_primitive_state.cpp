/*
 * Stores the shade model, line width, point parameters and coordinate-replace flags in the tracked
 * state and marks the attribute group each belongs to. The point size and its two limits also go
 * to the device at once; the rest is only recorded here. The Core functions work on the state they
 * are given, and the gl entries pass them the shared render state.
 */
#include "game/render/gl/gl_primitive_state.h"

#include "game/render/gl/gl_device_state.h"
#include "game/render/image_constants_gl.h"
#include "platform/d3d/render_state.h"

#include <bit>

namespace korvend::render {
namespace {

// The word is first read into host byte order and only then reinterpreted as a float; no numeric
// conversion takes place.
float FloatWord(const be_u32& word) { return std::bit_cast<float>(uint32_t{word}); }

// Point sizes below the zero constant are dropped; NaN is not below it.
bool IsPointSizeAccepted(float size) { return !(size < float{*kGlStateZero}); }

}  // namespace

void SetShadeModelCore(GlRenderState& state, uint32_t mode) {
  state.tracked.lighting.shade_model = mode;
  state.changed_groups = state.changed_groups | kGlLightingBit;
}

void SetLineWidthCore(GlRenderState& state, float width) {
  state.tracked.line_width = width;
  state.changed_groups = state.changed_groups | kGlLineBit;
}

void SetPointSizeCore(GlRenderState& state, float size) {
  // No range check applies here, unlike the minimum and maximum sizes below.
  state.tracked.point_size = size;
  state.changed_groups = state.changed_groups | kGlPointBit;
  d3d::D3DSetPointSize(CurrentDevice(), std::bit_cast<uint32_t>(size));
}

void SetPointParameterCore(GlRenderState& state, uint32_t pname, const be_u32* values) {
  if (values == nullptr) return;
  GlTrackedRenderState& t = state.tracked;
  // Marked before the name is looked at, so an unknown name or a refused value still marks the
  // point group.
  state.changed_groups = state.changed_groups | kGlPointBit;
  // Read for every name, so values must hold at least one word, and three for the distance
  // attenuation. The two enum names ignore this float and read the same word as an integer.
  float size = FloatWord(values[0]);
  switch (pname) {
    case kGlPointDistanceAttenuation:
      for (int i = 0; i < 3; ++i) t.point_distance_attenuation[i] = FloatWord(values[i]);
      break;
    case kGlPointSizeMin:
      if (!IsPointSizeAccepted(size)) break;
      t.point_size_min = size;
      // Passes on the caller's word, which has the same bits as size. A refused size reaches
      // neither the field nor the device.
      d3d::D3DSetPointSizeMin(CurrentDevice(), values[0]);
      break;
    case kGlPointSizeMax:
      if (!IsPointSizeAccepted(size)) break;
      t.point_size_max = size;
      d3d::D3DSetPointSizeMax(CurrentDevice(), values[0]);
      break;
    case kGlPointFadeThresholdSize:
      if (IsPointSizeAccepted(size)) t.point_fade_threshold = size;
      break;
    case kGlPointSpriteRMode: {
      uint32_t mode = values[0];
      if (mode == 0 || mode == kGlS || mode == kGlR) t.point_sprite_r_mode = mode;
      break;
    }
    case kGlPointSpriteCoordOrigin: {
      uint32_t origin = values[0];
      if (origin == kGlLowerLeft || origin == kGlUpperLeft) t.point_sprite_coord_origin = origin;
      break;
    }
    default: break;
  }
}

void SetCoordReplaceCore(GlRenderState& state, uint32_t unit, uint32_t flag) {
  // Checked before the store and the mark, so a unit out of range changes nothing.
  if (unit >= kGlTextureUnitCount) return;
  state.tracked.coord_replace[unit] = static_cast<uint8_t>(flag);
  state.changed_groups = state.changed_groups | kGlPointBit;
}

// The core only stores, so this entry and glLineWidth run without the GL entry frame.
void glShadeModel(uint32_t mode) { SetShadeModelCore(RenderState(), mode); }

void glLineWidth(float width) { SetLineWidthCore(RenderState(), width); }

}  // namespace korvend::render
