/*
 * Draws an emitter's particles as sprites whose texture coordinates and material are chosen by the
 * particle's frame number. Both walks begin an emitter frame, reserve vertices particle by
 * particle, fill them and flush the waiting quads. DrawFrameSprites works under a pushed view,
 * draws either plain facing quads or sprites stretched along their motion, and leaves the result
 * to FinishEmitterFrame. DrawSortedFrameSprites queues a separate draw for each sprite at that
 * sprite's own depth.
 */
#include "game/effects/frame_sprite_emitters.h"

#include "game/effects/emitter_frame.h"
#include "game/effects/emitter_sprite_steps.h"
#include "game/effects/image_constants_particles.h"
#include "game/effects/particle_jobs.h"
#include "game/math/fma_clones.h"
#include "game/math/image_constants_math.h"
#include "game/views/view_table.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::effects {
namespace {

namespace frame_sprites {
constexpr uint32_t kFadeDistance = 212;
constexpr uint32_t kLimit = 216;
constexpr uint32_t kStretchLength = 236;
}  // namespace frame_sprites

namespace sorted_sprites {
// The sorted emitter takes its fade distance and limit from other places in the definition than
// the emitter above, so the two sets cannot be exchanged.
constexpr uint32_t kFadeDistance = 196;
constexpr uint32_t kLimit = 204;
}  // namespace sorted_sprites

constexpr int32_t kDefaultView = 8;

// The end point V + d', d the direction of motion (plus the bias) times the
// stretch length, turned by the local matrix. A particle at rest has no
// direction: its end point is its start.
KORVEND_FMA_CLONES void SetStretchEnd(EmitterFrame& f, const Particle& p) {
  EmitterLocals& l = *f.locals;
  const float zero = *math::kZero;
  const float cx = p.velocity[0], cy = p.velocity[1], cz = p.velocity[2];
  const float q = cx * cx + cy * cy + cz * cz;
  // Needs the centre that ReserveParticleSpriteInline has just stored. The end starts as a copy of
  // it, which is what a particle at rest keeps.
  for (int32_t k = 0; k < 3; ++k) l.end[k] = l.centre[k];
  l.end[3] = zero;
  // Written as a negation so that a NaN speed also leaves here, before the division by the square
  // root.
  if (!(q > zero)) return;
  const float r = 1.0f / std::sqrt(q);
  const std::array<be_f32, 4>& bias = *kEmitterDirectionBias;
  const float c[4] = {cx, cy, cz, zero};
  // Velocity {3, 0, 4} has q = 25 and r = 0.2, giving {0.6, 0, 0.8} before the bias is added.
  for (int32_t k = 0; k < 4; ++k) l.direction[k] = c[k] * r + bias[k];
  const float length = p.owner_scale[0] * DefinitionFloat(*f.definition, frame_sprites::kStretchLength);
  const float dx = l.direction[0] * length, dy = l.direction[1] * length, dz = l.direction[2] * length;
  for (int32_t k = 0; k < 3; ++k) {
    const float* m = f.m + 4 * k;
    // The row's m[3] is left out because d is a direction; the centre already includes the
    // translation.
    l.end[k] = l.centre[k] + std::fmaf(m[2], dz, std::fmaf(m[1], dy, m[0] * dx));
  }
}

FacingSprite SpriteOf(const Particle& p, float angle, uint32_t word8) {
  return {p.size, p.size, angle, {p.colour[0], p.colour[1], p.colour[2]}, p.alpha, p.frame, word8};
}

void CallStretchedRoutine(const EmitterFrame& f, float size) {
  const uint32_t routine = f.record->vertex_routine;
  if (routine == 0u) return;
  // The routine receives addresses inside the locals, so centre, end and colour must be written
  // there before this call.
  const uint32_t l = f.locals_address;
  CallGuest<void>(GuestTarget{routine}, l + uint32_t{offsetof(EmitterLocals, streams)},
                  l + uint32_t{offsetof(EmitterLocals, centre)}, l + uint32_t{offsetof(EmitterLocals, end)},
                  l + uint32_t{offsetof(EmitterLocals, colour)}, 0u, 0u, 0u,
                  l + uint32_t{offsetof(EmitterLocals, direction)}, size, 0.0f, 0.0f);
}

KORVEND_FMA_CLONES void DrawFrameSpritesInView(int32_t index, uint32_t locals) {
  EmitterFrame f{};
  if (!BeginEmitterFrame(index, locals, frame_sprites::kFadeDistance, frame_sprites::kLimit, f)) return;
  // Lets the reservation step reject bad frames: with 8 rows, frame 8 is logged and skipped.
  f.frame_rows = DefinitionInt(*f.definition, definition::kFrameCount);
  const bool plain = (DefinitionWord(*f.definition, definition::kFlags) & kPlainSprite) != 0u;
  // Only for plain sprites, since the stretched routine is handed the stream pointers kept in the
  // locals.
  if (plain) UseHostStreams(f);
  WalkNewestFirst(*f.record, [&](const Particle& p) __attribute__((always_inline)) {
    if (ReserveParticleSpriteInline(f, p) < 0) return;
    if (plain) {
      WriteFacingSpriteInline(f, SpriteOf(p, p.rotation, kPlainSprite));
    } else {
      SetSpriteColour(f, p);
      SetStretchEnd(f, p);
      CallStretchedRoutine(f, p.size);
      CopyFrameTexCoords(f, p.frame);
      f.command->material = FrameMaterial(f, p.frame);
    }
    NoteDrawnSpriteInline(f);
  });
  // Up to three plain quads can still be waiting for a full batch, so they are written before the
  // frame is finished.
  FlushFacingSprites(f);
  FinishEmitterFrame(f);
}

KORVEND_FMA_CLONES void DrawSortedFrameSpritesWith(int32_t index, uint32_t locals) {
  EmitterFrame f{};
  if (!BeginEmitterFrame(index, locals, sorted_sprites::kFadeDistance, sorted_sprites::kLimit, f)) return;
  f.frame_rows = DefinitionInt(*f.definition, definition::kFrameCount);
  const float roll = *gEffectViewRoll;
  UseHostStreams(f);
  WalkNewestFirst(*f.record, [&](const Particle& p) __attribute__((always_inline)) {
    if (ReserveParticleSpriteInline(f, p) < 0) return;
    // The view's roll, read once for the walk, turns each sprite: rotation 0.5 with roll 0.25
    // draws at 0.75.
    WriteFacingSpriteInline(f, SpriteOf(p, p.rotation + roll, 0u));
    // One draw of four vertices, keyed by this centre's view-space z. Reservation has set `first`
    // and the sprite writer the material, so queueing must come after both.
    f.command->depth_key = f.centre[2];
    f.command->indices = 0u;
    f.command->count = 4;
    QueueEmitterDraw(f);
    // Counted directly, as no first vertex or depth is gathered across sprites here. The
    // reservation step still compares this count with the limit.
    ++f.drawn;
  });
  FlushFacingSprites(f);
}

}  // namespace

int32_t DrawFrameSprites(int32_t index) {
  GuestStackScratch locals(sizeof(EmitterLocals));
  // A refused push (the view stack full) leaves the caller's view current,
  // and then there is nothing to pop.
  const bool pushed = views::PushView(kDefaultView) != 0u;
  DrawFrameSpritesInView(index, locals.address());
  if (pushed) views::PopView();
  return 1;
}

int32_t DrawFrameSpritesEntry(int32_t index) { return DrawFrameSprites(index); }

// Pushes no view, so the sprites are drawn in the caller's. The answer is 1 even when nothing was
// drawn.
int32_t DrawSortedFrameSprites(int32_t index) {
  GuestStackScratch locals(sizeof(EmitterLocals));
  DrawSortedFrameSpritesWith(index, locals.address());
  return 1;
}

int32_t DrawSortedFrameSpritesEntry(int32_t index) { return DrawSortedFrameSprites(index); }

}  // namespace korvend::effects
