#pragma once
// The common frame's per-sprite steps as inline functions, so an emitter's
// walk (built with and without fused multiply-add, as the out-of-line forms
// in emitter_frame.cpp are) runs them without a call each.

#include "game/effects/emitter_frame.h"
#include "game/effects/facing_quad.h"
#include "game/effects/sprite_batch_records.h"

#include <cmath>
#include <cstring>

namespace korvend::effects {

// One row of the local matrix applied to a point.
[[gnu::always_inline]] inline float EmitterRow(const float* m, float x, float y, float z) {
  return std::fmaf(m[2], z, std::fmaf(m[1], y, m[0] * x)) + m[3];
}

struct SpriteStreams {
  uint32_t position, colour, texcoord0, texcoord1, normal, attribute;
};

// The streams of the sprite just reserved: at the same strides from the
// frame's first vertex as the reservation lays them.
[[gnu::always_inline]] inline SpriteStreams StreamsOfSprite(const EmitterFrame& f) {
  if (!f.host_streams) {
    const BatchStreams& s = f.locals->streams;
    return {s.position, s.colour, s.texcoord0, s.texcoord1, s.normal, s.attribute};
  }
  const auto n = static_cast<uint32_t>(f.sprite_vertex - f.base_vertex);
  const uint32_t* b = f.base_streams;
  return {b[0] + kPositionStride * n, b[1] + kColourStride * n,   b[2] + kTexCoordStride * n,
          b[3] + kTexCoordStride * n, b[4] + kNormalStride * n, b[5] + kAttributeStride * n};
}

// The steps of ReserveParticleSprite.
[[gnu::always_inline]] inline int32_t ReserveParticleSpriteInline(EmitterFrame& f, const Particle& p) {
  const float zero = f.quad.zero;
  if (!(p.life > zero && p.alpha > zero)) return -1;
  const float x = p.position[0], y = p.position[1], z = p.position[2];
  const float vz = EmitterRow(f.m + 8, x, y, z);
  if (f.drawn >= f.limit) return -1;
  if (!(vz < zero)) return -1;
  const uint32_t frame = p.frame;
  if (f.frame_rows >= 0 && frame >= static_cast<uint32_t>(f.frame_rows)) {
    LogFrameOverrun(f, frame);
    return -1;
  }
  be_f32* centre = f.locals->centre;
  centre[0] = EmitterRow(f.m, x, y, z);
  centre[1] = EmitterRow(f.m + 4, x, y, z);
  centre[2] = vz;
  centre[3] = zero;
  f.centre[0] = centre[0];
  f.centre[1] = centre[1];
  f.centre[2] = vz;
  const int32_t n = ReserveSpriteVertices(f);
  f.command->first = n;
  return n;
}

// The steps of WriteFacingSprite.
[[gnu::always_inline]] inline void WriteFacingSpriteInline(EmitterFrame& f, const FacingSprite& s) {
  const float d = -f.centre[2];
  const float fade = d > f.fade_distance ? f.one : d * f.fade_slope;
  const float alpha = s.opacity * fade;
  const float rgba[4] = {s.colour[0], s.colour[1], s.colour[2], alpha * f.alpha_scale};
  SpriteStreams streams = StreamsOfSprite(f);
  if (f.host_quad == EmitterFrame::HostQuad::kNone) {
    be_f32* c = f.locals->colour;
    for (int32_t k = 0; k < 4; ++k) c[k] = rgba[k];
    CallSpriteRoutine(f, s.width, s.height, s.angle, s.word8);
  } else {
    const VertexStreams out{GuestRecord<be_f32>(streams.position), GuestRecord<be_f32>(streams.colour),
                            GuestRecord<be_f32>(streams.normal), GuestRecord<be_f32>(streams.attribute)};
    const Vec3 centre{f.centre[0], f.centre[1], f.centre[2]};
    const be_f32 colour[4] = {rgba[0], rgba[1], rgba[2], rgba[3]};
    FillQuadColour(out.colour, colour);
    if (f.host_quad == EmitterFrame::HostQuad::kLit) {
      FillLitStreams(out, WriteFacingQuadPositions(out.position, centre, s.width, s.height, s.angle, f.quad), 4);
    } else {
      QueueFacingQuad(f.pending, out.position, centre, s.width, s.height, s.angle, f.quad);
    }
  }
  const uint32_t row = f.frame_tex_coords + 64u * s.frame;
  std::memcpy(GuestRecord<uint8_t>(streams.texcoord0), GuestRecord<uint8_t>(row), 32);
  std::memcpy(GuestRecord<uint8_t>(streams.texcoord1), GuestRecord<uint8_t>(row + 32u), 32);
  f.command->material = GuestRecord<be_u32>(f.frame_materials)[s.frame];
}

// The steps of NoteDrawnSprite.
[[gnu::always_inline]] inline void NoteDrawnSpriteInline(EmitterFrame& f) {
  if (f.first_vertex == -1) f.first_vertex = f.command->first;
  const float z = f.locals->centre[2];
  if (!(z > f.depth_key)) f.depth_key = z;
  ++f.drawn;
}

}  // namespace korvend::effects
