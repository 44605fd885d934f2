/*
 * Draws a quad for each particle that gets a sprite reserved and fills a second set of texture
 * coordinates with its distortion. DrawWobbleSprites opens the emitter frame, walks the particles
 * newest first and finishes the frame. For each quad it calls WriteWobbleTexCoords, which reads
 * both stream addresses from the emitter locals on the guest stack.
 */
#include "game/effects/wobble_sprite_emitter.h"

#include "game/effects/emitter_frame.h"
#include "game/effects/emitter_images.h"
#include "game/effects/image_constants_emitters.h"
#include "game/math/image_constants_math.h"
#include "game/math/random_numbers.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::effects {
namespace {

namespace wobble {
// Byte offsets into the effect definition; indexing its words divides by 4, so offset 60 is word
// 15.
constexpr uint32_t kImageId = 60;
constexpr uint32_t kMode = 104;
constexpr uint32_t kFadeDistance = 152;
constexpr uint32_t kAmplitude = 156;
constexpr uint32_t kLimit = 164;
}  // namespace wobble

// Each call takes one random number. For instance, amplitude 0.1, centre 0.5, scale 2 and a draw
// of 0.75 give 0.1 * (0.25 * 2) = 0.05.
float Jitter(float amplitude, float centre, float scale) {
  const float r = math::RandomUnitFloat();
  return amplitude * ((r - centre) * scale);
}

}  // namespace

bool WriteWobbleTexCoords(uint32_t texcoord_slot, uint32_t image_id, uint32_t wobble, uint32_t definition) {
  ReseedWhilePaused();
  const EffectDefinition& d = *GuestRecord<EffectDefinition>(definition);
  // The caller passes the address of the texcoord0 member, so stepping back by its offset recovers
  // the whole BatchStreams and with it texcoord1.
  const BatchStreams& streams = *GuestRecord<BatchStreams>(texcoord_slot - uint32_t{offsetof(BatchStreams, texcoord0)});
  be_f32* set1 = GuestRecord<be_f32>(streams.texcoord1);
  const float amplitude = DefinitionFloat(d, wobble::kAmplitude);
  // A negative mode takes the sines of the particle's eight stored values; zero or above leaves
  // `wobble` unread and draws eight random offsets.
  if (DefinitionInt(d, wobble::kMode) < 0) {
    const be_f32* w = GuestRecord<be_f32>(wobble);
    for (int32_t i = 0; i < 8; ++i) {
      set1[i] = static_cast<float>(std::sin(static_cast<double>(w[i]))) * amplitude;
    }
  } else {
    const float centre = *kWobbleJitterCentre;
    const float scale = *kWobbleJitterScale;
    for (int32_t i = 0; i < 8; ++i) set1[i] = Jitter(amplitude, centre, scale);
  }
  ImageRectangle e{};
  // Set 1 is already written at this point; a failed lookup leaves set 0 as it was.
  if (!ImageRectangleAt(image_id, e)) return false;
  const float one = *math::kOne;
  // The t axis is flipped: t0 = 0.25 and t1 = 0.5 give low = 0.5 and high = 0.75.
  const float low = one - e.t1;
  const float high = one - e.t0;
  const float corners[8] = {e.s0, low, e.s1, low, e.s1, high, e.s0, high};
  be_f32* set0 = GuestRecord<be_f32>(streams.texcoord0);
  for (int32_t i = 0; i < 8; ++i) set0[i] = corners[i];
  return true;
}

int32_t DrawWobbleSprites(int32_t index) {
  GuestStackScratch locals(sizeof(EmitterLocals));
  EmitterFrame f{};
  if (!BeginEmitterFrame(index, locals.address(), wobble::kFadeDistance, wobble::kLimit, f)) return 1;
  const uint32_t image = GuestPtrTo(&f.definition->words[wobble::kImageId / 4]).address();
  ImageRectangle rectangle{};
  if (!DefinitionImage(f.definition_index, image, rectangle)) return 1;
  const uint32_t definition = GuestPtrTo(f.definition).address();
  const uint32_t slot = locals.address() + uint32_t{offsetof(EmitterLocals, streams) + offsetof(BatchStreams, texcoord0)};
  const float zero = *math::kZero;
  WalkNewestFirst(*f.record, [&](const Particle& p) {
    if (ReserveParticleSprite(f, p) < 0) return;
    SetSpriteColour(f, p);
    // Zeroed after SetSpriteColour so that only the alpha component carries over to the quad.
    for (int32_t k = 0; k < 3; ++k) f.locals->colour[k] = zero;
    CallSpriteRoutine(f, p.size, p.size, p.rotation, 0u);
    WriteWobbleTexCoords(slot, image, GuestPtrTo(&p).address() + uint32_t{offsetof(Particle, wobble)}, definition);
    NoteDrawnSprite(f);
  });
  FinishEmitterFrame(f);
  return 1;
}

int32_t DrawWobbleSpritesEntry(int32_t index) { return DrawWobbleSprites(index); }

}  // namespace korvend::effects
