#include "game/effects/effect_instance_hooks.h"

namespace korvend::effects {

void InitEffectInstanceSystem() {}

void KickParticleJobs() {}

}  // namespace korvend::effects
