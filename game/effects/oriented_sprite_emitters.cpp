/*
 * Draws one emitter's particles as quads, in a form picked by a bit field of the definition's
 * flags. DrawOriented opens the emitter frame, resolves the record's vertex routine once, then
 * walks the particles, taking each through rejection tests, vertex reservation, writing and
 * submission. Recognised routines are called directly or written as a run, and others go through a
 * guest call. Values that a routine receives by address lie in OrientedLocals on the guest stack,
 * while the rest of the call's state is in OrientedCall. Runs start before the walk and must be
 * finished after it.
 */
#include "game/effects/oriented_sprite_emitters.h"

#include "game/effects/axial_quad_writers.h"
#include "game/effects/emitter_frame.h"
#include "game/effects/emitter_sprite_steps.h"
#include "game/effects/image_constants_emitters.h"
#include "game/effects/image_constants_particles.h"
#include "game/effects/oriented_quad_entries.h"
#include "game/effects/oriented_quad_writers.h"
#include "game/effects/particle_jobs.h"
#include "game/effects/sprite_batch_reserve.h"
#include "game/math/fma_clones.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/views/view_position.h"
#include "game/views/view_sphere_test.h"
#include "game/views/view_values.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace korvend::effects {
namespace {

namespace oriented {
constexpr uint32_t kFadeDistance = 228;
constexpr uint32_t kLimit = 232;
}  // namespace oriented

// Lives in guest stack scratch because vertex routines take their points and colour by guest
// address. The frame must stay the first member: its fields are addressed as the locals' address
// plus their offset in EmitterLocals.
struct OrientedLocals {
  EmitterLocals frame;
  be_f32 axes[4];
  be_f32 world[4];  // W: the position through the record's matrix
  be_f32 tip[4];    // position + velocity
};

// kSorted queues a draw with a depth key for each particle; kOne notes each quad and closes the
// whole frame once after the walk.
enum class Submission { kSorted, kOne };

// The two shapes of the vertex routines the forms call: eight words and
// three floats (the facing, beam and sprite quads), and seven words and two
// floats (the axial quad).
using WideWriter = SpriteVertexWriter;
using AxialWriter = void(uint32_t streams, uint32_t centre, uint32_t colour, uint32_t, uint32_t, uint32_t point,
                         uint32_t matrix, float width, float height);

struct OrientedCall {
  EmitterFrame frame;
  OrientedLocals* locals;
  // 0 is the facing quad, 1 the beam, 2 the axial quad and 3 the oriented sprite.
  uint32_t form;
  float axis_x, axis_y;
  float cull_scale;
  float roll;
  float zero, one;
  // This and view_position are guest addresses, set for forms 1 and 2 and zero otherwise.
  uint32_t view_matrix;
  uint32_t view_position;
  float record_matrix[12];  // the record's matrix, first three rows
  uint32_t routine;
  // The routine when it is a known writer, called directly in place of its
  // guest thunk; null otherwise.
  WideWriter* wide_writer;
  // At most one of the two writer pointers is set, since the form decides which shape is looked
  // for.
  AxialWriter* axial_writer;
  // Form 0 with the plain or lit facing writer: the quads are written from
  // host values as the facing emitters write theirs.
  bool host_facing;
  // Forms 1 and 3 with a plain or lit entry: the quads are written as a run
  // (oriented_quad_writers.h) when the stack allows it.
  bool in_run;
  // Set by StartRun for forms 1 and 3 only; the axial run is told at its start instead.
  bool lit;
  Vec3 aim;  // form 1: the view position
  OrientedQuadRun run;
  bool in_axial_run;  // form 2 with the plain or lit axial writer
  AxialQuadRun axial_run;
};

// One row of an affine transform. The row (1, 0, 0, 5) takes the point (2, 3, 4) to 2 + 5 = 7.
[[gnu::always_inline]] inline float Row(const float* m, float x, float y, float z) {
  return std::fmaf(m[2], z, std::fmaf(m[1], y, m[0] * x)) + m[3];
}

// Finds a field's guest address from its byte offset within the locals, so the field must lie
// inside *c.locals.
uint32_t LocalAddress(const OrientedCall& c, const void* field) {
  return c.frame.locals_address +
         static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(field) - reinterpret_cast<const uint8_t*>(c.locals));
}

