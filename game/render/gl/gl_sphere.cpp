#include "game/render/gl/gl_sphere.h"

#include "game/render/gl/gl_client_attrib.h"
#include "game/render/gl/gl_draw.h"
#include "game/render/gl/gl_draw_input.h"
#include "game/render/gl/gl_pending_flush.h"
#include "game/render/gl/gl_vertex_arrays.h"
#include "game/render/image_constants_gl.h"
#include "game/render/image_constants_view.h"
#include "game/tasks/task_manager.h"
#include "platform/crt/math_functions.h"

namespace korvend::render {
namespace {

constexpr uint32_t kVertexStride = 12;

struct Angle {
  float sine;
  float cosine;
};

Angle AngleOf(float radians) {
  return {static_cast<float>(crt::sin(radians)), static_cast<float>(crt::cos(radians))};
}

// The angle 0 comes from the image's zero and one, not from the library.
Angle ZeroAngle() { return {*kGlStateZero, *kGlStateOne}; }

be_f32* PutVertex(be_f32* out, float radius, const Angle& azimuth, const Angle& polar) {
  out[0] = radius * (azimuth.cosine * polar.sine);
  out[1] = radius * (azimuth.sine * polar.sine);
  out[2] = radius * polar.cosine;
  return out + 3;
}

// The quads of the sphere into the vertex array; their count.
int32_t BuildSphereQuads(int32_t azimuth_count, int32_t polar_count, float radius) {
  if (azimuth_count < 2) return 0;
  float azimuth_step = *kSphereAzimuthSpan / static_cast<float>(azimuth_count - 1);
  float polar_step = *kSpherePolarSpan / static_cast<float>(polar_count);
  be_f32* out = gSphereVertices->data();
  float azimuth0 = 0.0f;
  Angle a0 = ZeroAngle();
  for (int32_t j = 1; j < azimuth_count; ++j) {
    // Accumulated, not j x step: the last ring lands where the sums take it.
    float azimuth1 = azimuth0 + azimuth_step;
    Angle a1 = AngleOf(azimuth1);
    float polar0 = 0.0f;
    Angle p0 = ZeroAngle();
    for (int32_t k = 1; k <= polar_count; ++k) {
      float polar1 = polar0 + polar_step;
      Angle p1 = AngleOf(polar1);
      out = PutVertex(out, radius, a0, p0);
      out = PutVertex(out, radius, a0, p1);
      out = PutVertex(out, radius, a1, p1);
      out = PutVertex(out, radius, a1, p0);
      polar0 = polar1;
      p0 = p1;
    }
    azimuth0 = azimuth1;
    a0 = a1;
  }
  return (azimuth_count - 1) * polar_count;
}

}  // namespace

GuestGlobal<SphereVertices> gSphereVertices{"SphereVertices"};

void DrawSphere(int32_t azimuth_count, int32_t polar_count, float radius) {
  // In 64 bits: two large counts must not wrap into an accepted product.
  int64_t quads = int64_t{azimuth_count} * int64_t{polar_count};
  if (azimuth_count < 1 || polar_count < 1 || quads > kSphereMaxQuads) return;
  int32_t built = BuildSphereQuads(azimuth_count, polar_count, radius);
  glPushClientAttrib(kGlClientVertexArrayBit);
  glEnableClientState(kGlVertexArray);
  glDisableClientState(kGlNormalArray);
  glDisableClientState(kGlColorArray);
  glVertexPointer(3, kGlFloat, kVertexStride, gSphereVertices.address());
  FlushPendingGpuState();
  glDrawArrays(kGlQuads, 0, 4 * built);
  tasks::NullTaskHandler(0);
  glPopClientAttrib();
}

}  // namespace korvend::render
