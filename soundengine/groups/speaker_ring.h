#pragma once
// Speaker-ring panning: a direction and a focus value become per-output
// gains. The ring's speakers have ascending angles (degrees); a direction
// pans between the two speakers that enclose it with constant power, and
// the focus blends that with an even spread of unit power over the ring.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::soundengine {

inline constexpr uint32_t kRingIndexCount = 8;

struct SpeakerRing {
  be_u32 count;  // N
  be_f32 angles[kRingIndexCount];
  be_u32 first;  // F: the ring holds indexes F .. F + N - 1
};
KORVEND_RECORD_SIZE(SpeakerRing, 40);
KORVEND_FIELD_AT(SpeakerRing, angles, 4);
KORVEND_FIELD_AT(SpeakerRing, first, 36);

// The engine's ring, filled at start-up by the game's global initialisers.
inline constexpr uint32_t kEngineSpeakerRing = 0x84B40210;

// Quarter-turn sine and cosine gains of a pan position in [-1, 1].
void ConstantPowerPairGains(float position, be_f32* first, be_f32* second);
void PanOnSpeakerRing(const SpeakerRing& ring, float angle, be_f32* gains);
void PanWithFocus(const SpeakerRing& ring, float angle, float focus, be_f32* gains);
// PanWithFocus reordered into the engine's eight output slots.
void PanToOutputPlanes(const SpeakerRing& ring, float angle, float focus, be_f32* outputs);

}  // namespace korvend::soundengine