template <typename Writer, Writer* Candidate>
bool IsThunkOf(uint32_t routine) {
  // The record holds a guest address, so a host writer is recognised by the address the function
  // table gives its thunk.
  return InstalledGuestFunctionTable().AddressOf(&GuestThunk<Candidate>) == routine;
}

void ResolveDirectWriter(OrientedCall& c) {
  const EmitterFrame& f = c.frame;
  const uint32_t routine = c.routine;
  c.wide_writer = nullptr;
  c.axial_writer = nullptr;
  if (routine == 0u) return;
  // Only writers that fit the form are tried. A beam entry on a form 3 record is not recognised
  // and is reached through the guest call, with form 3's arguments.
  switch (c.form) {
    case 0:
      if (routine == f.direct_routine) c.wide_writer = f.direct_writer;
      return;
    case 1:
      if (IsThunkOf<WideWriter, &WriteOrientedBeamQuadEntry>(routine)) c.wide_writer = &WriteOrientedBeamQuadEntry;
      if (IsThunkOf<WideWriter, &WriteOrientedBeamQuadLitEntry>(routine)) c.wide_writer = &WriteOrientedBeamQuadLitEntry;
      return;
    case 2:
      if (IsThunkOf<AxialWriter, &AxialQuadWriter>(routine)) c.axial_writer = &AxialQuadWriter;
      if (IsThunkOf<AxialWriter, &AxialQuadWriterLit>(routine)) c.axial_writer = &AxialQuadWriterLit;
      return;
    default:
      if (IsThunkOf<WideWriter, &WriteOrientedSpriteQuadEntry>(routine)) c.wide_writer = &WriteOrientedSpriteQuadEntry;
      if (IsThunkOf<WideWriter, &WriteOrientedSpriteQuadLitEntry>(routine)) {
        c.wide_writer = &WriteOrientedSpriteQuadLitEntry;
      }
      return;
  }
}

// The routine with eight words and three floats, directly when it is known.
void CallWide(const OrientedCall& c, uint32_t streams, uint32_t point, uint32_t colour, uint32_t w5, uint32_t w6,
              uint32_t w7, float f1, float f2, float f3) {
  if (c.wide_writer != nullptr) {
    c.wide_writer(streams, point, colour, 0u, 0u, w5, w6, w7, f1, f2, f3);
    return;
  }
  // Passes the same arguments in the same order as the direct call, so both paths must be changed
  // together.
  CallGuest<void>(GuestTarget{c.routine}, streams, point, colour, 0u, 0u, w5, w6, w7, f1, f2, f3);
}

// The record's vertex routine with the arguments of the call's form.
void CallFormRoutine(OrientedCall& c, const Particle& p) {
  const EmitterFrame& f = c.frame;
  if (c.routine == 0u) return;
  const uint32_t streams = f.locals_address + uint32_t{offsetof(EmitterLocals, streams)};
  const uint32_t colour = f.locals_address + uint32_t{offsetof(EmitterLocals, colour)};
  const uint32_t particle = GuestPtrTo(&p).address();
  const float zero = c.zero;
  switch (c.form) {
    case 0:
      // The centre has already been transformed, so the matrix's axis lengths are applied to the
      // size here. The other forms pass the size unscaled, along with a matrix.
      CallWide(c, streams, f.locals_address + uint32_t{offsetof(EmitterLocals, centre)}, colour, 0u, 0u, 0u,
               p.size * c.axis_x, p.height * c.axis_y, p.rotation + c.roll);
      return;
    case 1:
      // The beam starts at the particle's world position and aims at the view position, with the
      // velocity as its up vector.
      CallWide(c, streams, LocalAddress(c, c.locals->world), colour, c.view_position,
               particle + uint32_t{offsetof(Particle, velocity)}, c.view_matrix, static_cast<float>(p.size),
               static_cast<float>(p.height), zero);
      return;
    case 2:
      if (c.axial_writer != nullptr) {
        c.axial_writer(streams, LocalAddress(c, c.locals->world), colour, 0u, 0u, c.view_position, c.view_matrix,
                       static_cast<float>(p.size), static_cast<float>(p.height));
        return;
      }
      // An unrecognised routine gets the wide shape, so a zero word and a zero float are added to
      // the axial arguments.
      CallGuest<void>(GuestTarget{c.routine}, streams, LocalAddress(c, c.locals->world), colour, 0u, 0u,
                      c.view_position, c.view_matrix, 0u, static_cast<float>(p.size), static_cast<float>(p.height),
                      zero);
      return;
    default:
      // The quad points away from the tip, that is, against the velocity. Position (1, 2, 3) with
      // velocity (0, 0, 2) has its tip at (1, 2, 5) and so the direction (0, 0, -1).
      CallWide(c, streams, particle + uint32_t{offsetof(Particle, position)}, colour, 0u,
               LocalAddress(c, c.locals->tip), f.locals_address + uint32_t{offsetof(EmitterLocals, matrix)},
               static_cast<float>(p.size), static_cast<float>(p.height), static_cast<float>(p.rotation));
      return;
  }
}

