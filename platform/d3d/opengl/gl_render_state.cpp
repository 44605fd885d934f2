/*
 * Translates render-state codes into GL enums and sets the matching GL state at once. The Apply
 * functions compare nothing with earlier values and remember nothing, so each call reaches GL and
 * needs the context current. Blend codes without a case fall back to ONE and ADD instead of
 * failing.
 */
#include "platform/d3d/opengl/gl_render_state.h"

#include "platform/d3d/vertex_format.h"

#include <algorithm>

namespace korvend::d3d::opengl {

// GL numbers its compare functions in the same order from GL_NEVER, so 3 becomes GL_LEQUAL. The
// mask keeps larger values in range.
GLenum CompareFunc(uint32_t value) { return GL_NEVER + (value & 7); }

GLenum BlendFactor(uint32_t code) {
  switch (code) {
    case 0: return GL_ZERO;
    case 1: return GL_ONE;
    case 4: return GL_SRC_COLOR;
    case 5: return GL_ONE_MINUS_SRC_COLOR;
    case 6: return GL_SRC_ALPHA;
    case 7: return GL_ONE_MINUS_SRC_ALPHA;
    case 8: return GL_DST_COLOR;
    case 9: return GL_ONE_MINUS_DST_COLOR;
    case 10: return GL_DST_ALPHA;
    case 11: return GL_ONE_MINUS_DST_ALPHA;
    case 12: return GL_CONSTANT_COLOR;
    case 13: return GL_ONE_MINUS_CONSTANT_COLOR;
    case 14: return GL_CONSTANT_ALPHA;
    case 15: return GL_ONE_MINUS_CONSTANT_ALPHA;
    case 16: return GL_SRC_ALPHA_SATURATE;
    default: return GL_ONE;
  }
}

GLenum BlendOperation(uint32_t code) {
  switch (code) {
    case 1: return GL_FUNC_SUBTRACT;
    case 2: return GL_MIN;
    case 3: return GL_MAX;
    case 4: return GL_FUNC_REVERSE_SUBTRACT;
    default: return GL_FUNC_ADD;
  }
}

GLenum PrimitiveMode(uint32_t primitive) {
  switch (primitive) {
    case kPrimitivePointList: return GL_POINTS;
    case kPrimitiveLineList: return GL_LINES;
    case kPrimitiveLineStrip: return GL_LINE_STRIP;
    case kPrimitiveTriangleList: return GL_TRIANGLES;
    case kPrimitiveTriangleFan: return GL_TRIANGLE_FAN;
    case kPrimitiveTriangleStrip: return GL_TRIANGLE_STRIP;
    // Core GL has no quad primitive, so this mode fits only vertices already split into triangles.
    case kPrimitiveQuadList: return GL_TRIANGLES;
    default: return 0;
  }
}

void ApplyBlendControl(uint32_t control) {
  constexpr uint32_t kBlendOff = 0x00010001;
  // The mask drops bits 13-15 and 29-31, which hold no factor or operation, so stray bits there do
  // not turn blending on.
  if ((control & 0x1FFF1FFF) == kBlendOff) {
    glDisablei(GL_BLEND, 0);
    return;
  }
  glEnablei(GL_BLEND, 0);
  // For example 0x07060706 gives SRC_ALPHA and ONE_MINUS_SRC_ALPHA for both colour and alpha, with
  // ADD.
  glBlendFuncSeparatei(0, BlendFactor(control & 0x1F), BlendFactor((control >> 8) & 0x1F),
                       BlendFactor((control >> 16) & 0x1F), BlendFactor((control >> 24) & 0x1F));
  glBlendEquationSeparatei(0, BlendOperation((control >> 5) & 7), BlendOperation((control >> 21) & 7));
}

void ApplyBlendColor(uint32_t argb) {
  // 0x80FF0000 becomes red 1.0, green and blue 0, alpha about 0.5.
  glBlendColor(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
               (argb >> 24) / 255.0f);
}

void ApplyCullMode(uint32_t mode) {
  glFrontFace((mode & 4) ? GL_CW : GL_CCW);
  uint32_t cull = mode & 3;
  // Culling is on only when exactly one of the two bits is set. Mode 6, for example, makes
  // clockwise faces the front and culls the back ones.
  if (cull == 0 || cull == 3) {
    glDisable(GL_CULL_FACE);
    return;
  }
  glEnable(GL_CULL_FACE);
  glCullFace(cull == 1 ? GL_FRONT : GL_BACK);
}

void ApplyFillMode(uint32_t mode) {
  GLenum fill = mode == 1 ? GL_POINT : mode == 0x25 ? GL_LINE : GL_FILL;
  glPolygonMode(GL_FRONT_AND_BACK, fill);
}

void ApplyDepthBias(float slope_factor, float units) {
  bool on = slope_factor != 0 || units != 0;
  // GL has a separate switch for each polygon mode, so setting all three keeps the bias working
  // whatever ApplyFillMode chose.
  for (GLenum cap : {GL_POLYGON_OFFSET_FILL, GL_POLYGON_OFFSET_LINE, GL_POLYGON_OFFSET_POINT}) {
    if (on) {
      glEnable(cap);
    } else {
      glDisable(cap);
    }
  }
  glPolygonOffset(slope_factor, units);
}

void ApplyViewport(const D3DViewport& viewport) {
  // With the upper-left clip origin, window row 0 is the top row.
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  glDepthRangef(viewport.min_z, viewport.max_z);
}

void ApplyScissor(bool enable, const D3DRect& rect) {
  if (!enable) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  // GL rejects a negative size, so an inverted rectangle becomes an empty one, which lets no pixel
  // through.
  glScissor(rect.left, rect.top, std::max(0, rect.right - rect.left), std::max(0, rect.bottom - rect.top));
}

}  // namespace korvend::d3d::opengl
