#pragma once
// What the effect manager asks of the effect instance records at its start
// and at the end of every update.
//
// Built only as far as the effect manager needs: the instance records and
// their particle jobs do not exist yet, so both hooks do nothing.

namespace korvend::effects {

void InitEffectInstanceSystem();
void KickParticleJobs();

}  // namespace korvend::effects