// The sprite steps up to the reservation; the first vertex or -1.
[[gnu::always_inline]] inline int32_t ReserveOrientedQuad(OrientedCall& c, const Particle& p, float a) {
  EmitterFrame& f = c.frame;
  const float zero = c.zero;
  // Negating the whole test also rejects a particle whose life or alpha is NaN.
  if (!(p.life > zero && a > zero)) return -1;
  if (p.frame >= static_cast<uint32_t>(f.frame_rows)) return -1;  // no texture row for it
  const float x = p.position[0], y = p.position[1], z = p.position[2];
  be_f32* centre = f.locals->centre;
  centre[2] = Row(f.m + 8, x, y, z);
  // What can be drawn has a negative z here, so a centre at zero or above is dropped. The x and y
  // rows are worked out only after this test.
  if (f.drawn >= f.limit || !(centre[2] < zero)) return -1;
  centre[0] = Row(f.m, x, y, z);
  centre[1] = Row(f.m + 4, x, y, z);
  centre[3] = zero;
  f.centre[0] = centre[0];
  f.centre[1] = centre[1];
  f.centre[2] = centre[2];
  const float radius = c.cull_scale * std::max(static_cast<float>(p.size), static_cast<float>(p.height));
  const uint32_t centre_address = f.locals_address + uint32_t{offsetof(EmitterLocals, centre)};
  if (views::IsSphereInView(GuestPtr<const be_f32>(centre_address), radius) == 0u) return -1;
  // Reservation comes last, so a rejected particle takes no vertices from the batch.
  const int32_t n = ReserveBatchVertices(f.locals_address + uint32_t{offsetof(EmitterLocals, streams)}, 4);
  f.command->first = n;
  return n;
}

// W through the record's matrix, and the tip position + velocity.
[[gnu::always_inline]] inline void SetWorldPoints(OrientedCall& c, const Particle& p) {
  // The two points are in different spaces: world goes through the record's matrix, but tip stays
  // in the particle's own space, as form 3 passes it beside the raw position and a matrix.
  const float x = p.position[0], y = p.position[1], z = p.position[2];
  for (int32_t k = 0; k < 3; ++k) {
    c.locals->world[k] = Row(c.record_matrix + 4 * k, x, y, z);
    c.locals->tip[k] = p.position[k] + p.velocity[k];
  }
}

// Forms 1 and 3 from the run: the same quad as the form's entry writes;
// form 2 from the axial writers' run.
void StartRun(OrientedCall& c) {
  // Needs the writers already resolved, as it compares their pointers. Where neither flag ends up
  // set, quads are written one by one through CallFormRoutine.
  c.in_run = false;
  c.in_axial_run = c.form == 2 && c.axial_writer != nullptr;
  if (c.in_axial_run) BeginAxialQuadRun(c.axial_run, c.view_position, c.view_matrix, c.axial_writer == &AxialQuadWriterLit);
  const WideWriter* w = c.wide_writer;
  const bool beam = w == &WriteOrientedBeamQuadEntry || w == &WriteOrientedBeamQuadLitEntry;
  const bool sprite = w == &WriteOrientedSpriteQuadEntry || w == &WriteOrientedSpriteQuadLitEntry;
  if (!(c.form == 1 && beam) && !(c.form == 3 && sprite)) return;
  c.lit = w == &WriteOrientedBeamQuadLitEntry || w == &WriteOrientedSpriteQuadLitEntry;
  const uint32_t matrix = c.form == 1 ? c.view_matrix : c.frame.locals_address + uint32_t{offsetof(EmitterLocals, matrix)};
  if (c.form == 1) c.aim = LoadVec3(GuestRecord<be_f32>(c.view_position));
  // A refusal by the matrix stack just leaves in_run false.
  c.in_run = BeginOrientedQuadRun(c.run, matrix);
}

