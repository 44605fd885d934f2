#pragma once
// What every particle emitter shares: the record, definition and draw record
// of a record index, the local matrix, the batch probe, the newest-first walk
// over the live nodes, the per-sprite steps (visibility, view transform,
// limit, in-front test, reservation, near fade, colour, the vertex routine
// in its sprite form, the texture rows of a frame) and the finish that
// queues one draw of all the record's quads.

#include "game/effects/effect_definitions.h"
#include "game/effects/facing_quad.h"
#include "game/effects/instance_records.h"
#include "game/effects/particle_pool.h"
#include "game/effects/sprite_batch_records.h"

#include <cstdint>

namespace korvend::effects {

// The guest-side working values of one call: the vertex routine reads them
// by address.
struct EmitterLocals {
  be_f32 matrix[16];
  BatchStreams streams;
  be_f32 centre[4];  // the view position of the current sprite
  be_f32 colour[4];
  be_f32 end[4];        // the stretched form's end point
  be_f32 direction[4];  // the stretched form's direction
};

using SpriteVertexWriter = void(uint32_t streams, uint32_t point, uint32_t colour, uint32_t, uint32_t, uint32_t,
                                uint32_t matrix, uint32_t direction, float width, float height, float roll);

struct EmitterFrame {
  int32_t index;
  InstanceRecord* record;
  int32_t definition_index;
  const EffectDefinition* definition;
  uint32_t draw_record;  // the definition's BatchDrawRecord
  SpriteBatchCommand* command;
  uint32_t locals_address;
  EmitterLocals* locals;
  float m[12];  // the local matrix's first three rows
  float fade_distance;
  float fade_slope;  // unit / fade distance, divided once
  int32_t limit;
  int32_t frame_rows;  // the frames with texture rows; -1: not checked
  int32_t first_vertex;
  float depth_key;
  int32_t drawn;
  // The record's vertex routine when it is one of the facing quad writers,
  // with that writer, so the sprites call it directly; 0 and null otherwise.
  uint32_t direct_routine;
  SpriteVertexWriter* direct_writer;
  // The facing sprites' shortcut: when the writer is the plain or lit one,
  // WriteFacingSprite writes the quad from host values. Read once a frame.
  enum class HostQuad : uint8_t { kNone, kPlain, kLit } host_quad;
  FacingQuadShared quad;
  FacingQuadBatch pending;  // the plain quads WriteFacingSprite left to FlushFacingSprites
  float centre[3];  // the locals' centre as host values
  float one;
  float alpha_scale;
  uint32_t frame_tex_coords;  // the definition's texture rows and materials
  uint32_t frame_materials;
  // Host streams (UseHostStreams): the sprites' reservations leave the
  // locals' streams alone and WriteFacingSprite finds each sprite's streams
  // from those of the frame's first vertex.
  bool host_streams;
  int32_t base_vertex;
  uint32_t base_streams[6];  // position, colour, both texture sets, normal, attribute
  int32_t sprite_vertex;     // the last reservation's first vertex
};

// What a facing sprite draws with besides its centre.
struct FacingSprite {
  float width;
  float height;
  float angle;
  float colour[3];
  float opacity;  // before the near fade
  uint32_t frame;
  uint32_t word8;
};

// The record's frame with its local matrix built; false (nothing to draw)
// for an index outside 0..599 or without a batch. `locals` is guest scratch
// of sizeof(EmitterLocals) bytes.
bool BeginEmitterFrame(int32_t index, uint32_t locals, uint32_t fade_offset, uint32_t limit_offset,
                       EmitterFrame& frame);

// Calls visit(particle) for the record's particles newest first, stopping
// before the tail node and at the write node.
template <typename Visit>
[[gnu::always_inline]] inline void WalkNewestFirst(const InstanceRecord& r, Visit&& visit) {
  const uint32_t tail = r.tail_node;
  for (uint32_t n = NodeAt(r.write_node).prev; n != tail && n != r.write_node; n = NodeAt(n).prev) {
    const uint32_t particle = NodeAt(n).particle;
    if (particle != 0u) visit(*GuestRecord<Particle>(particle));
  }
}

// The sprite steps up to the reservation: the particle visible, its view
// position in the locals' centre, under the limit, in front, and (for the
// emitters with frame rows) its frame within them: a frame past the rows is
// logged once per definition and not drawn. Then four vertices reserved, their first written to the
// draw record at once. The first vertex, or -1 when the particle is skipped.
int32_t ReserveParticleSprite(EmitterFrame& frame, const Particle& p);
// For the emitters whose sprites WriteFacingSprite draws and nothing else
// reads the locals' streams of: host streams when the record's routine is
// written in place.
void UseHostStreams(EmitterFrame& frame);
// Four vertices for the frame's next sprite, their streams in the locals
// (host streams: noted in the frame); the first vertex or -1.
int32_t ReserveSpriteVertices(EmitterFrame& frame);
// Logs, once per definition, a particle frame past the frame rows.
void LogFrameOverrun(const EmitterFrame& frame, uint32_t frame_index);
// The near fade and the colour vector of the particle's sprite.
void SetSpriteColour(EmitterFrame& frame, const Particle& p);
// The record's vertex routine in the sprite form (word 8 as given).
void CallSpriteRoutine(const EmitterFrame& frame, float width, float height, float angle, uint32_t word8);
// A facing sprite at the locals' centre, its vertices just reserved: the
// near fade and colour, the vertex routine in its sprite form, the frame's
// texture rows and material. The same as SetSpriteColour, CallSpriteRoutine,
// CopyFrameTexCoords and FrameMaterial in turn, the quad written in place
// when the routine is the lit facing quad writer and left to the frame's
// batch when it is the plain one.
void WriteFacingSprite(EmitterFrame& frame, const FacingSprite& sprite);
// Writes the plain quads WriteFacingSprite left waiting; every emitter that
// calls it calls this before its frame ends.
void FlushFacingSprites(EmitterFrame& frame);
// The frame's 64-byte texture row into both coordinate sets of the quad.
void CopyFrameTexCoords(const EmitterFrame& frame, uint32_t frame_index);
// The material word of a frame.
uint32_t FrameMaterial(const EmitterFrame& frame, uint32_t frame_index);
// The first vertex, the smallest depth and the count after a drawn quad.
void NoteDrawnSprite(EmitterFrame& frame);
// One draw of the 4 x count consecutive vertices, when any were drawn.
void FinishEmitterFrame(EmitterFrame& frame);
// Queues the draw record under the definition's layer.
void QueueEmitterDraw(const EmitterFrame& frame);

// Forgets which definitions were logged for a frame past their rows.
void ResetEmitterWarnings();

}  // namespace korvend::effects
