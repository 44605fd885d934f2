/*
 * Carries one emitter's draw from record index to queued batch. BeginEmitterFrame looks up the
 * record, its definition and draw record, builds the local matrix and fills the EmitterFrame that
 * the other functions work on, so it must succeed before any of them is used. Each sprite then
 * reserves four vertices and has its quad, texture rows and material written, either through the
 * record's vertex routine or directly on the host. FinishEmitterFrame turns the collected totals
 * into a single draw command.
 */
#include "game/effects/emitter_frame.h"

#include "game/effects/emitter_sprite_steps.h"

#include "game/effects/effect_instance_hooks.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/effect_object_access.h"
#include "game/effects/facing_quad_writers.h"
#include "game/effects/image_constants_particles.h"
#include "game/effects/sprite_batch_reserve.h"
#include "game/math/fma_clones.h"
#include "game/math/image_constants_math.h"
#include "game/render/gl/matrix_multiply.h"
#include "game/sprites/sprite_requests.h"
#include "game/views/view_values.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "platform/runtime/logging.h"

#include <array>
#include <cstring>

namespace korvend::effects {
namespace {

constexpr uint32_t kViewIndependent = 0x04;
constexpr uint32_t kDrawLayer = 72;

std::array<bool, kEffectDefinitionCount> gLoggedFrameOverrun{};

void BuildLocalMatrix(EmitterFrame& f) {
  be_f32* m = f.locals->matrix;
  // The default matrix stands in for the view matrix when the definition is view independent;
  // otherwise the copy below replaces it.
  std::memcpy(m, kEmitterDefaultMatrix->data(), sizeof(f.locals->matrix));
  if ((DefinitionWord(*f.definition, definition::kFlags) & kViewIndependent) == 0u) {
    views::CopyViewMatrix(GuestPtr<be_f32>(f.locals_address + offsetof(EmitterLocals, matrix)));
  }
  render::MultiplyMatrix4x4(m, m, f.record->matrix);
  const int32_t kind = f.record->kind_entry;
  // A kind outside the table, such as -1, or one without an entry adds no matrix of its own.
  if (kind >= 0 && kind < kEffectKindCount) {
    if (const uint32_t entry = GetEffectKindEntry(kind); entry != 0u) {
      render::MultiplyMatrix4x4(m, m, GuestRecord<EffectKindEntry>(entry)->matrix);
    }
  }
  // Host copy of the first three rows, taken last so that it includes every product above.
  for (int32_t k = 0; k < 12; ++k) f.m[k] = m[k];
}

// The facing quad writers called in place of their guest thunks: the same
// function with the same arguments, without the trip through the registers.
template <SpriteVertexWriter* Writer>
bool TakeDirectWriter(EmitterFrame& f, uint32_t routine) {
  // Compares the record's routine with the address this writer's thunk is installed at. A mismatch
  // leaves the frame unchanged, so the next writer can be tried.
  const uint32_t address = InstalledGuestFunctionTable().AddressOf(&GuestThunk<Writer>);
  if (address == 0u || address != routine) return false;
  f.direct_routine = address;
  f.direct_writer = Writer;
  return true;
}

void ResolveDirectWriter(EmitterFrame& f) {
  const uint32_t routine = f.record->vertex_routine;
  if (routine == 0u || TakeDirectWriter<&WriteFacingQuadPlain>(f, routine) ||
      TakeDirectWriter<&WriteFacingQuadLit>(f, routine) || TakeDirectWriter<&WriteFacingQuad>(f, routine)) {
    return;
  }
  // With some other routine, CallSpriteRoutine goes through CallGuest and no quad is written in
  // place.
  f.direct_routine = 0u;
  f.direct_writer = nullptr;
}

}  // namespace

void LogFrameOverrun(const EmitterFrame& f, uint32_t frame) {
  const int32_t d = f.definition_index;
  // The range test comes first because d indexes the array.
  if (d < 0 || d >= kEffectDefinitionCount || gLoggedFrameOverrun[d]) return;
  gLoggedFrameOverrun[d] = true;
  VELA_LOG("effects", spdlog::level::warn, "definition {}: particle frame {} past its {} frame rows; not drawn", d,
           frame, f.frame_rows);
}

bool BeginEmitterFrame(int32_t index, uint32_t locals, uint32_t fade_offset, uint32_t limit_offset,
                       EmitterFrame& f) {
  if (index < 0 || index >= kInstanceRecordCount || *gInstanceRecords == 0u) return false;
  f.index = index;
  f.record = &InstanceRecordAt(index);
  f.definition_index = f.record->definition;
  if (f.definition_index < 0 || f.definition_index >= kEffectDefinitionCount) return false;
  f.definition = &DefinitionAt(f.definition_index);
  f.draw_record = (*gDefinitionDrawRecords)[f.definition_index];
  if (f.draw_record == 0u) return false;  // before the set-up
  f.command = GuestRecord<SpriteBatchCommand>(f.draw_record);
  f.locals_address = locals;
  f.locals = GuestRecord<EmitterLocals>(locals);
  // Cleared before the matrix and the streams are put in, since both live in this block.
  std::memset(static_cast<void*>(f.locals), 0, sizeof(EmitterLocals));
  BuildLocalMatrix(f);
  // Reserving 0 vertices only probes the batch: it fills the locals' streams and gives the frame's
  // base vertex, or a negative value when there is no batch.
  f.base_vertex = ReserveBatchVertices(locals + offsetof(EmitterLocals, streams), 0);
  if (f.base_vertex < 0) return false;
  f.fade_distance = DefinitionFloat(*f.definition, fade_offset);
  // Divided once here so each sprite only multiplies: a unit of 1 and a distance of 50 give 0.02,
  // and a sprite at depth 25 fades to 0.5.
  f.fade_slope = *math::kOne / f.fade_distance;
  f.limit = DefinitionInt(*f.definition, limit_offset);
  // An emitter with texture rows has to set its own count after this call; -1 turns the check off.
  f.frame_rows = -1;
  f.first_vertex = -1;
  f.depth_key = *math::kZero;
  f.drawn = 0;
  ResolveDirectWriter(f);
  // Derived from direct_writer, so it follows ResolveDirectWriter. WriteFacingQuad stays at kNone:
  // it is called directly but not written in place.
  f.host_quad = EmitterFrame::HostQuad::kNone;
  if (f.direct_writer == &WriteFacingQuadPlain) f.host_quad = EmitterFrame::HostQuad::kPlain;
  if (f.direct_writer == &WriteFacingQuadLit) f.host_quad = EmitterFrame::HostQuad::kLit;
  f.quad = ReadFacingQuadShared();
  f.one = *math::kOne;
  f.alpha_scale = *kEmitterAlphaScale;
  f.frame_tex_coords = DefinitionWord(*f.definition, definition::kFrameTexCoords);
  f.frame_materials = DefinitionWord(*f.definition, definition::kFrameMaterials);
  f.host_streams = false;
  // Taken as host values while the streams still describe the base vertex, before a sprite's
  // reservation overwrites them.
  const BatchStreams& s = f.locals->streams;
  const uint32_t bases[6] = {s.position, s.colour, s.texcoord0, s.texcoord1, s.normal, s.attribute};
  for (int32_t k = 0; k < 6; ++k) f.base_streams[k] = bases[k];
  return true;
}

// Call after BeginEmitterFrame, which decides host_quad and resets this flag. With any other
// routine it stays off, because that routine reads the streams from the locals.
void UseHostStreams(EmitterFrame& f) { f.host_streams = f.host_quad != EmitterFrame::HostQuad::kNone; }

int32_t ReserveSpriteVertices(EmitterFrame& f) {
  // A destination of 0 keeps the reservation from writing streams to the locals; sprite_vertex
  // then tells where the sprite lies.
  const uint32_t destination = f.host_streams ? 0u : f.locals_address + uint32_t{offsetof(EmitterLocals, streams)};
  f.sprite_vertex = ReserveBatchVertices(destination, 4);
  return f.sprite_vertex;
}


KORVEND_FMA_CLONES int32_t ReserveParticleSprite(EmitterFrame& f, const Particle& p) {
  return ReserveParticleSpriteInline(f, p);
}

void SetSpriteColour(EmitterFrame& f, const Particle& p) {
  // The depth is the negated view z, so the locals' centre must already hold this sprite's
  // position.
  const float d = -f.locals->centre[2];
  // Full strength beyond the fade distance, falling in proportion to depth inside it.
  const float fade = d > f.fade_distance ? static_cast<float>(*math::kOne) : d * f.fade_slope;
  const float alpha = p.alpha * fade;
  be_f32* c = f.locals->colour;
  c[0] = p.colour[0];
  c[1] = p.colour[1];
  c[2] = p.colour[2];
  c[3] = alpha * *kEmitterAlphaScale;
}

void CallSpriteRoutine(const EmitterFrame& f, float width, float height, float angle, uint32_t word8) {
  const uint32_t routine = f.record->vertex_routine;
  if (routine == 0u) return;
  // The routine takes guest addresses, so centre and colour must be in the locals before the call.
  // The given word8 lands in the writer's direction parameter, and its matrix parameter is 0.
  const uint32_t l = f.locals_address;
  const uint32_t streams = l + uint32_t{offsetof(EmitterLocals, streams)};
  const uint32_t centre = l + uint32_t{offsetof(EmitterLocals, centre)};
  const uint32_t colour = l + uint32_t{offsetof(EmitterLocals, colour)};
  if (routine == f.direct_routine) {
    f.direct_writer(streams, centre, colour, 0u, 0u, 0u, 0u, word8, width, height, angle);
    return;
  }
  CallGuest<void>(GuestTarget{routine}, streams, centre, colour, 0u, 0u, 0u, 0u, word8, width, height, angle);
}


KORVEND_FMA_CLONES void WriteFacingSprite(EmitterFrame& f, const FacingSprite& s) { WriteFacingSpriteInline(f, s); }

KORVEND_FMA_CLONES void FlushFacingSprites(EmitterFrame& f) { WriteFacingQuadBatch(f.pending, f.quad); }

void CopyFrameTexCoords(const EmitterFrame& f, uint32_t frame) {
  // Frame 3 starts 192 bytes in: 32 bytes for the first coordinate set, then 32 at 224 for the
  // second. The frame must lie within the definition's rows.
  const uint32_t row = DefinitionWord(*f.definition, definition::kFrameTexCoords) + 64u * frame;
  // These are the locals' streams, which do not follow the sprite while host streams are on.
  const BatchStreams& s = f.locals->streams;
  std::memcpy(GuestRecord<uint8_t>(s.texcoord0), GuestRecord<uint8_t>(row), 32);
  std::memcpy(GuestRecord<uint8_t>(s.texcoord1), GuestRecord<uint8_t>(row + 32u), 32);
}

uint32_t FrameMaterial(const EmitterFrame& f, uint32_t frame) {
  return GuestRecord<be_u32>(DefinitionWord(*f.definition, definition::kFrameMaterials))[frame];
}


void NoteDrawnSprite(EmitterFrame& f) { NoteDrawnSpriteInline(f); }

void QueueEmitterDraw(const EmitterFrame& f) {
  // Only the low byte of the definition's word is the layer.
  sprites::QueueSpriteBatchRecord(f.draw_record, DefinitionWord(*f.definition, kDrawLayer) & 0xFFu);
}

void FinishEmitterFrame(EmitterFrame& f) {
  // With nothing drawn the command is left untouched and no draw is queued.
  if (f.drawn < 1) return;
  // The command lies at the draw record's own address, so these stores have to come before the
  // record is queued.
  f.command->indices = 0u;
  f.command->first = f.first_vertex;
  f.command->depth_key = f.depth_key;
  // Four vertices per quad: 5 sprites make a count of 20.
  f.command->count = 4 * f.drawn;
  QueueEmitterDraw(f);
}

void ResetEmitterWarnings() { gLoggedFrameOverrun.fill(false); }

}  // namespace korvend::effects