[[gnu::always_inline]] inline void WriteRunQuad(OrientedCall& c, const Particle& p) {
  const EmitterFrame& f = c.frame;
  // Read again for each quad, because the reservation before it decides where the four vertices
  // go.
  const VertexStreams out = StreamsAt(f.locals_address + uint32_t{offsetof(EmitterLocals, streams)});
  const Vec3 velocity = LoadVec3(p.velocity);
  if (c.in_axial_run) {
    WriteAxialQuadInRun(c.axial_run, out, LoadVec3(c.locals->world), p.size, p.height);
  } else if (c.form == 1) {
    WriteOrientedBeamQuadInRun(c.run, out, LoadVec3(c.locals->world), c.aim, velocity, p.size, p.height, c.lit);
  } else {
    WriteOrientedSpriteQuadInRun(c.run, out, LoadVec3(p.position), LoadVec3(c.locals->tip), p.size, p.height,
                                 p.rotation, c.lit);
  }
  FillColour(out, f.locals_address + uint32_t{offsetof(EmitterLocals, colour)}, 4);
}

// The near fade and colour, the form's vertex routine, the texture rows and
// the material.
[[gnu::always_inline]] inline void WriteFormQuad(OrientedCall& c, const Particle& p, float a) {
  EmitterFrame& f = c.frame;
  // Positive, because the reservation let through only centres with a negative z.
  const float d = -f.locals->centre[2];
  // With a fade distance of 10 and a slope of 0.1, a particle at 4 gets 0.4 and one at 12 gets the
  // full one.
  const float fade = d > f.fade_distance ? c.one : d * f.fade_slope;
  be_f32* colour = f.locals->colour;
  for (int32_t k = 0; k < 3; ++k) colour[k] = p.colour[k];
  colour[3] = fade * a * f.alpha_scale;
  if (c.form == 1 || c.form == 2 || c.form == 3) SetWorldPoints(c, p);
  if (c.in_run || c.in_axial_run) {
    WriteRunQuad(c, p);
  } else {
    CallFormRoutine(c, p);
  }
  if (c.wide_writer == nullptr && c.axial_writer == nullptr) {  // a guest routine may have moved the rows
    CopyFrameTexCoords(f, p.frame);
    f.command->material = FrameMaterial(f, p.frame);
    return;
  }
  // A row is 64 bytes a frame, so frame 3 starts at 192. Each half holds four vertices of 8 bytes
  // for one texture coordinate stream, copied as raw guest bytes.
  const uint32_t row = f.frame_tex_coords + 64u * p.frame;
  const BatchStreams& s = f.locals->streams;
  std::memcpy(GuestRecord<uint8_t>(s.texcoord0), GuestRecord<uint8_t>(row), 32);
  std::memcpy(GuestRecord<uint8_t>(s.texcoord1), GuestRecord<uint8_t>(row + 32u), 32);
  f.command->material = GuestRecord<be_u32>(f.frame_materials)[p.frame];
}

// WalkNewestFirst, the next node's particle asked for ahead when `ahead`
// (the visits call no guest routine, so the list stays as it is).
template <typename Visit>
[[gnu::always_inline]] inline void WalkPrefetching(const InstanceRecord& r, bool ahead, Visit&& visit) {
  const uint32_t tail = r.tail_node;
  // Starts at the node before the write node and stops short of the tail. The second test ends the
  // walk if it comes all the way round the ring. The step to prev is read after the visit, so it
  // follows the list as the visit left it.
  for (uint32_t n = NodeAt(r.write_node).prev; n != tail && n != r.write_node; n = NodeAt(n).prev) {
    const uint32_t next = NodeAt(n).prev;
    if (ahead && next != tail && next != r.write_node) {
      if (const uint32_t later = NodeAt(next).particle; later != 0u) __builtin_prefetch(GuestRecord<uint8_t>(later));
    }
    const uint32_t particle = NodeAt(n).particle;
    if (particle != 0u) visit(*GuestRecord<Particle>(particle));
  }
}

// Form 0's quad, its colour, texture rows and material, written as the
// facing writer and the steps after it would write them.
[[gnu::always_inline]] inline void WriteHostFacingQuad(OrientedCall& c, const Particle& p, float a) {
  FacingSprite s;
  s.width = p.size * c.axis_x;
  s.height = p.height * c.axis_y;
  s.angle = p.rotation + c.roll;
  for (int32_t k = 0; k < 3; ++k) s.colour[k] = p.colour[k];
  s.opacity = a;
  s.frame = p.frame;
  s.word8 = 0u;
  WriteFacingSpriteInline(c.frame, s);
}

KORVEND_FMA_CLONES void DrawOriented(int32_t index, Submission submission) {
  GuestStackScratch scratch(sizeof(OrientedLocals));
  OrientedCall c{};
  c.locals = scratch.as<OrientedLocals>();
  EmitterFrame& f = c.frame;
  if (!BeginEmitterFrame(index, scratch.address(), oriented::kFadeDistance, oriented::kLimit, f)) return;
  const uint32_t record_matrix = InstanceRecordAddress(index) + uint32_t{offsetof(InstanceRecord, matrix)};
  math::GetTopMatrixAxisLengths(GuestPtr<be_f32>(LocalAddress(c, c.locals->axes)), math::MatrixPtr(record_matrix));
  c.axis_x = c.locals->axes[0];
  c.axis_y = c.locals->axes[1];
  // Clamped at zero because the count is later compared as unsigned: a negative one would become
  // huge and let every frame index through, while zero rejects them all.
  f.frame_rows = std::max(DefinitionInt(*f.definition, definition::kFrameCount), 0);
  c.form = (DefinitionWord(*f.definition, definition::kFlags) >> kOrientedFormShift) & kOrientedFormMask;
  c.cull_scale = *kOrientedCullRadiusScale;
  c.zero = *math::kZero;
  c.one = *math::kOne;
  c.roll = *gEffectViewRoll;
  if (c.form == 1 || c.form == 2) {
    c.view_matrix = views::CopyViewMatrix(GuestPtr<be_f32>(0u)).address();
    c.view_position = views::GetViewPosition(GuestPtr<be_f32>(0u)).address();
  }
  for (int32_t k = 0; k < 12; ++k) c.record_matrix[k] = f.record->matrix[k];
  c.routine = f.record->vertex_routine;
  // The order matters: host_facing and StartRun both depend on the writer pointers set here.
  ResolveDirectWriter(c);
  c.host_facing = c.form == 0 && c.wide_writer != nullptr && f.host_quad != EmitterFrame::HostQuad::kNone;
  StartRun(c);
  const float factor = f.record->factor;
  // A zero routine also counts, since CallFormRoutine then returns without calling anything.
  const bool host_only = c.routine == 0u || c.wide_writer != nullptr || c.axial_writer != nullptr;
  WalkPrefetching(*f.record, host_only, [&](const Particle& p) __attribute__((always_inline)) {
    const float a = factor * p.alpha;
    if (ReserveOrientedQuad(c, p, a) < 0) return;
    if (c.host_facing) {
      WriteHostFacingQuad(c, p, a);
    } else {
      WriteFormQuad(c, p, a);
    }
    if (submission == Submission::kSorted) {
      // The key is the centre's z, so farther particles have lower, more negative keys.
      f.command->depth_key = f.locals->centre[2];
      f.command->indices = 0u;
      f.command->count = 4;
      QueueEmitterDraw(f);
      ++f.drawn;
    } else {
      NoteDrawnSpriteInline(f);
    }
  });
  // Facing quads may still be held back at this point, so they are flushed before the frame is
  // finished.
  FlushFacingSprites(f);
  if (c.in_run) FinishOrientedQuadRun(c.run);
  if (c.in_axial_run) FinishAxialQuadRun(c.axial_run);
  // Sorted draws were already queued one by one in the walk, so only the single submission closes
  // the frame here.
  if (submission == Submission::kOne) FinishEmitterFrame(f);
}

}  // namespace

// Returns 1 whether or not anything was drawn, even when the emitter frame could not begin.
int32_t DrawSortedOrientedSprites(int32_t index) {
  DrawOriented(index, Submission::kSorted);
  return 1;
}

int32_t DrawOrientedSprites(int32_t index) {
  DrawOriented(index, Submission::kOne);
  return 1;
}

}  // namespace korvend::effects
